// PantallaNuevaPartida: the menu of roads to a new match: the friend list, the Facebook friends, the
// companion-platform friends (while the stored flag allows it), the search by name, a random opponent, and a
// solo rosco unlocked by watching a rewarded video. The screen keeps no state between taps.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "core/DatosPartida.h"
#include "dialogs/Alertas.h"
#include "engine/resources/Value.h"

namespace eng {
class Scene;
class Sprite;
}  // namespace eng

class PantallaNuevaPartida : public Alertas {
public:
    // The bridge group of the rewarded video's replies, registered from mostrarVideo to the first reply.
    static constexpr const char* GRUPO_VIDEO = "VideoSelectors";
    // The seconds of each minigame round the solo rosco starts with (its clock: 180 + 4 x 10).
    static constexpr const char* SEGUNDOS_SOLO = "10";

    static eng::Scene* createScene();
    static PantallaNuevaPartida* create();
    bool init() override;
    std::string typeName() const override { return "PantallaNuevaPartida"; }

    // The solo-rosco confirmation was accepted: the video.
    void onConfirmar() override { mostrarVideo(); }
    void onCancel() override {}
    void onAceptarComodin() override {}

    void mostrarVideo();
    void videoCerrado(eng::Node* nodo, const eng::Value& valor);
    void errorVerVideoPubliCompleto(eng::Node* nodo, const eng::Value& valor);

    void recibirNuevaPartida(eng::HttpClient* client, eng::HttpResponse* response);
    void recibirNuevaPartidaJugarSoloRoscoSolo(eng::HttpClient* client, eng::HttpResponse* response);

private:
    // The solo-rosco match record read from the reply's root object: started, my turn, round 0, in Spanish,
    // with ten seconds won in each minigame round whatever the reply gave. A new record, the caller's.
    static DatosPartida* partidaSoloRosco(const rapidjson::Value& raiz);
    bool tocar(eng::Node* nodo);
    // "partida_aleatoria" or "partida_jugar_solo_rosco" under the loading overlay.
    void pedirPartida(const char* accion,
                      void (PantallaNuevaPartida::*recibir)(eng::HttpClient*, eng::HttpResponse*));
    // Each video reply first drops the group and the overlay.
    void terminarVideo();

    eng::Sprite* btVolver_ = nullptr;
    eng::Sprite* filaAmigos_ = nullptr;
    eng::Sprite* filaAmigosFB_ = nullptr;
    eng::Sprite* filaAmigosZuberanto_ = nullptr;  // null while the stored flag hides the row
    eng::Sprite* filaBuscar_ = nullptr;
    eng::Sprite* filaAleatorio_ = nullptr;
    eng::Sprite* filaSolo_ = nullptr;
};
