// A fixture for the layer check: the computer opponent reaching up into the screens.
#pragma once

#include "engine/services/Log.h"
#include "ui/GameContrl.h"
