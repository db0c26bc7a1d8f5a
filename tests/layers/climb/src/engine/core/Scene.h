// A fixture for the layer check: the engine's core reaching into its own backends.
#pragma once

#include "engine/backend/Application.h"
