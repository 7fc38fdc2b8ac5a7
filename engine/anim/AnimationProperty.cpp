/*
 * Maps property names to the functions that write keyed values into a node. The table starts with
 * the node's own properties, and registering extends or overrides it.
 */
#include "engine/anim/AnimationProperty.h"

#include <map>

#include "engine/core/Node.h"

namespace engine {

namespace {

Vector3 V3(const Vector4& v) {
    return {v.x, v.y, v.z};
}

std::map<std::string, AnimationProperty, std::less<>>& Registry() {
    // The transparent comparator lets Find search with a string_view without building a string.
    static std::map<std::string, AnimationProperty, std::less<>> registry{
        {"localPosition", {[](Node& n, const Vector4& v) { n.SetLocalPosition(V3(v)); }}},
        {"position", {[](Node& n, const Vector4& v) { n.SetPosition(V3(v)); }}},
        {"localScale", {[](Node& n, const Vector4& v) { n.SetLocalScale(V3(v)); }}},
        {"localEulerAngles", {[](Node& n, const Vector4& v) { n.SetLocalEulerAngles(V3(v)); }}},
        {"active", {[](Node& n, const Vector4& v) { n.SetActive(v.x > 0.5f); }, true}},
    };
    return registry;
}

}  // namespace

const AnimationProperty* AnimationProperty::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    // Map entries don't move when others are added, so the pointer stays good. Registering the
    // same name again changes the entry it points to.
    return it == registry.end() ? nullptr : &it->second;
}

void AnimationProperty::Register(const std::string& name, AnimationProperty property) {
    Registry()[name] = property;
}

}  // namespace engine
