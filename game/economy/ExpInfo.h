#pragma once
#include <string>

#include "engine/io/Json.h"
#include "engine/math/Color.h"
#include "game/economy/ExpType.h"

namespace TavrelGame::GameShuvel {

// How an experience coin of one kind looks: a named coin material of one
// colour with an emblem drawn on its faces.
struct ExpCoinMaterial {
    std::string name;
    engine::Color color = engine::Color::White();
    std::string emblem;
};

// One kind of experience coin: its look and the experience it awards.
struct ExpInfo {
    ExpCoinMaterial material;
    int expCount = 0;
    ExpType type = ExpType::Invalid;
};

// Colours are written "#RRGGBB" (or "#RRGGBBAA").
bool FromJson(const engine::Json& j, ExpCoinMaterial& material);
bool FromJson(const engine::Json& j, ExpInfo& info);

}  // namespace TavrelGame::GameShuvel
