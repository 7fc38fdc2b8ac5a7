/*
 * Tests the bridge through which engine code calls Java methods by name, against a running VM. A
 * Java probe class records calls with their arguments and thread name, and the tests read that
 * record back with plain JNI. CallStatic and Call hand their work to a UI thread, so a test waits
 * for the executor to go idle before it reads; queries and CallStaticHere finish on the calling
 * thread and need no wait. Failures show up as log entries after the fixture's mark, and teardown
 * checks that no Java exception is left pending.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/JavaBridgeJni.h"
#include "tests/engine/platform/TestJvm.h"

using namespace engine;
using testing_support::TestEnv;
using testing_support::TestVm;

namespace {

// Dotted, as the bridge takes class names; the direct FindClass calls below need the same name
// with slashes.
constexpr const char* PROBE = "bridgetest.Probe";

// Reads the probe's record straight through JNI, past the bridge under test.
std::string TakeCalls() {
    // Taking also empties the record. That is why SetUp calls this and drops the answer, and why
    // two reads in one test each see only the calls made since the previous read.
    JNIEnv* env = TestEnv();
    jclass probe = env->FindClass("bridgetest/Probe");
    jmethodID take = env->GetStaticMethodID(probe, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(probe, take));
    // Through UTF-16: JNI's own "UTF" form splits characters beyond the first plane in two.
    std::u16string units(static_cast<size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    env->DeleteLocalRef(text);
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // Joins a surrogate pair: U+1F600 arrives as D83D DE00, where 0x3D << 10 is 0xF400, 0xDE00
        // - 0xDC00 is 0x200, and with 0x10000 the sum is 0x1F600. The increment consumes the
        // second unit, and the bound keeps a high unit at the very end from reading past the text.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes carry 11 bits: 0xE9 gives 0xC0 | 3 = C3 and 0x80 | 0x29 = A9, the bytes
            // the tests spell out.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Four bytes carry 21 bits: 0x1F600 splits into 0, 0x1F, 0x18 and 0, giving F0 9F 98
            // 80.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    env->DeleteLocalRef(probe);
    return out;
}

// Callers compare a value from before with one from after, so the absolute number does not matter.
// After queued commands the second reading must wait for the executor to go idle.
int ConstructedCount() {
    JNIEnv* env = TestEnv();
    jclass probe = env->FindClass("bridgetest/Probe");
    jmethodID count = env->GetStaticMethodID(probe, "constructedCount", "()I");
    int n = env->CallStaticIntMethod(probe, count);
    env->DeleteLocalRef(probe);
    return n;
}

class JavaBridgeJniTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TestVm()) GTEST_SKIP() << "no Java VM for the bridge tests";
        bridge = std::make_unique<JavaBridgeJni>(TestVm());
        // Drops calls an earlier test left in the record. The log mark follows, so entries written
        // while the bridge is built are not counted either.
        TakeCalls();
        mark = Log::Memory().Count();
    }
    void TearDown() override {
        // The bridge goes first so that the check below also covers its own cleanup.
        bridge.reset();
        // TearDown runs even when SetUp has skipped the test, and then there is no VM to ask and
        // the bridge pointer is still empty.
        if (TestVm()) {
            EXPECT_FALSE(TestEnv()->ExceptionCheck()) << "a Java exception was left pending";
        }
    }
    std::vector<LogEntry> Logged() const { return Log::Memory().Entries(mark); }
    std::vector<std::string> Warnings() const { return testing_support::WarningsSince(mark); }

    std::unique_ptr<JavaBridgeJni> bridge;
    size_t mark = 0;
};

}  // namespace

TEST_F(JavaBridgeJniTest, CommandsReachJavaWithTheirTypesInPostingOrderOnTheUiThread) {
    int before = ConstructedCount();
    bridge->CallStatic(PROBE, "showBanner", {});
    bridge->CallStatic(PROBE, "showGameAd", {-1});
    bridge->CallStatic(PROBE, "mixed", {true, 2147483647, std::string("caf\xc3\xa9 \xf0\x9f\x98\x80")});
    bridge->CallStatic(PROBE, "OnUserEvent", {std::string("level_start")});
    bridge->CallStatic(PROBE, "countedCommand", {41});  // its answer is dropped
    bridge->Executor().WaitIdle();

    EXPECT_EQ(TakeCalls(),
              "showBanner()@JavaBridge UI;showGameAd(-1)@JavaBridge UI;"
              "mixed(true,2147483647,caf\xc3\xa9 \xf0\x9f\x98\x80)@JavaBridge UI;"
              "OnUserEvent(level_start)@JavaBridge UI;countedCommand(41)@JavaBridge UI;");
    EXPECT_EQ(ConstructedCount() - before, 5);  // a fresh plugin object before every static call
    auto logged = Logged();
    // One Info entry for each CallStatic and nothing else, so dropping the int that countedCommand
    // returns causes no warning.
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0].level, LogLevel::Info);
    EXPECT_EQ(logged[0].message, "AN: Using proxy for class: bridgetest.Probe method:showBanner");
    EXPECT_EQ(logged[4].message, "AN: Using proxy for class: bridgetest.Probe method:countedCommand");
}

TEST_F(JavaBridgeJniTest, TheArgumentTypesChooseAmongOverloads) {
    // Each value keeps its C++ type on the way: int, bool and std::string select the Java int,
    // boolean and String versions of one method name.
    bridge->CallStatic(PROBE, "pick", {7});
    bridge->CallStatic(PROBE, "pick", {false});
    bridge->CallStatic(PROBE, "pick", {std::string("x")});
    bridge->Executor().WaitIdle();
    EXPECT_EQ(TakeCalls(),
              "pick(int 7)@JavaBridge UI;pick(boolean false)@JavaBridge UI;pick(String x)@JavaBridge UI;");
}

TEST_F(JavaBridgeJniTest, QueriesAnswerOnTheCallingThread) {
    EXPECT_TRUE(bridge->CallRetStaticBool(PROBE, "getVideoAdAvailable", {}));
    EXPECT_FALSE(bridge->CallRetStaticBool(PROBE, "isGiftboxAdsAvailabled", {}));
    EXPECT_TRUE(bridge->CallRetStaticBool(PROBE, "isEven", {4}));
    EXPECT_FALSE(bridge->CallRetStaticBool(PROBE, "isEven", {5}));
    EXPECT_TRUE(bridge->CallRetStaticBool(PROBE, "boxedAnswer", {}));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(JavaBridgeJniTest, AThrowingQueryAnswersFalseWithOneWarning) {
    EXPECT_FALSE(bridge->CallRetStaticBool(PROBE, "throwingQuery", {}));
    auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    // A failed query's warning starts with this prefix. A failed CallStatic logs the exception
    // text without it, as the command tests below show.
    EXPECT_EQ(warnings[0], "CallRetStatic:============>java.lang.IllegalStateException: no ads today");
    EXPECT_TRUE(bridge->CallRetStaticBool(PROBE, "getVideoAdAvailable", {}));  // the exception was cleared
}

TEST_F(JavaBridgeJniTest, QueriesThatCannotBeMadeAnswerFalseWithOneWarningEach) {
    struct Case {
        const char* className;
        const char* method;
        JavaArgs args;
        const char* warningStart;
    };
    // The list covers a missing class, a missing method, wrong argument types, a wrong return
    // type, an instance method and a class that cannot be constructed. In the third case isEven
    // does exist for an int, but a string argument is not converted, so the lookup finds no
    // method. Only the start of each warning is given, leaving out details worded by Java.
    const std::vector<Case> cases = {
        {"bridgetest.Missing",
         "answer",
         {},
         "CallRetStatic:============>java.lang.ClassNotFoundException: bridgetest.Missing"},
        {PROBE, "noSuchQuery", {}, "CallRetStatic:============>java.lang.NoSuchMethodException"},
        {PROBE, "isEven", {std::string("4")}, "CallRetStatic:============>java.lang.NoSuchMethodException"},
        {PROBE, "notABoolean", {}, "CallRetStatic:============>bridgetest.Probe.notABoolean() answers int"},
        {PROBE, "instanceOnly", {}, "CallRetStatic:============>instanceOnly() is not static"},
        {"bridgetest.NoDefaultConstructor",
         "answer",
         {},
         "CallRetStatic:============>bridgetest.NoDefaultConstructor has no constructor"},
    };
    for (const Case& c : cases) {
        // The mark does not move inside the loop, so warnings pile up and each case is measured
        // against the count just before it: the third must go from 2 to 3.
        size_t before = Warnings().size();
        EXPECT_FALSE(bridge->CallRetStaticBool(c.className, c.method, c.args)) << c.method;
        auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), before + 1) << c.method;
        EXPECT_EQ(warnings.back().rfind(c.warningStart, 0), 0u) << warnings.back();
        EXPECT_FALSE(TestEnv()->ExceptionCheck());
    }
}

TEST_F(JavaBridgeJniTest, AMissingClassIsAWarningAndNothingMore) {
    bridge->CallStatic("bridgetest.Missing", "showBanner", {});
    // A good call straight after the bad one shows that the failure neither blocks the queue nor
    // leaves an exception that would upset the next call.
    bridge->CallStatic(PROBE, "showBanner", {});
    bridge->Executor().WaitIdle();
    auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "java.lang.ClassNotFoundException: bridgetest.Missing");
    EXPECT_EQ(TakeCalls(), "showBanner()@JavaBridge UI;");
}

TEST_F(JavaBridgeJniTest, ACommandThatThrowsOnTheUiThreadDoesNotStopTheNextOnes) {
    bridge->CallStatic(PROBE, "failingCommand", {});
    bridge->CallStatic(PROBE, "showGameAd", {3});
    bridge->Executor().WaitIdle();
    EXPECT_EQ(TakeCalls(), "showGameAd(3)@JavaBridge UI;");
    // CallStatic returns nothing, so the warning is the only trace of the failure; it names the
    // class and method because the exception alone would not say which command threw.
    auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "bridgetest.Probe.failingCommand: java.lang.IllegalStateException: command failed");
}

TEST_F(JavaBridgeJniTest, AnObjectQueryGivesAnObjectToCallLater) {
    JavaObject board = bridge->CallRetStaticObject(PROBE, "getLeaderboardsObj", {});
    ASSERT_TRUE(board);
    size_t infoBefore = Logged().size();
    bridge->Call(board, "updateLeaderboards", {1234});
    bridge->Call(board, "onShowLeaderboardsRequested", {});
    bridge->Executor().WaitIdle();
    EXPECT_EQ(TakeCalls(),
              "updateLeaderboards(1234)@JavaBridge UI;onShowLeaderboardsRequested()@JavaBridge UI;");
    EXPECT_EQ(Logged().size(), infoBefore);  // instance calls leave no line

    // A Java null is a valid answer: it gives an empty object and no warning.
    EXPECT_FALSE(bridge->CallRetStaticObject(PROBE, "noObject", {}));
    EXPECT_TRUE(Warnings().empty());
    // From here each call adds one warning: a boolean answer is not an object, an empty JavaObject
    // has nothing to call, and the last method does not exist. The count is read without waiting
    // for the UI thread, so all three must be logged before their calls return.
    EXPECT_FALSE(bridge->CallRetStaticObject(PROBE, "getVideoAdAvailable", {}));
    bridge->Call(JavaObject(), "updateLeaderboards", {1});
    bridge->Call(board, "noSuchMethod", {});
    EXPECT_EQ(Warnings().size(), 3u);
}

TEST_F(JavaBridgeJniTest, ACallRunHereIsDoneBeforeItReturnsOnTheCallingThreadWithoutMakingAnObject) {
    int before = ConstructedCount();
    bridge->CallStaticHere(PROBE, "showGameAd", {5});
    EXPECT_EQ(TakeCalls(), "showGameAd(5)@main;");  // no wait for the UI thread
    EXPECT_EQ(ConstructedCount(), before);
    // This class fails as a query target above because no object of it can be made. Here it passes
    // without a warning, since CallStaticHere makes none.
    bridge->CallStaticHere("bridgetest.NoDefaultConstructor", "answer", {});
    bridge->CallStaticHere(PROBE, "countedCommand", {1});  // whatever it answers
    bridge->CallStaticHere(PROBE, "failingCommand", {});
    bridge->CallStaticHere("bridgetest.Missing", "showBanner", {});
    EXPECT_EQ(TakeCalls(), "countedCommand(1)@main;");
    // Both warnings lead with class and method, even for the missing class, where CallStatic logs
    // the bare exception.
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{
                  "bridgetest.Probe.failingCommand: java.lang.IllegalStateException: command failed",
                  "bridgetest.Missing.showBanner: java.lang.ClassNotFoundException: bridgetest.Missing"}));
    for (const LogEntry& e : Logged())
        EXPECT_EQ(e.message.rfind("AN: Using proxy", 0), std::string::npos);
}
