#pragma once

namespace TavrelGame::GameShuvel {

class PraisePopupManager;

// The praise banners' canvas over the HUD, built in code. The combo banner
// slides in from the left edge and the special-coin banner from the right,
// both in the band between the HUD's level row and the machine's marquee,
// between the HUD's columns of buttons;
// the prize and level-up banner springs up over the front of the heap. None
// of them takes a touch or covers the drop area, and the side banners sit
// clear of the HUD.
class PraiseScreen {
public:
    static constexpr const char* CANVAS_NAME = "PraiseCanvas";
    static constexpr int SORT_ORDER = 12;  // over the HUD, under the panels and popups

    // Side banners: their size, their centres' depth below the top of the screen, and how far in from
    // the screen's edge they begin (past the HUD's columns of buttons).
    static constexpr float SIDE_WIDTH = 224;
    static constexpr float SIDE_HEIGHT = 150;
    static constexpr float SIDE_DEPTH = 330;
    static constexpr float SIDE_INSET = 130;
    // The middle banner's size, and its centre's height from the middle of the screen.
    static constexpr float MIDDLE_WIDTH = 440;
    static constexpr float MIDDLE_HEIGHT = 204;
    static constexpr float MIDDLE_HEIGHT_FROM_CENTRE = -190;

    // Builds the canvas as a root of the scene being built; its manager.
    static PraisePopupManager* Build();
};

}  // namespace TavrelGame::GameShuvel
