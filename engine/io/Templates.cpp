/*
 * Holds a process-wide map from path to template behind one mutex. Entries are shared pointers, so
 * a template already handed out stays usable after it is replaced, unregistered or cleared.
 */
#include "engine/io/Templates.h"

#include <map>
#include <mutex>

#include "engine/log/Log.h"

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const ObjectTemplate>> byPath;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

std::shared_ptr<const ObjectTemplate> Templates::Register(const std::string& path,
                                                          ObjectTemplate::Builder builder) {
    auto made = std::make_shared<const ObjectTemplate>(path, std::move(builder));
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto [it, added] = r.byPath.insert_or_assign(path, made);
    if (!added) Log::Warning(Str("template ", path, " registered again; the new one replaces it"));
    return made;
}

std::shared_ptr<const ObjectTemplate> Templates::Find(const std::string& pathOrName) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // An exact path wins even when other templates have that text as their name.
    if (auto it = r.byPath.find(pathOrName); it != r.byPath.end()) return it->second;
    std::shared_ptr<const ObjectTemplate> found;
    // The scan goes on after a match to detect a second one: with "A/Ok" and "B/Ok" registered,
    // "Ok" finds nothing but "A/Ok" still works.
    for (auto& [path, t] : r.byPath) {
        if (t->GetName() != pathOrName) continue;
        if (found) return nullptr;  // two templates share the name: the caller must say which
        found = t;
    }
    return found;
}

Node* Templates::Instantiate(const std::string& pathOrName, Node* parent, bool active) {
    auto t = Find(pathOrName);
    if (!t) {
        Log::Warning(Str("no template ", pathOrName));
        return nullptr;
    }
    // Find has released the registry lock, so a builder may itself instantiate or register
    // templates, and `t` keeps this one alive meanwhile.
    return t->Instantiate(parent, active);
}

bool Templates::Unregister(const std::string& path) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.byPath.erase(path) != 0;
}

std::vector<std::string> Templates::Paths() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Copied under the lock, in the sorted order of the map.
    std::vector<std::string> out;
    for (auto& [path, t] : r.byPath)
        out.push_back(path);
    return out;
}

void Templates::Clear() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.byPath.clear();
}

}  // namespace engine
