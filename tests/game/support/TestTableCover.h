#pragma once
#include "game/framework/TableCover.h"

namespace TavrelGame::GameShuvel::game_test {

// Stands in for the HUD's answer to whether a popup or panel covers the table.
class TestTableCover : public TableCover {
public:
    bool m_covered = false;

protected:
    bool CoversTable() const override { return m_covered; }
};

}  // namespace TavrelGame::GameShuvel::game_test
