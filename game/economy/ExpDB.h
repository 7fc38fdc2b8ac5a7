#pragma once
#include <memory>
#include <vector>

#include "engine/io/Json.h"
#include "game/economy/ExpInfo.h"

namespace TavrelGame::GameShuvel {

// The table of experience coin kinds ("DB/ExpDB").
class ExpDB {
public:
    static constexpr const char* RESOURCE_PATH = "DB/ExpDB";

    std::vector<ExpInfo> m_expInfos;

    // Loaded on first use and kept; a missing asset gives an empty table (logged once).
    static const ExpDB& Instance();
    // Replaces the held table (a test, a tuning tool); null forgets it so the next use loads the asset.
    static void SetInstance(std::shared_ptr<const ExpDB> table);

    // The first entry of that kind; null when the table has none.
    const ExpInfo* GetExpInfo(ExpType t) const;
    // A kind drawn uniformly from Invalid through Exp100 (ExpRandom excluded).
    static ExpType GetRandomExpType();

private:
    static std::shared_ptr<const ExpDB> s_instance;
};

bool FromJson(const engine::Json& j, ExpDB& db);

}  // namespace TavrelGame::GameShuvel
