#include "game/machine/Machine.h"

// Machine's parts are set by the scene; its two hooks are for machines that need them.
