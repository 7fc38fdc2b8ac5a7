/*
 * Defines the storage for one shared string, which starts out empty.
 */
#include "game/core/Constants.h"

namespace TavrelGame {

std::string Constants::PersistentDataPath;

}  // namespace TavrelGame
