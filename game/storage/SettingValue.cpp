/*
 * Builds the setting kinds that not every input can form, and turns a value of any kind into text.
 * Input that names no .NET value gives a none value instead of an error, so callers have to test
 * the result. Decimals are kept as text because their trailing zeros carry the scale. Dates are
 * kept as their raw 64 bits: FromDateTime packs ticks and kind and goes through the range check in
 * DateTimeData, and AsDateTime unpacks them again.
 */
#include "game/storage/SettingValue.h"

#include <algorithm>
#include <cstdio>

#include "game/storage/NrbfFormat.h"

namespace TavrelGame {

namespace {

constexpr uint64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFFULL;

}  // namespace

SettingValue SettingValue::Char(char16_t v) {
    if (v >= 0xD800 && v <= 0xDFFF) return SettingValue();
    return Make<Kind::Char>(v);
}

SettingValue SettingValue::Decimal(const std::string& text) {
    // A .NET decimal is a 96-bit integer scaled down by 0 to 28 decimal places.
    static const std::string MAX_MANTISSA = "79228162514264337593543950335";
    size_t i = 0;
    bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    auto digits = [&](size_t from) {
        size_t end = from;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        return end;
    };
    size_t intEnd = digits(i);
    // At least one digit must stand before the point, so "", "-", "+1" and ".5" all give none.
    if (intEnd == i) return SettingValue();
    size_t fracBegin = intEnd, fracEnd = intEnd;
    if (intEnd < text.size() && text[intEnd] == '.') {
        fracBegin = intEnd + 1;
        fracEnd = digits(fracBegin);
        if (fracEnd == fracBegin) return SettingValue();
    }
    // The scan must have used up the whole text, which turns away exponents, spaces and a second
    // point.
    if (fracEnd != text.size() || fracEnd - fracBegin > 28) return SettingValue();

    size_t intBegin = i;
    // Stops at the last integer digit, so "000.5" keeps one zero and becomes "0.5".
    while (intBegin + 1 < intEnd && text[intBegin] == '0')
        ++intBegin;
    std::string mantissa =
        text.substr(intBegin, intEnd - intBegin) + text.substr(fracBegin, fracEnd - fracBegin);
    // For an all-zero number the search returns npos; the min cuts that to the length, and the
    // mantissa ends up empty, which marks zero below.
    mantissa.erase(0, std::min(mantissa.find_first_not_of('0'), mantissa.size()));
    // With leading zeros gone, a longer mantissa is a larger one, and at equal length text order
    // is numeric order.
    if (mantissa.size() > MAX_MANTISSA.size() ||
        (mantissa.size() == MAX_MANTISSA.size() && mantissa > MAX_MANTISSA))
        return SettingValue();
    // The form a .NET runtime gives the same value: no leading zeros, no sign on zero.
    std::string canonical = negative && !mantissa.empty() ? "-" : "";
    // Copies the point and every decimal place: "-007.50" has mantissa "750" and becomes "-7.50",
    // while "-0.00" becomes "0.00".
    canonical.append(text, intBegin, fracEnd - intBegin);
    return Make<Kind::Decimal>(std::move(canonical));
}

SettingValue SettingValue::DateTimeData(uint64_t data) {
    // The kind bits are masked off first, or any date with a kind other than 0 would look out of
    // range.
    if ((data & TICKS_MASK) > static_cast<uint64_t>(TavrelGame::DateTime::MaxTicks)) return SettingValue();
    return Make<Kind::DateTime>(data);
}

SettingValue SettingValue::FromDateTime(const TavrelGame::DateTime& t) {
    // The sign bit of negative ticks would spill into the two kind bits.
    if (t.Ticks() < 0) return SettingValue();
    return DateTimeData(static_cast<uint64_t>(t.Ticks()) | (static_cast<uint64_t>(t.GetKind()) << 62));
}

const std::string* SettingValue::AsDecimal() const {
    const auto* v = std::get_if<static_cast<size_t>(Kind::Decimal)>(&m_value);
    return v ? &v->value : nullptr;
}

std::optional<TavrelGame::DateTime> SettingValue::AsDateTime() const {
    auto data = AsDateTimeData();
    if (!data) return std::nullopt;
    // Both local kinds read as local: the second one only tells a repeated hour apart.
    auto kind = *data >> 62 == 0   ? TavrelGame::DateTime::Kind::Unspecified
                : *data >> 62 == 1 ? TavrelGame::DateTime::Kind::Utc
                                   : TavrelGame::DateTime::Kind::Local;
    return TavrelGame::DateTime(static_cast<int64_t>(*data & TICKS_MASK), kind);
}

std::string SettingValue::ToString() const {
    char buf[64];
    switch (GetKind()) {
        case Kind::None:
            return "none";
        case Kind::Bool:
            return *AsBool() ? "true" : "false";
        case Kind::Int:
            return std::to_string(*AsInt());
        case Kind::Float:
            // Nine significant digits are enough to tell any two floats apart, as 17 are for
            // doubles.
            std::snprintf(buf, sizeof buf, "%.9gf", static_cast<double>(*AsFloat()));
            return buf;
        case Kind::Double:
            std::snprintf(buf, sizeof buf, "%.17g", *AsDouble());
            return buf;
        case Kind::String:
            return "\"" + *AsString() + "\"";
        case Kind::Byte:
            return "(byte)" + std::to_string(*AsByte());
        case Kind::SByte:
            return "(sbyte)" + std::to_string(*AsSByte());
        case Kind::Char:
            return "'" + Nrbf::CharUtf8(*AsChar()) + "'";
        case Kind::Short:
            return "(short)" + std::to_string(*AsShort());
        case Kind::UShort:
            return "(ushort)" + std::to_string(*AsUShort());
        case Kind::UInt:
            return std::to_string(*AsUInt()) + "u";
        case Kind::Long:
            return std::to_string(*AsLong()) + "L";
        case Kind::ULong:
            return std::to_string(*AsULong()) + "UL";
        case Kind::Decimal:
            return *AsDecimal() + "m";
        case Kind::TimeSpan:
            return "TimeSpan(" + std::to_string(*AsTimeSpanTicks()) + " ticks)";
        case Kind::DateTime: {
            uint64_t data = *AsDateTimeData();
            static const char* const KINDS[] = {"unspecified", "UTC", "local", "local, repeated hour"};
            // Two bits remain after the shift, so the index stays within the four names.
            return "DateTime(" + std::to_string(data & TICKS_MASK) + " ticks, " + KINDS[data >> 62] + ")";
        }
    }
    return "none";
}

}  // namespace TavrelGame
