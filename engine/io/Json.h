#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Members keep the order in which they were written, so records come out in
// the order their fields are declared.
using Json = nlohmann::ordered_json;

// Compact text: no spaces, no line breaks; anything beyond ASCII escaped, and
// broken UTF-8 in a string replaced rather than failing the whole write.
std::string JsonWrite(const Json& value);
// Parses text into `out`. False (with the reason in `error`) on bad text or
// nesting deeper than JSON_MAX_DEPTH; never throws.
bool JsonParse(std::string_view text, Json& out, std::string* error = nullptr);
constexpr int JSON_MAX_DEPTH = 128;

// A float as a JSON number that prints short ("0.1", not "0.10000000149011612")
// and reads back as exactly the same float.
Json JsonFloat(float value);

// --- the "$type" tag of polymorphic records ---
// A record whose kind differs from the declared one starts with the member
// "$type": "<full class name>, <module>".
constexpr const char* JSON_TYPE_MEMBER = "$type";
std::string JsonTypeName(std::string_view fullClassName, std::string_view module);
// Returns `body` with "$type" as its first member when `kind` differs from
// `declaredKind` (both as JsonTypeName gives them); otherwise `body` untouched.
Json JsonTagRecord(Json body, const std::string& kind, const std::string& declaredKind);
// The full class name in a record's "$type" (without the module), or empty
// when the record carries no tag (it is then of its declared kind).
std::string JsonRecordKind(const Json& record);

// --- writing and reading members by field name ---
// JsonSet(j, "expSum", m_expSum) writes; JsonGet(j, "expSum", m_expSum) reads
// when the member is there and of a fitting kind, else leaves the default and
// answers false. Numbers out of range are clamped, never undefined.
template <typename T>
void JsonSet(Json& object, const char* name, const T& value);
template <typename T>
bool JsonGet(const Json& object, const char* name, T& value);

// Conversions of single values, used by the two above and by the vector forms.
inline Json ToJson(bool v) {
    return v;
}
inline Json ToJson(const std::string& v) {
    return v;
}
inline Json ToJson(const char* v) {
    return v;
}
inline Json ToJson(float v) {
    return JsonFloat(v);
}
inline Json ToJson(double v) {
    return std::isfinite(v) ? Json(v) : Json(0.0);
}
inline Json ToJson(const Vector3& v) {
    Json j = Json::object();
    j["x"] = JsonFloat(v.x);
    j["y"] = JsonFloat(v.y);
    j["z"] = JsonFloat(v.z);
    return j;
}
inline Json ToJson(const Vector2& v) {
    Json j = Json::object();
    j["x"] = JsonFloat(v.x);
    j["y"] = JsonFloat(v.y);
    return j;
}
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) Json ToJson(T v) {
    return v;
}
template <typename T>
requires std::is_enum_v<T> Json ToJson(T v) {
    return static_cast<std::underlying_type_t<T>>(v);
}
template <typename T>
Json ToJson(const std::vector<T>& list) {
    Json j = Json::array();
    for (const T& item : list)
        j.push_back(ToJson(item));
    return j;
}

inline bool FromJson(const Json& j, bool& v) {
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
}
inline bool FromJson(const Json& j, std::string& v) {
    if (!j.is_string()) return false;
    v = j.get_ref<const std::string&>();
    return true;
}
inline bool FromJson(const Json& j, double& v) {
    if (!j.is_number()) return false;
    v = j.get<double>();
    return true;
}
inline bool FromJson(const Json& j, float& v) {
    double d;
    if (!FromJson(j, d)) return false;
    constexpr double MAX = std::numeric_limits<float>::max();
    v = static_cast<float>(d > MAX ? MAX : (d < -MAX ? -MAX : d));
    return true;
}
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) bool FromJson(const Json& j, T& v) {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        v = u > static_cast<uint64_t>(Limits::max()) ? Limits::max() : static_cast<T>(u);
    } else if (j.is_number_integer()) {
        int64_t i = j.get<int64_t>();
        if constexpr (std::is_signed_v<T>)
            v = i < static_cast<int64_t>(Limits::min())   ? Limits::min()
                : i > static_cast<int64_t>(Limits::max()) ? Limits::max()
                                                          : static_cast<T>(i);
        else
            v = i < 0 ? 0 : (static_cast<uint64_t>(i) > Limits::max() ? Limits::max() : static_cast<T>(i));
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        if (std::isnan(d)) return false;
        // Compare in double: the limits of 64-bit kinds are not exact there, so stay strictly inside.
        if (d <= static_cast<double>(Limits::min()))
            v = Limits::min();
        else if (d >= static_cast<double>(Limits::max()))
            v = Limits::max();
        else
            v = static_cast<T>(d);
    } else {
        return false;
    }
    return true;
}
template <typename T>
requires std::is_enum_v<T>
bool FromJson(const Json& j, T& v) {
    std::underlying_type_t<T> raw{};
    if (!FromJson(j, raw)) return false;
    v = static_cast<T>(raw);
    return true;
}
inline bool FromJson(const Json& j, Vector3& v) {
    if (!j.is_object()) return false;
    JsonGet(j, "x", v.x);
    JsonGet(j, "y", v.y);
    JsonGet(j, "z", v.z);
    return true;
}
inline bool FromJson(const Json& j, Vector2& v) {
    if (!j.is_object()) return false;
    JsonGet(j, "x", v.x);
    JsonGet(j, "y", v.y);
    return true;
}
// A list keeps only the items that read; a member that is not an array leaves the list alone.
template <typename T>
bool FromJson(const Json& j, std::vector<T>& list) {
    if (!j.is_array()) return false;
    list.clear();
    list.reserve(j.size());
    for (const Json& item : j) {
        T value{};
        if (FromJson(item, value)) list.push_back(std::move(value));
    }
    return true;
}

template <typename T>
void JsonSet(Json& object, const char* name, const T& value) {
    object[name] = ToJson(value);
}

template <typename T>
bool JsonGet(const Json& object, const char* name, T& value) {
    if (!object.is_object()) return false;
    auto it = object.find(name);
    if (it == object.end()) return false;
    return FromJson(*it, value);
}

}  // namespace engine
