// The pieces shared by the new-match, friends and search screens.
#include "lobby/PiezasLobby.h"

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Pantallas.h"
#include "core/Partidas.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"
#include "engine/widgets/Label.h"

namespace PiezasLobby {

namespace {

// The black regular labels of the rows.
Piezas::Estilo negro(eng::Size caja, eng::TextHAlignment alineacion) {
    return {.fuente = Piezas::REGULAR,
            .tamano = 28,
            .caja = caja,
            .alineacion = alineacion,
            .color = eng::Color3B::black()};
}

}  // namespace

eng::Scene* escena(eng::Node* pantalla) {
    if (!pantalla) return nullptr;
    eng::Scene* escena = eng::Scene::create();
    escena->addChild(pantalla);
    return escena;
}

int idUsuario() {
    return BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO);
}

eng::Sprite* filaMenu(eng::Node* padre, float y, const char* icono, const char* clave, float escalaFondoY) {
    eng::Sprite* fondo = Piezas::imagen(padre, "sec.png", {240, y});
    fondo->setScaleY(escalaFondoY);
    Piezas::imagen(padre, icono, {65, y + 5});
    Piezas::etiqueta(padre, Utilidades::obtenerCadenaIdioma(clave), {270, y},
                     negro({300, 50}, eng::TextHAlignment::Left));
    return fondo;
}

eng::ListView* crearLista(eng::Node* padre) {
    eng::ListView* lista = eng::ListView::create();
    lista->setContentSize({480, 510});
    lista->setPosition(0, 90);
    padre->addChild(lista);
    return lista;
}

eng::Button* filaLista(eng::ListView* lista) {
    eng::Button* fila = eng::Button::create("sec_listados.png");
    fila->setZoomScale(0);
    fila->setPosition(240, 0);
    lista->pushBackCustomItem(fila);
    return fila;
}

eng::Label* textoFila(eng::Node* fila, const std::string& texto, float ancho, eng::TextHAlignment alineacion) {
    return Piezas::etiqueta(fila, texto, {240, 20}, negro({ancho, 60}, alineacion));
}

eng::Button* filaMensaje(eng::ListView* lista, const char* clave) {
    eng::Button* fila = filaLista(lista);
    textoFila(fila, Utilidades::obtenerCadenaIdioma(clave), 480, eng::TextHAlignment::Center);
    return fila;
}

bool aceptada(eng::HttpResponse* response, BaseBean& bean) {
    try {
        return Utilidades::recibirDatos(response, &bean, true);
    } catch (const ErrorServidor&) {
        return false;
    }
}

std::string peticionPartida(const char* accion, std::optional<int> idJugador2) {
    auto bean = eng::RefPtr<Usuario>::adopt(new Usuario());
    bean->setIdUsuario(idUsuario());
    bean->setNombre(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
    if (idJugador2) bean->anadirEntero("idJugador2", *idJugador2);
    bean->anadirTexto("idioma", "es");
    bean->setAccion(accion);
    return bean->serialize();
}

void enviarPartidaUsuario(int idJugador2, eng::HttpRequest::Callback callback) {
    HacerPeticion::peticion(peticionPartida(Constantes::ACCION_PARTIDA_USUARIO, idJugador2), std::move(callback));
    Utilidades::trackGoogleAnalytics("PARTIDA TURNOS");
}

eng::RefPtr<Partidas> recibirPartida(Alertas& pantalla, eng::HttpResponse* response) {
    pantalla.ocultarCargando();
    auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
    if (aceptada(response, *bean)) return bean;
    pantalla.mostrarAlerta(bean->getMensaje().c_str(), "");
    return nullptr;
}

void recibirNuevaPartida(Alertas& pantalla, eng::HttpResponse* response) {
    if (recibirPartida(pantalla, response)) Pantallas::ir(Pantallas::principal(0, nullptr));
}

}  // namespace PiezasLobby
