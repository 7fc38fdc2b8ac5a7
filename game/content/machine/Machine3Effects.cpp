#include "game/content/machine/Machine3Effects.h"

#include <iterator>

#include "engine/core/Node.h"
#include "engine/io/Resources.h"
#include "game/content/machine/Machine3Layout.h"
#include "game/effects/Blast.h"
#include "game/effects/ComboDef.h"
#include "game/effects/ComboManager.h"
#include "game/effects/EffectManager.h"
#include "game/effects/ExtraReward.h"
#include "game/effects/Machine_Explosion.h"
#include "game/effects/RewardManager.h"
#include "game/framework/EntityBuilderManager.h"
#include "game/framework/NormalPools.h"
#include "game/hud/MainHud.h"
#include "game/machine/CameraShake.h"
#include "game/machine/ExpCoinBuilder.h"
#include "game/machine/PrizeItemBuilder.h"
#include "game/prizes/PrizeManager.h"

namespace TavrelGame::GameShuvel::Content {

namespace {
using engine::Node;
using L = Machine3Layout;

Node* Marker(Node* parent, const char* name, const engine::Vector3& localPosition) {
    Node* n = Node::Create(name, parent);
    n->SetLocalPosition(localPosition);
    return n;
}
}  // namespace

Machine3Effects::Parts Machine3Effects::Build(Node* root, CameraShake* cameraShake) {
    Parts p;
    // Entities built with build information (an experience coin's kind, a prize's colour) need the builders.
    Node* builders = Node::Create("EntityBuilders", root);
    builders->AddComponent<EntityBuilderManager>();
    Node::Create("ExpCoinBuilder", builders)->AddComponent<ExpCoinBuilder>();
    Node::Create("PrizeItemBuilder", builders)->AddComponent<PrizeItemBuilder>();
    Node* services = Node::Create("EffectServices", root);
    services->AddComponent<NormalPools>();
    services->AddComponent<Prize::PrizeManager>();
    p.rewards = services->AddComponent<RewardManager>();
    // What a giant gold coin's luck brings: one prize, dropped where the player drops coins.
    p.rewards->m_randomPrizeReward.m_rewardType = RewardType::Prize;
    p.rewards->m_randomPrizeReward.m_name = "Prize";

    // The effects hang here, at the origin: an item's place in the item container is theirs too.
    Node* effects = Node::Create("Effects", root);
    p.effects = effects->AddComponent<EffectManager>();
    p.effects->_cameraShake = cameraShake;
    p.effects->_earthquakeVelocity = EARTHQUAKE_VELOCITY;
    // Collect sparkles rise from the front rim; prize bursts over the front of the table.
    Node* markers = Node::Create("EffectMarkers", root);
    p.effects->m_collectEffectPos = Marker(markers, "CollectEffectPos", {0, 0.25f, L::TABLE_FRONT_Z + 0.3f});
    p.effects->m_prizeCollectedEffectPos = Marker(markers, "PrizeCollectedEffectPos", {0, 2.0f, 2.0f});

    p.blast = services->AddComponent<Blast>();
    p.blast->m_levels.assign(std::begin(BLAST_LEVELS), std::end(BLAST_LEVELS));
    // The blast runs from the front edge back towards the pusher, through the whole heap.
    p.blast->m_blastEffectStartPoint = Marker(markers, "BlastStartPoint", {0, 0, L::TABLE_FRONT_Z});

    // Luck: the combo count and the three chance extras.
    p.combo = services->AddComponent<ComboManager>();
    if (auto tuning = engine::Resources::LoadAsset<ComboDef>(ComboDef::RESOURCE_PATH)) {
        p.combo->_comboCollectTimeThreshold = tuning->m_comboCollectTimeThreshold;
        p.combo->_coinAttackThreshold = tuning->m_coinAttackThreshold;
    }
    p.extraReward = services->AddComponent<ExtraReward>();

    Node* explosion = Marker(root, "MachineExplosion", {0, 0, 0.5f});
    p.explosion = explosion->AddComponent<Machine_Explosion>();
    p.explosion->m_explosionForce = EXPLOSION_FORCE;
    p.explosion->m_explosionRadius = EXPLOSION_RADIUS;
    return p;
}

void Machine3Effects::ConnectHud(EffectManager* effects, MainHud* hud) {
    if (!effects || !hud) return;
    Node* root = hud->GetNode();
    effects->m_hudNode = root;
    effects->m_coinCounter = root->Find("TopBar/Coins/Icon");
    effects->m_gemCounter = root->Find("TopBar/Gems/Icon");
}

}  // namespace TavrelGame::GameShuvel::Content
