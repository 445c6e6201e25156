// The shared pieces of the lobby's lists.
#include "lobby/FilasLista.h"

#include <algorithm>
#include <limits>

#include "core/CamposJson.h"
#include "core/ImagenFB.h"
#include "core/UtilidadesTexto.h"
#include "dialogs/Piezas.h"

namespace FilasLista {

// Builds the lobby's rows and headers as engine nodes and hangs them on the parent given by the
// caller. Functions that return a node do so after setting it up, so a screen can go on to change
// it or add to it. The user rows start from the same item button and text style and are appended
// to the list as their last step. The totals and hit colours at the end are plain calculations
// that touch no node.
void cabeceraPartidas(eng::Node* pantalla) {
    Piezas::imagen(pantalla, "fondo.jpg", {240, 400});
    Piezas::imagen(pantalla, "cabecera.png", {240, 762});
    Piezas::imagen(pantalla, "cabecera_texto.png", {240, 762});
}

eng::ListView* lista(eng::Node* padre) {
    eng::ListView* vista = eng::ListView::create();
    vista->setContentSize({480, 610});
    vista->setPosition(0, 90);
    padre->addChild(vista);
    return vista;
}

eng::Button* item(const char* imagen) {
    eng::Button* boton = eng::Button::create(imagen);
    boton->setZoomScale(0);
    boton->setPosition(240, 0);
    return boton;
}

namespace {

Piezas::Estilo textoFila(eng::Size caja, eng::TextHAlignment alineacion) {
    Piezas::Estilo estilo;
    estilo.fuente = Piezas::REGULAR;
    estilo.tamano = 28;
    estilo.caja = caja;
    estilo.alineacion = alineacion;
    estilo.color = eng::Color3B::black();
    return estilo;
}

}  // namespace

void filaSinUsuarios(eng::ListView* lista) {
    eng::Button* fila = item(FILA_USUARIO);
    Piezas::etiqueta(fila, Utilidades::obtenerCadenaIdioma("error_buscar_amigos"), {240, 20},
                     textoFila({480, 60}, eng::TextHAlignment::Center));
    lista->pushBackCustomItem(fila);
}

eng::Button* filaUsuario(eng::ListView* lista, const std::string& nombre, float xNombre) {
    eng::Button* fila = item(FILA_USUARIO);
    Piezas::etiqueta(fila, nombre, {xNombre, 20}, textoFila({300, 60}, eng::TextHAlignment::Left));
    lista->pushBackCustomItem(fila);
    return fila;
}

void pieSeccion(eng::Node* fila) {
    Piezas::imagen(fila, "pie.png", {240, -6});
}

ImagenFB* fotoAmigoFacebook(eng::Node* fila, const std::string& idFB) {
    ImagenFB* foto = ImagenFB::crear("user.jpg");
    foto->desplazar = true;
    foto->cargar(ImagenFB::urlPerfilFacebook(idFB).c_str(), true, "");
    foto->setAnchorPoint({0, 0});
    foto->setPosition(25, 10);
    foto->setScale(0.6f);
    // The photo is added before its frame; the other way round it would cover the frame.
    fila->addChild(foto);
    Piezas::imagen(fila, "fondo_avatar_fb_listado.png", {65, 38})->setScale(0.8f);
    return foto;
}

void avatarContrincante(eng::Node* fila, const std::string& fbContrincante, eng::Vec2 centro) {
    if (fbContrincante.empty()) {
        Piezas::imagen(fila, "avatar_generico.png", centro);
        // Without a Facebook id nothing is downloaded, and the generic picture goes in with no
        // separate frame.
        return;
    }
    ImagenFB* foto = ImagenFB::crear("fondo_avatar_fb_listado");
    foto->cargar(ImagenFB::urlPerfilFacebook(fbContrincante).c_str(), true, "");
    foto->setScale(0.8f);
    foto->setPosition(centro);
    fila->addChild(foto);
    Piezas::imagen(fila, "fondo_avatar_fb_listado.png", centro);
}

int segundosGanados(const std::vector<std::string>& segundos, int ronda) {
    if (ronda < 2 || ronda > 5) return 0;
    int64_t suma = 0;
    // Round 4 adds entries 0, 1 and 2, so values of 10, 5 and 0 give 15. A vector shorter than
    // that ends the loop early, and the missing rounds count as nothing.
    for (size_t i = 0; i + 2 <= static_cast<size_t>(ronda) && i < segundos.size(); ++i)
        suma +=
            CamposJson::leerEntero(segundos[i], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // Up to four int values are added in 64 bits, so the sum cannot overflow before it is clamped.
    // Entries of 10 and -30 give 0, and a sum above the int maximum gives that maximum.
    return static_cast<int>(std::clamp<int64_t>(suma, 0, std::numeric_limits<int>::max()));
}

eng::Color3B colorAciertos(int mios, int suyos) {
    if (mios > suyos) return {94, 180, 0};
    if (mios < suyos) return {255, 0, 0};
    return NARANJA;
}

}  // namespace FilasLista
