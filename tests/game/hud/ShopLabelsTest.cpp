// The texts of the shop's popups that count time down.
#include <gtest/gtest.h>

#include "game/hud/UIBeginnerKitPopup.h"

using TavrelGame::GameShuvel::Shop::UIBeginnerKitPopup;

// Rounding up keeps the last fraction of a second on show: 10925.2 s becomes 10926 and reads
// 03:02:06. Negative times are held at zero, and a whole day reads 24:00:00 instead of wrapping
// round.
TEST(ShopLabelsTest, TheKitsTimeLeftIsRoundedUpToWholeSecondsAndZeroWhileWithdrawn) {
    struct Case {
        bool onOffer;
        float seconds;
        const char* text;
    } cases[] = {
        {true, 3 * 3600 + 2 * 60 + 5.2f, "03:02:06"},
        {true, 86400, "24:00:00"},
        {true, 0.01f, "00:00:01"},
        {true, 0, "00:00:00"},
        {true, -4, "00:00:00"},
        {false, 5000, "00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIBeginnerKitPopup::TimeText(c.onOffer, c.seconds), c.text) << c.seconds;
}
