package com.tavrel.main.lib;

import com.tavrel.testplugin.Plugin;

// The advertising class: banners, interstitials and rewarded videos that are
// only recorded. A played video tells the game it was watched.
public class GameAdvertisement {
    private static final String NAME = "com.tavrel.main.lib.GameAdvertisement";
    // The node the game's advertising manager sits on.
    private static final String MANAGER_NODE = "AdvertisementManager";

    public GameAdvertisement() {}

    public static void showBanner() { Plugin.call(NAME, "showBanner"); }
    public static void hideBanner() { Plugin.call(NAME, "hideBanner"); }
    public static void showGameAd(int order) { Plugin.call(NAME, "showGameAd", order); }
    public static void nativeAdHide() { Plugin.call(NAME, "nativeAdHide"); }
    public static void devAdClick() { Plugin.call(NAME, "devAdClick"); }
    public static void showRate() { Plugin.call(NAME, "showRate"); }
    public static void setResumeAdOffNextTime() { Plugin.call(NAME, "setResumeAdOffNextTime"); }

    public static void playVideoAds() {
        Plugin.call(NAME, "playVideoAds");
        if (Plugin.flag("videoCompleted", true))
            Plugin.sendLater(MANAGER_NODE, "AdsVideoPlayCompletedCallback", "rewarded");
    }

    public static void showExitDialog() {
        Plugin.call(NAME, "showExitDialog");
        if (Plugin.text("exitDialog", "stay").equals("leave"))
            Plugin.sendLater("GameAnalyticsManager", "ExitGamePlay", "exit dialog");
    }

    public static boolean getVideoAdAvailable() {
        Plugin.call(NAME, "getVideoAdAvailable");
        return Plugin.flag("videoAvailable", false);
    }

    public static boolean isGiftboxAdsAvailabled() {
        Plugin.call(NAME, "isGiftboxAdsAvailabled");
        return Plugin.flag("giftboxAvailable", false);
    }

    public static boolean getDevAdSwtich() {
        Plugin.call(NAME, "getDevAdSwtich");
        return Plugin.flag("appPromotion", false);
    }
}
