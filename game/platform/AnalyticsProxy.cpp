/*
 * Turns each analytics report into a static Java call and a line of readable history. The public
 * methods differ only in the method name and argument they hand to Report, which does both.
 */
#include "game/platform/AnalyticsProxy.h"

#include "game/platform/AndroidUtility.h"

namespace TavrelGame::GameShuvel::Analytics {

void AnalyticsProxy::Report(const char* methodName, const engine::JavaArg& argument,
                            const std::string& shown) {
    s_recent.push_back(std::string(methodName) + "(" + shown + ")");
    // Drops from the front, so the oldest go first: the 17th report pushes out the 1st and 16
    // remain.
    while (s_recent.size() > RECENT_COUNT)
        s_recent.pop_front();
    AndroidUtility::CallStatic(CLASS_NAME, methodName, {argument});
}

void AnalyticsProxy::OnUserEvent(const std::string& eventId) {
    Report("OnUserEvent", eventId, eventId);
}

void AnalyticsProxy::EntryLevel(const std::string& levelKeyName) {
    Report("EntryLevel", levelKeyName, levelKeyName);
}

void AnalyticsProxy::PassLevel(const std::string& levelKeyName) {
    Report("PassLevel", levelKeyName, levelKeyName);
}

void AnalyticsProxy::FailLevel(const std::string& levelKeyName) {
    Report("FailLevel", levelKeyName, levelKeyName);
}

void AnalyticsProxy::SetPlayerLevel(int levelName) {
    Report("SetPlayerLevel", levelName, std::to_string(levelName));
}

}  // namespace TavrelGame::GameShuvel::Analytics
