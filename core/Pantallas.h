// Pantallas: the one place that knows how every screen is created. Each road makes the scene of one screen with
// the arguments its callers pass (null where they name no screen: a minigame out of 1 to 6, a round without its
// match). `ir` replaces the running scene with a road's scene, and leaves the running scene as it is for null.
// Declared here, where every screen can call it; defined above the subsystems (screens/Pantallas.cpp).
#pragma once

#include <string>

namespace eng {
class Scene;
}
class DatosPartida;
class Usuario;

namespace Pantallas {

// Start-up and account.
eng::Scene* splash();
eng::Scene* entrada();
eng::Scene* login();
eng::Scene* nuevoUsuario();
eng::Scene* recuperarClave();

// Match play. `tipo` 1 to 6 names the minigame of a round; the rosco is its own road.
eng::Scene* partida(DatosPartida* datos, bool venimosTablero);
eng::Scene* partida(const std::string& idPartida);
eng::Scene* minijuego(int tipo, DatosPartida* datos);
eng::Scene* tablero(DatosPartida* datos, bool jugarSolo);

// Lobby.
eng::Scene* principal(int tipo = 0, Usuario* usuario = nullptr);
eng::Scene* nuevaPartida();
eng::Scene* nuevaPartidaAmigos(bool soyAmigo, int dondeVolver);
// `trasLoginFB`: opened by the Facebook link made from that screen.
eng::Scene* nuevaPartidaAmigosFB(bool trasLoginFB = false);
eng::Scene* nuevaPartidaAmigosZuberanto();
eng::Scene* buscarUsuario(bool soyAmigo, bool nuevaPartida, int dondeVolver);
eng::Scene* terminadas(bool);
eng::Scene* menuAmigosEnemigos();

// Menus and settings.
eng::Scene* menu();
eng::Scene* ajustes();
eng::Scene* ajustesJuego();
eng::Scene* ajustesUsuario();
eng::Scene* estadisticas(int idUsuario);
eng::Scene* menuRanking();
eng::Scene* ranking(int tipo);

// Replaces the running scene with `escena` (through black over `fundido` seconds when > 0). Null: nothing, the
// running scene stays; false then.
bool ir(eng::Scene* escena, float fundido = 0);

}  // namespace Pantallas
