#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "game/framework/KindName.h"

namespace engine {
class ObjectTemplate;
}  // namespace engine

namespace TavrelGame::UI {

// The object templates of one folder of screens ("Prefabs/Windows/"), looked
// up by class name once and kept. A template that is missing is not
// remembered, so the next request looks again.
class TemplateCache {
public:
    explicit TemplateCache(std::string folder) : m_folder(std::move(folder)) {}

    // None (with an error line) when the folder has no template of that name.
    std::shared_ptr<const engine::ObjectTemplate> Load(const std::string& name);
    // A fresh inactive copy of T's template (named after T) as a root of the active scene, by its T;
    // none when the template is missing or its copy holds no T (the copy is then thrown away).
    template <typename T>
    T* Make() {
        engine::Node* copy = Instantiate(KindName<T>());
        if (!copy) return nullptr;
        if (T* made = copy->GetComponent<T>()) return made;
        engine::Log::Error(engine::Str("prefab ", m_folder, KindName<T>(), " holds no ", KindName<T>()));
        engine::Object::Destroy(copy);
        return nullptr;
    }

private:
    engine::Node* Instantiate(const std::string& name);

    std::string m_folder;
    std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>> m_templates;
};

}  // namespace TavrelGame::UI
