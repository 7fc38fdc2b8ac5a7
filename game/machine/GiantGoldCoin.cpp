#include "game/machine/GiantGoldCoin.h"
