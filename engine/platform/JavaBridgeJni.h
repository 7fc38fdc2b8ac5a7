#pragma once
#include <jni.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaBridgeExecutor.h"

namespace engine {

// The bridge over JNI. Classes are found by their dotted names through the
// given class loader (the app's, on a phone; the system one when none), each
// static call first makes an object of the class with its constructor without
// arguments, and methods are chosen by name and argument types through
// reflection, whatever they return. Every Java exception is cleared and
// becomes one warning. Commands go to the executor; queries run on the
// calling thread. Only jni.h is needed to build this: the VM comes from
// whoever hosts the game.
class JavaBridgeJni : public JavaBridge {
public:
    // `classLoader` may be null. The executor defaults to a thread of its own.
    JavaBridgeJni(JavaVM* vm, jobject classLoader = nullptr,
                  std::unique_ptr<JavaBridgeExecutor> executor = nullptr);
    ~JavaBridgeJni() override;

    void CallStatic(const std::string& className, const std::string& methodName,
                    const JavaArgs& args) override;
    void Call(const JavaObject& object, const std::string& methodName, const JavaArgs& args) override;
    bool CallRetStaticBool(const std::string& className, const std::string& methodName,
                           const JavaArgs& args) override;
    JavaObject CallRetStaticObject(const std::string& className, const std::string& methodName,
                                   const JavaArgs& args) override;
    void CallStaticHere(const std::string& className, const std::string& methodName,
                        const JavaArgs& args) override;
    void WaitIdle() override { m_executor->WaitIdle(); }

    JavaBridgeExecutor& Executor() { return *m_executor; }

    // A method found by reflection: what it returns decides how it is called.
    struct Method {
        jmethodID id = nullptr;
        std::string returnType;  // "void", "boolean", "int", ..., or a class name
        bool isStatic = false;
    };

private:
    JNIEnv* Env();
    jclass FindClass(JNIEnv* env, const std::string& className, std::string& error);
    bool Construct(JNIEnv* env, jclass cls, const std::string& className, std::string& error);
    bool FindMethod(JNIEnv* env, jclass cls, const std::string& methodName, const JavaArgs& args,
                    bool wantStatic, Method& out, std::string& error);
    // The class and the static method; first, unless told otherwise, a fresh object of the class.
    bool PrepareStatic(JNIEnv* env, const std::string& className, const std::string& methodName,
                       const JavaArgs& args, jclass& cls, Method& method, std::string& error,
                       bool construct = true);
    JavaObject Keep(JNIEnv* env, jobject local);

    JavaVM* m_vm;
    jobject m_loader = nullptr;  // global reference
    std::unique_ptr<JavaBridgeExecutor> m_executor;
    std::mutex m_mutex;
    std::map<std::string, jclass> m_classes;  // global references, by dotted name
    std::map<std::string, Method> m_methods;  // static methods found, by "class.name(types)"
};

}  // namespace engine
