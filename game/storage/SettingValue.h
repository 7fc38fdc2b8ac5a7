#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace TavrelGame {

// One value of the settings table: none, a boolean, an integer, a float, a
// double or a string (the kinds the settings file holds).
class SettingValue {
public:
    enum class Kind { None, Bool, Int, Float, Double, String };

    SettingValue() = default;
    SettingValue(bool v) : m_value(v) {}
    SettingValue(int32_t v) : m_value(v) {}
    SettingValue(float v) : m_value(v) {}
    SettingValue(double v) : m_value(v) {}
    SettingValue(std::string v) : m_value(std::move(v)) {}
    SettingValue(const char* v) : m_value(std::string(v ? v : "")) {}

    Kind GetKind() const { return static_cast<Kind>(m_value.index()); }
    bool IsNone() const { return GetKind() == Kind::None; }

    // The value when it is of that kind, else none.
    std::optional<bool> AsBool() const { return Get<bool>(); }
    std::optional<int32_t> AsInt() const { return Get<int32_t>(); }
    std::optional<float> AsFloat() const { return Get<float>(); }
    std::optional<double> AsDouble() const { return Get<double>(); }
    const std::string* AsString() const { return std::get_if<std::string>(&m_value); }

    bool operator==(const SettingValue& o) const { return m_value == o.m_value; }

    // "none", "true", "42", "1.5f", "2.25", "\"text\"": for logs and test messages.
    std::string ToString() const;

private:
    template <typename T>
    std::optional<T> Get() const {
        if (const T* v = std::get_if<T>(&m_value)) return *v;
        return std::nullopt;
    }
    std::variant<std::monostate, bool, int32_t, float, double, std::string> m_value;
};

}  // namespace TavrelGame
