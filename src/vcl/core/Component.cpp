#include "vcl/core/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : FLife(std::make_shared<TComponent*>(this)) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    *FLife = nullptr;
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (c->FName.size() == name.size() && AnsiCompareText(c->FName, name) == 0) return c;
    return nullptr;
}

void TComponent::SetName(const std::string& name) {
    if (AnsiCompareText(name, FName) == 0) {
        FName = name;
        return;
    }
    if (FOwner && FOwner->FindComponent(name)) throw Exception("A component named " + name + " already exists");
    FName = name;
}

void TComponent::InsertComponent(TComponent* c) {
    FComponents.push_back(c);
    c->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* c) {
    auto it = std::find(FComponents.begin(), FComponents.end(), c);
    if (it != FComponents.end()) FComponents.erase(it);
    c->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    // Each component leaves the list as it is deleted.
    while (!FComponents.empty())
        delete FComponents.back();
}
