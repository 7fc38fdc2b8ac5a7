/*
 * Carries text, errors and the thread's environment across the JNI border. Strings are converted
 * through UTF-16 by hand, since JNI's own UTF calls use a modified UTF-8 that spells U+0000 and
 * characters above U+FFFF differently. NewString relies on ToUtf16, and TakeException on ToUtf8 to
 * describe what was thrown. Nothing is kept between calls; the caller supplies the VM, or a JNIEnv
 * that belongs to the current thread.
 */
#include "engine/platform/JniSupport.h"

#include <cstdint>

namespace engine::jni {

JNIEnv* EnvFor(JavaVM* vm) {
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // GetEnv answers JNI_EDETACHED for a native thread the VM does not know yet. The attachment
    // outlasts this call, so the thread has to be detached before it ends.
    if (got == JNI_EDETACHED && vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK)
        return env;
    return got == JNI_OK ? env : nullptr;
}

std::u16string ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        uint32_t c = s[i], need = 0;
        if (c < 0x80) {
            need = 0;
        } else if ((c & 0xE0) == 0xC0) {
            c &= 0x1F, need = 1;
        } else if ((c & 0xF0) == 0xE0) {
            c &= 0x0F, need = 2;
        } else if ((c & 0xF8) == 0xF0) {
            c &= 0x07, need = 3;
        } else {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        size_t j = 1;
        for (; j <= need && i + j < n && (s[i + j] & 0xC0) == 0x80; ++j)
            c = (c << 6) | (s[i + j] & 0x3F);
        // A value that would have fitted in fewer bytes is refused: C0 80 decodes to 0 with one
        // continuation byte, below the 0x80 where two-byte forms begin.
        bool overlong = (need == 1 && c < 0x80) || (need == 2 && c < 0x800) || (need == 3 && c < 0x10000);
        // A sequence cut short leaves j at or below need. Only the lead and its good continuation
        // bytes are skipped, so E2 82 41 gives one U+FFFD and the 41 is still read as "A".
        if (j <= need || overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            i += j;
            continue;
        }
        i += j;
        if (c >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose top bits give D83D and
            // low ten bits DE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string ToUtf8(JNIEnv* env, jstring text) {
    if (!text) return "null";
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t c = units[i];
        // A high surrogate counts only with a low one right after it; the pair is joined and the
        // index moves past both. A lone half falls to the next branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

jstring NewString(JNIEnv* env, const std::string& text) {
    std::u16string units = ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

bool TakeException(JNIEnv* env, std::string& message) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before anything else, because FindClass, GetMethodID and the toString call below may
    // not run with an exception pending.
    env->ExceptionClear();
    message = "a Java exception";
    if (!thrown) return true;
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck() && text) message = ToUtf8(env, text);
    }
    env->ExceptionClear();  // whatever describing it may have raised
    return true;
}

}  // namespace engine::jni
