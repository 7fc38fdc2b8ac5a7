#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/tween/Easing.h"
#include "game/ui/UIInOutAnimation.h"
#include "tests/engine/gui/GuiTestSupport.h"

namespace ui_test {

using TavrelGame::UI::InOut::InOutAnimationInfo;
using TavrelGame::UI::InOut::MoveType;
using TavrelGame::UI::InOut::UIAnimationType;
using TavrelGame::UI::InOut::UIBaseAnimationType;
using TavrelGame::UI::InOut::UIInOutAnimation;

// The UI's headless engine on a 720 x 1280 screen, with a canvas to put elements on.
class UiTest : public gui_test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        canvas = engine::Canvas::Create("Canvas");
    }

    // An element of `size` at `at` (anchored at the parent's centre) under `parent` (the canvas when null).
    engine::RectTransform* Element(const std::string& name, engine::Vector2 size = {200, 100},
                                   engine::Vector2 at = {}, engine::Node* parent = nullptr) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, parent ? parent : canvas->GetNode());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return rt;
    }
    // An element with an in/out animation that keeps its node active at the end of Out unless told.
    UIInOutAnimation* Animated(const std::string& name, engine::Vector2 at = {},
                               engine::Node* parent = nullptr) {
        return Element(name, {200, 100}, at, parent)->GetNode()->AddComponent<UIInOutAnimation>();
    }
    static InOutAnimationInfo& Motion(UIInOutAnimation* a, UIAnimationType type, UIBaseAnimationType kind,
                                      engine::Vector3 target, float time, float delay = 0,
                                      engine::Ease ease = engine::Ease::Linear) {
        InOutAnimationInfo& entry = a->Entry(type, kind);
        entry.enabled = true;
        entry.targetValue = target;
        entry.time = time;
        entry.delay = delay;
        entry.easeType = ease;
        return entry;
    }

    engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
