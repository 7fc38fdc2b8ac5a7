#pragma once
#include <string>
#include <string_view>

#include "engine/math/Vector4.h"

namespace engine {

class Node;

// How a keyed value reaches a node: a named property of the node (or of one of
// its components), written by a plain function. The engine knows the node's
// own properties; other modules add theirs at start-up, for example:
//
//   AnimationProperty::Register("alpha", {[](Node& n, const Vector4& v) { ... n.GetComponent<...>() ... }});
struct AnimationProperty {
    using Setter = void (*)(Node& node, const Vector4& value);
    Setter set = nullptr;
    // Flags (on/off) step from key to key instead of blending between them.
    bool discrete = false;

    // The built-ins: "localPosition", "position", "localScale", "localEulerAngles"
    // (x, y, z) and "active" (x above 0.5 is on).
    static const AnimationProperty* Find(std::string_view name);
    // Adds or replaces a property under `name`.
    static void Register(const std::string& name, AnimationProperty property);
};

}  // namespace engine
