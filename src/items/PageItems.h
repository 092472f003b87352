#pragma once

#include "vcl/core/Component.h"

#include <string>
#include <type_traits>
#include <typeinfo>

// The menu tells its page items (pictures, the page background and the tool buttons among them;
// titles; free texts) from the other components by their exact class name, letter case ignored:
// a class derived from an item class that names itself otherwise is not that item.

// The names the builders give a page's items and the tool buttons, by their numbers.
inline std::string PictureName(int number) {
    return "Picture" + std::to_string(number);
}
inline std::string TitleName(int number) {
    return "Title" + std::to_string(number);
}
inline std::string FreeTextName(int number) {
    return "FreeText" + std::to_string(number);
}
inline std::string ToolButtonName(int number) {
    return "ToolButton" + std::to_string(number);
}

// The component as the item class T when it is one; null otherwise, and for null. The item class
// itself is told by its type alone (it names itself so); only a derived class has its name read.
template <typename T, typename C> auto* AsItemOf(C* component) {
    using TItem = std::conditional_t<std::is_const_v<C>, const T, T>;
    if (!component) return static_cast<TItem*>(nullptr);
    if (typeid(*component) == typeid(T)) return static_cast<TItem*>(component);
    auto* item = dynamic_cast<TItem*>(component);
    return item && item->ClassNameIs(T::ItemClassName) ? item : nullptr;
}
template <typename T> T* AsItem(TComponent* component) {
    return AsItemOf<T>(component);
}
template <typename T> const T* AsItem(const TComponent* component) {
    return AsItemOf<T>(component);
}

// Calls f with each of the owner's items of class T, in creation order. The list is read afresh at
// every step, so a component that f makes is visited when it comes later, and none that f deletes
// is touched again (the one after it is then passed over). Nothing here handles messages.
template <typename T, typename F> void ForEachItem(const TComponent& owner, F f) {
    for (int i = 0; i < owner.ComponentCount(); ++i)
        if (T* item = AsItem<T>(owner.Components(i))) f(*item);
}
