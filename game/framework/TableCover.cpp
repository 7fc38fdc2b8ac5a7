/*
 * Answers from the cover component found in the scenes; with none found, nothing covers the table.
 */
#include "game/framework/TableCover.h"

#include "game/framework/Finder.h"

namespace TavrelGame {

bool TableCover::IsTableCovered() {
    const TableCover* cover = Finder::FindObjectInCached<TableCover>();
    return cover && cover->CoversTable();
}

}  // namespace TavrelGame
