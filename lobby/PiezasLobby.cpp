// The pieces shared by the lobby's screens.
#include "lobby/PiezasLobby.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/BDLocal.h"
#include "core/CamposJson.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/ImagenFB.h"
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
    // Callers choose only the box and the alignment; font, size and colour are fixed here, so the
    // menu rows and the list rows change together.
    return {.fuente = Piezas::REGULAR,
            .tamano = 28,
            .caja = caja,
            .alineacion = alineacion,
            .color = eng::Color3B::black()};
}

}  // namespace

// The null test comes before the scene is made, so a screen whose creation failed gives null and
// not an empty scene. Otherwise the screen hangs from the scene as its child.
eng::Scene* escena(eng::Node* pantalla) {
    if (!pantalla) return nullptr;
    eng::Scene* escena = eng::Scene::create();
    escena->addChild(pantalla);
    return escena;
}

int idUsuario() {
    return BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO);
}

// The icon and the text are children of `padre`, not of the background, so `escalaFondoY` does not
// stretch them. For the same reason, moving or hiding the returned sprite leaves them where they
// are.
eng::Sprite* filaMenu(eng::Node* padre, float y, const char* icono, const char* clave, float escalaFondoY) {
    eng::Sprite* fondo = Piezas::imagen(padre, "sec.png", {240, y});
    fondo->setScaleY(escalaFondoY);
    Piezas::imagen(padre, icono, {65, y + 5});
    Piezas::etiqueta(padre, Utilidades::obtenerCadenaIdioma(clave), {270, y},
                     negro({300, 50}, eng::TextHAlignment::Left));
    return fondo;
}

// With the default height the list spans y 90 to 600 (90 + 510); a caller passing another `alto`
// moves only the top edge.
eng::ListView* crearLista(eng::Node* padre, float alto) {
    eng::ListView* lista = eng::ListView::create();
    lista->setContentSize({480, alto});
    lista->setPosition(0, 90);
    padre->addChild(lista);
    return lista;
}

// The row joins the list before its contents are added, so rows stand in the order of the calls
// and the caller fills in the returned button afterwards.
eng::Button* filaLista(eng::ListView* lista) {
    eng::Button* fila = item("sec_listados.png");
    lista->pushBackCustomItem(fila);
    return fila;
}

eng::Label* textoFila(eng::Node* fila, const std::string& texto, float ancho, eng::TextHAlignment alineacion,
                      float x) {
    return Piezas::etiqueta(fila, texto, {x, 20}, negro({ancho, 60}, alineacion));
}

eng::Button* filaMensaje(eng::ListView* lista, const char* clave) {
    eng::Button* fila = filaLista(lista);
    textoFila(fila, Utilidades::obtenerCadenaIdioma(clave), 480, eng::TextHAlignment::Center);
    return fila;
}

// Only ErrorServidor is turned into false; any other exception passes through to the caller. The
// bean is the caller's, so its message can still be read after a refusal, as recibirPartida does.
bool aceptada(eng::HttpResponse* response, BaseBean& bean) {
    try {
        return Utilidades::recibirDatos(response, &bean, true);
    } catch (const ErrorServidor&) {
        return false;
    }
}

// The optional is tested for presence, not for its value: an opponent with id 0 is still written,
// and only nullopt leaves the field out. The bean lives just for this call, since `adopt` takes
// over the reference made by `new` and the serialized text is returned on its own.
std::string peticionPartida(const char* accion, std::optional<int> idJugador2) {
    auto bean = eng::RefPtr<Usuario>::adopt(new Usuario());
    bean->setIdUsuario(idUsuario());
    bean->setNombre(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
    if (idJugador2) bean->anadirEntero("idJugador2", *idJugador2);
    bean->anadirTexto("idioma", "es");
    bean->setAccion(accion);
    return bean->serialize();
}

// The analytics event is recorded as soon as the request has been handed over, so it counts
// requests made and not matches the server accepted.
void enviarPartidaUsuario(int idJugador2, eng::HttpRequest::Callback callback) {
    HacerPeticion::peticion(peticionPartida(Constantes::ACCION_PARTIDA_USUARIO, idJugador2), std::move(callback));
    Utilidades::trackGoogleAnalytics("PARTIDA TURNOS");
}

// The overlay is hidden before the reply is examined, so neither outcome leaves it up and the
// alert never opens beneath it. Callers need only test the result for null, because the refusal
// has been shown by then.
eng::RefPtr<Partidas> recibirPartida(Alertas& pantalla, eng::HttpResponse* response) {
    pantalla.ocultarCargando();
    auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
    if (aceptada(response, *bean)) return bean;
    pantalla.mostrarAlerta(bean->getMensaje().c_str(), "");
    return nullptr;
}

// The match in the reply serves only as a sign of success; its data is dropped.
void recibirNuevaPartida(Alertas& pantalla, eng::HttpResponse* response) {
    if (recibirPartida(pantalla, response)) Pantallas::ir(Pantallas::principal(0, nullptr));
}

// ---- the match lists and the Facebook friends

void cabeceraPartidas(eng::Node* pantalla) {
    Piezas::imagen(pantalla, "fondo.jpg", {240, 400});
    Piezas::imagen(pantalla, "cabecera.png", {240, 762});
    Piezas::imagen(pantalla, "cabecera_texto.png", {240, 762});
}

eng::Button* item(const char* imagen) {
    eng::Button* boton = eng::Button::create(imagen);
    boton->setZoomScale(0);
    boton->setPosition(240, 0);
    return boton;
}

// The picture is a child of the row, so it travels with the row as the list scrolls. Its y of -6
// is measured from the row's own origin.
void pieSeccion(eng::Node* fila) {
    Piezas::imagen(fila, "pie.png", {240, -6});
}

ImagenFB* fotoAmigoFacebook(eng::Node* fila, const std::string& idFB) {
    ImagenFB* foto = ImagenFB::crear("user.jpg");
    // The flag is set before `cargar` starts the load, so it is already in place whenever the
    // picture arrives.
    foto->desplazar = true;
    foto->cargar(ImagenFB::urlPerfilFacebook(idFB).c_str(), true, "");
    foto->setAnchorPoint({0, 0});
    foto->setPosition(25, 10);
    foto->setScale(0.6f);
    fila->addChild(foto);
    Piezas::imagen(fila, "fondo_avatar_fb_listado.png", {65, 38})->setScale(0.8f);
    return foto;
}

// Without an id the function returns before a profile address is built, so nothing is requested.
// With one, the frame is added after the photo so that it is drawn over it.
void avatarContrincante(eng::Node* fila, const std::string& fbContrincante, eng::Vec2 centro) {
    if (fbContrincante.empty()) {
        Piezas::imagen(fila, "avatar_generico.png", centro);
        return;
    }
    ImagenFB* foto = ImagenFB::crear("fondo_avatar_fb_listado");
    foto->cargar(ImagenFB::urlPerfilFacebook(fbContrincante).c_str(), true, "");
    foto->setScale(0.8f);
    foto->setPosition(centro);
    fila->addChild(foto);
    Piezas::imagen(fila, "fondo_avatar_fb_listado.png", centro);
}

// With `ronda` 3 and entries "10", "-25", "7", only the first two count: 10 - 25 = -15, which is
// returned as 0. A list shorter than the rounds played adds just the entries it has.
int segundosGanados(const std::vector<std::string>& segundos, int ronda) {
    if (ronda < 2 || ronda > 5) return 0;
    // Up to four entries are added (round 5), and four values near the top of int would overflow
    // an int. The sum is therefore kept in 64 bits and clamped only at the end.
    int64_t suma = 0;
    // Writing the bound as i + 2 <= ronda avoids an unsigned subtraction. The range test above has
    // already ruled out negative rounds, so the cast to size_t keeps the value.
    for (size_t i = 0; i + 2 <= static_cast<size_t>(ronda) && i < segundos.size(); ++i)
        suma +=
            CamposJson::leerEntero(segundos[i], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return static_cast<int>(std::clamp<int64_t>(suma, 0, std::numeric_limits<int>::max()));
}

eng::Color3B colorAciertos(int mios, int suyos) {
    if (mios > suyos) return {94, 180, 0};
    if (mios < suyos) return {255, 0, 0};
    return NARANJA;
}

}  // namespace PiezasLobby
