/*
 * Gives the game's advertising calls a scene component to go through, handing them on to
 * AdvertisementProxy, which holds the state. Control comes back through the VIDEO_COMPLETED
 * message, whose handler is registered in Awake and leads to the proxy's pending reward callback.
 * A reward listener has to be set after Awake, because Awake resets the proxy.
 */
#include "game/platform/AdvertisementManager.h"

#include <any>

#include "engine/log/Log.h"
#include "game/platform/AdvertisementProxy.h"

namespace TavrelGame::GameShuvel::Advertisement {

void AdvertisementManager::Awake() {
    s_instance = this;
    // The proxy's state is static and outlives the node, so a callback left from an earlier scene
    // would otherwise still be waiting.
    AdvertisementProxy::Reset();
    // The plugin quits the app only through its exit dialog, never by itself.
    AdvertisementProxy::AllowGameQuit(false);
    OnMessage(VIDEO_COMPLETED, [this](const std::any& argument) {
        // The pointer form of any_cast yields null for a payload that is not a string instead of
        // throwing, so the completion still goes through, with an empty text.
        const auto* text = std::any_cast<std::string>(&argument);
        AdsVideoPlayCompletedCallback(text ? *text : std::string());
    });
}

void AdvertisementManager::OnDestroy() {
    // If another instance has registered itself in the meantime, its registration stays.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void AdvertisementManager::ShowBanner() {
    AdvertisementProxy::ShowBanner();
}
void AdvertisementManager::HideBanner() {
    AdvertisementProxy::HideBanner();
}
void AdvertisementManager::ShowGameAd(int order) {
    AdvertisementProxy::ShowGameAd(order);
}
void AdvertisementManager::NativeAdHide() {
    AdvertisementProxy::NativeAdHide();
}
bool AdvertisementManager::IsVideoAdAvailable() {
    return AdvertisementProxy::IsVideoAdAvailable();
}
void AdvertisementManager::PlayVideo() {
    AdvertisementProxy::PlayVideo();
}
void AdvertisementManager::SetRewardListener(std::function<void()> rewardListener) {
    AdvertisementProxy::SetRewardListener(std::move(rewardListener));
}
bool AdvertisementManager::IsGiftboxAvailabled() {
    return AdvertisementProxy::IsGiftboxAvailabled();
}
bool AdvertisementManager::HaveIconAd() {
    return AdvertisementProxy::HaveIconAd();
}
void AdvertisementManager::ClickIconAd() {
    AdvertisementProxy::ClickIconAd();
}
void AdvertisementManager::ShowRate() {
    AdvertisementProxy::ShowRate();
}
void AdvertisementManager::SetResumeAdOffNextTime() {
    AdvertisementProxy::SetResumeAdOffNextTime();
}
void AdvertisementManager::ShowExitDialog() {
    AdvertisementProxy::ShowExitDialog();
}

void AdvertisementManager::AdsVideoPlayCompletedCallback(const std::string& msg) {
    // The text is logged and nothing more; it has no influence on which reward runs.
    engine::Log::Info(engine::Str("AdsVideoPlayCompletedCallback:================>called msg =", msg));
    AdvertisementProxy::OnVideoPlayCompleted();
}

}  // namespace TavrelGame::GameShuvel::Advertisement
