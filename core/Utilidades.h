// Utilidades: the game's shared helpers, one namespace declared across several headers.
#pragma once

#include "core/UtilidadesServidor.h"
