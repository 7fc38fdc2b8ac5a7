// The plugin's side of the bargain: every call the game makes is one of the
// contract's methods with its argument types, made the way the contract says,
// and the plugin's classes declare every one of them with those types.
#include "game/platform/PluginContract.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <set>
#include <string>
#include <utility>

#include "engine/platform/JniSupport.h"
#include "tests/game/platform/PlatformFixture.h"
#include "tests/game/platform/PluginJvm.h"

using namespace platform_test;
using TavrelGame::GameShuvel::PluginContract;
using Kind = PluginContract::Kind;
using Way = RecordingBridge::Way;

namespace {

// Matches the way a call was made with the kind the contract gives the method. A query has two
// ways, chosen by its return type: Boolean must come as a BoolQuery, and a query with another
// return type as an ObjectQuery.
bool MadeAsTheContractSays(Way way, const PluginContract::Method& m) {
    switch (m.kind) {
        case Kind::Command:
            return way == Way::Command;
        case Kind::Direct:
            return way == Way::Direct;
        case Kind::Query:
            return way ==
                   (m.returns == PluginContract::JavaType::Boolean ? Way::BoolQuery : Way::ObjectQuery);
        case Kind::ObjectCommand:
            return way == Way::ObjectCommand;
    }
    // Reached only by a kind without a case above, which then counts as a mismatch.
    return false;
}

class PluginContractTest : public PlatformFixture {};

TEST_F(PluginContractTest, EveryCallTheGameMakesIsAContractMethodWithItsTypesAndTogetherTheyUseThemAll) {
    bridge->answers["getVideoAdAvailable"] = true;
    // The record is not cleared first, so calls from SetUp count as well. The query for the
    // leaderboard object comes from there, as nothing below asks for it directly.
    manager->ShowBanner();
    manager->HideBanner();
    manager->ShowGameAd(-1);
    manager->NativeAdHide();
    manager->IsVideoAdAvailable();
    manager->PlayVideo();
    manager->IsGiftboxAvailabled();
    manager->HaveIconAd();
    manager->ClickIconAd();
    manager->ShowRate();
    manager->SetResumeAdOffNextTime();
    manager->ShowExitDialog();
    analytics->OnEvent(TavrelGame::GameShuvel::Analytics::EventName::event_click_spin);
    analytics->EntryLevel(1);
    analytics->PassLevel(1);
    analytics->FailLevel(1);
    analytics->SetPlayerMaxLevel(1);
    rank->UploadCoinToLeaderboard(5);
    rank->ShowLeaderboard();

    // Keyed by class and method together, so equal method names in two classes stay apart.
    std::set<std::pair<std::string, std::string>> used;
    for (const RecordingBridge::Entry& call : bridge->calls) {
        const PluginContract::Method* m = PluginContract::Find(call.className, call.methodName);
        // Has to be an ASSERT, because the method found is dereferenced in the lines that follow.
        ASSERT_NE(m, nullptr) << call.className << "." << call.methodName << " is not in the contract";
        EXPECT_TRUE(PluginContract::Accepts(*m, call.args))
            << call.methodName << " called with other types than " << PluginContract::Describe(*m);
        EXPECT_TRUE(MadeAsTheContractSays(call.way, *m)) << PluginContract::Describe(*m);
        used.insert({m->className, m->methodName});
    }
    // The check in the other direction: a method added to the contract fails here until the calls
    // above also use it.
    for (const PluginContract::Method& m : PluginContract::Methods())
        EXPECT_TRUE(used.count({m.className, m.methodName}))
            << "the game never calls " << m.className << "." << PluginContract::Describe(m);
}

// Java reflection over the test plugin's classes, through the loader the game uses.
class PluginClassesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp with env still null. TearDown runs all the same, which is why it
        // tests env first.
        if (!PluginVm()) GTEST_SKIP() << "no Java VM for the test plugin";
        env = PluginEnv();
        // Opens a frame for the JNI local references made during the test, which PopLocalFrame
        // releases together. The loader is one of the references used inside it, so it must not
        // outlive the test.
        ASSERT_EQ(env->PushLocalFrame(64), 0);
        std::string error;
        loader = engine::JavaBridgeDesktop::JarLoader(env, PluginJar(), error);
        ASSERT_NE(loader, nullptr) << error;
    }
    void TearDown() override {
        if (!env) return;
        // An exception still pending fails the test, and is then cleared so that it does not
        // disturb later JNI calls on this thread.
        EXPECT_FALSE(env->ExceptionCheck());
        env->ExceptionClear();
        env->PopLocalFrame(nullptr);
    }
    // What went wrong, or empty.
    std::string Thrown() {
        std::string message;
        return engine::jni::TakeException(env, message) ? message : "";
    }
    // Goes through the jar's own loader, because FindClass would not look in that jar. loadClass
    // takes the dotted name, where FindClass wants slashes. If the class is missing an exception
    // is left pending, so callers check Thrown before using the result.
    jclass Load(const std::string& name) {
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        jmethodID loadClass =
            env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        return static_cast<jclass>(
            env->CallObjectMethod(loader, loadClass, engine::jni::NewString(env, name)));
    }
    jobject TypeOf(PluginContract::JavaType t) {
        // FindClass cannot return a primitive type, so it is read from the static TYPE field of
        // its box: Integer.TYPE is int.class. The box class itself would not do, since getMethod
        // matches parameter types exactly and Integer is not int.
        auto primitive = [this](const char* box) {
            jclass b = env->FindClass(box);
            return env->GetStaticObjectField(b, env->GetStaticFieldID(b, "TYPE", "Ljava/lang/Class;"));
        };
        switch (t) {
            case PluginContract::JavaType::Boolean:
                return primitive("java/lang/Boolean");
            case PluginContract::JavaType::Int:
                return primitive("java/lang/Integer");
            // A parameter that is neither Boolean nor Int is looked up as a String.
            default:
                return env->FindClass("java/lang/String");
        }
    }
    // Class.getName gives primitives as plain words such as boolean and classes with dots, such as
    // java.lang.String. This is the form compared with the contract's JavaName.
    std::string ClassName(jobject cls) {
        jclass classClass = env->FindClass("java/lang/Class");
        auto name = static_cast<jstring>(
            env->CallObjectMethod(cls, env->GetMethodID(classClass, "getName", "()Ljava/lang/String;")));
        return engine::jni::ToUtf8(env, name);
    }

    JNIEnv* env = nullptr;
    jobject loader = nullptr;
};

TEST_F(PluginClassesTest, ThePluginDeclaresEveryContractMethodWithItsTypesAndAPublicNoArgumentConstructor) {
    jclass classClass = env->FindClass("java/lang/Class");
    jclass methodClass = env->FindClass("java/lang/reflect/Method");
    // getMethod and getConstructor see only public members and throw when there is no match, so a
    // method that exists but is not public also counts as absent.
    jmethodID getMethod = env->GetMethodID(
        classClass, "getMethod", "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;");
    jmethodID getConstructor =
        env->GetMethodID(classClass, "getConstructor", "([Ljava/lang/Class;)Ljava/lang/reflect/Constructor;");
    jmethodID getModifiers = env->GetMethodID(methodClass, "getModifiers", "()I");
    jmethodID getReturnType = env->GetMethodID(methodClass, "getReturnType", "()Ljava/lang/Class;");
    jmethodID isPrimitive = env->GetMethodID(classClass, "isPrimitive", "()Z");
    // The static bit of java.lang.reflect.Modifier.
    constexpr jint STATIC = 0x0008;

    for (const PluginContract::Method& m : PluginContract::Methods()) {
        SCOPED_TRACE(m.className + "." + PluginContract::Describe(m));
        jclass cls = Load(m.className);
        // Checked before cls is used, because a failed load leaves no class to ask.
        ASSERT_EQ(Thrown(), "");
        // An empty array of parameter types asks for the constructor without arguments.
        env->CallObjectMethod(cls, getConstructor, env->NewObjectArray(0, classClass, nullptr));
        EXPECT_EQ(Thrown(), "") << "no public constructor without arguments";
        jobject owner = cls;
        // An ObjectCommand is called on the object the plugin hands out, so its method is looked
        // up on that object's runtime class rather than on the class named in the contract. The
        // query's name is fixed here, so every class with such commands has to offer
        // getLeaderboardsObj.
        if (m.kind == Kind::ObjectCommand) {
            // The object the class's query gives.
            jmethodID query = env->GetStaticMethodID(cls, "getLeaderboardsObj", "()Ljava/lang/Object;");
            ASSERT_EQ(Thrown(), "");
            jobject object = env->CallStaticObjectMethod(cls, query);
            ASSERT_EQ(Thrown(), "");
            ASSERT_NE(object, nullptr);
            owner = env->GetObjectClass(object);
        }
        jobjectArray types =
            env->NewObjectArray(static_cast<jsize>(m.parameters.size()), classClass, nullptr);
        // Order matters as well as type, because getMethod compares the two lists position by
        // position.
        for (size_t i = 0; i < m.parameters.size(); ++i)
            env->SetObjectArrayElement(types, static_cast<jsize>(i), TypeOf(m.parameters[i]));
        jobject method =
            env->CallObjectMethod(owner, getMethod, engine::jni::NewString(env, m.methodName), types);
        std::string thrown = Thrown();
        ASSERT_EQ(thrown, "") << "the plugin has no such method";
        bool isStatic = (env->CallIntMethod(method, getModifiers) & STATIC) != 0;
        // Commands, direct calls and queries are made on the class and must be static; only
        // methods of the handed-out object are instance methods.
        EXPECT_EQ(isStatic, m.kind != Kind::ObjectCommand);
        jobject returns = env->CallObjectMethod(method, getReturnType);
        // For Object any reference type will do, so the plugin may declare a narrower class. The
        // other return types must match by name.
        if (m.returns == PluginContract::JavaType::Object)
            EXPECT_FALSE(env->CallBooleanMethod(returns, isPrimitive)) << ClassName(returns);
        else
            EXPECT_EQ(ClassName(returns), PluginContract::JavaName(m.returns));
    }
}

}  // namespace
