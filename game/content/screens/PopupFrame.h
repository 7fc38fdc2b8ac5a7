#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"
#include "game/ui/UIPopupNameType.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace TavrelGame::UI {
class UIPopup;
namespace InOut {
class UIInOutAnimation;
struct InOutAnimationInfo;
enum class UIAnimationType;
enum class UIBaseAnimationType;
}  // namespace InOut
}  // namespace TavrelGame::UI

namespace TavrelGame::GameShuvel {

// How the game's popups are put together and how they move: a dimming
// overlay that closes the popup when tapped, a cream panel with a soft shadow
// that springs up from below the screen, an orange title ribbon that swings
// in and a round close button on the panel's corner. A screen builds its
// content between Begin and Finish, so the ribbon and the close button lie
// over it.
class PopupFrame {
public:
    static constexpr engine::Color TEXT_INK = engine::Color::FromHex(0x4a3a6b);
    static constexpr engine::Color CREAM = engine::Color::FromHex(0xfff4e0);
    static constexpr engine::Color ORANGE = engine::Color::FromHex(0xff8a2a);
    static constexpr engine::Color ORANGE_INK =
        engine::Color::FromHex(0x9a3b00);  // the title's outline on it
    static constexpr engine::Color GREEN = engine::Color::FromHex(0x4cd26b);
    static constexpr engine::Color BLUE = engine::Color::FromHex(0x3d8bff);
    static constexpr engine::Color PURPLE = engine::Color::FromHex(0x9b5cf0);
    static constexpr engine::Color DIM = engine::Color::FromHex(0x140a2e, 0.62f);

    struct Parts {
        engine::Node* root = nullptr;
        engine::Node* panel = nullptr;
        engine::Vector2 size;
        UI::InOut::UIInOutAnimation* overlay = nullptr;
        UI::InOut::UIInOutAnimation* main = nullptr;
        engine::Text* title = nullptr;
        engine::Button* close = nullptr;
    };

    // The popup's own canvas at `sortOrder` on `root`, its overlay and its panel body of `size` at `at`.
    static Parts Begin(engine::Node& root, int sortOrder, engine::Vector2 size, engine::Vector2 at = {});
    // The ribbon with `title`, the close button and the panel's way in and out. `closeHides`: the close
    // button hides the popup by itself; otherwise the popup's own component does when it hears the click.
    static void Finish(Parts& parts, const std::string& title, bool closeHides, engine::Color ribbon = ORANGE,
                       engine::Color titleOutline = ORANGE_INK);
    // The UIPopup of kind `kind` over the parts (Other: shown by template, not registered).
    static UI::UIPopup* MakePopup(const Parts& parts, UI::UIPopupNameType kind);

    // One motion of an element's way in or out.
    static UI::InOut::InOutAnimationInfo& Motion(UI::InOut::UIInOutAnimation* animation,
                                                 UI::InOut::UIAnimationType type,
                                                 UI::InOut::UIBaseAnimationType kind, engine::Vector3 target,
                                                 engine::Ease ease, float time, float delay = 0);
    // A bold label that lets taps through.
    static engine::Text* Label(engine::Node* parent, const std::string& name, const std::string& text,
                               float size, engine::Vector2 box, engine::Vector2 at, engine::Color color);
    // A raised button with a bold label and, when `icon` is given, that icon before the label; it
    // clicks and punches when pressed. `closes`: it also closes the popup it sits in, once its punch has
    // played.
    static engine::Button* PunchButton(engine::Node* parent, const std::string& name,
                                       const std::string& label, engine::Vector2 size, engine::Color tint,
                                       engine::Vector2 at, const char* icon = nullptr, bool closes = false);
    // Rays of light in `color` turning slowly behind a reward, `size` across, at `at`.
    static engine::Node* LightBurst(engine::Node* parent, engine::Vector2 size, engine::Color color,
                                    engine::Vector2 at);
    // The bar along the top of a full-screen panel: the round back button at the left, `title` on its
    // ribbon of `ribbonWidth`, and at the right a pill named `pillName` with `pillIcon` and an amount.
    struct TopBar {
        engine::Button* back = nullptr;
        engine::Text* amount = nullptr;
    };
    static TopBar PanelTopBar(engine::Node* panel, float height, const std::string& title, float ribbonWidth,
                              const std::string& pillName, const char* pillIcon);
    // The round red cross that turns and squashes when pressed.
    static engine::Button* CloseButton(engine::Node* parent, engine::Vector2 at, bool closes);
};

}  // namespace TavrelGame::GameShuvel
