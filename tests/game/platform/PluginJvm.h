#pragma once
#include <jni.h>

#include <string>

#include "engine/platform/JavaBridgeDesktop.h"
#include "engine/platform/JniSupport.h"

namespace platform_test {

// The test plugin's jar; empty when the build had no JDK.
inline std::string PluginJar() {
#ifdef COINPUSHER_TEST_PLUGIN_JAR
    return COINPUSHER_TEST_PLUGIN_JAR;
#else
    return "";
#endif
}

// The process's Java VM for the tests with the test plugin, made as the game
// makes it with --plugin; none without the jar, without a JVM, or under
// AddressSanitizer (the VM's own signal handling and ASan's do not mix).
inline JavaVM* PluginVm() {
    static JavaVM* vm = []() -> JavaVM* {
        if (PluginJar().empty()) return nullptr;
        std::string error;
        return engine::JavaBridgeDesktop::Vm({"-Xmx64m"}, error);
    }();
    return vm;
}

inline JNIEnv* PluginEnv() {
    return engine::jni::EnvFor(PluginVm());
}

// System.setProperty(name, value): the test plugin reads its files' names from there at every call.
inline void SetJavaProperty(const std::string& name, const std::string& value) {
    JNIEnv* env = PluginEnv();
    jclass system = env->FindClass("java/lang/System");
    jmethodID set = env->GetStaticMethodID(system, "setProperty",
                                           "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    env->CallStaticObjectMethod(system, set, engine::jni::NewString(env, name),
                                engine::jni::NewString(env, value));
    env->ExceptionClear();
    env->DeleteLocalRef(system);
}

}  // namespace platform_test
