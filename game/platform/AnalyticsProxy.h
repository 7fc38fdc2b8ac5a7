#pragma once
#include <deque>
#include <string>

#include "engine/platform/JavaBridge.h"

namespace TavrelGame::GameShuvel::Analytics {

// The plugin's analytics class: each report a command of the same name.
class AnalyticsProxy {
public:
    AnalyticsProxy() = delete;

    static constexpr const char* CLASS_NAME = "com.tavrel.main.lib.GameDataAnalytics";

    static void OnUserEvent(const std::string& eventId);
    static void EntryLevel(const std::string& levelKeyName);
    static void PassLevel(const std::string& levelKeyName);
    static void FailLevel(const std::string& levelKeyName);
    static void SetPlayerLevel(int levelName);

    // The last reports made, oldest first, as "Method(argument)": what a tool
    // or test can read back whether or not a plugin is there.
    static constexpr size_t RECENT_COUNT = 16;
    static const std::deque<std::string>& RecentReports() { return s_recent; }
    static void ClearRecentReports() { s_recent.clear(); }

private:
    // Keeps the report among the recent ones and fires it.
    static void Report(const char* methodName, const engine::JavaArg& argument, const std::string& shown);
    static inline std::deque<std::string> s_recent;
};

}  // namespace TavrelGame::GameShuvel::Analytics
