/*
 * Ties components into an ownership tree in which an owner deletes what it owns and a dying
 * component takes itself off its owner. Beside the ordered list, the owner keeps an index by
 * lower-case name, and inserting, removing and renaming must keep the two in step. Weak handles
 * share a cell that is nulled on destruction.
 */
#include "vcl/core/Component.h"

#include <algorithm>
#include <cctype>

TComponent::TComponent(TComponent* owner) : FLife(std::make_shared<TComponent*>(this)) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    *FLife = nullptr;
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

namespace {

// Names compare as AnsiCompareText does: ASCII letters in either case.
std::string NameKey(std::string name) {
    // The cast matters: tolower is undefined for negative char values.
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    const auto it = FNamed.find(NameKey(name));
    return it == FNamed.end() ? nullptr : it->second;
}

void TComponent::SetName(const std::string& name) {
    // A change of letter case alone keeps the index key; without this exit the check below would
    // find this very component and refuse.
    if (AnsiCompareText(name, FName) == 0) {
        FName = name;
        return;
    }
    // Checked before anything changes, so a refusal leaves the old name and index intact. An empty
    // name is never found, so several components may go unnamed.
    if (FOwner && FOwner->FindComponent(name)) throw Exception("A component named " + name + " already exists");
    if (FOwner && !FName.empty()) FOwner->FNamed.erase(NameKey(FName));
    FName = name;
    if (FOwner && !FName.empty()) FOwner->FNamed[NameKey(FName)] = this;
}

void TComponent::InsertComponent(TComponent* c) {
    FComponents.push_back(c);
    c->FOwner = this;
    if (!c->FName.empty()) FNamed[NameKey(c->FName)] = c;
}

void TComponent::RemoveComponent(TComponent* c) {
    auto it = std::find(FComponents.begin(), FComponents.end(), c);
    if (it != FComponents.end()) FComponents.erase(it);
    if (!c->FName.empty()) FNamed.erase(NameKey(c->FName));
    c->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    // Each component leaves the list as it is deleted.
    while (!FComponents.empty())
        delete FComponents.back();
}
