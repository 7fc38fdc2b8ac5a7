#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace TavrelGame::GameShuvel::Content {

// The materials of the machine "Machine3", made on first use and shared, so
// that pieces of one look draw together.
class MachineLooks {
public:
    // The glossy play field: deep blue lacquer with gold lanes painted towards the front edge.
    static std::shared_ptr<engine::Material> TableTop();
    static std::shared_ptr<engine::Material> TableSide();
    // Polished gold: the rim along the front, the low side edges.
    static std::shared_ptr<engine::Material> Gold();
    static std::shared_ptr<engine::Material> Chrome();
    // The pusher block: candy red with a chrome top and a yellow light strip.
    static std::shared_ptr<engine::Material> PusherBody();
    static std::shared_ptr<engine::Material> LightStrip();
    // The cabinet: glossy magenta sides and a purple housing with a lit marquee.
    static std::shared_ptr<engine::Material> Cabinet();
    static std::shared_ptr<engine::Material> Housing();
    static std::shared_ptr<engine::Material> Marquee();
    static std::shared_ptr<engine::Material> BulbWarm();
    static std::shared_ptr<engine::Material> BulbCool();
    // The rising wall: clear blue glass.
    static std::shared_ptr<engine::Material> WallGlass();
    static std::shared_ptr<engine::Material> Water();
    // The glowing band over the drop area and the tap hint.
    static std::shared_ptr<engine::Material> DropGlow();
    static std::shared_ptr<engine::Material> TapHint();
    static std::shared_ptr<engine::Material> CannonBody();
    static std::shared_ptr<engine::Material> Floor();
};

}  // namespace TavrelGame::GameShuvel::Content
