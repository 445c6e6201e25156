// The in-match chat of Alertas: the full-screen chat window, its 5-second poll, sending a line and keeping it
// pending in the local store until the server takes it, resends of that line, the notice of a line sent too
// soon, and the bubbles of the list.
#include <fmt/format.h>

#include <string>

#include "core/BDLocal.h"
#include "core/CamposJson.h"
#include "core/ComentarioChat.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/PublicidadAdmob.h"
#include "core/Utilidades.h"
#include "dialogs/Alertas.h"
#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ListView.h"

namespace {

// altoChat, the height the bubbles add up to, never goes below this.
constexpr int ALTO_MINIMO_CHAT = 800;

// The bubble picture of a line of `bytes` bytes (1 to 5) and how much it adds to the list's height.
struct Burbuja {
    int numero;
    int alto;
};

Burbuja burbujaPara(size_t bytes) {
    if (bytes < 15) return {1, 60};
    if (bytes < 30) return {2, 60};
    if (bytes < 55) return {3, 60};
    if (bytes < 80) return {4, 140};
    return {5, 180};
}

// A line of the player's own: by its "esMio" when it carries one (the lines of a match chat carry no writer),
// else by its writer.
bool lineaMia(const ComentarioChat& linea, int idUsuario) {
    const int esMio = CamposJson::numero(CamposJson::miembro(linea.documento(), "esMio"), -1);
    if (esMio >= 0) return esMio != 0;
    return linea.getIdUsuario() == idUsuario;
}

int idUsuarioGuardado() {
    return BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO);
}

}  // namespace

// ---- the window

void Alertas::mostrarChat(int idAmigo) {
    if (hayPopup) return;
    BDLocal::setStringForKey(CHAT_LOCAL_DATOS, "");
    PublicidadAdmob::quitarPublicidadBanner();
    if (!abrirMarco(220, false, true)) return;
    chatAbierto = true;
    ++sesionChat_;
    lineaEnCamino_ = false;

    Piezas::imagen(ventanaAlerta, "fondo.jpg", {240, 400});
    Piezas::imagen(ventanaAlerta, "cabecera.png", {240, 762});
    Piezas::etiqueta(ventanaAlerta, Utilidades::obtenerCadenaIdioma("Chat"), Piezas::BOLD, 36, {240, 760});
    btVolverChat = Piezas::imagen(ventanaAlerta, "ico_volver.png", {40, 762});
    btMolestar = Piezas::imagen(ventanaAlerta, "chat_molestar.png", {440, 762});
    engancharBotones({btVolverChat, btMolestar});

    editBoxChat = Utilidades::campoInput("", {240, 35}, {480, 70}, 100, 0);
    editBoxChat->setReturnType(eng::EditBox::ReturnType::Send);
    editBoxChat->setDelegate(this);
    ventanaAlerta->addChild(editBoxChat);

    eng::ListView* lista = eng::ListView::create();
    lista->setBackgroundImage("fondo.jpg");
    lista->setContentSize({480, 650});
    lista->setPosition(0, 70);
    ventanaAlerta->addChild(lista);
    listaChat = lista;  // the chat's own reference, until it closes

    idAmigoChat = idAmigo;
    recibiendoChat = true;
    altoChat = 0;

    pedirChat(0);
    schedule([this](float dt) { pedirChat(dt); }, INTERVALO_CHAT, CLAVE_PEDIR_CHAT);

    terminarMarco(false);
    mostrarCargando();  // until the first reply
}

void Alertas::cerrarChat() {
    if (!chatAbierto) return;
    chatAbierto = false;
    if (isScheduled(CLAVE_PEDIR_CHAT)) unschedule(CLAVE_PEDIR_CHAT);
    quitarAvisoChat();
    listaChat.reset();
    recibiendoChat = false;
    ++sesionChat_;
}

void Alertas::editBoxReturn(eng::EditBox* editBox) {
    if (editBox && editBox == editBoxChat) guardarChat(editBox->getText());
}

// ---- requests

void Alertas::pedirChat(float) {
    auto bean = eng::RefPtr<ComentarioChat>::adopt(new ComentarioChat());
    bean->setIdUsuario(idUsuarioGuardado());
    bean->anadirEntero("idAmigo", idAmigoChat);
    bean->setAccion(Constantes::ACCION_MOSTRAR_CHAT_NUEVO);
    reintentosChat = 0;
    enviarChat(bean->serialize(), {sesionChat_, 0});
}

void Alertas::guardarChat(std::string texto) {
    Utilidades::trim(texto);
    if (texto.empty()) return;

    auto bean = eng::RefPtr<ComentarioChat>::adopt(new ComentarioChat());
    bean->setIdUsuario(idUsuarioGuardado());
    bean->anadirTexto("texto", texto);
    bean->anadirEntero("esMio", 1);
    bean->anadirEntero("idAmigo", idAmigoChat);
    bean->setAccion(Constantes::ACCION_GUARDAR_CHAT_NUEVO);
    const std::string json = bean->serialize();
    BDLocal::setStringForKey(CHAT_LOCAL_DATOS, json);
    ++lineaChat_;
    textoLineaChat_ = texto;
    quitarAvisoChat();

    reintentosChat = 0;
    enviarChat(json, {sesionChat_, lineaChat_});
    // The line shows once a reply lists it.
    if (editBoxChat) editBoxChat->setText("");
}

void Alertas::enviarChat(const std::string& json, PeticionChat peticion) {
    if (peticion.linea != 0) lineaEnCamino_ = true;
    HacerPeticion::peticion(json, eng::bindWeak(this, [peticion](Alertas* pantalla, eng::HttpClient* client,
                                                                 eng::HttpResponse* response) {
                                pantalla->recibirChat(client, response, peticion);
                            }));
}

// ---- replies

void Alertas::recibirChat(eng::HttpClient* client, eng::HttpResponse* response, PeticionChat peticion) {
    (void)client;
    // The chat closed (and may have opened again) since: nothing of this screen is touched.
    if (peticion.sesion != sesionChat_ || !recibiendoChat) return;
    if (peticion.linea != 0 && peticion.linea == lineaChat_) lineaEnCamino_ = false;
    ocultarCargando();
    try {
        auto bean = eng::RefPtr<ComentarioChat>::adopt(new ComentarioChat());
        Utilidades::recibirDatos(response, bean.get(), true);
        // The pending line reached the server: it is not sent again.
        if (peticion.linea != 0 && peticion.linea == lineaChat_) BDLocal::setStringForKey(CHAT_LOCAL_DATOS, "");

        // Newest first in the reply, oldest at the top of the list.
        const int yo = idUsuarioGuardado();
        for (int i = bean->countListaComentarios() - 1; i >= 0; --i) {
            auto linea = eng::RefPtr<ComentarioChat>::adopt(bean->getListaComentarios(i));
            const std::string idChat = linea->getIdChat();
            if (chatYaMostrado(idChat)) continue;
            ponerChatEnLista(lineaMia(*linea, yo), linea->getTexto("texto"), idChat);
        }
    } catch (const ErrorServidor& error) {
        if (error.texto == CHAT_RAPIDO && peticion.linea != 0 && peticion.linea == lineaChat_) {
            // Not now: said at once, and the line goes back into the box instead of being sent again.
            reintentosChat = 0;
            BDLocal::setStringForKey(CHAT_LOCAL_DATOS, "");
            if (editBoxChat && editBoxChat->getText().empty()) editBoxChat->setText(textoLineaChat_);
            mostrarAvisoChat(CHAT_RAPIDO);
            return;
        }
        // Silent: the pending line, if any, goes again until too many failures in a row.
        if (reintentosChat > MAX_REINTENTOS_CHAT) {
            reintentosChat = 0;
            BDLocal::setStringForKey(CHAT_LOCAL_DATOS, "");
            return;
        }
        const std::string pendiente = BDLocal::getStringForKey(CHAT_LOCAL_DATOS);
        if (pendiente.empty()) {
            reintentosChat = 0;
            return;
        }
        if (lineaEnCamino_) return;  // a failed poll while the line itself is still out
        ++reintentosChat;
        enviarChat(pendiente, {sesionChat_, lineaChat_});
    }
}

void Alertas::mostrarAvisoChat(const std::string& clave) {
    quitarAvisoChat();
    if (!ventanaAlerta) return;
    eng::LayerColor* franja = eng::LayerColor::create({0, 0, 0, 210}, 480, 64);
    franja->setPosition(0, 72);
    ventanaAlerta->addChild(franja, 1);
    Piezas::Estilo estilo;
    estilo.tamano = 22;
    estilo.caja = {460, 60};
    estilo.vertical = eng::TextVAlignment::Center;
    Piezas::etiqueta(franja, Utilidades::obtenerCadenaIdioma(clave), {240, 32}, estilo);
    franja->runAction(eng::Sequence::create(eng::DelayTime::create(SEGUNDOS_AVISO_CHAT), eng::RemoveSelf::create(true)));
    avisoChat_ = franja;
}

void Alertas::quitarAvisoChat() {
    if (eng::Node* aviso = avisoChat_.get()) aviso->removeFromParent();
    avisoChat_ = {};
}

bool Alertas::chatYaMostrado(const std::string& idChat) const {
    if (!listaChat) return false;
    for (const eng::Node* burbuja : listaChat->getItems())
        if (burbuja->getName() == idChat) return true;
    return false;
}

void Alertas::ponerChatEnLista(bool mio, const std::string& texto, const std::string& idChat) {
    if (!listaChat) return;
    const Burbuja tipo = burbujaPara(texto.size());

    eng::Button* burbuja = eng::Button::create(fmt::format("chat_{}_{}.png", mio ? "mio" : "otro", tipo.numero));
    burbuja->setPressedActionEnabled(false);
    burbuja->setZoomScale(0);
    Piezas::Estilo estilo;
    estilo.tamano = 26;
    estilo.caja = {440, 180};
    estilo.alineacion = mio ? eng::TextHAlignment::Right : eng::TextHAlignment::Left;
    estilo.vertical = eng::TextVAlignment::Center;
    estilo.color = eng::Color3B::black();
    Piezas::etiqueta(burbuja, texto, {240, burbuja->getContentSize().height / 2}, estilo);
    burbuja->setPosition(240, 0);
    burbuja->setName(idChat);  // the duplicate test reads it
    listaChat->pushBackCustomItem(burbuja);

    altoChat += tipo.alto;
    if (altoChat < ALTO_MINIMO_CHAT) altoChat = ALTO_MINIMO_CHAT;
    // The list is as tall as its bubbles: a floor above that would leave a short conversation above the part of
    // the list that the jump to the bottom shows.
    listaChat->jumpToBottom();
}
