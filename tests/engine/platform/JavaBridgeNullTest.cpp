/*
 * Checks the bridge that stands in where there is no Java: it is what Get returns by default, it
 * takes commands and answers queries without logging, and Install can swap it out and bring it
 * back.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaBridgeNull.h"

using namespace engine;

namespace {

// Counts what reaches it, to show that Install replaces the process's bridge.
class CountingBridge : public JavaBridgeNull {
public:
    // The counter belongs to the test, so it can still be read after Install has replaced this
    // bridge.
    explicit CountingBridge(int& calls) : m_calls(calls) {}
    void CallStatic(const std::string&, const std::string&, const JavaArgs&) override { ++m_calls; }

private:
    int& m_calls;
};

}  // namespace

TEST(JavaBridgeNull, OffThePhoneCommandsDoNothingAndQueriesAnswerFalseSilently) {
    JavaBridge& bridge = JavaBridge::Get();
    ASSERT_NE(dynamic_cast<JavaBridgeNull*>(&bridge), nullptr);
    size_t mark = Log::Memory().Count();
    bridge.CallStatic("com.example.Ads", "showBanner");
    bridge.Call(JavaObject(), "updateLeaderboards", {5});
    EXPECT_FALSE(bridge.CallRetStaticBool("com.example.Ads", "getVideoAdAvailable"));
    EXPECT_FALSE(bridge.CallRetStaticObject("com.example.Boards", "getLeaderboardsObj"));
    EXPECT_EQ(Log::Memory().Count(), mark);
}

TEST(JavaBridgeNull, InstallingNoBridgePutsTheNullOneBack) {
    int calls = 0;
    JavaBridge::Install(std::make_unique<CountingBridge>(calls));
    JavaBridge::Get().CallStatic("a.B", "c");
    EXPECT_EQ(calls, 1);
    // This also restores the process-wide default, which the test above asserts before it does
    // anything else.
    JavaBridge::Install(nullptr);
    JavaBridge::Get().CallStatic("a.B", "c");
    EXPECT_EQ(calls, 1);
    EXPECT_NE(dynamic_cast<JavaBridgeNull*>(&JavaBridge::Get()), nullptr);
}
