/*
 * Passes the game's Java calls to the engine's bridge through one exception guard. Commands give
 * nothing back; the two queries start from a false or empty answer that the guarded call
 * overwrites, so an exception leaves that default to be returned.
 */
#include "game/platform/AndroidUtility.h"

#include <exception>

#include "engine/log/Log.h"

namespace TavrelGame {

namespace {

// Marks a failed query in the log; commands pass an empty prefix.
constexpr const char* QUERY_FAILED = "CallRetStatic:============>";

// The bridge answers its own failures; this only keeps anything else from crossing into the game.
template <typename F>
void Guarded(const char* prefix, F&& call) {
    // The first handler can quote what(); the second is needed for thrown types not derived from
    // std::exception, which offer no text to log.
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Warning(engine::Str(prefix, e.what()));
    } catch (...) {
        engine::Log::Warning(engine::Str(prefix, "a plugin call failed"));
    }
}

}  // namespace

void AndroidUtility::CallStatic(const std::string& className, const std::string& methodName,
                                const engine::JavaArgs& args) {
    Guarded("", [&] { engine::JavaBridge::Get().CallStatic(className, methodName, args); });
}

void AndroidUtility::Call(const engine::JavaObject& bridge, const std::string& methodName,
                          const engine::JavaArgs& args) {
    Guarded("", [&] { engine::JavaBridge::Get().Call(bridge, methodName, args); });
}

void AndroidUtility::CallStaticHere(const std::string& className, const std::string& methodName,
                                    const engine::JavaArgs& args) {
    Guarded("", [&] { engine::JavaBridge::Get().CallStaticHere(className, methodName, args); });
}

template <>
bool AndroidUtility::CallRetStatic<bool>(const std::string& className, const std::string& methodName,
                                         const engine::JavaArgs& args) {
    bool answer = false;
    // Capturing by reference works because Guarded runs the lambda before it returns.
    Guarded(QUERY_FAILED,
            [&] { answer = engine::JavaBridge::Get().CallRetStaticBool(className, methodName, args); });
    return answer;
}

template <>
engine::JavaObject AndroidUtility::CallRetStatic<engine::JavaObject>(const std::string& className,
                                                                     const std::string& methodName,
                                                                     const engine::JavaArgs& args) {
    // LeaderboardsProxy::Init stores this empty object when the query throws, and its Dispatch
    // tests for it before each call.
    engine::JavaObject answer;
    Guarded(QUERY_FAILED,
            [&] { answer = engine::JavaBridge::Get().CallRetStaticObject(className, methodName, args); });
    return answer;
}

}  // namespace TavrelGame
