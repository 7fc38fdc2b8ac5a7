/*
 * Defines the storage for the data path, empty until it is set.
 */
#include "game/framework/Constants.h"

namespace TavrelGame {

std::string Constants::PersistentDataPath;

}  // namespace TavrelGame
