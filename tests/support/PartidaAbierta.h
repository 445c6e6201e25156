// Where a road to the match screen led: the match screen in the running scene, and the match it shows.
#pragma once

#include <string>

#include "match/PantallaPartida.h"

namespace test {

// The match screen of the running scene; null when the running scene holds none, or when `idPartida` is given
// and the screen shows another match.
PantallaPartida* partidaAbierta(const std::string& idPartida = "");

}  // namespace test
