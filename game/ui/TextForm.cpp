/*
 * Builds the label from the node's name and the object's run-time type, so a derived class shows
 * under its own name.
 */
#include "game/ui/TextForm.h"

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "game/framework/KindName.h"

namespace TavrelGame::UI {

std::string TextForm(const engine::Component* component) {
    if (!component) return "null";
    const engine::Node* node = component->GetNode();
    return engine::Str(node ? node->GetName() : std::string(), " (", KindName(typeid(*component)), ")");
}

}  // namespace TavrelGame::UI
