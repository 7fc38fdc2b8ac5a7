/*
 * Maps prize enumerators to their names and back through one table. The table's order must follow
 * the enumerator values, because both directions use the index as the value.
 */
#include "game/prizes/PrizeName.h"

#include <cctype>

namespace TavrelGame::GameShuvel {

namespace {
constexpr std::string_view NAMES[] = {"Prize_1", "Prize_2", "Prize_3", "Prize_4", "Prize_5",
                                      "Prize_6", "Prize_7", "Prize_8", "Prize_9", "Prize_10"};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative arguments other than EOF, hence the casts to unsigned char
    // for bytes above 127.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::string_view PrizeNameEnumName(PrizeName name) {
    int i = static_cast<int>(name);
    return i >= 0 && i < 10 ? NAMES[i] : std::string_view();
}

std::optional<PrizeName> ParsePrizeName(std::string_view text) {
    for (int i = 0; i < 10; ++i)
        if (EqualsIgnoreCase(text, NAMES[i])) return static_cast<PrizeName>(i);
    return std::nullopt;
}

}  // namespace TavrelGame::GameShuvel
