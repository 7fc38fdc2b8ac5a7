/*
 * Tests the queue that carries messages from Java plugin threads to engine components. A test
 * posts a node name, a method name and a text, either with the static Post or through a Java
 * native method, then runs a frame; the inbox, registered as an engine system, hands the text to
 * the Receiver components on the named node. Posting and counting are static while each test makes
 * its own inbox, so a message can outlive the test that posted it. Results are read from the
 * receivers and from warnings logged after the fixture's mark.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <any>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Node.h"
#include "engine/platform/JavaBridgeInbox.h"
#include "engine/platform/JniSupport.h"
#include "tests/engine/platform/TestJvm.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Keeps the text of every message of one name it receives, with the frame it came in.
class Receiver : public Component {
public:
    // The cast throws std::bad_any_cast unless the argument holds exactly a std::string. It runs
    // before anything is stored, so the three vectors grow together and index i describes the same
    // message in each.
    explicit Receiver(const std::string& method) {
        OnMessage(method, [this](const std::any& argument) {
            texts.push_back(std::any_cast<std::string>(argument));
            frames.push_back(Time::FrameCount());
            threads.push_back(std::this_thread::get_id());
        });
    }
    std::vector<std::string> texts;
    std::vector<uint64_t> frames;
    std::vector<std::thread::id> threads;
};

class JavaBridgeInboxTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSystem(&inbox);
        // The mark has to come after this frame. A leftover message whose node no longer exists is
        // warned about while the frame delivers it, and marking first would count that warning
        // against this test.
        Frames(1);  // what an earlier test left behind
        mark = LogMark();
    }
    void TearDown() override {
        // The engine was given the address of a fixture member, so the registration is withdrawn
        // before the base teardown and before the member is destroyed.
        engine->RemoveSystem(&inbox);
        EngineTest::TearDown();
    }
    std::vector<std::string> Warnings() const { return testing_support::WarningsSince(mark); }

    JavaBridgeInbox inbox;
    size_t mark = 0;
};

}  // namespace

TEST_F(JavaBridgeInboxTest, MessagesFromAnyThreadReachTheNamedNodeInOrderOnTheMainThreadAtTheNextFrame) {
    Node* managers = MakeNode("Managers");
    auto* ads =
        MakeNode("AdvertisementManager", managers)->AddComponent<Receiver>("AdsVideoPlayCompletedCallback");
    std::thread plugin([] {
        JavaBridgeInbox::Post("AdvertisementManager", "AdsVideoPlayCompletedCallback", "first");
        JavaBridgeInbox::Post("AdvertisementManager", "AdsVideoPlayCompletedCallback", "second");
    });
    // Joining first makes both posts complete before PendingCount is read, so 2 is exact and not a
    // race.
    plugin.join();
    EXPECT_TRUE(ads->texts.empty()) << "delivered before a frame";
    EXPECT_EQ(JavaBridgeInbox::PendingCount(), 2u);
    uint64_t frame = Time::FrameCount();
    Frames(1);
    EXPECT_EQ(ads->texts, (std::vector<std::string>{"first", "second"}));
    // Both carry the number after the one read before Frames, so one frame empties the queue
    // instead of taking one message each.
    EXPECT_EQ(ads->frames, (std::vector<uint64_t>{frame + 1, frame + 1}));
    EXPECT_EQ(ads->threads[0], std::this_thread::get_id());
    EXPECT_EQ(JavaBridgeInbox::PendingCount(), 0u);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(JavaBridgeInboxTest, OnlyTheComponentsThatAnswerTheMethodHearIt) {
    Node* node = MakeNode("GameAnalyticsManager");
    auto* exit = node->AddComponent<Receiver>("ExitGamePlay");
    auto* other = node->AddComponent<Receiver>("SomethingElse");
    JavaBridgeInbox::Post("GameAnalyticsManager", "ExitGamePlay", "leaving");
    Frames(1);
    EXPECT_EQ(exit->texts, std::vector<std::string>{"leaving"});
    EXPECT_TRUE(other->texts.empty());
}

TEST_F(JavaBridgeInboxTest, AMessageThatFindsNoActiveNodeOrNoReceiverIsOneWarningAndTheNextStillArrives) {
    Node* hidden = MakeNode("Hidden");
    auto* hiddenReceiver = hidden->AddComponent<Receiver>("Ping");
    // The node exists and has a fitting receiver, yet the expected warning is the one an unknown
    // name gets: lookup passes over inactive nodes.
    hidden->SetActive(false);
    auto* deaf = MakeNode("Deaf")->AddComponent<Receiver>("Other");
    auto* live = MakeNode("Live")->AddComponent<Receiver>("Ping");
    JavaBridgeInbox::Post("Nowhere", "Ping", "a");
    JavaBridgeInbox::Post("Hidden", "Ping", "b");
    JavaBridgeInbox::Post("Deaf", "Ping", "c");
    JavaBridgeInbox::Post("Live", "Ping", "d");
    Frames(1);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Java message Ping: no active node named Nowhere",
                                                    "Java message Ping: no active node named Hidden",
                                                    "Java message Ping: nothing on Deaf answers it"}));
    EXPECT_TRUE(hiddenReceiver->texts.empty());
    EXPECT_TRUE(deaf->texts.empty());
    EXPECT_EQ(live->texts, std::vector<std::string>{"d"});
}

TEST_F(JavaBridgeInboxTest, AWaiterIsWokenByTheMessageItWaitsFor) {
    // The count is shared by the whole process, so the test works from its starting value: with 3
    // received so far it waits for 4. The zero timeout checks the "not yet" case without blocking.
    uint64_t before = JavaBridgeInbox::ReceivedCount();
    EXPECT_FALSE(JavaBridgeInbox::WaitForReceived(before + 1, std::chrono::milliseconds(0)));
    std::thread plugin([] { JavaBridgeInbox::Post("Live", "Ping", "x"); });
    EXPECT_TRUE(JavaBridgeInbox::WaitForReceived(before + 1, std::chrono::seconds(30)));
    plugin.join();
    // No frame has run here, so the count rises when a message is posted, not when it is
    // delivered.
    EXPECT_EQ(JavaBridgeInbox::ReceivedCount(), before + 1);
}

TEST_F(JavaBridgeInboxTest, ThePluginsNativeMethodPostsFromAJavaThread) {
    if (!testing_support::TestVm()) GTEST_SKIP() << "no Java VM for the bridge tests";
    std::string error;
    ASSERT_TRUE(JavaBridgeInbox::Bind(testing_support::TestEnv(), nullptr, error)) << error;
    auto* ads = MakeNode("AdvertisementManager")->AddComponent<Receiver>("AdsVideoPlayCompletedCallback");
    // As a plugin's own thread would: attached by the VM, calling the static native.
    std::thread plugin([] {
        // A JNIEnv is valid on one thread only, so this thread gets its own instead of borrowing
        // the one given to Bind.
        JNIEnv* env = jni::EnvFor(testing_support::TestVm());
        jclass messages = env->FindClass("com/tavrel/coinpusher/GameMessages");
        jmethodID send = env->GetStaticMethodID(messages, "sendMessage",
                                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        env->CallStaticVoidMethod(messages, send, jni::NewString(env, "AdvertisementManager"),
                                  jni::NewString(env, "AdsVideoPlayCompletedCallback"),
                                  jni::NewString(env, "caf\xc3\xa9"));
        // An attached native thread must detach before it exits. Detaching also frees the local
        // references made above, so none is deleted by hand.
        testing_support::TestVm()->DetachCurrentThread();
    });
    plugin.join();
    Frames(1);
    EXPECT_EQ(ads->texts, std::vector<std::string>{"caf\xc3\xa9"});
    EXPECT_FALSE(testing_support::TestEnv()->ExceptionCheck());
}

TEST_F(JavaBridgeInboxTest, BindingALoaderWithoutTheMessageClassSaysSo) {
    if (!testing_support::TestVm()) GTEST_SKIP() << "no Java VM for the bridge tests";
    JNIEnv* env = testing_support::TestEnv();
    // A loader that sees nothing at all, not even the system's classes.
    jclass urlLoader = env->FindClass("java/net/URLClassLoader");
    jclass urlClass = env->FindClass("java/net/URL");
    jmethodID init = env->GetMethodID(urlLoader, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V");
    // The empty URL array gives the loader nowhere to search and the null parent cuts it off from
    // the application's loader, so the message class stays out of reach even though the test's own
    // class path may have it.
    jobject empty = env->NewObject(urlLoader, init, env->NewObjectArray(0, urlClass, nullptr), nullptr);
    std::string error;
    EXPECT_FALSE(JavaBridgeInbox::Bind(env, empty, error));
    // Searching backwards from position 0 can only match at the start, so a result of 0 means
    // "begins with". The wording Java adds after the exception name stays unchecked.
    EXPECT_EQ(error.rfind(
                  "no message class com.tavrel.coinpusher.GameMessages (java.lang.ClassNotFoundException", 0),
              0u)
        << error;
    EXPECT_FALSE(env->ExceptionCheck());
}
