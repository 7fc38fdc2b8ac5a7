/*
 * Loads the experience table on demand, shares it through a static pointer, and finds entries by
 * kind with a linear search.
 */
#include "game/economy/ExpDB.h"

#include <algorithm>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/framework/RandomHelper.h"

namespace TavrelGame::GameShuvel {

std::shared_ptr<const ExpDB> ExpDB::s_instance;

bool FromJson(const engine::Json& j, ExpDB& db) {
    if (!j.is_object()) return false;
    engine::JsonGet(j, "m_expInfos", db.m_expInfos);
    return true;
}

const ExpDB& ExpDB::Instance() {
    if (!s_instance) {
        s_instance = engine::Resources::LoadAsset<ExpDB>(RESOURCE_PATH);
        // The empty table is then held like a loaded one, so a failed load is not retried until
        // SetInstance is given null.
        if (!s_instance) {
            engine::Log::Error(engine::Str("Experience table ", RESOURCE_PATH, " is missing"));
            s_instance = std::make_shared<const ExpDB>();
        }
    }
    return *s_instance;
}

void ExpDB::SetInstance(std::shared_ptr<const ExpDB> table) {
    s_instance = std::move(table);
}

const ExpInfo* ExpDB::GetExpInfo(ExpType t) const {
    for (const ExpInfo& info : m_expInfos)
        if (info.type == t) return &info;
    return nullptr;
}

ExpType ExpDB::GetRandomExpType() {
    constexpr int COUNT = static_cast<int>(ExpType::ExpRandom);  // 0 .. 5
    // COUNT is 6, so a draw of 0.5 gives 3, Exp50; the clamp turns a draw of 1.0 from 6 into 5,
    // which keeps ExpRandom out.
    int i = std::clamp(static_cast<int>(RandomHelper::Value() * COUNT), 0, COUNT - 1);
    return static_cast<ExpType>(i);
}

}  // namespace TavrelGame::GameShuvel
