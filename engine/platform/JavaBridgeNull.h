#pragma once
#include "engine/platform/JavaBridge.h"

namespace engine {

// The bridge everywhere but on the phone: there is no plugin, so commands do
// nothing and queries answer false or no object, silently.
class JavaBridgeNull : public JavaBridge {
public:
    void CallStatic(const std::string&, const std::string&, const JavaArgs&) override {}
    void Call(const JavaObject&, const std::string&, const JavaArgs&) override {}
    bool CallRetStaticBool(const std::string&, const std::string&, const JavaArgs&) override { return false; }
    JavaObject CallRetStaticObject(const std::string&, const std::string&, const JavaArgs&) override {
        return {};
    }
    void CallStaticHere(const std::string&, const std::string&, const JavaArgs&) override {}
};

}  // namespace engine
