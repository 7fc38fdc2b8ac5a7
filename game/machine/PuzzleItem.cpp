#include "game/machine/PuzzleItem.h"
