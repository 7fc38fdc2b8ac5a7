/*
 * Opens real windows through SDL and checks that the input's screen size follows the drawable, and
 * that a window reopens where it was left. Events reach the window only while the platform system
 * is registered with the engine and a frame runs, so each test changes the native window first and
 * then steps one frame. Without a usable offscreen driver the tests are skipped.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/WindowPlacement.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// A real SDL window with its GL context on SDL's offscreen video driver: no
// display needed, and the window system's resizes still arrive as events.
class WindowTest : public testing_support::EngineTest {
protected:
    // The variable must be set before the first window opens, since SDL reads it when its video
    // part starts. The earlier value is kept so that other tests in the process see their own
    // setting again.
    void SetUp() override {
        EngineTest::SetUp();
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) m_driver = driver;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    void TearDown() override {
        if (m_driver)
            setenv("SDL_VIDEODRIVER", m_driver->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        EngineTest::TearDown();
    }

    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* why) {
#if defined(__SANITIZE_ADDRESS__)
        // The GL driver SDL loads keeps allocations past its unloading: not ours to report.
        __lsan::ScopedDisabler driverAllocations;
#endif
        return Window::Create(settings, why);
    }
    // Asks SDL itself for the position and size, so the result does not depend on what the window
    // class believes.
    static WindowRect Where(const Window& window) {
        auto* native = static_cast<SDL_Window*>(window.NativeHandle());
        WindowRect r;
        SDL_GetWindowPosition(native, &r.x, &r.y);
        SDL_GetWindowSize(native, &r.width, &r.height);
        return r;
    }

private:
    std::optional<std::string> m_driver;
};

TEST_F(WindowTest, InputHasTheDrawableSizeFromCreationAndAfterEveryResize) {
    WindowSettings settings;
    settings.width = 300;
    settings.height = 500;
    settings.vsync = false;
    std::string why;
    std::unique_ptr<Window> window = Open(settings, &why);
    if (!window) GTEST_SKIP() << "no window on SDL's offscreen video driver (" << why << ")";
    auto* native = static_cast<SDL_Window*>(window->NativeHandle());
    EXPECT_EQ(Input::ScreenSize(), Vector2(300, 500)) << "as made, before any frame";
    SdlPlatform platform(*engine, window.get());
    // The system is a local that holds the raw window pointer, while the engine belongs to the
    // fixture and outlives this body. It has to be removed before either goes away.
    engine->AddSystem(&platform);

    SDL_DisplayMode display{};
    // Full screen is expected to take the desktop's size, which differs between machines and so is
    // read here.
    ASSERT_EQ(SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(native), &display), 0) << SDL_GetError();

    struct Case {
        const char* name;
        std::function<void()> act;
        Vector2 size;  // the offscreen driver draws at one pixel per window unit
        bool fullscreen;
    };
    // The rows run in order on the same window, each starting from the state the one before left;
    // full screen comes last.
    const Case cases[] = {
        {"the first frame", [] {}, {300, 500}, false},
        {"resized by the window system", [&] { SDL_SetWindowSize(native, 200, 400); }, {200, 400}, false},
        {"turned landscape", [&] { SDL_SetWindowSize(native, 640, 360); }, {640, 360}, false},
        {"F11 for full screen",
         [] {
             // The key goes through SDL's event queue, so the test covers the path a real key
             // press takes.
             SDL_Event key{};
             key.type = SDL_KEYDOWN;
             key.key.keysym.scancode = SDL_SCANCODE_F11;
             SDL_PushEvent(&key);
         },
         {float(display.w), float(display.h)},
         true},
    };
    for (const Case& c : cases) {
        c.act();
        Frames(1);
        EXPECT_EQ(window->IsFullscreen(), c.fullscreen) << c.name;
        EXPECT_EQ(Vector2(float(window->DrawableWidth()), float(window->DrawableHeight())), c.size) << c.name;
        EXPECT_EQ(Input::ScreenSize(), c.size) << c.name;
    }
    engine->RemoveSystem(&platform);
}

TEST_F(WindowTest, ItOpensAtTheLargestPortraitSizeTheDisplayHasRoomForThenWhereThePlayerLeftIt) {
    WindowSettings settings = WindowSettings::RememberedIn(dataDir);
    // Waiting for the display's refresh would only slow the test.
    settings.vsync = false;
    std::string why;
    std::unique_ptr<Window> window = Open(settings, &why);
    if (!window) GTEST_SKIP() << "no window on SDL's offscreen video driver (" << why << ")";
    SDL_Rect bounds{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &bounds), 0) << SDL_GetError();
    const WindowRect largest = WindowPlacement::LargestPortrait({bounds.x, bounds.y, bounds.w, bounds.h});
    EXPECT_EQ(largest.height, bounds.h) << "the display is landscape: the window is as tall as it";
    EXPECT_EQ(Where(*window), largest);
    EXPECT_EQ(Input::ScreenSize(), Vector2(float(largest.width), float(largest.height)));

    // The player moves and resizes it; it closes, and opens there again.
    SdlPlatform platform(*engine, window.get());
    engine->AddSystem(&platform);
    auto* native = static_cast<SDL_Window*>(window->NativeHandle());
    // 300x500 is deliberately not 9:16, for which the width would be 281: a size the player chose
    // is kept, not pulled back to the ratio.
    SDL_SetWindowPosition(native, 40, 30);
    SDL_SetWindowSize(native, 300, 500);
    // The frame lets the move and resize events be handled before the window closes. No save is
    // called here, so the placement must reach the file without one.
    Frames(1);
    engine->RemoveSystem(&platform);
    window.reset();
    window = Open(settings, &why);
    ASSERT_NE(window, nullptr) << why;
    EXPECT_EQ(Where(*window), (WindowRect{40, 30, 300, 500}));
    EXPECT_EQ(Input::ScreenSize(), Vector2(300, 500));

    // Left on a display that is no longer there, or in a damaged file: the largest size again.
    window.reset();
    for (const char* kept : {"1400 0 600 1000\n", "40 30\n"}) {
        // Written while no window is open, so that a closing window cannot replace the text. The
        // first line is well formed but meant to lie off the display; the second has only two
        // numbers.
        std::ofstream(settings.placementFile, std::ios::trunc) << kept;
        window = Open(settings, &why);
        ASSERT_NE(window, nullptr) << why;
        EXPECT_EQ(Where(*window), largest) << kept;
        window.reset();
    }
    // A size asked for is taken as it is, and nothing is kept without a file.
    WindowSettings asked;
    asked.width = 360;
    asked.height = 640;
    asked.vsync = false;
    // Earlier windows may have left this file. Removing it lets the last check show that a window
    // without a placement file writes none.
    std::remove(settings.placementFile.c_str());
    window = Open(asked, &why);
    ASSERT_NE(window, nullptr) << why;
    EXPECT_EQ(Where(*window).width, 360);
    EXPECT_EQ(Where(*window).height, 640);
    EXPECT_FALSE(window->SavePlacement());
    window.reset();
    EXPECT_FALSE(std::ifstream(settings.placementFile).good());
}

}  // namespace
