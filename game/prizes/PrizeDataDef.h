#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "engine/math/Vector2.h"
#include "game/prizes/PrizeColor.h"
#include "game/prizes/PrizeInfo.h"
#include "game/prizes/PrizeName.h"

namespace TavrelGame::GameShuvel::Prize {

// The prize catalogue ("DB/PrizeDataDef") and the rules of full names, the
// random choice of a prize and a colour, and the colour's texture offset.
// A full name ("Prize_3#2") is the inventory item name of one prize of one
// colour; stored inventories depend on its form.
class DataDef {
public:
    static constexpr PrizeColor m_prizeColorStart = PrizeColor::Blue;
    static constexpr PrizeColor m_prizeColorLast = PrizeColor::Green;
    static constexpr int m_prizeColorCount = 4;
    static constexpr PrizeName m_prizeNameFirst = PrizeName::Prize_1;
    static constexpr PrizeName m_prizeNameLast = PrizeName::Prize_10;
    static constexpr int m_prizeCount = 10;
    static constexpr const char* RESOURCE_PATH = "DB/PrizeDataDef";
    static constexpr std::string_view PRIZE_PREFIX = "Prize_";

    // One record per prize, in PrizeName order: lookups by PrizeName index it.
    std::vector<PrizeInfo> m_prizeInfoList;
    // By identifier, built at load; a later record with the same identifier wins.
    std::map<std::string, PrizeInfo> m_prizeInfoDict;

    // Builds m_prizeInfoDict from the list.
    void OnLoad();

    // The loaded catalogue, loaded on first use. A missing asset gives an empty
    // catalogue (logged once).
    static const DataDef& Instance();
    // Replaces the held catalogue (a test, a tuning tool); null forgets it so
    // that the next use loads the asset again.
    static void SetInstance(std::shared_ptr<const DataDef> catalogue);

    // The quarter of the four-colour prize texture that paints `color`;
    // Random has none: logged, and the first quarter is returned.
    static engine::Vector2 PrizeColorToOffset(PrizeColor color);
    static PrizeName GetRandomPrizeName();
    static PrizeColor GetRandomPrizeColor();
    // Null (logged) when the catalogue has no such record.
    static const PrizeInfo* GetPrizeInfoByPrizeNameStr(const std::string& nameStr);
    static const PrizeInfo* GetPrizeInfo(PrizeName name);
    static std::string PrizeNameToString(PrizeName name);
    static std::string PrizeNameToModelString(PrizeName name);
    static bool IsPrizeName(std::string_view itemName);
    // The prize of a full name (the colour piece is not read); none (logged)
    // when the first piece names no prize.
    static std::optional<PrizeName> PrizeFullNameToPrizeName(std::string_view fullName);
    // "<identifier>#<colour number>"; empty (logged) for Random.
    static std::string GetPrizeFullName(PrizeName name, PrizeColor color);

    // The pool of random colours; this order, not the enumeration's.
    static const std::array<PrizeColor, 4> _prizeColors;

private:
    static std::shared_ptr<const DataDef> _instance;
};

bool FromJson(const engine::Json& j, DataDef& def);

}  // namespace TavrelGame::GameShuvel::Prize
