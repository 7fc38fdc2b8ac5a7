/*
 * Finds templates by folder plus name and shares them through a map, so a template found once is
 * copied again without another search.
 */
#include "game/ui/TemplateCache.h"

#include "engine/io/ObjectTemplate.h"
#include "engine/io/Templates.h"
#include "engine/log/Log.h"

namespace TavrelGame::UI {

std::shared_ptr<const engine::ObjectTemplate> TemplateCache::Load(const std::string& name) {
    if (auto it = m_templates.find(name); it != m_templates.end()) return it->second;
    std::shared_ptr<const engine::ObjectTemplate> found = engine::Templates::Find(m_folder + name);
    if (!found) {
        engine::Log::Error(engine::Str("load window prefab fail for", name));
        return nullptr;
    }
    m_templates.emplace(name, found);
    return found;
}

engine::Node* TemplateCache::Instantiate(const std::string& name) {
    std::shared_ptr<const engine::ObjectTemplate> found = Load(name);
    // A missing template gives null here; Load has already logged it.
    return found ? found->Instantiate(nullptr, false) : nullptr;
}

}  // namespace TavrelGame::UI
