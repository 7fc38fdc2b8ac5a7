/*
 * Checks how a window's rectangle is chosen, tested against displays, and kept in a text file. The
 * first cases work on plain rectangles and need no window: the largest 9:16 size for a display,
 * then the choice between a remembered rectangle and that size. The later ones cover the text
 * format and the file itself, where damaged content has to end as "no placement" so that the
 * choice falls back to the largest size.
 */
#include "engine/platform/WindowPlacement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

std::string Describe(const WindowRect& r) {
    return WindowPlacement::Format(r);
}

TEST(WindowPlacementTest, TheLargestPortraitWindowFillsTheUsableHeightOrWidthCentred) {
    struct Case {
        const char* display;
        WindowRect usable;
        WindowBorders borders;
        WindowRect client;
    };
    // Borders are taken off before the ratio is applied. In the second row the height is 688 - 37
    // - 1 = 650, the width 650 * 9 / 16 = 365 rounded down, and y is 32 + 37 = 69. In the last row
    // the width is the limit: 500 * 16 / 9 gives 888, whose width is 499, and y is (1200 - 888) /
    // 2 = 156.
    const Case cases[] = {
        {"1280x720", {0, 0, 1280, 720}, {}, {437, 0, 405, 720}},
        {"1280x720 under a panel, with a title bar", {0, 32, 1280, 688}, {37, 1, 1, 1}, {457, 69, 365, 650}},
        {"1920x1080", {0, 0, 1920, 1080}, {}, {656, 0, 607, 1080}},
        {"720x1280 portrait", {0, 0, 720, 1280}, {}, {0, 0, 720, 1280}},
        {"3840x2160", {0, 0, 3840, 2160}, {}, {1312, 0, 1215, 2160}},
        {"640x480", {0, 0, 640, 480}, {}, {185, 0, 270, 480}},
        {"a portrait display right of another", {1920, 0, 1080, 1920}, {}, {1920, 0, 1080, 1920}},
        {"narrower than 9:16", {0, 0, 500, 1200}, {}, {0, 156, 499, 888}},
    };
    for (const Case& c : cases) {
        WindowRect got = WindowPlacement::LargestPortrait(c.usable, c.borders);
        EXPECT_EQ(got, c.client) << c.display << ": " << Describe(got);
        // 9:16 (the width rounded down), and its frame within the display's usable area.
        EXPECT_EQ(got.width, got.height * 9 / 16) << c.display;
        EXPECT_TRUE(WindowPlacement::FitsADisplay(got, {c.usable}, c.borders)) << c.display;
    }
    // A display too small for a readable window: the smallest readable one, centred over it.
    WindowRect tiny = WindowPlacement::LargestPortrait({0, 0, 320, 240});
    // The minimum height wins over fitting: x is (320 - 180) / 2 = 70, while the negative y lets
    // the window stick out equally above and below.
    EXPECT_EQ(tiny, (WindowRect{70, -40, 180, WindowPlacement::MIN_HEIGHT})) << Describe(tiny);
}

TEST(WindowPlacementTest, ThePlayersPlacementIsKeptOnlyWhileItFitsADisplay) {
    const WindowRect laptop{0, 0, 1280, 720};
    const WindowRect portraitBeside{1280, -200, 1080, 1920};
    const WindowRect largest = WindowPlacement::LargestPortrait(laptop);
    struct Case {
        const char* name;
        std::optional<WindowRect> remembered;
        std::vector<WindowRect> displays;
        WindowRect opens;
    };
    // A remembered rectangle must lie wholly within one display. The one across two displays spans
    // x 1000 to 1540 and crosses the laptop's right edge at 1280, so neither display holds it. The
    // old 540x960 is taller than the laptop's 720.
    const Case cases[] = {
        {"nothing remembered", std::nullopt, {laptop}, largest},
        {"a window that fits", WindowRect{100, 50, 300, 500}, {laptop}, {100, 50, 300, 500}},
        {"on the display beside",
         WindowRect{1400, 0, 600, 1000},
         {laptop, portraitBeside},
         {1400, 0, 600, 1000}},
        {"the display beside is gone", WindowRect{1400, 0, 600, 1000}, {laptop}, largest},
        {"the old 540x960, centred off the top", WindowRect{370, -120, 540, 960}, {laptop}, largest},
        {"across two displays", WindowRect{1000, 0, 540, 700}, {laptop, portraitBeside}, largest},
        {"no display known", std::nullopt, {}, {0, 0, 540, WindowPlacement::UNKNOWN_DISPLAY_HEIGHT}},
    };
    for (const Case& c : cases) {
        WindowRect got = WindowPlacement::Choose(c.remembered, c.displays);
        EXPECT_EQ(got, c.opens) << c.name << ": " << Describe(got);
    }
    // The frame counts too: a window against the top edge whose title bar would stick out does not fit.
    EXPECT_TRUE(WindowPlacement::FitsADisplay({0, 30, 400, 600}, {laptop}, {30, 0, 0, 0}));
    // With the client area at y 0 the 30 unit title bar would begin at -30; at y 30 it begins
    // exactly on the edge, which still fits.
    EXPECT_FALSE(WindowPlacement::FitsADisplay({0, 0, 400, 600}, {laptop}, {30, 0, 0, 0}));
}

TEST(WindowPlacementTest, TheFileHoldsOneLineAndAnythingElseIsNoPlacement) {
    EXPECT_EQ(WindowPlacement::Format({-12, 34, 405, 720}), "-12 34 405 720\n");
    EXPECT_EQ(WindowPlacement::Parse("-12 34 405 720\n"), (WindowRect{-12, 34, 405, 720}));
    // Each of these breaks one rule: exactly four numbers, nothing after them, a width and height
    // above zero, and sizes and positions within a sane range.
    for (const char* bad : {"", "1 2 3", "1 2 3 4 5", "a b c d", "0 0 0 720", "0 0 405 -720", "1 2 3 4x",
                            "99999999 0 405 720", "0 0 405 99999999"})
        EXPECT_FALSE(WindowPlacement::Parse(bad).has_value()) << '"' << bad << '"';
}

class WindowPlacementFileTest : public testing_support::EngineTest {};

TEST_F(WindowPlacementFileTest, APlacementIsSavedWholeAndADamagedFileIsIgnoredWithOneWarning) {
    const std::string path = dataDir + "/" + WindowPlacement::FILE_NAME;
    size_t mark = LogMark();
    EXPECT_FALSE(WindowPlacement::Load(path).has_value()) << "no file yet";
    // A missing file is the normal state of a first start, so it must stay silent, unlike a
    // damaged one.
    EXPECT_TRUE(LogsSince(mark).empty()) << "a first start is no fault";

    ASSERT_TRUE(WindowPlacement::Save(path, {40, 30, 300, 500}));
    EXPECT_EQ(WindowPlacement::Load(path), (WindowRect{40, 30, 300, 500}));
    ASSERT_TRUE(WindowPlacement::Save(path, {41, 31, 301, 501}));
    EXPECT_EQ(WindowPlacement::Load(path), (WindowRect{41, 31, 301, 501}));

    // One text is too short, the other a single run of 100000 digits, which must neither overflow
    // into a number nor be accepted.
    for (const std::string& damaged : {std::string("41 31"), std::string(100000, '7')}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        // Taken anew for each text, so that the count below belongs to this load alone.
        mark = LogMark();
        EXPECT_FALSE(WindowPlacement::Load(path).has_value());
        EXPECT_EQ(LogsSince(mark).size(), 1u);
    }
    mark = LogMark();
    // The folder does not exist, so the write fails: the caller gets false and the log one entry.
    EXPECT_FALSE(WindowPlacement::Save(dataDir + "/no such folder/window.txt", {0, 0, 300, 500}));
    EXPECT_EQ(LogsSince(mark).size(), 1u);
}

}  // namespace
