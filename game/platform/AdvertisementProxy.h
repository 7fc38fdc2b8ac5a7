#pragma once
#include <functional>
#include <string>

namespace TavrelGame::GameShuvel::Advertisement {

// The plugin's advertising class, one call per operation, and the one reward
// waiting for a watched video.
class AdvertisementProxy {
public:
    AdvertisementProxy() = delete;

    static constexpr const char* DEFAULT_PKG_NAME = "com.tavrel.main.lib";
    static constexpr const char* CLASS_NAME = ".GameAdvertisement";
    // The plugin class that decides whether the app may quit; called directly, not on the UI thread.
    static constexpr const char* PUSH_RECEIVER_CLASS = "com.tavrel.games.push.msg.GamePushReceiver";
    static std::string PluginClass() { return std::string(DEFAULT_PKG_NAME) + CLASS_NAME; }

    static void ShowBanner();
    static void HideBanner();
    static void ShowGameAd(int order);
    static void NativeAdHide();
    static bool IsVideoAdAvailable();
    static void PlayVideo();
    static bool IsGiftboxAvailabled();
    static bool HaveIconAd();
    static void ClickIconAd();
    static void ShowRate();
    static void SetResumeAdOffNextTime();
    static void ShowExitDialog();
    static void AllowGameQuit(bool allow);

    // The pending reward callback: at most one, replaced by the next; none clears it.
    static void SetRewardListener(std::function<void()> rewardListener);
    static bool HasRewardListener() { return static_cast<bool>(onVideoPlayCompeted); }
    // Runs the pending callback once and clears it; nothing when none waits.
    static void OnVideoPlayCompleted();

    // What the game asked of the plugin this run, for the automation state:
    // whether the banner should show, and how many interstitials it requested.
    static bool m_bannerShown() { return s_bannerShown; }
    static int m_interstitialsRequested() { return s_interstitials; }
    // A new game-play scene starts from nothing.
    static void Reset();

private:
    static inline std::function<void()> onVideoPlayCompeted;
    static inline bool s_bannerShown = false;
    static inline int s_interstitials = 0;
};

}  // namespace TavrelGame::GameShuvel::Advertisement
