#include "game/platform/AnalyticsProxy.h"

#include "game/platform/AndroidUtility.h"

namespace TavrelGame::GameShuvel::Analytics {

void AnalyticsProxy::Report(const char* methodName, const std::string& shown) {
    s_recent.push_back(std::string(methodName) + "(" + shown + ")");
    while (s_recent.size() > RECENT_COUNT)
        s_recent.pop_front();
}

void AnalyticsProxy::OnUserEvent(const std::string& eventId) {
    Report("OnUserEvent", eventId);
    AndroidUtility::CallStatic(CLASS_NAME, "OnUserEvent", {eventId});
}

void AnalyticsProxy::EntryLevel(const std::string& levelKeyName) {
    Report("EntryLevel", levelKeyName);
    AndroidUtility::CallStatic(CLASS_NAME, "EntryLevel", {levelKeyName});
}

void AnalyticsProxy::PassLevel(const std::string& levelKeyName) {
    Report("PassLevel", levelKeyName);
    AndroidUtility::CallStatic(CLASS_NAME, "PassLevel", {levelKeyName});
}

void AnalyticsProxy::FailLevel(const std::string& levelKeyName) {
    Report("FailLevel", levelKeyName);
    AndroidUtility::CallStatic(CLASS_NAME, "FailLevel", {levelKeyName});
}

void AnalyticsProxy::SetPlayerLevel(int levelName) {
    Report("SetPlayerLevel", std::to_string(levelName));
    AndroidUtility::CallStatic(CLASS_NAME, "SetPlayerLevel", {levelName});
}

}  // namespace TavrelGame::GameShuvel::Analytics
