#pragma once
#include <jni.h>

#include <string>

// Small JNI helpers shared by the bridge's back end and the phone's set-up.
namespace engine::jni {

// The calling thread's environment, attaching the thread when it is not yet; none without a VM.
JNIEnv* EnvFor(JavaVM* vm);

// Clears a pending Java exception and tells what it was (its toString());
// false, leaving `message` alone, when none is pending.
bool TakeException(JNIEnv* env, std::string& message);

// Java strings are UTF-16, ours UTF-8; broken sequences either way become U+FFFD.
std::u16string ToUtf16(const std::string& text);
std::string ToUtf8(JNIEnv* env, jstring text);  // "null" for none
jstring NewString(JNIEnv* env, const std::string& text);

}  // namespace engine::jni
