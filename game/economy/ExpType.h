#pragma once

namespace TavrelGame::GameShuvel {

// The kinds of experience coin; the experience table (ExpDB) gives each its look and award.
enum class ExpType : int {
    Invalid = 0,
    Exp15 = 1,
    Exp30 = 2,
    Exp50 = 3,
    Exp75 = 4,
    Exp100 = 5,
    ExpRandom = 6,
};

}  // namespace TavrelGame::GameShuvel
