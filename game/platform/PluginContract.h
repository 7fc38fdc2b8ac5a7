#pragma once
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace TavrelGame::GameShuvel {

// Every Java method the game calls on the plugin, with the Java types the call
// sites pass and what they expect back: the plugin's side of the bargain.
// The bridge picks a method by its name and argument types, so a plugin that
// renames one or changes a type silently loses the call; the tests hold this
// table against the game's calls and against the plugin's classes.
class PluginContract {
public:
    enum class JavaType { Void, Boolean, Int, String, Object };
    enum class Kind {
        Command,        // static, fired on the UI thread, its answer dropped
        Direct,         // static, run at once on the game thread, its answer dropped
        Query,          // static, answered on the game thread
        ObjectCommand,  // on the object the class's query gave, fired on the UI thread
    };
    struct Method {
        std::string className;  // for an ObjectCommand, the class whose query gives the object
        std::string methodName;
        std::vector<JavaType> parameters;
        JavaType returns = JavaType::Void;
        Kind kind = Kind::Command;
    };

    static const std::vector<Method>& Methods();
    // None when the game has no such call.
    static const Method* Find(const std::string& className, const std::string& methodName);
    // Whether `args` are, in order, of the method's parameter types.
    static bool Accepts(const Method& method, const engine::JavaArgs& args);
    // "boolean", "int", "java.lang.String", ... as Java reflection names a type.
    static const char* JavaName(JavaType type);
    // "static boolean getVideoAdAvailable()", for messages.
    static std::string Describe(const Method& method);
};

}  // namespace TavrelGame::GameShuvel
