#pragma once

#include "vcl/core/Types.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TComponent;

// A handle that becomes null when the component it names is deleted. Working methods that pump
// messages hold components only through these, never through a raw pointer across a pump.
template <typename T> class TWeak {
public:
    TWeak() = default;
    TWeak(T* component) : FLife(component ? component->LifeToken() : nullptr) {}
    T* Get() const { return FLife && *FLife ? static_cast<T*>(*FLife) : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::shared_ptr<TComponent*> FLife;
};

// Owner and owned components in creation order; deleting a component removes it from its owner
// and deletes what it owns.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string ClassName() const override { return "TComponent"; }

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(size_t(index)); }
    // Finds an owned component by name, letter case ignored; null when there is none.
    TComponent* FindComponent(const std::string& name) const;

    const std::string& Name() const { return FName; }
    // Names are unique among the owner's components; a taken name is refused with an exception.
    virtual void SetName(const std::string& name);
    int Tag = 0;

    const std::shared_ptr<TComponent*>& LifeToken() const { return FLife; }

protected:
    // Deletes every owned component, newest first. Derived destructors call it while the
    // derived object is still whole.
    void DestroyComponents();
    // Clears every weak handle to this component; the first destructor to run calls it.
    void ReleaseHandles() { *FLife = nullptr; }

private:
    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    // The named ones among them, by name in lower case: a page makes hundreds of named items.
    std::unordered_map<std::string, TComponent*> FNamed;
    std::string FName;
    std::shared_ptr<TComponent*> FLife;
};
