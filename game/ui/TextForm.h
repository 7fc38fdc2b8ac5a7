#pragma once
#include <string>

namespace engine {
class Component;
}

namespace TavrelGame::UI {

// A component as the UI's log lines name it: its node's name and its kind, "SettingsPopup (UIPopup)".
std::string TextForm(const engine::Component* component);

}  // namespace TavrelGame::UI
