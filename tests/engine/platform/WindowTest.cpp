#include "engine/platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// A real SDL window with its GL context on SDL's offscreen video driver: no
// display needed, and the window system's resizes still arrive as events.
class WindowTest : public testing_support::EngineTest {
protected:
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

private:
    std::optional<std::string> m_driver;
};

TEST_F(WindowTest, InputHasTheDrawableSizeFromCreationAndAfterEveryResize) {
    WindowSettings settings;
    settings.width = 300;
    settings.height = 500;
    settings.vsync = false;
    std::string why;
    std::unique_ptr<Window> window;
    {
#if defined(__SANITIZE_ADDRESS__)
        // The GL driver SDL loads keeps allocations past its unloading: not ours to report.
        __lsan::ScopedDisabler driverAllocations;
#endif
        window = Window::Create(settings, &why);
    }
    if (!window) GTEST_SKIP() << "no window on SDL's offscreen video driver (" << why << ")";
    auto* native = static_cast<SDL_Window*>(window->NativeHandle());
    EXPECT_EQ(Input::ScreenSize(), Vector2(300, 500)) << "as made, before any frame";
    SdlPlatform platform(*engine, window.get());
    engine->AddSystem(&platform);

    SDL_DisplayMode display{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(native), &display), 0) << SDL_GetError();

    struct Case {
        const char* name;
        std::function<void()> act;
        Vector2 size;  // the offscreen driver draws at one pixel per window unit
        bool fullscreen;
    };
    const Case cases[] = {
        {"the first frame", [] {}, {300, 500}, false},
        {"resized by the window system", [&] { SDL_SetWindowSize(native, 200, 400); }, {200, 400}, false},
        {"turned landscape", [&] { SDL_SetWindowSize(native, 640, 360); }, {640, 360}, false},
        {"F11 for full screen",
         [] {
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

}  // namespace
