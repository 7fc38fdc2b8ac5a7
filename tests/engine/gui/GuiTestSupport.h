/*
 * Fixture for UI tests: it registers an event system and a GUI system with the test engine and
 * offers helpers that build elements and play pointer gestures. Elements are placed by offset from
 * their parent's centre, while gestures take screen pixels. Every gesture runs one frame before it
 * returns, so its effects can be checked at once.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/UIImage.h"
#include "tests/support/EngineTest.h"

namespace gui_test {

// A headless engine with the UI's systems on a 720 x 1280 screen.
class GuiTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetScreenSize({720, 1280});
        engine->AddSystem(&events);
        engine->AddSystem(&gui);
    }
    // The engine was given the addresses of two members of this fixture, so they are taken off it,
    // in reverse order, before the base tears down.
    void TearDown() override {
        engine->RemoveSystem(&gui);
        engine->RemoveSystem(&events);
        EngineTest::TearDown();
    }

    // An element under `parent` with point anchors at the parent's centre.
    engine::RectTransform* Rect(engine::Node* parent, const std::string& name, engine::Vector2 size,
                                engine::Vector2 position = {}) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
        rt->SetSizeDelta(size);
        // Positive y moves the element up, against screen y: on a full-screen canvas {0, -200}
        // puts the centre at (360, 840).
        rt->SetAnchoredPosition(position);
        return rt;
    }
    engine::UIImage* ImageAt(engine::Node* parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 position = {}) {
        return Rect(parent, name, size, position)->GetNode()->AddComponent<engine::UIImage>();
    }
    // A button with its image; clicks counted in `clicks`.
    engine::Button* ButtonAt(engine::Node* parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 position, int* clicks) {
        engine::UIImage* image = ImageAt(parent, name, size, position);
        auto* button = image->GetNode()->AddComponent<engine::Button>();
        // The listener keeps the pointer, so the counter must live as long as the button can be
        // clicked. Null adds no listener.
        if (clicks) button->OnClick().AddListener([clicks] { ++*clicks; });
        return button;
    }

    // Screen points (pixels, origin top-left) of the centre of an element.
    static engine::Vector2 CentreOf(engine::RectTransform* rt) { return rt->GetScreenRect().Center(); }

    void Tap(engine::Vector2 p) {
        // Down and Up are handled in the same frame, unlike Press followed by Release, which takes
        // two.
        engine::Input::PostTap(p);
        Frames(1);
    }
    void Press(engine::Vector2 p) { Post(engine::PointerEvent::Type::Down, p); }
    void MoveTo(engine::Vector2 p) { Post(engine::PointerEvent::Type::Move, p); }
    void Release(engine::Vector2 p) { Post(engine::PointerEvent::Type::Up, p); }
    void Post(engine::PointerEvent::Type type, engine::Vector2 p) {
        engine::Input::PostPointer({type, 0, p});
        Frames(1);
    }

    engine::EventSystem events;
    engine::GuiSystem gui;
};

}  // namespace gui_test
