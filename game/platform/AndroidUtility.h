#pragma once
#include <string>

#include "engine/platform/JavaBridge.h"

namespace TavrelGame {

// The game's three ways to the Java plugin, over the engine's Java bridge:
// a static method fired on the phone's UI thread, an instance method of an
// object the game holds fired the same way, and a static query answered on
// the calling (game) thread. Off the phone the bridge is the null one: the
// commands do nothing and the queries answer false or no object. A failure is
// one warning (the bridge's) and a safe answer; nothing is thrown.
class AndroidUtility {
public:
    AndroidUtility() = delete;

    // Leaves the line "AN: Using proxy for class: <class> method:<method>" where there is a plugin.
    static void CallStatic(const std::string& className, const std::string& methodName,
                           const engine::JavaArgs& args = {});
    static void Call(const engine::JavaObject& bridge, const std::string& methodName,
                     const engine::JavaArgs& args = {});
    // Bool or engine::JavaObject. A failure logs "CallRetStatic:============>"
    // and the reason, and answers false or no object.
    template <typename RetType>
    static RetType CallRetStatic(const std::string& className, const std::string& methodName,
                                 const engine::JavaArgs& args = {});
    // A static method run at once on the calling thread, its answer dropped.
    static void CallStaticHere(const std::string& className, const std::string& methodName,
                               const engine::JavaArgs& args = {});
};

template <>
bool AndroidUtility::CallRetStatic<bool>(const std::string& className, const std::string& methodName,
                                         const engine::JavaArgs& args);
template <>
engine::JavaObject AndroidUtility::CallRetStatic<engine::JavaObject>(const std::string& className,
                                                                     const std::string& methodName,
                                                                     const engine::JavaArgs& args);

}  // namespace TavrelGame
