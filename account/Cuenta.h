// What the entry and sign-in screens share: the pieces of their forms (the white panel, field labels, input
// boxes, buttons with their caption inside), the touch handler of their buttons, and the identity a sign-in
// stores before the main screen opens.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/HacerPeticion.h"
#include "core/Usuario.h"
#include "dialogs/Alertas.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Label.h"

namespace Cuenta {

// The top of a form: "fondo.jpg" at (240, 400), "cabecera.png" at (240, 762) and the title, the text of `clave`
// in bold 36 at (xTitulo, 765).
void cabecera(eng::Node* padre, const char* clave, float xTitulo);
// The form's panel: "pie.png" turned 180 degrees at (240, 705), a white 444 x 580 layer with its lower-left corner
// at (18, 115), and "pie.png" at (240, 110), added in that order.
void panel(eng::Node* padre);
// The same without the top edge, for screens whose frame has it already (Piezas::marcoMenu).
void panelBajo(eng::Node* padre);
// The red note of "utilizar_usu_zube": regular `tamano`, in a box of `caja`, left and vertically centred.
eng::Label* nota(eng::Node* padre, eng::Vec2 posicion, float tamano, eng::Size caja);
// A field label: the string-table text of `clave`, regular 28, black, in a 400 x 50 box, left and top.
eng::Label* etiquetaCampo(eng::Node* padre, const char* clave, eng::Vec2 posicion);
// An input box of 400 x 50 (Utilidades::campoInput) whose placeholder is the text of `clave`.
eng::EditBox* campo(eng::Node* padre, const char* clave, eng::Vec2 posicion, int maxLength, int tipo);
// A button picture with its caption as a child: the text of `clave`, bold, white, at (half its width, yTexto).
eng::Sprite* boton(eng::Node* padre, const char* fichero, eng::Vec2 posicion, const char* clave, float tamano,
                   float yTexto);
// The boxes shown or hidden (hidden under every alert of a form, shown again when it closes).
void verCampos(const std::vector<eng::EditBox*>& campos, bool visibles);

// The buttons of a form: a touch inside one, while neither a popup nor the loading overlay is up, pulses it and
// runs `accion` with it (claimed); any other touch passes.
void escucharBotones(Alertas* pantalla, const std::vector<eng::Node*>& botones,
                     std::function<void(eng::Node* boton)> accion);

// Posts the request on `usuario`, its reply bound weakly to the screen's handler.
template <class P>
void enviar(P* pantalla, Usuario& usuario, void (P::*recibir)(eng::HttpClient*, eng::HttpResponse*)) {
    HacerPeticion::peticion(usuario.serialize(), eng::bindWeak(pantalla, [recibir](P* p, eng::HttpClient* client,
                                                                                   eng::HttpResponse* response) {
                                (p->*recibir)(client, response);
                            }));
}

// The reply of a request that is sent again while fewer than 20 resends were made since the tap. Accepted: the
// overlay goes, true. Refused: `reenviar` sends it again after a growing wait under the overlay or, at the
// limit (at once for a refusal of what the player typed), the overlay goes and `alerta` shows the reply's
// message; false.
bool recibirConReenvio(Alertas* pantalla, eng::HttpResponse* response, Usuario& usuario, int& reintentos,
                       const std::function<void()>& reenviar,
                       const std::function<void(const std::string& mensaje)>& alerta);

// Who signed in, as a sign-in road stores it. Texts a road does not store are left out.
struct Sesion {
    int idUsuario = 0;
    std::string nombre;
    std::optional<std::string> mail;
    std::optional<std::string> idFB;
    bool invitado = false;
    std::string token;
    bool amigosZuberanto = false;  // stored only when true
};
// Stores the identity (id, name, mail, Facebook id, guest flag, token, the companion-platform road), then opens
// the main screen.
void entrar(const Sesion& sesion);

}  // namespace Cuenta
