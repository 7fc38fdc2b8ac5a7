#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "game/storage/DateTime.h"

namespace TavrelGame {

// One value of the settings table: none, or a value of one of the primitive
// types a .NET runtime keeps in the settings file. The game itself stores
// booleans, integers, floats, doubles and strings; the other kinds hold what
// another writer put in the file, exactly, so that it is written back as the
// same .NET type and value.
class SettingValue {
public:
    // In the order of the stored alternatives.
    enum class Kind {
        None,
        Bool,
        Int,
        Float,
        Double,
        String,
        Byte,
        SByte,
        Char,
        Short,
        UShort,
        UInt,
        Long,
        ULong,
        Decimal,
        TimeSpan,
        DateTime,
    };

    SettingValue() = default;
    SettingValue(bool v) : m_value(v) {}
    SettingValue(int32_t v) : m_value(v) {}
    SettingValue(float v) : m_value(v) {}
    SettingValue(double v) : m_value(v) {}
    SettingValue(std::string v) : m_value(std::move(v)) {}
    SettingValue(const char* v) : m_value(std::string(v ? v : "")) {}

    // The kinds the game does not write itself have named makers, so that a
    // plain number never turns into one by accident.
    static SettingValue Byte(uint8_t v) { return Make<Kind::Byte>(v); }
    static SettingValue SByte(int8_t v) { return Make<Kind::SByte>(v); }
    // None for half of a surrogate pair: a .NET char in the file is one whole character.
    static SettingValue Char(char16_t v);
    static SettingValue Short(int16_t v) { return Make<Kind::Short>(v); }
    static SettingValue UShort(uint16_t v) { return Make<Kind::UShort>(v); }
    static SettingValue UInt(uint32_t v) { return Make<Kind::UInt>(v); }
    static SettingValue Long(int64_t v) { return Make<Kind::Long>(v); }
    static SettingValue ULong(uint64_t v) { return Make<Kind::ULong>(v); }
    // A decimal in the invariant text a .NET runtime writes ("-123.4500": the
    // digits carry the scale); other forms of the same number are made that
    // form. None for text that names no .NET decimal.
    static SettingValue Decimal(const std::string& text);
    static SettingValue TimeSpan(int64_t ticks) { return Make<Kind::TimeSpan>(ticks); }
    // A .NET DateTime as its 64 stored bits: the ticks in the lower 62, the
    // kind on top (0 unspecified, 1 UTC, 2 local, 3 local in the second pass of
    // an hour that daylight saving repeats). None when the ticks name no date.
    static SettingValue DateTimeData(uint64_t data);
    static SettingValue FromDateTime(const TavrelGame::DateTime& t);

    Kind GetKind() const { return static_cast<Kind>(m_value.index()); }
    bool IsNone() const { return GetKind() == Kind::None; }

    // The value when it is of that kind, else none.
    std::optional<bool> AsBool() const { return Get<bool>(); }
    std::optional<int32_t> AsInt() const { return Get<int32_t>(); }
    std::optional<float> AsFloat() const { return Get<float>(); }
    std::optional<double> AsDouble() const { return Get<double>(); }
    const std::string* AsString() const { return std::get_if<std::string>(&m_value); }
    std::optional<uint8_t> AsByte() const { return GetTagged<Kind::Byte>(); }
    std::optional<int8_t> AsSByte() const { return GetTagged<Kind::SByte>(); }
    std::optional<char16_t> AsChar() const { return GetTagged<Kind::Char>(); }
    std::optional<int16_t> AsShort() const { return GetTagged<Kind::Short>(); }
    std::optional<uint16_t> AsUShort() const { return GetTagged<Kind::UShort>(); }
    std::optional<uint32_t> AsUInt() const { return GetTagged<Kind::UInt>(); }
    std::optional<int64_t> AsLong() const { return GetTagged<Kind::Long>(); }
    std::optional<uint64_t> AsULong() const { return GetTagged<Kind::ULong>(); }
    const std::string* AsDecimal() const;
    std::optional<int64_t> AsTimeSpanTicks() const { return GetTagged<Kind::TimeSpan>(); }
    std::optional<uint64_t> AsDateTimeData() const { return GetTagged<Kind::DateTime>(); }
    std::optional<TavrelGame::DateTime> AsDateTime() const;

    bool operator==(const SettingValue& o) const { return m_value == o.m_value; }

    // "none", "true", "42", "1.5f", "2.25", "\"text\"", "-5L", "'x'", "1.50m"...: for logs and test messages.
    std::string ToString() const;

private:
    // A kind whose C++ type another kind shares, told apart by its tag.
    template <Kind K, typename T>
    struct Tagged {
        T value;
        bool operator==(const Tagged&) const = default;
    };
    using Value =
        std::variant<std::monostate, bool, int32_t, float, double, std::string, Tagged<Kind::Byte, uint8_t>,
                     Tagged<Kind::SByte, int8_t>, Tagged<Kind::Char, char16_t>, Tagged<Kind::Short, int16_t>,
                     Tagged<Kind::UShort, uint16_t>, Tagged<Kind::UInt, uint32_t>,
                     Tagged<Kind::Long, int64_t>, Tagged<Kind::ULong, uint64_t>,
                     Tagged<Kind::Decimal, std::string>, Tagged<Kind::TimeSpan, int64_t>,
                     Tagged<Kind::DateTime, uint64_t>>;
    static_assert(std::variant_size_v<Value> == static_cast<size_t>(Kind::DateTime) + 1);

    template <Kind K>
    using TaggedOf = std::variant_alternative_t<static_cast<size_t>(K), Value>;

    template <Kind K, typename T>
    static SettingValue Make(T v) {
        SettingValue s;
        s.m_value.emplace<static_cast<size_t>(K)>(TaggedOf<K>{std::move(v)});
        return s;
    }
    template <typename T>
    std::optional<T> Get() const {
        if (const T* v = std::get_if<T>(&m_value)) return *v;
        return std::nullopt;
    }
    template <Kind K>
    auto GetTagged() const -> std::optional<decltype(TaggedOf<K>::value)> {
        if (const auto* v = std::get_if<static_cast<size_t>(K)>(&m_value)) return v->value;
        return std::nullopt;
    }

    Value m_value;
};

}  // namespace TavrelGame
