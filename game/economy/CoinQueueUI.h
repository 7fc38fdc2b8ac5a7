#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIImage;
}

namespace TavrelGame::GameShuvel {

// One coin picture per ready slot of the coin queue. Pictures 0 ..
// _availableCoin - 1 are shown, the rest hidden; the HUD brings the count up
// to date on every coin queue change.
class CoinQueueUI : public engine::Component {
public:
    // One per slot, set with the HUD.
    std::vector<engine::Ref<engine::UIImage>> m_coinImages;

    int GetAvailableCount() const { return _availableCoin; }
    void SetAvailableCount(int count);
    void IncreaseAvailableCount();
    void DecreaseAvailableCount();

protected:
    void Start() override;

private:
    void ShowImage(int index, bool visible);

    int _availableCoin = 0;
};

}  // namespace TavrelGame::GameShuvel
