#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// An argument of a Java call, passed as the matching Java type: bool as
// boolean, int as int, text as java.lang.String. The method is chosen by its
// name and the types of its arguments in order.
using JavaArg = std::variant<bool, int32_t, std::string>;
using JavaArgs = std::vector<JavaArg>;

// A Java object the game keeps (the answer of an object query). Empty when
// there is none; copies share the one reference, released with the last.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<void> reference) : m_reference(std::move(reference)) {}
    explicit operator bool() const { return m_reference != nullptr; }
    // The back end's own reference (a JNI global reference).
    void* Reference() const { return m_reference.get(); }

private:
    std::shared_ptr<void> m_reference;
};

// The way to the Java plugin on the phone. Commands are fire and forget: they
// run later, in the order posted, on the phone's UI thread. Queries run on the
// calling thread and answer false or no object when anything goes wrong (a
// missing class or method, a Java exception), with one warning.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // A static method of the class named with dots ("com.example.Ads").
    virtual void CallStatic(const std::string& className, const std::string& methodName,
                            const JavaArgs& args = {}) = 0;
    // An instance method of an object the game holds.
    virtual void Call(const JavaObject& object, const std::string& methodName, const JavaArgs& args = {}) = 0;
    virtual bool CallRetStaticBool(const std::string& className, const std::string& methodName,
                                   const JavaArgs& args = {}) = 0;
    virtual JavaObject CallRetStaticObject(const std::string& className, const std::string& methodName,
                                           const JavaArgs& args = {}) = 0;
    // A static method run at once on the calling thread, whatever it answers,
    // for the few calls the plugin must have taken before the game goes on.
    // No object of the class is made first. Failures are one warning, as for a command.
    virtual void CallStaticHere(const std::string& className, const std::string& methodName,
                                const JavaArgs& args = {}) = 0;
    // Blocks until every command posted so far has run; at once where commands go nowhere.
    virtual void WaitIdle() {}

    // The bridge of the process: the null bridge unless the platform's set-up installed another.
    static JavaBridge& Get();
    // Installs a bridge; none puts the null bridge back.
    static void Install(std::unique_ptr<JavaBridge> bridge);
};

}  // namespace engine
