// The fuzz entry shared by the libFuzzer target and the corpus test: one text as an input script, read, then
// replayed step by step with a clock and frames of any length; every step read must hold numbers its replay can
// count with.
#pragma once

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"
#include "engine/director/Director.h"

namespace fuzz {

inline void exigirPaso(bool condicion) {
    if (!condicion) std::abort();
}

inline void probarScript(const uint8_t* datos, size_t tamano) {
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);
    std::vector<app::ScriptStep> pasos;
    std::string error;
    if (!app::parseScript(texto, "f.txt", pasos, error)) {
        exigirPaso(error.rfind("f.txt:", 0) == 0);
        return;
    }
    int linea = 0;
    for (const app::ScriptStep& paso : pasos) {
        exigirPaso(paso.line > linea);
        linea = paso.line;
        exigirPaso(std::isfinite(paso.seconds) && paso.seconds >= 0 && paso.seconds <= app::kMostSeconds);
        for (const float v : {paso.from.x, paso.from.y, paso.to.x, paso.to.y})
            exigirPaso(std::isfinite(v) && std::fabs(v) <= app::kMostCoordinate);
    }
    // Frames of an hour of game time each, on a clock that moves as much: any script ends in few of them.
    auto ahora = std::chrono::steady_clock::time_point{};
    app::ScriptPlayer jugador(std::move(pasos), [&ahora] { return ahora; });
    constexpr int64_t kHora = int64_t{3600} * 1000000;
    for (int frame = 0; frame < 100000 && !jugador.finished(); ++frame) {
        jugador.beforeFrame(kHora, [](const std::string&) { return true; });
        ahora += std::chrono::hours(1);
    }
    exigirPaso(jugador.finished());
    eng::Director::reset();  // the input the replay queued
}

}  // namespace fuzz
