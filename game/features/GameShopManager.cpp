/*
 * Turns a store's grant message into flags, events and, if need be, a payment. OnProductGranted
 * raises its events in a fixed order, and a listener that pays the product calls ClaimGrant while
 * they are being raised. Only if none did does PayUnclaimed pay from the catalogue, so whoever
 * pays without claiming causes a second payment.
 */
#include "game/features/GameShopManager.h"

#include <any>

#include "engine/automation/AutomationServer.h"
#include "engine/log/Log.h"
#include "game/economy/Inventory.h"
#include "game/economy/InventoryItemReasonType.h"
#include "game/economy/Player.h"
#include "game/economy/VirtualItemType.h"
#include "game/features/BeginnerKit.h"
#include "game/features/ShopDataDef.h"

namespace TavrelGame::GameShuvel::Shop {

void GameShopManager::Awake() {
    s_instance = this;
    OnMessage(PRODUCT_GRANTED, [this](const std::any& argument) {
        // The pointer form of any_cast gives null for an argument of another type instead of
        // throwing; such a message is handled as an empty identifier.
        const auto* text = std::any_cast<std::string>(&argument);
        OnProductGranted(text ? *text : std::string());
    });
    engine::Ref<GameShopManager> self(this);
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> nlohmann::json {
        const GameShopManager* shop = self.Get();
        if (!shop) return nullptr;
        return {{"granted", shop->m_granted},
                {"adsRemoved", shop->m_isBuyedAdsRemove},
                {"kitBought", shop->m_isBuyedBeginnerKitForever}};
    });
}

void GameShopManager::OnEnable() {
    // Reading again on a later enable could overwrite a removal granted during this run with the
    // stored value.
    if (m_readStoredRemoval) return;  // once, when first enabled
    m_readStoredRemoval = true;
    if (const Player* player = Player::Instance())
        if (const PlayerData* data = player->m_playerData()) m_isBuyedAdsRemove = data->removeAd;
}

void GameShopManager::OnDestroy() {
    if (s_instance.Get() == this) s_instance = nullptr;
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

void GameShopManager::OnProductGranted(const std::string& id) {
    engine::Log::Info(engine::Str("Product granted: ", id));
    m_granted.push_back(id);
    // Reset before the first event, so a claim made for an earlier grant cannot suppress this
    // one's payment.
    m_grantClaimed = false;
    m_isBuyedAdsRemove = true;
    m_onBuyNoAdsCompleted.Raise();
    // The test for empty keeps a grant without an identifier from matching the kit, even if the
    // kit's own product identifier were empty.
    if (!id.empty() && id == DataDef::ProductId(ProductDescType::BuyedBeginnerLuckyKit)) {
        m_isBuyedBeginnerKitForever = true;
        m_onBuyBeginnerKitCompleted.Raise();
    }
    m_onProductGrantedEvent.Raise(id);
    if (!m_grantClaimed) PayUnclaimed(id);
}

void GameShopManager::PayUnclaimed(const std::string& id) {
    const ProductDesc* product = DataDef::FindById(id);
    if (!product) return;  // no such product: the grant only removed the ads
    Player* player = Player::Instance();
    Inventory* inventory = player ? player->GetInventory() : nullptr;
    if (!inventory) return;
    if (product->AddsVirtualItem()) {
        inventory->ChangeVirtualItem(product->buyItemType, product->buyCount,
                                     InventoryItemReasonType::BuyFromShop);
    } else if (product->descType == ProductDescType::BuyedBeginnerLuckyKit) {
        BeginnerKit* kit = BeginnerKit::Instance();
        if (!kit || kit->IsTaken()) return;  // the kit is paid once
        // Marks the kit as taken, so a second grant of it stops at the check above and the 500
        // coins and 50 gems are added once.
        kit->HideForever();
        inventory->ChangeVirtualItem(VirtualItemType::Coin, BeginnerKit::COIN_COUNT,
                                     InventoryItemReasonType::BuyFromShop);
        inventory->ChangeVirtualItem(VirtualItemType::Gem, BeginnerKit::GEM_COUNT,
                                     InventoryItemReasonType::BuyFromShop);
    } else {
        return;
    }
    engine::Log::Info(engine::Str("Product ", id, " paid with no shop screen open"));
}

}  // namespace TavrelGame::GameShuvel::Shop
