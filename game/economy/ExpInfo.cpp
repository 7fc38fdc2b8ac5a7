/*
 * Reads an experience coin kind from JSON, with its nested material and a colour written as hex
 * text.
 */
#include "game/economy/ExpInfo.h"

#include <charconv>

namespace TavrelGame::GameShuvel {

namespace {

bool ParseHexColor(const std::string& text, engine::Color& color) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    uint32_t value = 0;
    // from_chars stops at the first character that is not a hex digit and still reports success,
    // so "#12G456" is refused only by the check of the end pointer.
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (text.size() == 7) {
        color = engine::Color::FromHex(value);
    } else {
        // Red sits in the highest byte: "#11223344" gives 0x11, 0x22, 0x33 and alpha 0x44, each
        // cast keeping the low byte of its shift.
        color = engine::Color::FromBytes(static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                                         static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value));
    }
    return true;
}

}  // namespace

bool FromJson(const engine::Json& j, ExpCoinMaterial& material) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "name", material.name);
    std::string hex;
    // The parse result is ignored, so a malformed colour leaves material.color as it was, white by
    // default.
    if (engine::JsonGet(j, "color", hex)) ParseHexColor(hex, material.color);
    engine::JsonGet(j, "emblem", material.emblem);
    return true;
}

bool FromJson(const engine::Json& j, ExpInfo& info) {
    if (!j.is_object()) return false;
    auto it = j.find("material");
    if (it != j.end()) FromJson(*it, info.material);
    engine::JsonGet(j, "expCount", info.expCount);
    engine::JsonGet(j, "type", info.type);
    return true;
}

}  // namespace TavrelGame::GameShuvel
