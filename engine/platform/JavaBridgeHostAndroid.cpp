// The library's entry point on the phone: the VM comes from here. Off the
// phone nothing is built from this file, so desktop builds define no JNI_OnLoad.
#ifdef __ANDROID__
#include <jni.h>

#include "engine/platform/JavaBridgeHost.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JavaBridgeHost::OnLoad(vm);
    return JNI_VERSION_1_6;
}
#endif
