#pragma once
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace platform_test {

// Stands in for the phone's plugin: records every call the game makes, in
// order and by the way it was made, and answers the queries it is told to.
// The objects it hands out know the class whose query made them.
class RecordingBridge : public engine::JavaBridge {
public:
    enum class Way { Command, ObjectCommand, BoolQuery, ObjectQuery, Direct };
    struct Entry {
        Way way;
        std::string className;  // of an ObjectCommand: the class whose query gave the object
        std::string methodName;
        engine::JavaArgs args;
    };

    // Makes one and puts it in the bridge's place; the bridge owns it.
    static RecordingBridge* InstallNew() {
        auto made = std::make_unique<RecordingBridge>();
        RecordingBridge* raw = made.get();
        engine::JavaBridge::Install(std::move(made));
        return raw;
    }

    std::vector<Entry> calls;
    std::map<std::string, bool> answers;  // by method name; false when absent
    bool giveObjects = true;
    // Methods whose call throws a C++ exception, as a broken back end might.
    std::set<std::string> failing;

    void CallStatic(const std::string& className, const std::string& methodName,
                    const engine::JavaArgs& args) override {
        Record(Way::Command, className, methodName, args);
    }
    void Call(const engine::JavaObject& object, const std::string& methodName,
              const engine::JavaArgs& args) override {
        std::string owner = object ? *static_cast<const std::string*>(object.Reference()) : "no object";
        Record(Way::ObjectCommand, owner, methodName, args);
    }
    bool CallRetStaticBool(const std::string& className, const std::string& methodName,
                           const engine::JavaArgs& args) override {
        Record(Way::BoolQuery, className, methodName, args);
        auto it = answers.find(methodName);
        return it != answers.end() && it->second;
    }
    engine::JavaObject CallRetStaticObject(const std::string& className, const std::string& methodName,
                                           const engine::JavaArgs& args) override {
        Record(Way::ObjectQuery, className, methodName, args);
        return giveObjects ? engine::JavaObject(std::make_shared<std::string>(className))
                           : engine::JavaObject();
    }
    void CallStaticHere(const std::string& className, const std::string& methodName,
                        const engine::JavaArgs& args) override {
        Record(Way::Direct, className, methodName, args);
    }

    // The method names called, in order, optionally only those of one class.
    std::vector<std::string> Names(const std::string& className = "") const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (className.empty() || c.className == className) out.push_back(c.methodName);
        return out;
    }
    // "Method(arg, ...)" for each call of the class, in order.
    std::vector<std::string> Shown(const std::string& className) const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c.className != className) continue;
            std::string s = c.methodName + "(";
            for (size_t i = 0; i < c.args.size(); ++i) {
                if (i) s += ", ";
                if (const bool* b = std::get_if<bool>(&c.args[i]))
                    s += *b ? "true" : "false";
                else if (const int32_t* n = std::get_if<int32_t>(&c.args[i]))
                    s += std::to_string(*n);
                else
                    s += std::get<std::string>(c.args[i]);
            }
            out.push_back(s + ")");
        }
        return out;
    }
    size_t Count(const std::string& methodName) const {
        size_t n = 0;
        for (const auto& c : calls)
            n += c.methodName == methodName;
        return n;
    }

private:
    void Record(Way way, const std::string& className, const std::string& methodName,
                const engine::JavaArgs& args) {
        calls.push_back({way, className, methodName, args});
        if (failing.count(methodName)) throw std::runtime_error("the bridge broke on " + methodName);
    }
};

}  // namespace platform_test
