#include "game/machine/BonusBox.h"
