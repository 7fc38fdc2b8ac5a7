#include "engine/io/Json.h"

#include <charconv>
#include <exception>

namespace engine {

namespace {

// Deep nesting costs a stack frame per level in the writer and a node per
// level in the reader; save files never nest more than a few levels.
bool NestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::string JsonWrite(const Json& value) {
    try {
        return value.dump(-1, ' ', true, Json::error_handler_t::replace);
    } catch (const std::exception&) {
        return "null";
    }
}

bool JsonParse(std::string_view text, Json& out, std::string* error) {
    if (!NestingWithin(text, JSON_MAX_DEPTH)) {
        if (error) *error = "JSON nested deeper than " + std::to_string(JSON_MAX_DEPTH) + " levels";
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

Json JsonFloat(float value) {
    if (!std::isfinite(value)) return 0.0;
    // The shortest text that names this float, as the double nearest to it:
    // the writer prints that double as the same short text.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) {
        double shortest = 0;
        auto [parsedEnd, parseEc] = std::from_chars(buffer, end, shortest);
        // Text to double to float may round twice; keep the short form only when it survives that.
        if (parseEc == std::errc() && parsedEnd == end && static_cast<float>(shortest) == value)
            return shortest;
    }
    return static_cast<double>(value);
}

std::string JsonTypeName(std::string_view fullClassName, std::string_view module) {
    std::string name(fullClassName);
    if (!module.empty()) name.append(", ").append(module);
    return name;
}

Json JsonTagRecord(Json body, const std::string& kind, const std::string& declaredKind) {
    if (kind == declaredKind || !body.is_object()) return body;
    Json tagged = Json::object();
    tagged[JSON_TYPE_MEMBER] = kind;
    for (auto& [key, value] : body.items())
        if (key != JSON_TYPE_MEMBER) tagged[key] = std::move(value);
    return tagged;
}

std::string JsonRecordKind(const Json& record) {
    if (!record.is_object()) return {};
    auto it = record.find(JSON_TYPE_MEMBER);
    if (it == record.end() || !it->is_string()) return {};
    const std::string& tag = it->get_ref<const std::string&>();
    std::string name = tag.substr(0, tag.find(','));
    size_t first = name.find_first_not_of(' '), last = name.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

}  // namespace engine
