#pragma once

namespace engine {
class Camera;
}

namespace TavrelGame::GameShuvel {

class MainHud;

namespace UIPanel {
class UIPanelShareBackground;
class UIPrizePanel;
}  // namespace UIPanel

// The prize panel, built in code: over the panels' shared backdrop, a top bar
// with the back button, the title and the wallet, and a scrolling list of one
// card per prize (its name, its nine stars, its four colours turning on their
// stands with the counts held). The models stand far off the table on a
// layer of their own, one camera per prize rendering them into the texture
// its card shows.
class PrizePanelScreen {
public:
    static constexpr const char* CANVAS_NAME = "PanelCanvas";
    static constexpr const char* MODEL_VIEW_NAME = "PrizeModelView";
    static constexpr int SORT_ORDER = 15;  // over the HUD, under the windows and popups
    static constexpr const char* MODEL_LAYER_NAME = "PrizeModels";
    // The render texture of a prize's four models, as wide as four stands.
    static constexpr int TEXTURE_WIDTH = 1024;
    static constexpr int TEXTURE_HEIGHT = 320;

    struct Parts {
        UIPanel::UIPrizePanel* panel = nullptr;
        UIPanel::UIPanelShareBackground* background = nullptr;
    };

    // Builds the panels' canvas and the model view as roots of the scene being built, and hands the
    // panel to the HUD. The table's camera stops seeing the models' layer.
    static Parts Build(MainHud* hud, engine::Camera* tableCamera);

    // The layer the models are on, named on first use.
    static int ModelLayer();
};

}  // namespace TavrelGame::GameShuvel
