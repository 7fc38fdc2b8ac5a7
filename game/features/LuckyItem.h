#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace TavrelGame::GameShuvel::Spin {

// A picture with a count label: a slot of the wheel, or the big display of a win.
class LuckyItem : public engine::Component {
public:
    engine::Ref<engine::Text> mText;
    engine::Ref<engine::UIImage> luckyItemIcon;

    // "x{mul}".
    void updateText(int mul);
    void updateTextStr(const std::string& mul);
    // A picture of the UI's sprite set, by name.
    void updateImage(const std::string& img);
    // Hidden while it changes, then shown again.
    void updateUI(const std::string& img, int mul);
    // The name of the picture shown ("" without one).
    const std::string& CurrentImage() const { return m_image; }

private:
    std::string m_image;
};

}  // namespace TavrelGame::GameShuvel::Spin
