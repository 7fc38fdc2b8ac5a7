#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/gui/Sprite.h"
#include "engine/math/Vector4.h"

namespace engine {

class Image;

// Sprites by name. The built-in set is drawn into the UI atlas at start-up
// (on first use): rounded panels, buttons and bars that nine-slice, and the
// icons the game starts with (coin, gem, spin, stars, lock, arrow, close;
// the coin and the gem also greyed)
// plus a placeholder for pictures still to come, and the usual screen
// icons (music, sound, info, trophy, clock, gear, bolt, bag, video,
// wrench, plus) and a sparkle for UI particles. Shapes meant to be tinted
// (panels, buttons, bars, arrow) are drawn in greys; icons in their colours.
// Built-in sprites are drawn at two pixels per canvas unit, so they stay
// sharp on screens up to twice the reference resolution.
class SpriteSet {
public:
    static constexpr float BUILT_IN_PIXELS_PER_UNIT = 2;

    // Names of the built-in sprites.
    static constexpr const char* PANEL = "Panel";
    static constexpr const char* PANEL_INSET = "PanelInset";
    static constexpr const char* BUTTON = "Button";
    static constexpr const char* BUTTON_OFF = "ButtonOff";  // the button sunken and dimmed
    static constexpr const char* PILL = "Pill";
    static constexpr const char* PILL_FILL = "PillFill";
    static constexpr const char* KNOB = "Knob";
    static constexpr const char* CIRCLE = "Circle";
    static constexpr const char* SHADOW = "Shadow";
    static constexpr const char* GRADIENT = "Gradient";
    static constexpr const char* GLOW = "Glow";
    static constexpr const char* RIBBON = "Ribbon";
    static constexpr const char* CHECKBOX = "Checkbox";
    static constexpr const char* CHECK = "Check";
    static constexpr const char* COIN = "Coin";
    static constexpr const char* GEM = "Gem";
    static constexpr const char* COIN_OFF = "CoinOff";  // greyed, for a button not usable yet
    static constexpr const char* GEM_OFF = "GemOff";
    static constexpr const char* SPIN = "Spin";
    static constexpr const char* STAR_ON = "StarOn";
    static constexpr const char* STAR_OFF = "StarOff";
    static constexpr const char* LOCK = "Lock";
    static constexpr const char* ARROW = "Arrow";
    static constexpr const char* CLOSE = "Close";
    static constexpr const char* PLACEHOLDER = "Placeholder";
    static constexpr const char* MUSIC = "Music";  // greys, to be tinted
    static constexpr const char* SOUND = "Sound";  // greys, to be tinted
    static constexpr const char* INFO = "Info";
    static constexpr const char* TROPHY = "Trophy";
    static constexpr const char* CLOCK = "Clock";
    static constexpr const char* SPARKLE = "Sparkle";  // white, to be tinted
    static constexpr const char* GEAR = "Gear";
    static constexpr const char* BOLT = "Bolt";
    static constexpr const char* BAG = "Bag";
    static constexpr const char* VIDEO = "Video";
    static constexpr const char* WRENCH = "Wrench";
    static constexpr const char* PLUS = "Plus";

    // The built-in set in the shared atlas, drawn on first use (and again if the atlas was cleared).
    static SpriteSet& Default();

    // Null (and one warning per name) when there is no such sprite.
    SpriteRef Get(const std::string& name) const;
    bool Has(const std::string& name) const { return m_sprites.count(name) != 0; }
    void Add(const std::string& name, SpriteRef sprite);
    std::vector<std::string> Names() const;

    // A picture (straight alpha) put into the shared atlas as a sprite; `border` in
    // the picture's pixels (left, bottom, right, top). Null when the atlas is full.
    static SpriteRef FromImage(const std::string& name, const Image& image, Vector4 border = {},
                               float pixelsPerUnit = 1);

private:
    void DrawBuiltIns();

    std::map<std::string, SpriteRef> m_sprites;
    mutable std::map<std::string, bool> m_missingReported;
    uint32_t m_atlasGeneration = 0;
};

}  // namespace engine
