// The legibility check of every frame a test draws: each text a player can see (a label, or a text the art
// carries) lies inside the 480 x 800 surface, its ink over no other text's ink, nothing drawn over part of it, and
// its colour stands out from what lies beneath it (drawn without the texts) by 3:1 at least. Texts under a
// popup's dimming layer or the loading overlay are left out: only the top layer is read.
#pragma once

#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"

namespace test {

// The breaches on the running scene as `frame` shows it (frame drawn from the running scene, 480 x 800), one
// line each naming the screen, the text and the figure; empty when every text reads.
std::vector<std::string> comprobarLegibilidad(const eng::SdlRenderer& frame, const std::string& pantalla);

// The texts of the top layer a player can read now (labels and the texts of the art), in draw order.
std::vector<std::string> textosVisibles();

}  // namespace test
