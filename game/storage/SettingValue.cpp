#include "game/storage/SettingValue.h"

#include <cstdio>

namespace TavrelGame {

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
            std::snprintf(buf, sizeof buf, "%.9gf", static_cast<double>(*AsFloat()));
            return buf;
        case Kind::Double:
            std::snprintf(buf, sizeof buf, "%.17g", *AsDouble());
            return buf;
        case Kind::String:
            return "\"" + *AsString() + "\"";
    }
    return "none";
}

}  // namespace TavrelGame
