#pragma once
#include "engine/gui/Sprite.h"

namespace engine {
class UIImage;
}

namespace TavrelGame::GameShuvel {

// How a banner puts a picture on one of its images.
class PraisePicture {
public:
    // The picture on `image` at its own proportions; no picture hides the image.
    static void Show(engine::UIImage* image, const engine::SpriteRef& sprite);
    // The picture's name, or "" when there is none.
    static const char* NameOf(const engine::UIImage* image);
};

}  // namespace TavrelGame::GameShuvel
