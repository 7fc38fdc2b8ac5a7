#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/Event.h"

namespace TavrelGame::GameShuvel::Shop {

// The shop's side of a purchase: it learns the identifier of a product the
// store has granted and tells who pays. Every grant removes the ads; the kit's
// grant also tells the kit's popup, which pays the kit; the product cards
// that hear an identifier of theirs pay their pack. On the phone the plugin
// sends the grant as the message "ProductGrantedCallback" to this node
// (NODE_NAME); a development build's cards grant at once as test purchases.
class GameShopManager : public engine::Component {
public:
    static constexpr const char* NODE_NAME = "GameShopManager";
    static constexpr const char* PRODUCT_GRANTED = "ProductGrantedCallback";
    // The automation state section: what was granted and whether the ads are gone.
    static constexpr const char* STATE_SECTION = "shop";

    static GameShopManager* Instance() { return s_instance.Get(); }

    bool m_isBuyedAdsRemove = false;
    bool m_isBuyedBeginnerKitForever = false;
    // Every grant (the advertising policy stores the removal and hides the banner).
    Event<> m_onBuyNoAdsCompleted;
    // The kit's product was granted (its popup pays the kit).
    Event<> m_onBuyBeginnerKitCompleted;
    // Every grant's identifier, after the two above: the enabled product cards listen.
    Event<const std::string&> m_onProductGrantedEvent;

    // The store granted the product `id` (any text; one matching no product only removes the ads).
    void OnProductGranted(const std::string& id);
    // A card or the kit's popup that paid the grant being handed out says so; a grant that nobody
    // open paid (the store's answer came after its screen closed) is paid from the catalogue.
    void ClaimGrant() { m_grantClaimed = true; }
    // The identifiers granted in this run, oldest first.
    const std::vector<std::string>& GrantedProducts() const { return m_granted; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<GameShopManager> s_instance;
    std::vector<std::string> m_granted;
    bool m_readStoredRemoval = false;
    bool m_grantClaimed = false;

    // Pays a grant that no open screen paid: a pack's virtual items, or the kit while not yet taken.
    void PayUnclaimed(const std::string& id);
};

}  // namespace TavrelGame::GameShuvel::Shop
