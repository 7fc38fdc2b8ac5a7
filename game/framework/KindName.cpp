/*
 * Turns a type's mangled name into its bare class name, falling back to the raw name when
 * demangling fails.
 */
#include "game/framework/KindName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace TavrelGame {

std::string KindName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc; `name` holds its own copy by now.
    std::free(demangled);
    // Template arguments may hold "::" themselves: cut at the last separator outside them.
    int depth = 0;
    size_t cut = std::string::npos;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // For "A::Box<B::C>" the cut lands after "A::", as the second "::" sits at depth 1, giving
        // "Box<B::C>".
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') cut = i + 2;
    }
    return cut == std::string::npos ? name : name.substr(cut);
}

}  // namespace TavrelGame
