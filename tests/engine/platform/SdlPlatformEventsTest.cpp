/*
 * Tests how SDL events become engine input and application events. Each test builds raw SDL events
 * with the small helpers, feeds them to Handle, and looks at what Input or a listening component
 * reports. Pointer events are queued until Input::BeginFrame publishes them, so that call
 * separates one frame's expectations from the next; window and quit events reach components
 * without a frame. The simulated accelerometer is different again: key events only set which
 * arrows are held, and Update moves the tilt over time.
 */
#include "engine/platform/SdlPlatformEvents.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Input.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// An SDL_Event is a union, so only the member that belongs to the type is filled in.
// SDL_TOUCH_MOUSEID as the device marks a mouse event that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, unlike the mouse's window
// coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The defaulted comparison is exact, coordinates included, so expected positions must match the
// computed floats with no tolerance.
struct Seen {
    PointerEvent::Type type;
    int id;
    float x, y;
    bool operator==(const Seen&) const = default;
};
std::vector<Seen> FrameEvents() {
    std::vector<Seen> out;
    for (const PointerEvent& e : Input::PointerEvents())
        out.push_back({e.type, e.pointerId, e.position.x, e.position.y});
    return out;
}

class AppEvents : public Component {
public:
    std::vector<std::string> log;

protected:
    void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { log.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { log.push_back("quit"); }
};

class SdlPlatformEventsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The engine comes from the base SetUp, so that has to run before it is dereferenced here.
        events = std::make_unique<SdlPlatformEvents>(*engine);
    }
    std::unique_ptr<SdlPlatformEvents> events;
};

using T = PointerEvent::Type;

TEST_F(SdlPlatformEventsTest, MouseDragBecomesDownMovesAndUpInDrawablePixels) {
    events->SetPixelScale(2);                                    // a high-density display
    EXPECT_FALSE(events->Handle(Mouse(SDL_MOUSEMOTION, 5, 5)));  // hovering is no touch
    events->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    events->Handle(Mouse(SDL_MOUSEMOTION, 15, 20));
    events->Handle(Mouse(SDL_MOUSEMOTION, 30, 25));
    Input::BeginFrame();
    // Positions are doubled by the pixel scale: (10, 20) becomes (20, 40). Both moves are kept as
    // separate events instead of being merged into the last one.
    EXPECT_EQ(FrameEvents(),
              (std::vector<Seen>{{T::Down, 0, 20, 40}, {T::Move, 0, 30, 40}, {T::Move, 0, 60, 50}}));
    EXPECT_TRUE(Input::AnyPointerDown());
    events->Handle(Mouse(SDL_MOUSEBUTTONUP, 30, 25));
    // With the button up this is hovering again, so the last position stays at (60, 50) and does
    // not become (80, 80).
    events->Handle(Mouse(SDL_MOUSEMOTION, 40, 40));
    Input::BeginFrame();
    EXPECT_EQ(FrameEvents(), (std::vector<Seen>{{T::Up, 0, 60, 50}}));
    EXPECT_FALSE(Input::AnyPointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vector2(60, 50));
}

TEST_F(SdlPlatformEventsTest, QuickClickIsDownAndUpInOneFrame) {
    events->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    events->Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 200));
    EXPECT_FALSE(events->Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 200)));  // no second release
    Input::BeginFrame();
    // Both events survive although the button is already up when the frame begins; code that only
    // looked at the current button state would miss the click.
    EXPECT_EQ(FrameEvents(), (std::vector<Seen>{{T::Down, 0, 100, 200}, {T::Up, 0, 100, 200}}));
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(events->Handle(right));
}

TEST_F(SdlPlatformEventsTest, FingersArePointersFromOneAndTheirMouseCopiesAreIgnored) {
    // Fractions are multiplied by this size: 0.5 of 540 is 270 and 0.25 of 960 is 240.
    Input::SetScreenSize({540, 960});
    events->Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    events->Handle(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f));
    // This copy lies exactly where finger 77 went down. Taken as a mouse press, it would add a
    // second Down under pointer 0.
    EXPECT_FALSE(events->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID)));
    events->Handle(Finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f));
    events->Handle(Finger(SDL_FINGERUP, 77, 0.6f, 0.25f));
    // Pointer 1 is free again while 2 is still held, so the new finger becomes 1 and not 3. Id 0
    // stays with the mouse.
    events->Handle(Finger(SDL_FINGERDOWN, 79, 0.2f, 0.2f));  // takes the freed id
    EXPECT_FALSE(events->Handle(Finger(SDL_FINGERUP, 12345, 0, 0)));
    Input::BeginFrame();
    EXPECT_EQ(FrameEvents(), (std::vector<Seen>{{T::Down, 1, 270, 240},
                                                {T::Down, 2, 54, 864},
                                                {T::Move, 1, 324, 240},
                                                {T::Up, 1, 324, 240},
                                                {T::Down, 1, 108, 192}}));
}

TEST_F(SdlPlatformEventsTest, EscapeReleasedIsTheBackKeyOncePerRelease) {
    EXPECT_FALSE(events->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)));
    EXPECT_FALSE(events->Handle(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE, true)));
    // Two releases arrive before the first frame, yet each is reported in a frame of its own,
    // giving true, true, false, false. Folding them into one flag would lose the second.
    events->Handle(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    events->Handle(Key(SDL_KEYUP, SDL_SCANCODE_AC_BACK));  // the phone's back button
    std::vector<bool> released;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        released.push_back(Input::BackKeyReleased());
    }
    EXPECT_EQ(released, (std::vector<bool>{true, true, false, false}));
}

TEST_F(SdlPlatformEventsTest, WindowEventsBecomeApplicationEvents) {
    auto* app = MakeNode("App")->AddComponent<AppEvents>();
    events->Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    events->Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    events->Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // paused once only
    EXPECT_TRUE(engine->IsPaused());
    events->Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    events->Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    events->Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    SDL_Event bg{}, fg{}, quit{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    fg.type = SDL_APP_DIDENTERFOREGROUND;
    quit.type = SDL_QUIT;
    // The app background and foreground events lead to the same pause and resume as minimising and
    // restoring, which accounts for the second pair in the log.
    events->Handle(bg);
    events->Handle(fg);
    EXPECT_FALSE(engine->QuitRequested());
    events->Handle(quit);
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(app->log,
              (std::vector<std::string>{"blur", "pause", "resume", "focus", "pause", "resume", "quit"}));
}

TEST_F(SdlPlatformEventsTest, ArrowKeysTiltTheAccelerometerWhileHeld) {
    const Vector3 rest = SdlPlatformEvents::REST_READING;
    events->Update(1);
    EXPECT_EQ(Input::Acceleration(), rest);
    events->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    // 15 degrees in 0.125 seconds is 120 degrees a second.
    events->Update(0.125f);  // 15 degrees on the way
    EXPECT_NEAR(Input::Acceleration().x, std::sin(15 * Mathf::DEG2RAD), 1e-5);
    events->Update(1);  // held: it stops at the full tilt
    float full = SdlPlatformEvents::TILT_DEGREES * Mathf::DEG2RAD;
    EXPECT_NEAR(Input::Acceleration().x, std::sin(full), 1e-5);
    // The reading is gravity turned by the tilt: sin(tilt) on x and -cos(tilt) on z, so no tilt
    // gives 0 and -1.
    EXPECT_NEAR(Input::Acceleration().z, -std::cos(full), 1e-5);
    events->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    events->Update(1);
    Vector3 both = Input::Acceleration();
    EXPECT_GT(both.x, 0.4f);
    EXPECT_GT(both.y, 0.4f);
    // Using sin, sin and -cos of the full tilt directly would give a squared length of 1 + sin²,
    // more than 1, so this catches a mix that is not kept at unit length.
    EXPECT_NEAR(both.Magnitude(), 1, 1e-4);  // still one g
    events->Handle(Key(SDL_KEYUP, SDL_SCANCODE_RIGHT));
    events->Handle(Key(SDL_KEYUP, SDL_SCANCODE_UP));
    events->Update(1);
    EXPECT_NEAR((Input::Acceleration() - rest).Magnitude(), 0, 1e-5);
    // The comparison is exact: the tilt has to land on zero, not just near it, to count as being
    // at rest for the check below.
    EXPECT_EQ(events->Tilt(), Vector2(0, 0));
    // At rest it leaves a reading set elsewhere (the automation protocol, a test) alone.
    Input::SetAcceleration({0, -1, 0});
    // The tilt is zero both before and after this step, so no reading is written. The step that
    // brought it back to zero above still had to write the rest reading.
    events->Update(1);
    EXPECT_EQ(Input::Acceleration(), Vector3(0, -1, 0));
}

}  // namespace
