#pragma once
#include <string>

#include "engine/gui/TextAnchor.h"
#include "engine/gui/UIImage.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Button;
class Node;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;

// Ready-made widgets in the built-in sprite set's look, for screens built in
// code: each call makes the nodes of one widget under `parent`, centred on it
// at `position` (canvas units), and returns the widget to wire up.
class UIFactory {
public:
    static RectTransform* MakeRect(Node* parent, const std::string& name, Vector2 size,
                                   Vector2 position = {});
    // A sprite of the built-in set (nine-sliced when it has borders), tinted; a plain colour when `sprite` is
    // empty.
    static UIImage* MakeImage(Node* parent, const std::string& name, const std::string& sprite, Vector2 size,
                              Color tint = Color::White(), Vector2 position = {});
    static Text* MakeLabel(Node* parent, const std::string& name, const std::string& text, float fontSize,
                           Color color = Color::White(), Vector2 size = {300, 60}, Vector2 position = {},
                           TextAnchor alignment = TextAnchor::MiddleCenter);
    // A raised button tinted `tint` with a bold, outlined label (empty: none).
    static Button* MakeButton(Node* parent, const std::string& name, const std::string& label, Vector2 size,
                              Color tint, Vector2 position = {});
    // A check box; its check mark shows while it is on.
    static Toggle* MakeToggle(Node* parent, const std::string& name, bool on, float size = 56,
                              Vector2 position = {});
    // A horizontal slider: a track, a fill of colour `fill` and a round knob.
    static Slider* MakeSlider(Node* parent, const std::string& name, Vector2 size, Color fill,
                              Vector2 position = {});

    struct ScrollList {
        ScrollRect* scroll = nullptr;
        RectTransform* viewport = nullptr;
        RectTransform* content = nullptr;  // add rows here; they stack top to bottom and fill its width
    };
    // A vertical list in a clipping viewport; the content grows with its rows.
    static ScrollList MakeScrollList(Node* parent, const std::string& name, Vector2 size, float spacing = 8,
                                     float padding = 8, Vector2 position = {});
};

}  // namespace engine
