#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace TavrelGame {

// The loading screen: shown from the first frame, faded in and out over 0.75 s.
// It counts as showing while its canvas's node is active.
class LoadingUIManager : public engine::Component {
public:
    static constexpr float FADE_DURATION = 0.75f;

    void ShowLoading();
    void HideLoading();
    bool IsShowing() const;

    // Set with the scene.
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

protected:
    void Awake() override;

private:
    void Fade(float from, float to, bool hideAtEnd);
};

}  // namespace TavrelGame
