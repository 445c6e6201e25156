// Tags by which the resume rule finds a round in play and a screen's layer.
#pragma once

// The scene of a timed round (the six minigames and the rosco board).
constexpr int TAG_ESCENA_JUEGO = 100;
// The layer of a screen whose set-up runs the screen base's own.
constexpr int TAG_PANTALLA = -5555;
