#include "game/machine/GemCoin.h"
