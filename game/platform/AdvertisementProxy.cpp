/*
 * Turns advertising operations into static calls on plugin classes by method name, mostly through
 * Command, which expects no answer, and Query, which returns a yes or no. It also keeps the reward
 * callback and two figures on what was asked, all static, so they last until Reset. A reward
 * travels from SetRewardListener through PlayVideo to OnVideoPlayCompleted, which pays it.
 */
#include "game/platform/AdvertisementProxy.h"

#include "game/platform/AndroidUtility.h"

namespace TavrelGame::GameShuvel::Advertisement {

namespace {
// Method names travel as strings, so the compiler cannot check them: their spelling has to match
// the plugin's methods letter for letter.
void Command(const char* methodName, const engine::JavaArgs& args = {}) {
    AndroidUtility::CallStatic(AdvertisementProxy::PluginClass(), methodName, args);
}
bool Query(const char* methodName) {
    return AndroidUtility::CallRetStatic<bool>(AdvertisementProxy::PluginClass(), methodName);
}
}  // namespace

void AdvertisementProxy::ShowBanner() {
    // Records the request and not what is on screen, since the plugin confirms nothing here.
    s_bannerShown = true;
    Command("showBanner");
}

void AdvertisementProxy::HideBanner() {
    s_bannerShown = false;
    Command("hideBanner");
}

void AdvertisementProxy::ShowGameAd(int order) {
    // Counts requests, whether or not an ad then appears.
    ++s_interstitials;
    Command("showGameAd", {order});
}

void AdvertisementProxy::NativeAdHide() {
    Command("nativeAdHide");
}

bool AdvertisementProxy::IsVideoAdAvailable() {
    return Query("getVideoAdAvailable");
}

void AdvertisementProxy::PlayVideo() {
    Command("playVideoAds");
}

bool AdvertisementProxy::IsGiftboxAvailabled() {
    return Query("isGiftboxAdsAvailabled");
}

bool AdvertisementProxy::HaveIconAd() {
    return Query("getDevAdSwtich");
}

void AdvertisementProxy::ClickIconAd() {
    Command("devAdClick");
}

void AdvertisementProxy::ShowRate() {
    Command("showRate");
}

void AdvertisementProxy::SetResumeAdOffNextTime() {
    Command("setResumeAdOffNextTime");
}

void AdvertisementProxy::ShowExitDialog() {
    Command("showExitDialog");
}

void AdvertisementProxy::AllowGameQuit(bool allow) {
    AndroidUtility::CallStaticHere(PUSH_RECEIVER_CLASS, "AllowGameQuit", {allow});
}

void AdvertisementProxy::SetRewardListener(std::function<void()> rewardListener) {
    onVideoPlayCompeted = std::move(rewardListener);
}

void AdvertisementProxy::OnVideoPlayCompleted() {
    // Cleared before it runs: a callback that sets a new listener keeps it.
    std::function<void()> callback = std::move(onVideoPlayCompeted);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    // Otherwise HasRewardListener could still answer true and a second message could pay the same
    // reward again.
    onVideoPlayCompeted = nullptr;
    if (callback) callback();
}

void AdvertisementProxy::Reset() {
    // A reward still waiting is dropped here without being run.
    onVideoPlayCompeted = nullptr;
    s_bannerShown = false;
    s_interstitials = 0;
}

}  // namespace TavrelGame::GameShuvel::Advertisement
