// The standard popups: the one-button alert, the confirmation, the cheat notice, the tutorials, the rosco
// notice, the rate and update prompts, the report-user popup of the chat, the shared-correctly notice and the
// rosco-complete effect. Texts looked up or sent by the server are shown as they are, never used as a format.
#include <fmt/format.h>

#include <functional>
#include <optional>
#include <string>

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Particulas.h"
#include "core/Sonidos.h"
#include "core/Usuario.h"
#include "core/UtilidadesTexto.h"
#include "dialogs/Alertas.h"
#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/system/OpenUrl.h"
#include "engine/widgets/Label.h"

namespace {

// Builds the popups of Alertas from fixed positions, most of them in one order: abrirMarco, whose
// false answer ends the call, then pictures, labels and buttons in ventanaAlerta, then the touch
// listeners, and terminarMarco last. The alert, the confirmation and the cheat notice keep their
// buttons in btCerrar and btConfirmar and hand them to the unqualified engancharBotones; the
// tutorials, the rosco notice and the two prompts give Piezas::escucharBotones a callback of their
// own. The report popup and the shared-correctly notice stay off that path and build on crearMarco
// directly. Answers to the prompts are kept in BDLocal.
constexpr const char* CLAVE_PUNTUAR = "PUNTUAR_APP";
// Holds the version the update prompt was last raised for; mostrarAlertaActualizar compares
// against it and then overwrites it.
constexpr const char* CLAVE_ACTUALIZAR = "ACTUALIZAR_APP";

// A null key is looked up as the empty key, so mostrarAlertaConfirmacion can pass absent titles
// straight through.
std::string texto(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave ? clave : "");
}

// Null and "" both count as absent, because the popups take their optional texts and pictures as
// plain C strings.
bool vacio(const char* s) {
    return s == nullptr || s[0] == '\0';
}

using Piezas::BOLD;
using Piezas::etiqueta;
using Piezas::imagen;
using Piezas::REGULAR;

// A button picture with the text of the key `claveTexto` over it.
eng::Sprite* boton(eng::Node* padre, const char* fichero, eng::Vec2 posicion, const char* claveTexto, float tamano,
                   eng::Vec2 posicionTexto) {
    // The caption is looked up here, while Piezas::boton shows the text it is given. A ready text
    // passed to this helper would itself be treated as a key.
    return Piezas::boton(padre, fichero, posicion, texto(claveTexto), tamano, posicionTexto);
}

// The window and title of the rosco layout (the final-rosco tutorial and the rosco notice).
void ventanaRosco(eng::Node* ventana) {
    imagen(ventana, "pop_minijuego_terminado.png", {240, 400});
    etiqueta(ventana, "ROSCO FINAL", BOLD, 40, {240, 170}, {400, 300});
}

// The own accept button of the tutorial and the rosco notice: its window closes with CIERRE_CANCELAR, and the
// touch is claimed.
Piezas::Tocado cierraConCancelar(Alertas* pantalla, eng::Node* ventana) {
    // The window is captured when the popup is built, not read from ventanaAlerta at the tap, so
    // the button closes the window it belongs to.
    return [pantalla, ventana](eng::Node*, eng::Touch*) {
        pantalla->cerrarVentana(ventana, Alertas::CIERRE_CANCELAR);
        return true;
    };
}

// A tap answering the rate or update prompt: its analytics event, the popup flag freed at the tap, the rate
// prompt's stored value when given, the close with CIERRE_CANCELAR, then the store link when asked. A prompt
// answered already is left alone.
void responderAviso(Alertas& pantalla, eng::Node* ventana, const char* evento, std::optional<int> puntuar,
                    bool abrirTienda) {
    // Without this test a second tap during the close would send the event again and could open
    // the store twice.
    if (Alertas::cerrando(ventana)) return;
    Utilidades::trackGoogleAnalytics(evento);
    // mostrarAlertaActualizar gives up while hayPopup is set, so from the tap on this popup no
    // longer holds it back.
    pantalla.hayPopup = false;
    // The rate prompt stores -1 for yes and for no, and 30 for later. Accepting an update stores
    // -1 too, while declining one passes nullopt, which leaves the stored value as it was.
    if (puntuar) BDLocal::setIntForKey(CLAVE_PUNTUAR, *puntuar);
    pantalla.cerrarVentana(ventana, Alertas::CIERRE_CANCELAR);
    if (abrirTienda) eng::openUrl(Constantes::URL_MARKET_ANDROID());
}

// Only type 0 uses segundos: with 60 its text begins "Tienes 60 seg.". Types 2 to 6 have a text
// each, and type 1 has no case, so it gets the balloon text of the default branch.
std::string textoTutorial(int tipo, int segundos) {
    switch (tipo) {
        case 0:
            return fmt::format(
                "Tienes {} seg. mas 180 de regalo.\nJuega el rosco completo hasta que acabe el tiempo sin salir "
                "del "
                "juego.\n¿Dispuesto a ganar la partida?",
                segundos);
        case 2:
            return "Desliza el dedo sobre las letras y únelas para encontrar la palabra propuesta.";
        case 3:
            return "Desliza el dedo para unir las secciones de la izquierda y la derecha para formar las palabras "
                   "relacionadas con el tema.";
        case 4:
            return "Toca las letras en orden para poder formar la palabra correcta.";
        case 5:
            return "Toca la palabra que sea sinónimo de la que proponemos. ¡Cuidado! si fallas volverás empezar.";
        case 6:
            return "Descubre la palabra de la definición que empieza por alguna de las casillas que facilitamos.";
        default:
            return "Descubre la palabra sobre el tema dado pulsando teclas. Si aciertas, ganas, si fallas "
                   "¡cuidado! "
                   "que se explotan los globos y pierdes.";
    }
}

}  // namespace

void Alertas::mostrarAlerta(const char* clave, const char* imagenAlerta) {
    if (!abrirMarco(155, true, true)) return;
    // Null becomes "" first, because building a std::string from a null pointer is undefined. From
    // here on an empty name means no picture.
    std::string dibujo = imagenAlerta ? imagenAlerta : "";
    // The connection error gets its picture only when the caller names none. clave is tested
    // before a std::string is built from it, since it may be null.
    if (dibujo.empty() && clave && std::string(clave) == "ERROR_CONEXION") dibujo = "alerta_sin_conexion.png";

    imagen(ventanaAlerta, "pop_ventana.png", {240, 400});
    if (!dibujo.empty()) imagen(ventanaAlerta, dibujo, {240, 550});
    // Without a picture the text stands at 350; with one at 550 it moves down to 250 to leave
    // room.
    etiqueta(ventanaAlerta, texto(clave), BOLD, 30, {240, dibujo.empty() ? 350.0f : 250.0f}, {400, 300});
    btCerrar = boton(ventanaAlerta, "bt_verde.png", {240, 262}, "aceptar", 32, {240, 265});
    engancharBotones({btCerrar});
    terminarMarco(true);
}

void Alertas::mostrarAlertaConfirmacion(const char* textoAlerta, const char* imagenAlerta, const char* titulo,
                                        const char* subtitulo) {
    if (!abrirMarco(155, true, true)) return;
    // The two flags are not opposites. With exactly one of titulo and subtitulo given both are
    // false, so the picture goes to 600 as with two titles, while the text stays at 250 as with
    // none.
    const bool sinTitulos = vacio(titulo) && vacio(subtitulo);
    const bool conTitulos = !vacio(titulo) && !vacio(subtitulo);

    imagen(ventanaAlerta, "pop_ventana.png", {240, 400});
    // The test also keeps a null name away from imagen, which takes a std::string.
    if (!vacio(imagenAlerta)) imagen(ventanaAlerta, imagenAlerta, {240, sinTitulos ? 550.0f : 600.0f});
    etiqueta(ventanaAlerta, texto(titulo), BOLD, 35, {240, 310}, {400, 300});
    etiqueta(ventanaAlerta, texto(subtitulo), BOLD, 30, {240, 270}, {400, 300});
    etiqueta(ventanaAlerta, texto(textoAlerta), BOLD, 26, {240, conTitulos ? 230.0f : 250.0f}, {400, 300});
    btConfirmar = boton(ventanaAlerta, "bt_verde.png", {135, 260}, "aceptar", 30, {135, 264});
    btCerrar = boton(ventanaAlerta, "bt_rojo.png", {345, 260}, "cancelar", 30, {345, 264});
    engancharBotones({btConfirmar, btCerrar});
    terminarMarco(true);
}

void Alertas::mostrarAlertaTrampas() {
    if (!abrirMarco(155, true, true)) return;
    imagen(ventanaAlerta, "pop_trampas.png", {240, 400});
    etiqueta(ventanaAlerta, texto("trampas"), BOLD, 30, {240, 140}, {420, 300});
    btCerrar = boton(ventanaAlerta, "bt_verde.png", {240, 82}, "aceptar", 32, {240, 85});
    engancharBotones({btCerrar});
    terminarMarco(true);
}

void Alertas::mostrarAlertaTutorial(int tipo, int segundos) {
    if (!abrirMarco(155, true, true)) return;
    // Chooses the layout: the rosco text and button stand at 120 and 80, 20 units lower than the
    // 140 and 100 of the other tutorials, whose picture is picked by number, such as
    // "pop_tuto_3.png" for type 3.
    const bool rosco = tipo < 1;
    eng::Layer* ventana = ventanaAlerta;
    if (rosco) {
        ventanaRosco(ventana);
    } else {
        imagen(ventana, fmt::format("pop_tuto_{}.png", tipo), {240, 400});
        etiqueta(ventana, "¿Cómo Jugar?", BOLD, 36, {240, 190}, {400, 300});
    }
    etiqueta(ventana, textoTutorial(tipo, segundos), BOLD, 26, {240, rosco ? 120.0f : 140.0f}, {400, 300});
    const float y = rosco ? 80.0f : 100.0f;
    eng::Sprite* aceptar = boton(ventana, "bt_verde.png", {240, y}, "aceptar", 30, {240, y + 4});
    Piezas::escucharBotones({aceptar}, cierraConCancelar(this, ventana));
    terminarMarco(true);
}

void Alertas::mostrarAlertaRoscoCompletoEsperaOpo(int aciertos, int fallos) {
    if (!abrirMarco(155, true, true)) return;
    eng::Layer* ventana = ventanaAlerta;
    ventanaRosco(ventana);
    etiqueta(ventana,
             fmt::format("Ya has jugado el Rosco\n{} aciertos y {} fallos\nEspera a que el oponente juegue",
                         aciertos, fallos),
             BOLD, 26, {240, 120}, {360, 300}, eng::TextHAlignment::Left);
    eng::Sprite* aceptar = boton(ventana, "bt_verde.png", {240, 80}, "aceptar", 30, {240, 84});
    Piezas::escucharBotones({aceptar}, cierraConCancelar(this, ventana));
    terminarMarco(true);
}

void Alertas::mostrarAlertaPuntuar() {
    if (!abrirMarco(255, false, false)) return;
    eng::Layer* ventana = ventanaAlerta;
    imagen(ventana, "pop_minijuego_terminado.png", {240, 460});
    etiqueta(ventana, texto("puntuar_juego"), BOLD, 26, {240, 230}, {440, 300});
    // The five stars stand 70 apart, at x 100, 170, 240, 310 and 380, which centres the row on
    // 240.
    for (int i = 0; i < 5; ++i) imagen(ventana, "ico_estrella.png", {100.0f + 70.0f * i, 290})->setScale(0.8f);
    eng::Sprite* puntuar = boton(ventana, "bt_verde.png", {135, 220}, "puntuar", 30, {135, 224});
    eng::Sprite* noQuiero = boton(ventana, "bt_rojo.png", {345, 220}, "no_quiero", 30, {345, 224});
    // tamVisible is read here but not set in this method, unlike in mostrarAlertaMeMolesta. With a
    // visible width of 480 the button stands at x 240.
    const float centro = tamVisible.width / 2;
    eng::Sprite* masTarde = boton(ventana, "bt_naranja.png", {centro, 140}, "mas_tarde", 30, {centro, 144});

    // One callback serves the three buttons and tells them apart by the node touched. masTarde is
    // not captured: a node that is neither puntuar nor noQuiero must be it.
    Piezas::escucharBotones(
        {puntuar, noQuiero, masTarde}, [this, ventana, puntuar, noQuiero](eng::Node* tocado, eng::Touch*) {
            const char* evento = tocado == puntuar    ? "PUNTUAR APP SI"
                                 : tocado == noQuiero ? "PUNTUAR APP NO"
                                                      : "PUNTUAR APP MAS TARDE";
            // The conditional binds more loosely than ||, so puntuar and noQuiero both store -1
            // and masTarde stores 30. Only puntuar opens the store.
            responderAviso(*this, ventana, evento, tocado == puntuar || tocado == noQuiero ? -1 : 30,
                           tocado == puntuar);
            return true;
        });
    terminarMarco(false);
}

void Alertas::mostrarAlertaActualizar(int version) {
    // Tested before the version is stored: a call made while another popup is up leaves the stored
    // version alone, so a later call can still raise the prompt.
    if (hayPopup) return;
    // With 12 stored, versions 11 and 12 stop here. Version 13 passes and is stored at once,
    // before the user answers, so the next call with 13 stops here whichever button was chosen.
    if (BDLocal::getIntForKey(CLAVE_ACTUALIZAR) >= version) return;
    BDLocal::setIntForKey(CLAVE_ACTUALIZAR, version);

    if (!abrirMarco(255, false, false)) return;
    eng::Layer* ventana = ventanaAlerta;
    imagen(ventana, "pop_ventana.png", {240, 400});
    etiqueta(ventana, texto("actualizar"), BOLD, 40, {240, 675});
    etiqueta(ventana, texto("txt_actualizar"), REGULAR, 26, {240, 190}, {400, 300})
        ->setColor(eng::Color3B::black());
    eng::Sprite* aceptar = boton(ventana, "bt_verde.png", {135, 190}, "aceptar", 32, {135, 197});
    eng::Sprite* cancelar = boton(ventana, "bt_rojo.png", {345, 190}, "cancelar", 32, {345, 197});
    imagen(ventana, "alerta_ganar_partida.png", {240, 500});

    Piezas::escucharBotones({aceptar, cancelar}, [this, ventana, aceptar](eng::Node* tocado, eng::Touch*) {
        // Accepting an update also ends the rate prompt.
        if (tocado == aceptar)
            responderAviso(*this, ventana, "ACTUALIZAR APP SI", -1, true);
        else
            responderAviso(*this, ventana, "ACTUALIZAR APP NO", std::nullopt, false);
        return true;
    });
    terminarMarco(false);
}

// Guards each use of editBoxChat in the report popup: the box is touched only while the chat is
// open and the pointer is set.
bool Alertas::chatConCaja() const {
    return chatAbierto && editBoxChat != nullptr;
}

// Works with its own flag and layer, hayPopupMeMolesta and capaMeMolesta_, instead of abrirMarco
// and ventanaAlerta. quitarAlertaMeMolesta is the counterpart: it shows the edit box again, clears
// the flag and removes the layer, so a change to the set-up here needs its match there.
void Alertas::mostrarAlertaMeMolesta() {
    if (!levantarModal(hayPopupMeMolesta)) return;
    if (chatConCaja()) editBoxChat->setVisible(false);

    tamVisible = eng::Director::instance().getVisibleSize();
    const auto [capa, ventana] = crearMarco(255, tamVisible, 0);
    etiqueta(ventana, texto("atencion"), BOLD, 40, {240, 750});
    etiqueta(ventana, texto("me_molesta"), REGULAR, 26, {240, 520}, {420, 300});
    eng::Sprite* aceptar = boton(ventana, "bt_verde.png", {130, 200}, "aceptar", 32, {130, 210});
    eng::Sprite* cancelar = boton(ventana, "bt_rojo.png", {350, 200}, "cancelar", 32, {350, 210});
    imagen(ventana, "alerta_nuevo_enemigo.png", {240, 400});
    addChild(capa, Z_POPUP);
    retenerToques(capa);
    capaMeMolesta_ = capa;

    Piezas::escucharBotones({aceptar, cancelar}, [this, aceptar](eng::Node* tocado, eng::Touch*) {
        // The answer is taken before quitarAlertaMeMolesta removes the layer that holds both
        // buttons.
        const bool denunciar = tocado == aceptar;
        quitarAlertaMeMolesta();
        if (denunciar) {
            // adopt takes over the reference that comes with new, so the Usuario is released at
            // the end of this block, after its serialized form has been passed on.
            auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
            usuario->setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
            usuario->anadirEntero("idJugador2", idAmigoChat);
            usuario->setAccion(Constantes::ACCION_ME_MOLESTA);
            HacerPeticion::peticion(usuario->serialize(), {});
        }
        // The popup goes at once: the chat beneath must not take the rest of this touch.
        return true;
    });
}

// Can be called with no popup up, because the layer is tested before it is removed. chatConCaja is
// asked again here, so a chat closed since the popup opened is left alone.
void Alertas::quitarAlertaMeMolesta() {
    if (chatConCaja()) editBoxChat->setVisible(true);
    hayPopupMeMolesta = false;
    // Clean-up takes the listeners of its buttons with it.
    if (eng::Node* capa = capaMeMolesta_.get()) capa->removeFromParentAndCleanup(true);
    capaMeMolesta_ = nullptr;
}

// Has no buttons and sets no member of Alertas: the notice hangs on the layer it is given and goes
// by itself after 1.8 s. ActionManager steps only running nodes, so the wait does not count down
// until capa is in a running scene.
void Alertas::mostrarAlertaCompartirCorrecto(eng::Node* capa) {
    if (!capa) return;
    const eng::Size visible = eng::Director::instance().getVisibleSize();
    const auto [fondo, ventana] = crearMarco(255, visible, 0);
    imagen(ventana, "alerta_nueva_partida.png", {visible.width / 2, 520});
    etiqueta(ventana, texto("COMPARTIR_JUEGO_CORRECTO"), REGULAR, 26, {240, 140}, {420, 300});
    capa->addChild(fondo, Z_POPUP);
    ventana->runAction(eng::Sequence::create(eng::DelayTime::create(1.8f), eng::RemoveSelf::create(true)));
    fondo->runAction(eng::Sequence::create(eng::DelayTime::create(1.8f), eng::RemoveSelf::create(true)));
}

void Alertas::animarRoscoCompleto() {
    Sonidos::sonarRoscoCompleto();
    Particulas* explosion = Particulas::createExplosion();
    // Without a particle system the call ends here, with only the sound played.
    if (!explosion) return;
    // No pointer to the effect is kept, so it has to leave the layer by itself once it is
    // finished.
    explosion->setAutoRemoveOnFinish(true);
    explosion->setDuration(2);
    explosion->setLife(2);
    explosion->setPosition(198, 191);
    addChild(explosion, 10);
}
