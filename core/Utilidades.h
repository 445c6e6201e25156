// The game's shared utilities: `Utilidades` is a namespace whose pieces live in headers of their own.
#pragma once

#include "core/UtilidadesCifrado.h"
