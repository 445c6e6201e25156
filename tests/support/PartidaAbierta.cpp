// The match screen a road opened.
#include "tests/support/PartidaAbierta.h"

#include "tests/support/Harness.h"

namespace test {

PantallaPartida* partidaAbierta(const std::string& idPartida) {
    auto* pantalla = Harness::findType<PantallaPartida>(eng::Director::instance().getRunningScene());
    if (!pantalla || (!idPartida.empty() && pantalla->idPartida != idPartida)) return nullptr;
    return pantalla;
}

}  // namespace test
