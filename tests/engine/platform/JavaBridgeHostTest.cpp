/*
 * Runs the Java bridge against test activities in a real Java VM and checks which plugin calls
 * arrive, in what order and on which thread. The fixture keeps the VM, makes activities whose UI
 * threads can be held and released, and compares the record of calls kept on the Java side with
 * the expected text. Queries such as CallRetStaticBool return their answer directly, while
 * CallStatic and Call post commands to the UI thread, so a test waits for the executor or the
 * activity before it reads the record. Attachments that fail have to give one warning and a bridge
 * that does nothing.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/JavaBridgeHost.h"
#include "engine/platform/JavaBridgeJni.h"
#include "engine/platform/JavaBridgeNull.h"
#include "tests/engine/platform/TestJvm.h"

using namespace engine;
using testing_support::TestEnv;
using testing_support::TestVm;

namespace {

constexpr const char* PLUGIN = "bridgeplugin.Plugin";
// The record ends each call with the thread it ran on, so adding this to an expected call also
// checks that it ran on the UI thread.
constexpr const char* UI = "@Activity UI;";

#ifdef COINPUSHER_JAVA_PLUGIN_CLASSES
constexpr const char* PLUGIN_CLASS_PATH = COINPUSHER_JAVA_PLUGIN_CLASSES;
#else
constexpr const char* PLUGIN_CLASS_PATH = "";
#endif

std::string ToString(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // The text is copied out here because the characters are not valid once they are released.
    std::string out = chars ? chars : "";
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

// What the activity's plugin and UI thread recorded, read past the bridge.
std::string TakeCalls() {
    // Reading also empties the record, so each check sees only the calls made since the one
    // before.
    JNIEnv* env = TestEnv();
    jclass activity = env->FindClass("bridgetest/UiActivity");
    jmethodID take = env->GetStaticMethodID(activity, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(activity, take));
    std::string out = ToString(env, text);
    // Local references last until the native code returns to Java or the thread detaches, so a
    // helper called from a plain native thread deletes its own.
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(activity);
    return out;
}

// Leaves a line in the same record, naming the Java thread it was made on.
void Record(JNIEnv* env, const char* call) {
    jclass activity = env->FindClass("bridgetest/UiActivity");
    jmethodID record = env->GetStaticMethodID(activity, "record", "(Ljava/lang/String;)V");
    jstring text = env->NewStringUTF(call);
    env->CallStaticVoidMethod(activity, record, text);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(activity);
}

// The body of bridgetest.NativeCallback: test code run on the activity's UI
// thread by the activity itself, not as one of the bridge's commands.
std::function<void(JNIEnv*)>& OnUiCallback() {
    // RunUiCallback is a plain JNI function with no pointer to the test, so the running test
    // leaves its code in this one shared slot.
    static std::function<void(JNIEnv*)> callback;
    return callback;
}

void JNICALL RunUiCallback(JNIEnv* env, jclass) {
    // With the slot empty the callback does nothing.
    if (OnUiCallback()) OnUiCallback()(env);
}

class JavaBridgeHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // gtest still calls TearDown after a skip in SetUp, which is why TearDown tests for the VM
        // again.
        if (!TestVm()) GTEST_SKIP() << "no Java VM for the bridge tests";
        // Attach relies on the VM kept here; the case without one further down shows what happens
        // otherwise.
        JavaBridgeHost::OnLoad(TestVm());
        // Empties the record, so that calls left over from an earlier test do not count in this
        // one.
        TakeCalls();
        // Logged and Warnings read from this count on, which leaves out the entries of earlier
        // tests.
        mark = Log::Memory().Count();
    }
    void TearDown() override {
        // The bridge goes before the activities it was attached to.
        bridge.reset();
        if (!TestVm()) return;
        for (jobject activity : activities) {
            // Released before it is finished, so a test that stopped between hold and release does
            // not leave the UI thread held.
            ActivityCall(activity, "release");
            ActivityCall(activity, "finish");
            TestEnv()->DeleteGlobalRef(activity);
        }
        JavaBridgeHost::OnLoad(nullptr);
        EXPECT_FALSE(TestEnv()->ExceptionCheck()) << "a Java exception was left pending";
        EXPECT_EQ(TakeCalls().find("uncaught"), std::string::npos) << "the UI thread met an exception";
    }

    // A test activity of the given class (slashes), with its UI thread running.
    jobject NewActivity(const char* className) {
        JNIEnv* env = TestEnv();
        jclass cls = env->FindClass(className);
        jmethodID init = env->GetMethodID(cls, "<init>", "(Ljava/lang/String;)V");
        jstring path = env->NewStringUTF(PLUGIN_CLASS_PATH);
        jobject made = env->NewObject(cls, init, path);
        // The fixture keeps the activity until TearDown, which deletes this global reference; the
        // local one is dropped at once.
        jobject activity = env->NewGlobalRef(made);
        env->DeleteLocalRef(made);
        env->DeleteLocalRef(path);
        env->DeleteLocalRef(cls);
        activities.push_back(activity);
        return activity;
    }
    // hold, release, sync or finish.
    static void ActivityCall(jobject activity, const char* method) {
        JNIEnv* env = TestEnv();
        jclass cls = env->FindClass("bridgetest/UiActivity");
        // The method is looked up in UiActivity whatever the activity's own class, so each test
        // activity has to derive from it.
        env->CallVoidMethod(activity, env->GetMethodID(cls, method, "()V"));
        env->DeleteLocalRef(cls);
    }
    // Works only on a bridge that really attached: for a JavaBridgeNull the reference cast throws
    // std::bad_cast.
    JavaBridgeExecutor& Executor() { return dynamic_cast<JavaBridgeJni&>(*bridge).Executor(); }

    std::vector<LogEntry> Logged() const { return Log::Memory().Entries(mark); }
    std::vector<std::string> Warnings() const { return testing_support::WarningsSince(mark); }

    std::unique_ptr<JavaBridge> bridge;
    std::vector<jobject> activities;
    size_t mark = 0;
};

}  // namespace

TEST_F(JavaBridgeHostTest, StaticCallsFindThePluginThroughTheActivitysClassLoader) {
    bridge = JavaBridgeHost::Attach(TestEnv(), NewActivity("bridgetest/UiActivity"));
    ASSERT_NE(dynamic_cast<JavaBridgeJni*>(bridge.get()), nullptr);
    EXPECT_EQ(Logged().back().message, "Java bridge: attached to the activity");
    EXPECT_TRUE(bridge->CallRetStaticBool(PLUGIN, "isReady"));
    EXPECT_TRUE(bridge->CallRetStaticObject(PLUGIN, "getBoard"));
    EXPECT_TRUE(Warnings().empty());

    // The plugin is off the class path: without the activity's loader there is no such class.
    JavaBridgeJni withoutLoader(TestVm());
    // The failed lookup has to end as false and a single warning, with no Java exception left
    // pending for TearDown to find.
    EXPECT_FALSE(withoutLoader.CallRetStaticBool(PLUGIN, "isReady", {}));
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0],
              "CallRetStatic:============>java.lang.ClassNotFoundException: bridgeplugin.Plugin");
}

TEST_F(JavaBridgeHostTest, CommandsRunOnceEachInPostingOrderOnTheActivitysUiThread) {
    jobject activity = NewActivity("bridgetest/UiActivity");
    bridge = JavaBridgeHost::Attach(TestEnv(), activity);
    JavaObject board = bridge->CallRetStaticObject(PLUGIN, "getBoard");
    ASSERT_TRUE(board);
    std::string expected;
    for (int i = 1; i <= 20; ++i) {
        bridge->CallStatic(PLUGIN, "show", {i});
        expected += "show(" + std::to_string(i) + ")" + UI;
        // Every fifth pass adds an instance call between the static ones, so show(5) is followed
        // by submit(500) and the order is checked across both kinds.
        if (i % 5 == 0) {
            bridge->Call(board, "submit", {i * 100});
            expected += "submit(" + std::to_string(i * 100) + ")" + UI;
        }
    }
    Executor().WaitIdle();
    EXPECT_EQ(TakeCalls(), expected);
    ActivityCall(activity, "sync");
    EXPECT_EQ(TakeCalls(), "");  // every task the activity ran afterwards found nothing left to run
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(JavaBridgeHostTest, WaitIdleInACommandOnTheUiThreadRunsTheWaitingCommandsThere) {
    jobject activity = NewActivity("bridgetest/UiActivity");
    bridge = JavaBridgeHost::Attach(TestEnv(), activity);
    ActivityCall(activity, "hold");  // so that all three are waiting when the first starts
    Executor().Post([this](JNIEnv* env) {
        Record(env, "first");
        // This command occupies the UI thread, so the two behind it can only run if WaitIdle runs
        // them itself; blocking here would never end.
        Executor().WaitIdle();
        Record(env, "first again");
    });
    bridge->CallStatic(PLUGIN, "show", {2});
    bridge->CallStatic(PLUGIN, "show", {3});
    ActivityCall(activity, "release");
    Executor().WaitIdle();
    // The last entry shows that WaitIdle came back only after both waiting commands had run.
    EXPECT_EQ(TakeCalls(), std::string("first") + UI + "show(2)" + UI + "show(3)" + UI + "first again" + UI);
    ActivityCall(activity, "sync");
    // The activity still had a task queued for each command already run, and none of these may run
    // it a second time.
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(JavaBridgeHostTest, WaitIdleOnTheMainLoopersThreadDoesNotWaitForItself) {
    // Before any command has run there, only the activity's main looper tells the UI thread apart.
    JNIEnv* env = TestEnv();
    jclass callbackClass = env->FindClass("bridgetest/NativeCallback");
    // The casts are needed because JNINativeMethod has plain char pointers; the name and the
    // signature must match the native method in the Java class.
    JNINativeMethod call{const_cast<char*>("call"), const_cast<char*>("()V"),
                         reinterpret_cast<void*>(&RunUiCallback)};
    ASSERT_EQ(env->RegisterNatives(callbackClass, &call, 1), JNI_OK);
    jobject activity = NewActivity("bridgetest/LooperActivity");
    bridge = JavaBridgeHost::Attach(env, activity);
    // Filled before the runnable is posted, so the UI thread cannot find the slot empty.
    OnUiCallback() = [this](JNIEnv* uiEnv) {
        Executor().WaitIdle();
        Record(uiEnv, "waited");
    };

    // Holding the thread puts the callback in the queue ahead of the two commands, so both are
    // still waiting when it calls WaitIdle.
    ActivityCall(activity, "hold");
    jobject callback = env->NewObject(callbackClass, env->GetMethodID(callbackClass, "<init>", "()V"));
    jclass activityClass = env->GetObjectClass(activity);
    // Posted straight to the activity, so the executor has no command of its own running when
    // WaitIdle is called.
    env->CallVoidMethod(activity, env->GetMethodID(activityClass, "runOnUiThread", "(Ljava/lang/Runnable;)V"),
                        callback);
    bridge->CallStatic(PLUGIN, "show", {1});
    bridge->CallStatic(PLUGIN, "show", {2});
    ActivityCall(activity, "release");
    // Waiting for the executor would not cover the callback, which is not one of its commands, so
    // the test waits for the activity's thread.
    ActivityCall(activity, "sync");
    // Cleared only after the sync, when the UI thread is done with a lambda that refers to this
    // test.
    OnUiCallback() = nullptr;
    EXPECT_EQ(TakeCalls(), std::string("show(1)") + UI + "show(2)" + UI + "waited" + UI);
    env->DeleteLocalRef(activityClass);
    env->DeleteLocalRef(callback);
    env->DeleteLocalRef(callbackClass);
}

TEST_F(JavaBridgeHostTest, TasksThatRunAfterTheBridgeIsGoneAreDropped) {
    jobject activity = NewActivity("bridgetest/UiActivity");
    bridge = JavaBridgeHost::Attach(TestEnv(), activity);
    ActivityCall(activity, "hold");
    bridge->CallStatic(PLUGIN, "show", {1});
    bridge->CallStatic(PLUGIN, "show", {2});
    bridge.reset();  // must not wait for the held UI thread
    EXPECT_TRUE(Log::Memory().Contains("Java bridge: 2 commands dropped: the bridge is going"));
    ActivityCall(activity, "release");
    ActivityCall(activity, "sync");
    // The activity still runs the two tasks once it is released, but with the bridge gone they
    // have no command left to carry out.
    EXPECT_EQ(TakeCalls(), "");

    bridge = JavaBridgeHost::Attach(TestEnv(), activity);  // a new bridge on the same activity
    bridge->CallStatic(PLUGIN, "show", {3});
    Executor().WaitIdle();
    EXPECT_EQ(TakeCalls(), std::string("show(3)") + UI);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(JavaBridgeHostTest, ACommandTheActivityRefusesIsOneWarningAndNoWait) {
    bridge = JavaBridgeHost::Attach(TestEnv(), NewActivity("bridgetest/ClosedActivity"));
    bridge->CallStatic(PLUGIN, "show", {1});
    Executor().WaitIdle();  // the refused command is not waited for
    auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "Java bridge: cannot post to the UI thread: java.lang.IllegalStateException: "
              "the activity is finishing");
    EXPECT_TRUE(bridge->CallRetStaticBool(PLUGIN, "isReady"));  // queries do not need the UI thread
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(JavaBridgeHostTest, AnAttachThatCannotBeMadeIsOneWarningAndABridgeThatDoesNothing) {
    JNIEnv* env = TestEnv();
    jobject uiActivity = NewActivity("bridgetest/UiActivity");
    jclass objectClass = env->FindClass("java/lang/Object");
    // A bare Object stands for an activity with none of the methods the bridge looks for.
    jobject plainObject = env->AllocObject(objectClass);
    jclass activityClass = env->FindClass("bridgetest/UiActivity");  // has getClassLoader only
    struct Case {
        const char* name;
        bool vmKept;
        jobject activity;
        const char* warningStart;
    };
    // Each case supplies what the one before it lacked, so each warning names the next thing that
    // attaching needs.
    const std::vector<Case> cases = {
        {"no VM", false, uiActivity, "Java bridge: no Java VM was kept when the library loaded"},
        {"no activity", true, nullptr, "Java bridge: no activity"},
        {"no getClassLoader", true, plainObject,
         "Java bridge: the activity gives no class loader (java.lang.NoSuchMethodError: "
         "Ljava/lang/Object;.getClassLoader()"},
        {"no runOnUiThread", true, activityClass,
         "Java bridge: the activity has no runOnUiThread(Runnable) (java.lang.NoSuchMethodError: "
         "Ljava/lang/Class;.runOnUiThread("},
        {"no task class", true, NewActivity("bridgetest/IsolatedActivity"),
         "Java bridge: no task class com.tavrel.coinpusher.NativeTask (java.lang.ClassNotFoundException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again in each pass, because the first case leaves no VM kept and the others need
        // one.
        JavaBridgeHost::OnLoad(c.vmKept ? TestVm() : nullptr);
        // Warnings pile up over the whole loop, so each case counts from here.
        size_t before = Warnings().size();
        bridge = JavaBridgeHost::Attach(env, c.activity);
        EXPECT_FALSE(env->ExceptionCheck());
        auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), before + 1);
        // An rfind that may only match at position 0 tests the start of the text; the rest of a
        // Java message is left open.
        EXPECT_EQ(warnings.back().rfind(c.warningStart, 0), 0u) << warnings.back();
        EXPECT_TRUE(warnings.back().ends_with("; plugin calls will do nothing")) << warnings.back();

        ASSERT_NE(dynamic_cast<JavaBridgeNull*>(bridge.get()), nullptr);
        EXPECT_FALSE(bridge->CallRetStaticBool(PLUGIN, "isReady"));
        EXPECT_FALSE(bridge->CallRetStaticObject(PLUGIN, "getBoard"));
        bridge->CallStatic(PLUGIN, "show", {1});
        // The calls on the idle bridge must stay silent, so the failed attach remains the only
        // warning.
        EXPECT_EQ(Warnings().size(), before + 1);
    }
    // Lets the UI thread finish whatever it was given, so an empty record means that no command
    // got through.
    ActivityCall(uiActivity, "sync");
    EXPECT_EQ(TakeCalls(), "");
    env->DeleteLocalRef(activityClass);
    env->DeleteLocalRef(plainObject);
    env->DeleteLocalRef(objectClass);
}
