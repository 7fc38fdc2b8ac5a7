#pragma once
#include <string>

#include "engine/gui/Sprite.h"
#include "engine/math/Color.h"

namespace TavrelGame::GameShuvel {

// The praise banners' word pictures, painted at start-up: bold capitals with
// a glossy two-tone fill, a thick dark outline and a soft drop shadow, as an
// arcade's marquee letters. Painted once a process and kept while the UI
// atlas keeps them.
class PraiseArt {
public:
    // The fill's top and bottom colours and the outline's.
    struct Style {
        engine::Color top, bottom, outline;
    };
    static constexpr Style GOLD{engine::Color::FromHex(0xfff7b8), engine::Color::FromHex(0xffa000),
                                engine::Color::FromHex(0x6b2a00)};
    static constexpr Style FIRE{engine::Color::FromHex(0xfff2a8), engine::Color::FromHex(0xff3d2e),
                                engine::Color::FromHex(0x58082c)};
    static constexpr Style SKY{engine::Color::FromHex(0xecfcff), engine::Color::FromHex(0x2b9dff),
                               engine::Color::FromHex(0x0a2766)};
    static constexpr Style SILVER{engine::Color::FromHex(0xffffff), engine::Color::FromHex(0x93a4c0),
                                  engine::Color::FromHex(0x262f4d)};
    static constexpr Style GEM{engine::Color::FromHex(0xf6e0ff), engine::Color::FromHex(0xaa45ff),
                               engine::Color::FromHex(0x360a57)};
    static constexpr Style GREEN{engine::Color::FromHex(0xeeffd6), engine::Color::FromHex(0x2fbf3c),
                                 engine::Color::FromHex(0x0a4518)};
    static constexpr Style PINK{engine::Color::FromHex(0xffe3f4), engine::Color::FromHex(0xff4aa5),
                                engine::Color::FromHex(0x5a0a3a)};

    // How tall a word is painted, in pixels: 1.5 pixels a canvas unit for a line 70 units high, so the
    // letters stay sharp on a phone's screen.
    static constexpr float LETTER_SIZE = 104;

    // The word `text` in `style`, as the sprite `name`.
    static engine::SpriteRef Word(const std::string& name, const std::string& text, const Style& style);
};

}  // namespace TavrelGame::GameShuvel
