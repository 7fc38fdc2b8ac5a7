/*
 * Runs the Java plugin on a desktop by loading a Java VM library at run time, starting or reusing
 * the process's VM, and giving the jar its own class loader. Create drives the steps in order:
 * check the jar, get the VM, reach it from this thread, build the loader, then wrap both in a
 * JavaBridgeJni and bind the inbox. A failure before the bridge exists returns null with the
 * reason in error. The VM is never shut down here, so a later Create finds it running and its
 * options no longer have an effect.
 */
#include "engine/platform/JavaBridgeDesktop.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/platform/JavaBridgeInbox.h"
#include "engine/platform/JavaBridgeJni.h"
#include "engine/platform/JniSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, Clang through __has_feature below. Either way Vm
// then fails before loading anything.
#define COINPUSHER_NO_JVM 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COINPUSHER_NO_JVM 1
#endif
#endif

namespace engine {

namespace {

using CreateVm = jint (*)(JavaVM**, void**, void*);
using CreatedVms = jint (*)(JavaVM**, jsize, jsize*);

// Unset and empty variables both give an empty string, so callers treat them alike.
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

// new URLClassLoader(new URL[]{jar URL}, system).
jobject JavaBridgeDesktop::JarLoader(JNIEnv* env, const std::string& jarPath, std::string& error) {
    jclass fileClass = env->FindClass("java/io/File");
    jmethodID fileInit = fileClass ? env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V") : nullptr;
    jmethodID toUri = fileClass ? env->GetMethodID(fileClass, "toURI", "()Ljava/net/URI;") : nullptr;
    jclass uriClass = env->FindClass("java/net/URI");
    jmethodID toUrl = uriClass ? env->GetMethodID(uriClass, "toURL", "()Ljava/net/URL;") : nullptr;
    jclass urlClass = env->FindClass("java/net/URL");
    jclass loaderClass = env->FindClass("java/net/URLClassLoader");
    jmethodID loaderInit =
        loaderClass ? env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V")
                    : nullptr;
    jclass baseClass = env->FindClass("java/lang/ClassLoader");
    jmethodID system =
        baseClass ? env->GetStaticMethodID(baseClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;")
                  : nullptr;
    // One check covers the whole batch of lookups: a missing class leaves its method ids null, and
    // the fallback text serves when no exception supplied a reason.
    if (jni::TakeException(env, error) || !fileInit || !toUri || !toUrl || !loaderInit || !system) {
        if (error.empty()) error = "the Java VM lacks java.net.URLClassLoader";
        return nullptr;
    }
    // Each step runs only if the one before gave an object, so a failure carries a null down to
    // the single check at the end. Going through toURI escapes characters a URL cannot hold: "/my
    // games/a.jar" becomes "file:/my%20games/a.jar".
    jobject file = env->NewObject(fileClass, fileInit, jni::NewString(env, jarPath));
    jobject uri = file ? env->CallObjectMethod(file, toUri) : nullptr;
    jobject url = uri ? env->CallObjectMethod(uri, toUrl) : nullptr;
    jobjectArray urls = url ? env->NewObjectArray(1, urlClass, url) : nullptr;
    // With the system loader as parent, the jar's classes can resolve the standard Java classes.
    jobject parent = urls ? env->CallStaticObjectMethod(baseClass, system) : nullptr;
    jobject loader = parent ? env->NewObject(loaderClass, loaderInit, urls, parent) : nullptr;
    if (jni::TakeException(env, error) || !loader) {
        if (error.empty()) error = "cannot make a class loader for " + jarPath;
        return nullptr;
    }
    return loader;
}

std::string JavaBridgeDesktop::LibJvmPath() {
    // Taken without checking that it exists, so a wrong setting shows up as a load error instead
    // of quietly choosing another VM. The JAVA_HOME and built-in paths are passed over when the
    // file is absent.
    if (std::string path = FromEnvironment("COINPUSHER_LIBJVM"); !path.empty()) return path;
    if (std::string home = FromEnvironment("JAVA_HOME"); !home.empty()) {
        std::string path = home + "/lib/server/libjvm.so";
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) return path;
    }
#ifdef COINPUSHER_LIBJVM_DEFAULT
    {
        std::error_code ec;
        if (std::filesystem::exists(COINPUSHER_LIBJVM_DEFAULT, ec)) return COINPUSHER_LIBJVM_DEFAULT;
    }
#endif
    // A bare name without a slash makes dlopen search the system's library paths.
    return "libjvm.so";
}

JavaVM* JavaBridgeDesktop::Vm(const std::vector<std::string>& options, std::string& error) {
#ifdef COINPUSHER_NO_JVM
    (void)options;
    error = "the Java VM does not run under AddressSanitizer";
    return nullptr;
#else
    static std::mutex mutex;
    // Held from the check for a running VM through its creation: a process can have just one, and
    // two threads could otherwise both find none and try to create it.
    std::lock_guard lock(mutex);
    std::string path = LibJvmPath();
    // Kept loaded for good: the VM lives as long as the process.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        const char* why = dlerror();
        error = Str("cannot load the Java VM ", path, ": ", why ? why : "unknown error");
        return nullptr;
    }
    auto created = reinterpret_cast<CreatedVms>(dlsym(library, "JNI_GetCreatedJavaVMs"));
    auto create = reinterpret_cast<CreateVm>(dlsym(library, "JNI_CreateJavaVM"));
    if (!created || !create) {
        error = Str(path, " is not a Java VM library");
        return nullptr;
    }
    JavaVM* vm = nullptr;
    jsize count = 0;
    // Room for one VM is enough for the same reason. The options are not looked at on this path.
    if (created(&vm, 1, &count) == JNI_OK && count > 0) return vm;

    // -Xrs: the game's own SIGTERM, SIGINT and SIGHUP handling stays; the VM's
    // notes go to standard error, never into the automation answers on standard output.
    std::vector<std::string> all = {"-Xrs", "-XX:+DisplayVMOutputToStderr", "-XX:+UseSerialGC",
                                    "-Djava.awt.headless=true"};
    all.insert(all.end(), options.begin(), options.end());
    // These entries point into the strings of `all`, which must stay unchanged until
    // JNI_CreateJavaVM returns.
    std::vector<JavaVMOption> vmOptions;
    for (const std::string& o : all)
        vmOptions.push_back({const_cast<char*>(o.c_str()), nullptr});
    // JNI_FALSE means unrecognized options are not ignored: a misspelled one stops the VM from
    // starting, hence the hint in the message below.
    JavaVMInitArgs args{JNI_VERSION_1_8, static_cast<jint>(vmOptions.size()), vmOptions.data(), JNI_FALSE};
    JNIEnv* env = nullptr;
    jint made = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (made != JNI_OK || !vm) {
        error = Str("the Java VM did not start (JNI_CreateJavaVM gave ", made, "; an unknown option?)");
        return nullptr;
    }
    return vm;
#endif
}

std::unique_ptr<JavaBridge> JavaBridgeDesktop::Create(const std::string& jarPath,
                                                      const std::vector<std::string>& options,
                                                      std::string& error) {
    std::error_code ec;
    // Checked before the VM starts, because a started VM stays for the life of the process.
    if (!std::filesystem::is_regular_file(jarPath, ec)) {
        error = Str("no plugin jar ", jarPath);
        return nullptr;
    }
    JavaVM* vm = Vm(options, error);
    if (!vm) return nullptr;
    // Asked for separately because Vm may return a VM that another thread created, and a JNIEnv
    // belongs to one thread.
    JNIEnv* env = jni::EnvFor(vm);
    if (!env) {
        error = "this thread cannot reach the Java VM";
        return nullptr;
    }
    // This thread may have no Java caller whose return would free local references, so the ones
    // made below are gathered in a frame and released together.
    if (env->PushLocalFrame(32) != 0) {
        jni::TakeException(env, error);
        return nullptr;
    }
    std::unique_ptr<JavaBridge> bridge;
    std::string absolute = std::filesystem::absolute(jarPath, ec).string();
    // If the absolute path cannot be worked out, the path is used as given. A null loader leaves
    // the bridge null, with the reason already in error.
    if (jobject loader = JarLoader(env, ec ? jarPath : absolute, error)) {
        bridge = std::make_unique<JavaBridgeJni>(vm, loader);
        std::string why;
        // A failed binding costs the messages from the plugin but not the calls to it, so the
        // bridge is still returned.
        if (!JavaBridgeInbox::Bind(env, loader, why))
            Log::Warning(Str("Java bridge: the plugin cannot send messages to the game: ", why));
    }
    // The loader's local reference ends here; whatever outlives this call needs its own reference
    // by now.
    env->PopLocalFrame(nullptr);
    return bridge;
}

// Splits at runs of whitespace and knows no quoting: "-Xmx64m  -Da=b" gives two options, and blank
// text gives none.
std::vector<std::string> JavaBridgeDesktop::SplitOptions(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

}  // namespace engine
