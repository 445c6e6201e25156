// The shared pieces of the account screens.
#include "account/Cuenta.h"

#include "core/BDLocal.h"
#include "core/Pantallas.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"

namespace Cuenta {

namespace {

// Builds the form pieces of the account screens and carries a sign-in from a tap to the main
// screen. The builders look up their texts by key and attach what they make to the parent given,
// so the order of calls is the order of children. Taps come through escucharBotones, which holds
// them back while a popup or the loading overlay is up. A reply then goes to recibirConReenvio,
// which accepts it, schedules a resend or reports the refusal, and entrar stores the identity and
// changes scene.
const eng::Size CAJA_CAMPO(400, 50);

}  // namespace

void cabecera(eng::Node* padre, const char* clave, float xTitulo) {
    Piezas::imagen(padre, "fondo.jpg", {240, 400});
    Piezas::imagen(padre, "cabecera.png", {240, 762});
    Piezas::etiqueta(padre, Utilidades::obtenerCadenaIdioma(clave), Piezas::BOLD, 36, {xTitulo, 765});
}

void panel(eng::Node* padre) {
    eng::Sprite* arriba = Piezas::imagen(padre, "pie.png", {240, 705});
    arriba->setRotation(180);
    panelBajo(padre);
}

void panelBajo(eng::Node* padre) {
    // The layer spans x 18 to 462 (18 + 444), centred on 240 like the edge pictures, and y 115 to
    // 695. Its ends lie close to the edges at 110 and 705, so a new height means moving the top
    // edge in panel too.
    eng::LayerColor* blanco = eng::LayerColor::create({255, 255, 255, 255}, 444, 580);
    blanco->setPosition(18, 115);
    padre->addChild(blanco);
    Piezas::imagen(padre, "pie.png", {240, 110});
}

eng::Label* nota(eng::Node* padre, eng::Vec2 posicion, float tamano, eng::Size caja) {
    Piezas::Estilo estilo;
    estilo.tamano = tamano;
    estilo.caja = caja;
    estilo.alineacion = eng::TextHAlignment::Left;
    estilo.vertical = eng::TextVAlignment::Center;
    estilo.color = {255, 0, 0};
    return Piezas::etiqueta(padre, Utilidades::obtenerCadenaIdioma("utilizar_usu_zube"), posicion, estilo);
}

eng::Label* etiquetaCampo(eng::Node* padre, const char* clave, eng::Vec2 posicion) {
    Piezas::Estilo estilo;
    // Size and vertical alignment are left at the defaults of Piezas::Estilo, so changing those
    // defaults changes the field labels as well.
    estilo.caja = CAJA_CAMPO;
    estilo.alineacion = eng::TextHAlignment::Left;
    estilo.color = eng::Color3B::black();
    return Piezas::etiqueta(padre, Utilidades::obtenerCadenaIdioma(clave), posicion, estilo);
}

eng::EditBox* campo(eng::Node* padre, const char* clave, eng::Vec2 posicion, int maxLength, int tipo) {
    // The looked-up text is a temporary that lives until the end of this statement, so its c_str()
    // pointer is good for this call only.
    eng::EditBox* caja = Utilidades::campoInput(Utilidades::obtenerCadenaIdioma(clave).c_str(), posicion,
                                                CAJA_CAMPO, maxLength, tipo);
    padre->addChild(caja);
    return caja;
}

eng::Sprite* boton(eng::Node* padre, const char* fichero, eng::Vec2 posicion, const char* clave, float tamano,
                   float yTexto) {
    eng::Sprite* sprite = Piezas::imagen(padre, fichero, posicion);
    // The caption is a child of the picture, so its position is in the picture's own coordinates:
    // a picture 200 wide puts it at x 100 wherever the button stands.
    Piezas::etiqueta(sprite, Utilidades::obtenerCadenaIdioma(clave), Piezas::BOLD, tamano,
                     {sprite->getContentSize().width / 2, yTexto});
    return sprite;
}

void verCampos(const std::vector<eng::EditBox*>& campos, bool visibles) {
    for (eng::EditBox* caja : campos) caja->setVisible(visibles);
}

void escucharBotones(Alertas* pantalla, const std::vector<eng::Node*>& botones,
                     std::function<void(eng::Node* boton)> accion) {
    Piezas::escucharBotones(botones, [pantalla, accion = std::move(accion)](eng::Node* boton, eng::Touch*) {
        // Returning false leaves the touch unclaimed, with neither pulse nor action.
        if (pantalla->hayCargando || pantalla->hayPopup) return false;
        Utilidades::animacionBoton(boton);
        accion(boton);
        return true;
    });
}

// The exception from recibirDatos decides the road. The caller owns `reintentos` and must pass the
// same counter for every reply to one tap, or the limit would not hold.
bool recibirConReenvio(Alertas* pantalla, eng::HttpResponse* response, Usuario& usuario, int& reintentos,
                       const std::function<void()>& reenviar,
                       const std::function<void(const std::string& mensaje)>& alerta) {
    try {
        Utilidades::recibirDatos(response, &usuario, true);
    } catch (const ErrorServidor&) {
        // The refusal's text is read from `usuario`, the bean that recibirDatos was given.
        const std::string mensaje = usuario.getMensaje();
        // What the player typed is refused at once: the same request again would be refused again.
        const bool otraVez = !Utilidades::rechazoDeLaEntrada(mensaje) &&
                             Utilidades::hayQueReenviar(reintentos, Utilidades::Reenvio::MientrasMenorQue20);
        if (otraVez) {
            pantalla->mostrarCargando();
            Utilidades::reenviarTras(pantalla, reintentos, Utilidades::Reenvio::MientrasMenorQue20, reenviar);
        } else {
            pantalla->ocultarCargando();
            alerta(mensaje);
        }
        return false;
    }
    pantalla->ocultarCargando();
    return true;
}

void entrar(const Sesion& sesion) {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, sesion.idUsuario);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, sesion.nombre);
    // A missing mail or Facebook id is skipped, not cleared: a value already in the store stays.
    if (sesion.mail) BDLocal::setStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO, *sesion.mail);
    if (sesion.idFB) BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, *sesion.idFB);
    // The guest flag is written both ways, so a full account does not inherit the flag of an
    // earlier guest.
    if (sesion.invitado)
        BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
    else
        BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, sesion.token);
    if (sesion.amigosZuberanto) BDLocal::setTrueForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_ZUBERANTO);
    // This comes last so that the main screen is built with the new identity already in the store.
    Pantallas::ir(Pantallas::principal(0, nullptr));
}

}  // namespace Cuenta
