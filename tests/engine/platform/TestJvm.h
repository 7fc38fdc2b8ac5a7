#pragma once
#include <dlfcn.h>
#include <jni.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace testing_support {

// The Java VM of the bridge tests, none when the build has no JDK or runs
// under AddressSanitizer. One VM per process: a VM cannot be made again after
// it is destroyed, so every test file of the executable shares this one.
inline JavaVM* TestVm() {
#if defined(COINPUSHER_LIBJVM) && defined(COINPUSHER_JAVA_TEST_CLASSES) && !defined(__SANITIZE_ADDRESS__)
    static JavaVM* vm = []() -> JavaVM* {
        // Loaded here only: the game itself never needs libjvm off the phone.
        void* library = dlopen(COINPUSHER_LIBJVM, RTLD_NOW | RTLD_GLOBAL);
        if (!library) return nullptr;
        using CreateVm = jint (*)(JavaVM**, void**, void*);
        auto create = reinterpret_cast<CreateVm>(dlsym(library, "JNI_CreateJavaVM"));
        if (!create) return nullptr;
        std::string classPath = std::string("-Djava.class.path=") + COINPUSHER_JAVA_TEST_CLASSES;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr},
                                  {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
                                  {const_cast<char*>("-Xmx64m"), nullptr}};
        JavaVMInitArgs args{JNI_VERSION_1_8, 4, options, JNI_FALSE};
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        if (create(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
        return made;
    }();
    return vm;
#else
    return nullptr;
#endif
}

// The calling thread's environment; the test thread is the one that made the VM.
inline JNIEnv* TestEnv() {
    JNIEnv* env = nullptr;
    TestVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

// The warnings logged since `mark` (a count of the memory log's entries).
inline std::vector<std::string> WarningsSince(size_t mark) {
    std::vector<std::string> out;
    for (auto& e : engine::Log::Memory().Entries(mark))
        if (e.level == engine::LogLevel::Warning) out.push_back(e.message);
    return out;
}

}  // namespace testing_support
