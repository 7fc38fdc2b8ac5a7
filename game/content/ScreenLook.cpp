/*
 * Makes a picture through UIFactory and switches off its raycast target, so that a tap on it
 * reaches whatever lies behind.
 */
#include "game/content/ScreenLook.h"

#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"

namespace TavrelGame::GameShuvel {

engine::UIImage* ScreenLook::Picture(engine::Node* parent, const std::string& name, const char* sprite,
                                     engine::Vector2 size, engine::Color tint, engine::Vector2 at) {
    engine::UIImage* image = engine::UIFactory::MakeImage(parent, name, sprite, size, tint, at);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace TavrelGame::GameShuvel
