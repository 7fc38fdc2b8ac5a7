#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TavrelGame::GameShuvel::Advertisement {

// What the rest of the game asks of the advertising: banner, interstitials,
// rewarded videos, the promoted app, the rating page and the exit dialog,
// each passed on to the plugin. Its node receives the plugin's message that
// a rewarded video was watched ("AdsVideoPlayCompletedCallback"), so the
// node's name is the one the plugin addresses (NODE_NAME).
class AdvertisementManager : public engine::Component {
public:
    static constexpr const char* NODE_NAME = "AdvertisementManager";
    static constexpr const char* VIDEO_COMPLETED = "AdsVideoPlayCompletedCallback";

    static AdvertisementManager* Instance() { return s_instance.Get(); }

    void ShowBanner();
    void HideBanner();
    void ShowGameAd(int order);
    void NativeAdHide();
    bool IsVideoAdAvailable();
    void PlayVideo();
    // The callback the next watched video pays; replaces any earlier one, none clears it.
    void SetRewardListener(std::function<void()> rewardListener);
    bool IsGiftboxAvailabled();
    bool HaveIconAd();
    void ClickIconAd();
    void ShowRate();
    void SetResumeAdOffNextTime();
    void ShowExitDialog();

    // The plugin's message: the video was watched; the pending callback runs once.
    void AdsVideoPlayCompletedCallback(const std::string& msg);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<AdvertisementManager> s_instance;
};

}  // namespace TavrelGame::GameShuvel::Advertisement
