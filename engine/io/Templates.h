#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/io/ObjectTemplate.h"

namespace engine {

class Node;

// The registry of object templates, by path ("Prefabs/Dialogs/Confirm") and
// by name ("Confirm"). Content registers its templates at start-up.
class Templates {
public:
    // Registers (or replaces, with a warning) the template at `path`.
    static std::shared_ptr<const ObjectTemplate> Register(const std::string& path,
                                                          ObjectTemplate::Builder builder);
    // By exact path first, else by name when exactly one template has it. None otherwise.
    static std::shared_ptr<const ObjectTemplate> Find(const std::string& pathOrName);
    // Find and Instantiate; none (with a warning) for an unknown template.
    static Node* Instantiate(const std::string& pathOrName, Node* parent = nullptr, bool active = true);
    static bool Unregister(const std::string& path);
    static std::vector<std::string> Paths();
    static void Clear();
};

}  // namespace engine
