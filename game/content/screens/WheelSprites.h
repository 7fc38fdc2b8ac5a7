#pragma once

namespace TavrelGame::GameShuvel {

// The prize wheel's pictures, painted once per process and put into the UI's
// sprite set (again whenever the atlas has been cleared): the wheel's face
// with its coloured wedges, the turning rays behind it, the pointer, the
// wheel's light bulb, and the icons of wins the built-in set has no picture
// for (the gift box, the bonus box, the try-again).
class WheelSprites {
public:
    static constexpr const char* FACE = "WheelFace";
    static constexpr const char* RAYS = "WheelRays";
    static constexpr const char* POINTER = "WheelPointer";
    static constexpr const char* BULB = "WheelBulb";
    static constexpr const char* GIFT = "WheelGift";
    static constexpr const char* BOX = "WheelBox";
    static constexpr const char* AGAIN = "WheelAgain";
    static constexpr const char* GIFT_BODY = "WheelGiftBody";
    static constexpr const char* GIFT_LID = "WheelGiftLid";

    static constexpr int SLOT_COUNT = 8;
    // Pixels of the face picture; it is shown at this many canvas units.
    static constexpr int FACE_PIXELS = 720;

    static void Ensure();
};

}  // namespace TavrelGame::GameShuvel
