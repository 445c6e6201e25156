// Every road between screens, one line each: the screen's own createScene.
#include "core/Pantallas.h"

#include "account/PantallaAjustes.h"
#include "account/PantallaAjustesEstadisticas.h"
#include "account/PantallaAjustesJuego.h"
#include "account/PantallaAjustesUsuario.h"
#include "account/PantallaEntrada.h"
#include "account/PantallaLogin.h"
#include "account/PantallaMenu.h"
#include "account/PantallaMenuRanking.h"
#include "account/PantallaNuevoUsuario.h"
#include "account/PantallaRanking.h"
#include "account/PantallaRecuperarClave.h"
#include "core/PantallaSplash.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "lobby/PantallaNuevaPartidaAmigosFB.h"
#include "lobby/PantallaNuevaPartidaAmigosZuberanto.h"
#include "lobby/PantallaTerminadas.h"
#include "lobby/PantallaMenuAmigosEnemigos.h"
#include "lobby/PantallaNuevaPartida.h"
#include "lobby/PantallaNuevaPartidaAmigos.h"
#include "lobby/PantallaNuevaPartidaBuscarUsu.h"
#include "lobby/PantallaPrincipal.h"
#include "match/MiniJuego_1_ahorcado.h"
#include "match/MiniJuego_2_palabrasDeslizando.h"
#include "match/MiniJuego_3_unir.h"
#include "match/MiniJuego_4_recolocar_palabra.h"
#include "match/MiniJuego_5_sinonimos.h"
#include "match/MiniJuego_6_descubre.h"
#include "match/PantallaPartida.h"
#include "match/PantallaTablero.h"

namespace Pantallas {

// clang-format off
eng::Scene* splash() { return PantallaSplash::scene(); }
eng::Scene* entrada() { return PantallaEntrada::createScene(); }
eng::Scene* login() { return PantallaLogin::createScene(); }
eng::Scene* nuevoUsuario() { return PantallaNuevoUsuario::createScene(); }
eng::Scene* recuperarClave() { return PantallaRecuperarClave::createScene(); }

// Without a match there is no match screen to open.
eng::Scene* partida(DatosPartida* datos, bool venimosTablero) {
    // The null returned here makes ir answer false and leave the running scene alone, so a caller
    // can pass the result straight on.
    if (!datos) {
        eng::log("Pantallas: partida sin datos");
        return nullptr;
    }
    return PantallaPartida::createScene(datos, venimosTablero);
}
// Opens the match by its id alone. Nothing is tested here, so even an empty id reaches the
// screen's createScene.
eng::Scene* partida(const std::string& idPartida) { return PantallaPartida::createScene(idPartida); }
// The round of minigame `tipo`, one line per kind; a kind out of 1 to 6 opens nothing.
eng::Scene* minijuego(int tipo, DatosPartida* datos) {
    // Tested before the kind, so a call with neither a match nor a valid kind logs the missing
    // match.
    if (!datos) {
        eng::log("Pantallas: minijuego %d sin partida", tipo);
        return nullptr;
    }
    // Each number matches the one in the class name: 4 opens MiniJuego_4_recolocar_palabra. A new
    // kind needs its own case here, or it falls to the default.
    switch (tipo) {
        case 1: return MiniJuego_1_ahorcado::createScene(datos);
        case 2: return MiniJuego_2_palabrasDeslizando::createScene(datos);
        case 3: return MiniJuego_3_unir::createScene(datos);
        case 4: return MiniJuego_4_recolocar_palabra::createScene(datos);
        case 5: return MiniJuego_5_sinonimos::createScene(datos);
        case 6: return MiniJuego_6_descubre::createScene(datos);
        default:
            // Kinds such as 0 or 7 end here, and the null scene keeps ir from changing screens.
            eng::log("Pantallas: no hay minijuego %d", tipo);
            return nullptr;
    }
}
eng::Scene* tablero(DatosPartida* datos, bool jugarSolo) {
    // Same rule as for partida and minijuego: no match data, no scene, only a log line.
    if (!datos) {
        eng::log("Pantallas: tablero sin partida");
        return nullptr;
    }
    return PantallaTablero::createScene(datos, jugarSolo);
}

// Unlike the match screens, usuario is passed on without a null test, so a null pointer reaches
// PantallaPrincipal.
eng::Scene* principal(int tipo, Usuario* usuario) { return PantallaPrincipal::createScene(tipo, usuario); }
eng::Scene* nuevaPartida() { return PantallaNuevaPartida::createScene(); }
// The arguments keep their order. A bool and an int convert into each other silently, so swapped
// values would still compile.
eng::Scene* nuevaPartidaAmigos(bool soyAmigo, int dondeVolver) { return PantallaNuevaPartidaAmigos::createScene(soyAmigo, dondeVolver); }
eng::Scene* nuevaPartidaAmigosFB(bool trasLoginFB) { return PantallaNuevaPartidaAmigosFB::createScene(trasLoginFB); }
eng::Scene* nuevaPartidaAmigosZuberanto() { return PantallaNuevaPartidaAmigosZuberanto::createScene(); }
// Two bools stand side by side: soyAmigo first, nuevaPartida second. Exchanging them gives no
// compile error, only a different screen state.
eng::Scene* buscarUsuario(bool soyAmigo, bool nuevaPartida, int dondeVolver) { return PantallaNuevaPartidaBuscarUsu::createScene(soyAmigo, nuevaPartida, dondeVolver); }
eng::Scene* terminadas(bool volver) { return PantallaTerminadas::createScene(volver); }
eng::Scene* menuAmigosEnemigos() { return PantallaMenuAmigosEnemigos::createScene(); }

eng::Scene* menu() { return PantallaMenu::createScene(); }
eng::Scene* ajustes() { return PantallaAjustes::createScene(); }
eng::Scene* ajustesJuego() { return PantallaAjustesJuego::createScene(); }
eng::Scene* ajustesUsuario() { return PantallaAjustesUsuario::createScene(); }
// The id is handed on as it comes, with no range test here.
eng::Scene* estadisticas(int idUsuario) { return PantallaAjustesEstadisticas::createScene(idUsuario); }
eng::Scene* menuRanking() { return PantallaMenuRanking::createScene(); }
eng::Scene* ranking(int tipo) { return PantallaRanking::createScene(tipo); }
// clang-format on

bool ir(eng::Scene* escena, float fundido) {
    // The one place where a scene that could not be made is caught. The director is not touched,
    // so the player stays on the current screen and the caller learns it from false.
    if (!escena) return false;
    eng::Director& director = eng::Director::instance();
    // A fade of 0.5 takes the fading road; 0 or a negative value changes the scene without a fade.
    if (fundido > 0)
        director.replaceSceneWithFade(escena, fundido);
    else
        director.replaceScene(escena);
    // Says that a scene was handed to the director, not that a fade has finished.
    return true;
}

}  // namespace Pantallas
