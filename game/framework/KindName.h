#pragma once
#include <string>
#include <typeinfo>

namespace TavrelGame {

// The class name of a kind without its namespaces ("GameData"), as logs and
// look-ups by kind name use it.
std::string KindName(const std::type_info& type);

template <typename T>
const std::string& KindName() {
    static const std::string name = KindName(typeid(T));
    return name;
}

}  // namespace TavrelGame
