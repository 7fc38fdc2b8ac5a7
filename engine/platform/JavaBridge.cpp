/*
 * Keeps the process's one bridge in a function-local static that starts as, and falls back to, the
 * null bridge, so Get always has an object.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/platform/JavaBridgeNull.h"

namespace engine {

namespace {
std::unique_ptr<JavaBridge>& Installed() {
    static std::unique_ptr<JavaBridge> bridge = std::make_unique<JavaBridgeNull>();
    return bridge;
}
}  // namespace

JavaBridge& JavaBridge::Get() {
    return *Installed();
}

void JavaBridge::Install(std::unique_ptr<JavaBridge> bridge) {
    // The previous bridge is destroyed here, which ends any reference obtained from Get.
    Installed() = bridge ? std::move(bridge) : std::make_unique<JavaBridgeNull>();
}

}  // namespace engine
