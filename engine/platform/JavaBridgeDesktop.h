#pragma once
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace engine {

// The Java plugin on a desktop: the JNI bridge over a Java VM made in this
// process from the JDK's libjvm, which the game loads at run time rather than
// links. The plugin's jar sits behind a class loader of its own, as the app's
// loader holds the plugin on the phone; the jar carries the game's own Java
// classes with it (the message class of JavaBridgeInbox), as the app does.
// Commands run on a thread of the bridge's that stands in for the UI thread.
class JavaBridgeDesktop {
public:
    // Where libjvm is looked for: $COINPUSHER_LIBJVM, else $JAVA_HOME's, else
    // the JDK the build found, else the system's library search.
    static std::string LibJvmPath();

    // The process's VM. A process holds one VM for good: the first call makes
    // it with `options` (each a JVM option such as "-Dname=value"); later
    // calls, or a VM someone else made, take the one there. Null, with the
    // reason in `error`, when libjvm cannot be loaded or the VM not made.
    static JavaVM* Vm(const std::vector<std::string>& options, std::string& error);

    // A bridge over the plugin in `jarPath`, with inbound messages bound when
    // the jar has the message class (one warning when it has not). Null, with
    // the reason in `error`, when there is no VM or no such jar.
    static std::unique_ptr<JavaBridge> Create(const std::string& jarPath,
                                              const std::vector<std::string>& options, std::string& error);

    // A class loader over the jar, above the system's (a local reference); null, with the reason, when none
    // can be made.
    static jobject JarLoader(JNIEnv* env, const std::string& jarPath, std::string& error);

    // JVM options written in one line, separated by blanks (an environment variable's form).
    static std::vector<std::string> SplitOptions(const std::string& text);
};

}  // namespace engine
