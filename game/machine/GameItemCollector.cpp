/*
 * Tells the front trigger apart from the rest by comparing the source collider. Colliders whose
 * body has no board item are ignored.
 */
#include "game/machine/GameItemCollector.h"

#include "engine/physics/Collider.h"
#include "game/machine/GameItem.h"

namespace TavrelGame::GameShuvel {

void GameItemCollector::OnTriggerEnterEx(engine::Collider* from, engine::Collider* other) {
    if (!other) return;
    GameItem* item = GameItem::FromRigidbody(other->GetAttachedRigidbody());
    if (!item) return;
    if (from && from == _frontCollider.Get()) {
        // Only marked: the item keeps falling, and may still bounce back onto the table.
        if (item->m_collectSite() == GameItem::CollectSiteType::None && !item->m_isCollected())
            item->SetCollectSite(GameItem::CollectSiteType::Front);
        return;
    }
    // A source that is not the front collider ends here, a null one included.
    CollectInWater(item);
}

void GameItemCollector::CollectInWater(GameItem* gameItem) {
    // A repeated contact with the water stops here, so the event is raised once.
    if (!gameItem || gameItem->m_isCollected()) return;
    gameItem->OnCollected();
    m_onCollectGameItemEvent.Raise(gameItem);
}

}  // namespace TavrelGame::GameShuvel
