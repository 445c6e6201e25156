// The pieces shared by the menu, settings, statistics and ranking screens.
#include "account/Menus.h"

#include "core/BDLocal.h"
#include "core/PublicidadAdmob.h"
#include "core/UtilidadesServidor.h"
#include "core/UtilidadesTexto.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace Menus {

// Supplies the common parts of the menu-like screens, from their scene to the check of their
// replies. A null screen passes through escena as null, so a failed create needs no check before
// it. The row and label builders attach to the parent they are given, while aceptada and compartir
// act on the screen's own overlay, alert and share state.
eng::Scene* escena(eng::Node* pantalla) {
    if (!pantalla) return nullptr;
    eng::Scene* escena = eng::Scene::create();
    escena->addChild(pantalla);
    return escena;
}

eng::Sprite* fila(eng::Node* padre, float y, const char* icono, const char* clave, float escalaIcono) {
    eng::Sprite* fila = Piezas::imagen(padre, "sec.png", {240, y});
    // Icon and caption are children of `padre`, not of the strip: moving or hiding the returned
    // strip leaves them where they are.
    Piezas::imagen(padre, icono, {65, y + 5})->setScale(escalaIcono);
    etiquetaNegra(padre, Utilidades::obtenerCadenaIdioma(clave), 28, {270, y}, {300, 50});
    return fila;
}

eng::Label* etiquetaNegra(eng::Node* padre, const std::string& texto, float tamano, eng::Vec2 posicion,
                          eng::Size caja, eng::TextHAlignment alineacion) {
    Piezas::Estilo estilo;
    estilo.tamano = tamano;
    estilo.caja = caja;
    estilo.alineacion = alineacion;
    estilo.color = NEGRO;
    return Piezas::etiqueta(padre, texto, posicion, estilo);
}

bool aceptada(Alertas* pantalla, eng::HttpResponse* response, BaseBean* bean) {
    // The overlay goes before the reply is read, so it is gone on both roads and the alert does
    // not open beneath it.
    pantalla->ocultarCargando();
    try {
        Utilidades::recibirDatos(response, bean, true);
        return true;
    } catch (const ErrorServidor&) {
        pantalla->mostrarAlerta(bean->getMensaje().c_str(), "");
        return false;
    }
}

void escucharTeclaAtras(eng::Node* pantalla, std::function<void()> accion) {
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = [accion = std::move(accion)](eng::KeyCode tecla, eng::Event*) {
        // Popups and the loading overlay are not checked here; an `accion` that must wait for them
        // tests them itself, as the statistics screen does.
        if (tecla == eng::KeyCode::Back) accion();
    };
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, pantalla);
}

void compartir(Alertas* pantalla, eng::Vec2 posicionCabecera) {
    // An empty id means no linked account. With one, fbAmigos keeps the value it had.
    if (BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB).empty())
        pantalla->fbAmigos = false;
    else
        PublicidadAdmob::quitarPublicidadBanner();
    pantalla->compartirPantalla(posicionCabecera, 0);
}

}  // namespace Menus
