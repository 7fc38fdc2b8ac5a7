/*
 * Keeps a table of plugin methods and answers questions about it. Build assembles the rows, taking
 * class names from the proxies; Methods holds them, and Find looks one up by class and method
 * name. Accepts checks a call's arguments against a row, while Describe and JavaName print a row
 * as a Java-like signature.
 */
#include "game/platform/PluginContract.h"

#include "game/platform/AdvertisementProxy.h"
#include "game/platform/AnalyticsProxy.h"
#include "game/platform/LeaderboardsProxy.h"

namespace TavrelGame::GameShuvel {

namespace {

using T = PluginContract::JavaType;
using K = PluginContract::Kind;

// A class name changed in a proxy carries over by itself, but method names and types are written
// out here and must be changed together with the calls they describe.
std::vector<PluginContract::Method> Build() {
    const std::string ads = Advertisement::AdvertisementProxy::PluginClass();
    const std::string push = Advertisement::AdvertisementProxy::PUSH_RECEIVER_CLASS;
    const std::string analytics = Analytics::AnalyticsProxy::CLASS_NAME;
    const std::string boards = Rank::LeaderboardsProxy::CLASS_NAME;
    return {
        {ads, "showBanner", {}, T::Void, K::Command},
        {ads, "hideBanner", {}, T::Void, K::Command},
        {ads, "showGameAd", {T::Int}, T::Void, K::Command},
        {ads, "playVideoAds", {}, T::Void, K::Command},
        {ads, "getVideoAdAvailable", {}, T::Boolean, K::Query},
        {ads, "isGiftboxAdsAvailabled", {}, T::Boolean, K::Query},
        {ads, "getDevAdSwtich", {}, T::Boolean, K::Query},
        {ads, "devAdClick", {}, T::Void, K::Command},
        {ads, "showRate", {}, T::Void, K::Command},
        {ads, "setResumeAdOffNextTime", {}, T::Void, K::Command},
        {ads, "showExitDialog", {}, T::Void, K::Command},
        {ads, "nativeAdHide", {}, T::Void, K::Command},
        {push, "AllowGameQuit", {T::Boolean}, T::Void, K::Direct},
        {analytics, "OnUserEvent", {T::String}, T::Void, K::Command},
        {analytics, "EntryLevel", {T::String}, T::Void, K::Command},
        {analytics, "PassLevel", {T::String}, T::Void, K::Command},
        {analytics, "FailLevel", {T::String}, T::Void, K::Command},
        {analytics, "SetPlayerLevel", {T::Int}, T::Void, K::Command},
        {boards, "getLeaderboardsObj", {}, T::Object, K::Query},
        {boards, "onShowLeaderboardsRequested", {}, T::Void, K::ObjectCommand},
        {boards, "updateLeaderboards", {T::Int}, T::Void, K::ObjectCommand},
    };
}

}  // namespace

const std::vector<PluginContract::Method>& PluginContract::Methods() {
    // Built on the first call, once even with concurrent callers. The vector is const and is not
    // rebuilt, so the pointers Find returns stay valid until static objects are destroyed at exit.
    static const std::vector<Method> methods = Build();
    return methods;
}

const PluginContract::Method* PluginContract::Find(const std::string& className,
                                                   const std::string& methodName) {
    // Names must match exactly, including case. The first match wins, so a second row with the
    // same class and method but other parameters would not be found.
    for (const Method& m : Methods())
        if (m.className == className && m.methodName == methodName) return &m;
    return nullptr;
}

bool PluginContract::Accepts(const Method& method, const engine::JavaArgs& args) {
    // Equal counts also keep the indexing of parameters below in range.
    if (args.size() != method.parameters.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        JavaType want = method.parameters[i];
        // The held type must match exactly, with no conversion: an int32_t does not fit a Boolean
        // parameter. Void and Object match no branch, so a row with such a parameter would refuse
        // every call.
        bool fits = (want == JavaType::Boolean && std::holds_alternative<bool>(args[i])) ||
                    (want == JavaType::Int && std::holds_alternative<int32_t>(args[i])) ||
                    (want == JavaType::String && std::holds_alternative<std::string>(args[i]));
        if (!fits) return false;
    }
    return true;
}

const char* PluginContract::JavaName(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return "void";
        case JavaType::Boolean:
            return "boolean";
        case JavaType::Int:
            return "int";
        case JavaType::String:
            return "java.lang.String";
        case JavaType::Object:
            return "java.lang.Object";
    }
    // Reached only by a value cast from outside the enumeration.
    return "?";
}

std::string PluginContract::Describe(const Method& method) {
    // An ObjectCommand runs on an instance, so it gets no "static": updateLeaderboards reads "void
    // updateLeaderboards(int)".
    std::string s = method.kind == Kind::ObjectCommand ? "" : "static ";
    s += std::string(JavaName(method.returns)) + " " + method.methodName + "(";
    for (size_t i = 0; i < method.parameters.size(); ++i)
        s += std::string(i ? ", " : "") + JavaName(method.parameters[i]);
    return s + ")";
}

}  // namespace TavrelGame::GameShuvel
