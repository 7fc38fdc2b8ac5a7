/*
 * Turns a class name, a method name and C++ arguments into a Java call by way of reflection.
 * PrepareStatic, or FindMethod for an object, yields a method ID and return type; Invoke then
 * picks the JNI function that fits. CallStatic and Call do the lookup on the calling thread and
 * post the Invoke to the executor, while the other calls run it at once. Classes and static
 * methods are cached under m_mutex, and the global class references last until the destructor,
 * which ends the executor first.
 */
#include "engine/platform/JavaBridgeJni.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/JniSupport.h"

namespace engine {

namespace {

// Starts the warnings of the calls that return a value, to tell them from those of plain commands.
constexpr const char* QUERY_FAILED = "CallRetStatic:============>";
// The static bit in what java.lang.reflect.Method.getModifiers returns.
constexpr jint ACC_STATIC = 0x0008;

// Local references made by native threads live until the thread detaches;
// every operation frees its own when it ends.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : m_env(env), m_pushed(env->PushLocalFrame(32) == 0) {}
    ~LocalFrame() {
        if (m_pushed) m_env->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* m_env;
    // When the push failed there is no frame of ours, and a pop would take away the caller's.
    bool m_pushed;
};

// A jvalue is a union, so only the member that fits the parameter is set: true goes to z, 7 to i,
// a string to l. The Java strings are local references and last as long as the caller's
// LocalFrame, which must therefore span the call.
std::vector<jvalue> ToValues(JNIEnv* env, const JavaArgs& args) {
    std::vector<jvalue> values(args.size() + 1);  // never empty, so data() is always a valid pointer
    for (size_t i = 0; i < args.size(); ++i) {
        if (const bool* b = std::get_if<bool>(&args[i]))
            values[i].z = *b ? JNI_TRUE : JNI_FALSE;
        else if (const int32_t* n = std::get_if<int32_t>(&args[i]))
            values[i].i = *n;
        else
            values[i].l = jni::NewString(env, std::get<std::string>(args[i]));
    }
    return values;
}

// Calls the method the way its return type asks for. `object` is null for a
// static method. The result, if any, lands in `result`.
bool Invoke(JNIEnv* env, jclass cls, jobject object, const JavaBridgeJni::Method& m, const JavaArgs& args,
            jvalue& result, std::string& error) {
    std::vector<jvalue> v = ToValues(env, args);
    const jvalue* a = v.data();
    // JNI has a separate function for each kind of result, and the wrong one is undefined
    // behaviour. The names are those of Class.getName: "int" leads to CallIntMethodA, while
    // "java.lang.String" or an array's "[I" matches no branch and ends in the object call.
    const std::string& r = m.returnType;
    // Zeroed so that a void method leaves a defined value behind.
    result = jvalue{};
    if (object) {
        if (r == "void")
            env->CallVoidMethodA(object, m.id, a);
        else if (r == "boolean")
            result.z = env->CallBooleanMethodA(object, m.id, a);
        else if (r == "byte")
            result.b = env->CallByteMethodA(object, m.id, a);
        else if (r == "char")
            result.c = env->CallCharMethodA(object, m.id, a);
        else if (r == "short")
            result.s = env->CallShortMethodA(object, m.id, a);
        else if (r == "int")
            result.i = env->CallIntMethodA(object, m.id, a);
        else if (r == "long")
            result.j = env->CallLongMethodA(object, m.id, a);
        else if (r == "float")
            result.f = env->CallFloatMethodA(object, m.id, a);
        else if (r == "double")
            result.d = env->CallDoubleMethodA(object, m.id, a);
        else
            result.l = env->CallObjectMethodA(object, m.id, a);
    } else {
        if (r == "void")
            env->CallStaticVoidMethodA(cls, m.id, a);
        else if (r == "boolean")
            result.z = env->CallStaticBooleanMethodA(cls, m.id, a);
        else if (r == "byte")
            result.b = env->CallStaticByteMethodA(cls, m.id, a);
        else if (r == "char")
            result.c = env->CallStaticCharMethodA(cls, m.id, a);
        else if (r == "short")
            result.s = env->CallStaticShortMethodA(cls, m.id, a);
        else if (r == "int")
            result.i = env->CallStaticIntMethodA(cls, m.id, a);
        else if (r == "long")
            result.j = env->CallStaticLongMethodA(cls, m.id, a);
        else if (r == "float")
            result.f = env->CallStaticFloatMethodA(cls, m.id, a);
        else if (r == "double")
            result.d = env->CallStaticDoubleMethodA(cls, m.id, a);
        else
            result.l = env->CallStaticObjectMethodA(cls, m.id, a);
    }
    // False when the Java method threw. Taking the exception also clears it, so the next JNI call
    // on this thread can go ahead.
    return !jni::TakeException(env, error);
}

// void counts too, since like the primitives it gives no object to keep.
bool IsPrimitive(const std::string& type) {
    for (const char* p : {"void", "boolean", "byte", "char", "short", "int", "long", "float", "double"})
        if (type == p) return true;
    return false;
}

// Lists the argument types, not their values: "show" with true, 3 and "x" gives "show(boolean,
// int, String)". It serves both in messages and as part of the key in m_methods.
std::string Signature(const std::string& methodName, const JavaArgs& args) {
    std::string s = methodName + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ", ";
        s += std::holds_alternative<bool>(args[i])      ? "boolean"
             : std::holds_alternative<int32_t>(args[i]) ? "int"
                                                        : "String";
    }
    return s + ")";
}

}  // namespace

JavaBridgeJni::JavaBridgeJni(JavaVM* vm, jobject classLoader, std::unique_ptr<JavaBridgeExecutor> executor)
    : m_vm(vm), m_executor(std::move(executor)) {
    // Without an executor from the caller, commands run on a thread of the bridge's own.
    if (!m_executor) m_executor = std::make_unique<JavaBridgeExecutor>(vm);
    // The caller's reference may be a local one, good only on its thread and until its frame ends,
    // so a global one is kept. With no loader m_loader stays as it is and FindClass falls back to
    // the system loader.
    if (JNIEnv* env = Env(); env && classLoader) m_loader = env->NewGlobalRef(classLoader);
}

JavaBridgeJni::~JavaBridgeJni() {
    m_executor.reset();  // the queued commands still use the classes below
    JNIEnv* env = Env();
    if (!env) return;
    for (auto& [name, cls] : m_classes)
        env->DeleteGlobalRef(cls);
    if (m_loader) env->DeleteGlobalRef(m_loader);
}

JNIEnv* JavaBridgeJni::Env() {
    return jni::EnvFor(m_vm);
}

// Returns a global reference that m_classes owns until the destructor; callers must not delete it.
// The mutex is not held while Java loads the class, because loading can run the class's static
// initialiser, which is Java code that may take long or call back into the bridge.
jclass JavaBridgeJni::FindClass(JNIEnv* env, const std::string& className, std::string& error) {
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_classes.find(className); it != m_classes.end()) return it->second;
    }
    // Class.forName with the app's loader: JNI's own FindClass sees only system
    // classes from threads the VM did not start.
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID forName =
        classClass ? env->GetStaticMethodID(classClass, "forName",
                                            "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;")
                   : nullptr;
    if (jni::TakeException(env, error) || !forName) return nullptr;
    jobject loader = m_loader;
    if (!loader) {
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        jmethodID system = loaderClass ? env->GetStaticMethodID(loaderClass, "getSystemClassLoader",
                                                                "()Ljava/lang/ClassLoader;")
                                       : nullptr;
        // A null ID here comes with a pending exception, which the next line takes.
        if (system) loader = env->CallStaticObjectMethod(loaderClass, system);
        if (jni::TakeException(env, error)) return nullptr;
    }
    // forName takes the name with dots, as in "a.b.C". JNI_TRUE asks for the static initialiser to
    // run now, on the calling thread, and whatever it throws makes the lookup fail.
    jobject found =
        env->CallStaticObjectMethod(classClass, forName, jni::NewString(env, className), JNI_TRUE, loader);
    if (jni::TakeException(env, error)) return nullptr;
    if (!found) {
        error = "no class " + className;
        return nullptr;
    }
    // The local reference ends with the caller's frame. The global one also keeps the class from
    // being unloaded, which the cached method IDs depend on.
    auto global = static_cast<jclass>(env->NewGlobalRef(found));
    std::lock_guard lock(m_mutex);
    m_classes.emplace(className, global);
    return global;
}

// Runs the class's constructor without arguments and drops the object. PrepareStatic does this
// before it looks in the method cache, so with `construct` set the constructor runs on every call,
// not just the first, and any side effects come with it.
bool JavaBridgeJni::Construct(JNIEnv* env, jclass cls, const std::string& className, std::string& error) {
    jmethodID init = env->GetMethodID(cls, "<init>", "()V");
    if (jni::TakeException(env, error) || !init) {
        error = className + " has no constructor without arguments (" + error + ")";
        return false;
    }
    jobject made = env->NewObject(cls, init);
    if (jni::TakeException(env, error)) return false;
    env->DeleteLocalRef(made);  // made only so that the class is ready; the call is static
    return true;
}

// Goes through reflection because a JNI signature needs the return type, which the caller does not
// give. Class.getMethod matches the parameter types exactly and sees public methods only,
// inherited ones included; when none matches it throws, and the exception's text ends up in
// `error`.
bool JavaBridgeJni::FindMethod(JNIEnv* env, jclass cls, const std::string& methodName, const JavaArgs& args,
                               bool wantStatic, Method& out, std::string& error) {
    jclass classClass = env->FindClass("java/lang/Class");
    jclass methodClass = env->FindClass("java/lang/reflect/Method");
    jclass stringClass = env->FindClass("java/lang/String");
    if (jni::TakeException(env, error)) return false;
    // A primitive's class cannot be had from FindClass; the box's TYPE field holds it.
    // Boolean.TYPE is the class of plain boolean, so a bool argument matches a boolean parameter
    // but not a Boolean one.
    auto primitive = [&](const char* box) -> jobject {
        jclass boxClass = env->FindClass(box);
        jfieldID type = boxClass ? env->GetStaticFieldID(boxClass, "TYPE", "Ljava/lang/Class;") : nullptr;
        return type ? env->GetStaticObjectField(boxClass, type) : nullptr;
    };
    jobject booleanType = primitive("java/lang/Boolean");
    jobject intType = primitive("java/lang/Integer");
    if (jni::TakeException(env, error)) return false;

    // With the arguments true and "x" this becomes {boolean, String}. No arguments give an array
    // of length zero, which matches a method without parameters.
    jobjectArray types = env->NewObjectArray(static_cast<jsize>(args.size()), classClass, nullptr);
    if (jni::TakeException(env, error)) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        jobject type = std::holds_alternative<bool>(args[i])      ? booleanType
                       : std::holds_alternative<int32_t>(args[i]) ? intType
                                                                  : stringClass;
        env->SetObjectArrayElement(types, static_cast<jsize>(i), type);
    }
    jmethodID getMethod = env->GetMethodID(
        classClass, "getMethod", "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;");
    jmethodID getModifiers = env->GetMethodID(methodClass, "getModifiers", "()I");
    jmethodID getReturnType = env->GetMethodID(methodClass, "getReturnType", "()Ljava/lang/Class;");
    jmethodID getName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
    if (jni::TakeException(env, error)) return false;

    jobject method = env->CallObjectMethod(cls, getMethod, jni::NewString(env, methodName), types);
    if (jni::TakeException(env, error)) return false;
    jint modifiers = env->CallIntMethod(method, getModifiers);
    jobject returnType = env->CallObjectMethod(method, getReturnType);
    if (jni::TakeException(env, error)) return false;
    // Gives "int", "void" or "java.lang.Boolean", the spelling that Invoke and the return type
    // checks compare with.
    auto typeName = static_cast<jstring>(env->CallObjectMethod(returnType, getName));
    if (jni::TakeException(env, error)) return false;

    out.id = env->FromReflectedMethod(method);
    out.returnType = jni::ToUtf8(env, typeName);
    // A public static method has the modifiers 0x0009, which leaves 0x0008 here; a public instance
    // method has 0x0001, which leaves 0.
    out.isStatic = (modifiers & ACC_STATIC) != 0;
    if (!out.id) {
        error = "cannot call " + Signature(methodName, args);
        return false;
    }
    // The JNI calls do not check this themselves: an instance method's ID given to a static call
    // is undefined behaviour.
    if (out.isStatic != wantStatic) {
        error = Signature(methodName, args) + (wantStatic ? " is not static" : " is static");
        return false;
    }
    return true;
}

// Gets class and method ready for a static call, in the order load, construct if asked, look up.
// On false `error` holds the reason and the outputs must not be used.
bool JavaBridgeJni::PrepareStatic(JNIEnv* env, const std::string& className, const std::string& methodName,
                                  const JavaArgs& args, jclass& cls, Method& method, std::string& error,
                                  bool construct) {
    cls = FindClass(env, className, error);
    if (!cls || (construct && !Construct(env, cls, className, error))) return false;
    // Reflection costs more than the call itself; a class's methods stay while the class is held.
    std::string key = className + "." + Signature(methodName, args);
    {
        // The parameter types in the key keep overloads apart, as in "a.B.show(int)" and
        // "a.B.show(String)". Only methods that passed the static check are stored, so a hit needs
        // no second test.
        std::lock_guard lock(m_mutex);
        if (auto it = m_methods.find(key); it != m_methods.end()) {
            method = it->second;
            return true;
        }
    }
    // A failure is not remembered, so a missing method is searched for again on the next call.
    if (!FindMethod(env, cls, methodName, args, true, method, error)) return false;
    std::lock_guard lock(m_mutex);
    m_methods.emplace(std::move(key), method);
    return true;
}

// Turns a local reference into one that outlives the caller's frame and may be used on any thread.
// A null gives an empty JavaObject.
JavaObject JavaBridgeJni::Keep(JNIEnv* env, jobject local) {
    if (!local) return {};
    jobject global = env->NewGlobalRef(local);
    // The deleter captures the VM, not the bridge, so an object may outlive the bridge. It may
    // also run on any thread, hence it asks for that thread's own environment.
    JavaVM* vm = m_vm;
    return JavaObject(std::shared_ptr<void>(global, [vm](void* reference) {
        if (JNIEnv* e = jni::EnvFor(vm)) e->DeleteGlobalRef(static_cast<jobject>(reference));
    }));
}

// A wrong class or method name is warned about here, before anything is posted; only the method
// itself runs later, on the executor's thread.
void JavaBridgeJni::CallStatic(const std::string& className, const std::string& methodName,
                               const JavaArgs& args) {
    Log::Info(Str("AN: Using proxy for class: ", className, " method:", methodName));
    JNIEnv* env = Env();
    if (!env) {
        Log::Warning("Java bridge: this thread cannot reach the Java VM");
        return;
    }
    LocalFrame frame(env);
    jclass cls = nullptr;
    Method method;
    std::string error;
    if (!PrepareStatic(env, className, methodName, args, cls, method, error)) {
        Log::Warning(error);
        return;
    }
    // cls can be captured as a bare handle because it is the global reference in m_classes, and
    // the destructor lets the executor finish before deleting those. The arguments are copied as
    // C++ values, and their Java strings are made on the thread that makes the call.
    m_executor->Post([cls, method, args, className, methodName](JNIEnv* uiEnv) {
        LocalFrame uiFrame(uiEnv);
        jvalue result;
        std::string failure;
        // Not reported back to the caller, who has long moved on; the log still tells.
        if (!Invoke(uiEnv, cls, nullptr, method, args, result, failure))
            Log::Warning(Str(className, ".", methodName, ": ", failure));
    });
}

void JavaBridgeJni::Call(const JavaObject& object, const std::string& methodName, const JavaArgs& args) {
    if (!object) {
        Log::Warning(Str("Java bridge: ", methodName, " called on no object"));
        return;
    }
    JNIEnv* env = Env();
    if (!env) {
        Log::Warning("Java bridge: this thread cannot reach the Java VM");
        return;
    }
    LocalFrame frame(env);
    auto target = static_cast<jobject>(object.Reference());
    // The object's class at run time, so public methods that a subclass adds are found too. The
    // method is looked up on each call; m_methods serves static methods only.
    jclass cls = env->GetObjectClass(target);
    Method method;
    std::string error;
    if (!FindMethod(env, cls, methodName, args, false, method, error)) {
        Log::Warning(error);
        return;
    }
    // Capturing the JavaObject shares its reference, which keeps the Java object, and with it the
    // class the method ID belongs to, alive until the task has run.
    m_executor->Post([object, method, args, methodName](JNIEnv* uiEnv) {
        LocalFrame uiFrame(uiEnv);
        jvalue result;
        std::string failure;
        if (!Invoke(uiEnv, nullptr, static_cast<jobject>(object.Reference()), method, args, result, failure))
            Log::Warning(Str(methodName, ": ", failure));
    });
}

// Runs on the calling thread and is over when this returns. It does not wait for commands already
// posted, so it may overtake them.
void JavaBridgeJni::CallStaticHere(const std::string& className, const std::string& methodName,
                                   const JavaArgs& args) {
    JNIEnv* env = Env();
    if (!env) {
        Log::Warning("Java bridge: this thread cannot reach the Java VM");
        return;
    }
    LocalFrame frame(env);
    jclass cls = nullptr;
    Method method;
    std::string error;
    jvalue result;
    // Called as the class stands: a class called this way need not be one the game can make.
    if (!PrepareStatic(env, className, methodName, args, cls, method, error, false) ||
        !Invoke(env, cls, nullptr, method, args, result, error))
        Log::Warning(Str(className, ".", methodName, ": ", error));
}

// Answers on the calling thread, without going through the executor. False means either that Java
// said false or that the call failed; only the warning tells them apart.
bool JavaBridgeJni::CallRetStaticBool(const std::string& className, const std::string& methodName,
                                      const JavaArgs& args) {
    JNIEnv* env = Env();
    if (!env) {
        Log::Warning(Str(QUERY_FAILED, "this thread cannot reach the Java VM"));
        return false;
    }
    LocalFrame frame(env);
    jclass cls = nullptr;
    Method method;
    std::string error;
    jvalue result;
    if (PrepareStatic(env, className, methodName, args, cls, method, error)) {
        // Tested before the call, so a method with another return type is refused without being
        // run.
        if (method.returnType != "boolean" && method.returnType != "java.lang.Boolean") {
            error = className + "." + Signature(methodName, args) + " answers " + method.returnType +
                    ", not boolean";
        } else if (Invoke(env, cls, nullptr, method, args, result, error)) {
            if (method.returnType == "boolean") return result.z == JNI_TRUE;
            // A boxed answer: null reads as false.
            if (!result.l) return false;
            // The box is a Java object, and its value has to be read through booleanValue().
            jclass boxClass = env->GetObjectClass(result.l);
            jmethodID value = env->GetMethodID(boxClass, "booleanValue", "()Z");
            jboolean answer = value ? env->CallBooleanMethod(result.l, value) : JNI_FALSE;
            if (!jni::TakeException(env, error)) return answer == JNI_TRUE;
        }
    }
    // Reached only on failure, as each good answer has returned above.
    Log::Warning(Str(QUERY_FAILED, error));
    return false;
}

// An empty result stands for a failed call and for a Java null alike, but the null comes without a
// warning.
JavaObject JavaBridgeJni::CallRetStaticObject(const std::string& className, const std::string& methodName,
                                              const JavaArgs& args) {
    JNIEnv* env = Env();
    if (!env) {
        Log::Warning(Str(QUERY_FAILED, "this thread cannot reach the Java VM"));
        return {};
    }
    LocalFrame frame(env);
    jclass cls = nullptr;
    Method method;
    std::string error;
    jvalue result;
    if (PrepareStatic(env, className, methodName, args, cls, method, error)) {
        // Refused before the call, as result.l would not hold an object reference for these types.
        // When the call does succeed, Keep makes its global reference before the frame's
        // destructor frees the local one.
        if (IsPrimitive(method.returnType))
            error = className + "." + Signature(methodName, args) + " answers " + method.returnType +
                    ", not an object";
        else if (Invoke(env, cls, nullptr, method, args, result, error))
            return Keep(env, result.l);
    }
    Log::Warning(Str(QUERY_FAILED, error));
    return {};
}

}  // namespace engine
