#include "core/developermode.h"

bool developerMode = false;
