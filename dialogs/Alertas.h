// Alertas: the base layer of every screen but the splash. One modal popup at a time in a fixed frame, closed by
// a 0.2 s sequence that hands a close code to the screen; the loading overlay; the back-key rule of a screen;
// the standard popups; and the fields of the chat and Facebook roads and of the user-list screens.
//
// Where the code lives: Alertas.cpp (frame, close, touch handler, overlay, back key), AlertasEsperas.cpp (the
// way back through an overlay that stays too long, and the bounded waits for the Java layer), AlertasPopups.cpp
// (the standard popups), AlertasChat.cpp (chat) and AlertasFacebook.cpp (Facebook log-in and sharing).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Amigo.h"
#include "dialogs/PantallaBase.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/net/HttpClient.h"
#include "engine/widgets/EditBox.h"

namespace eng {
class Label;
class ListView;
class Sprite;
}  // namespace eng
class BaseBean;

class Alertas : public PantallaBase, public eng::EditBoxDelegate {
public:
    // Close codes, passed to ocultarAlerta; any other code only removes the popup.
    static constexpr int CIERRE_CANCELAR = 1;   // stops the chat poll if it is scheduled, then onCancel()
    static constexpr int CIERRE_CONFIRMAR = 2;  // onConfirmar()
    static constexpr int CIERRE_CHAT = 3;       // mostrarChat(idAmigoChat)
    static constexpr int CIERRE_COMODIN = 4;    // onAceptarComodin()

    // The z order of popups and of the loading overlay on the screen.
    static constexpr int Z_POPUP = 100;
    // The tag of the close sequence on a popup window: a window closes once.
    static constexpr int TAG_ACCION_CIERRE = 0x0A1E;
    // Seconds from the close tap to ocultarAlerta.
    static constexpr float RETARDO_CIERRE = 0.2f;

    Alertas();
    ~Alertas() override;

    // ---- virtual operations, in slot order

    // The edit-box return key (only the chat's box does something with it).
    void editBoxReturn(eng::EditBox* editBox) override;
    // The screen's reactions to a closed popup.
    virtual void onCancel() = 0;
    virtual void onConfirmar() = 0;
    virtual void onAceptarComodin() = 0;

    // ---- popup frame, close sequence, touch handler, loading overlay and back key

    // listenerBotones := a new swallowing one-by-one listener whose touch-began is tocarBotonPopup.
    void listenerTocarBt();
    // Ends the popup whose window is `nodo` (the window that ran the close sequence) and dispatches the code.
    void ocultarAlerta(eng::Node* nodo, int codigo);
    // The close sequence on the current popup window: 0.2 s, ocultarAlerta, removal of the window. A window
    // whose close already runs is left alone; false then, or when no popup window is up.
    bool cerrarAlerta(int codigo);
    bool cerrarVentana(eng::Node* ventana, int codigo);
    // Whether the window's close sequence runs.
    static bool cerrando(const eng::Node* ventana);
    // The shared popup touch handler (touch-began of listenerBotones and its clones). It claims no touch: the
    // popup's layer holds it (tocarCapaModal).
    bool tocarBotonPopup(eng::Touch* touch, eng::Event* event);

    // The touch rule of a popup, the report popup, the chat and the loading overlay: while one is up its layer
    // holds every touch that reaches it, above everything of the screen beneath, so only its own buttons act and
    // nothing beneath hears a press or a release, even after the layer has gone. Opening one first cancels the
    // touches in progress, so a touch begun beneath acts nowhere on its release.
    //
    // Raises the flag of such a layer about to open, once the touches in progress are cancelled; false, doing
    // nothing, while the flag is up.
    bool levantarModal(bool& bandera);
    // Makes `capa` (just put on the screen over everything else) hold the touches that reach it.
    void retenerToques(eng::Node* capa);
    // The press of a touch on a layer that holds it: taken, whatever it is; on the loading overlay that has held
    // the player ESPERA_MAXIMA_CARGANDO seconds, a press on the screen's back button also takes its way back.
    bool tocarCapaModal(eng::Touch* touch, eng::Event* event);

    void mostrarCargando();
    void ocultarCargando();

    // The back-key rule: idle, the screen's own back action; loading overlay up, nothing; the report popup up,
    // that popup closes; another popup up, the banner comes back (when `conBanner`) and the popup closes with
    // CIERRE_CANCELAR. Logs "ESCAPE", then "ATRAS" or "CANCEL".
    void teclaAtras(const std::function<void()>& accionPropia, bool conBanner = false);
    // A keyboard listener on this screen that applies the rule on the release of the back key; its own action is
    // also the screen's way back through a loading overlay that stays too long (caminoAtras).
    void escucharTeclaAtras(std::function<void()> accionPropia, bool conBanner = false);

    // ---- the way back through a loading overlay that stays too long

    // Seconds the loading overlay may hold the player. After them the back key and the screen's back button
    // take the screen's own way back through it; a reply that comes later finds the screen gone.
    static constexpr float ESPERA_MAXIMA_CARGANDO = 15;
    // The screen's own way back (what its back key does with nothing up), for screens with a back key of their
    // own; escucharTeclaAtras sets it.
    void caminoAtras(std::function<void()> salir);
    // The screen's back button: through the overlay it takes `salir`, or the way back when that is empty.
    void botonAtras(eng::Node* boton, std::function<void()> salir = {});
    // The loading overlay has been up for ESPERA_MAXIMA_CARGANDO seconds (an overlay taken down and put up
    // again in one frame, as a resend does, counts as one).
    bool atrasLibre() const;

    // ---- bounded waits for the Java layer

    // Seconds a screen waits under its loading overlay for an answer of the Java layer.
    static constexpr float ESPERA_PUENTE = 10;
    // The tag of that wait's action on the screen.
    static constexpr int TAG_ESPERA_PUENTE = 0x0B1D;
    // The screen waits for an answer registered in `grupo`: when none has come after ESPERA_PUENTE seconds the
    // group goes, the overlay goes, and `vencida` runs (by default the alert "error_plataforma").
    void esperarPuente(const char* grupo, std::function<void()> vencida = {});
    // The answer came: the wait ends.
    void terminarEsperaPuente();

    // ---- standard popups

    void mostrarAlerta(const char* clave, const char* imagen);
    void mostrarAlertaConfirmacion(const char* texto, const char* imagen, const char* titulo,
                                   const char* subtitulo);
    void mostrarAlertaTrampas();
    // tipo 0: the final rosco; 1 to 6: the minigame kinds.
    void mostrarAlertaTutorial(int tipo, int segundos);
    void mostrarAlertaRoscoCompletoEsperaOpo(int aciertos, int fallos);
    void mostrarAlertaPuntuar();
    void mostrarAlertaActualizar(int version);
    void mostrarAlertaMeMolesta();
    void mostrarAlertaCompartirCorrecto(eng::Node* capa);
    void animarRoscoCompleto();

    // ---- chat
    // The store key of the last line sent: its whole request text, "" when none is pending.
    static constexpr const char* CHAT_LOCAL_DATOS = "CHAT_LOCAL_DATOS";
    // The poll of the open chat, scheduled on the screen under this key every INTERVALO_CHAT seconds.
    static constexpr const char* CLAVE_PEDIR_CHAT = "pedirChat";
    static constexpr float INTERVALO_CHAT = 5.0f;
    // A failed chat reply that finds more resends than this in a row (counted from the last poll) drops the
    // pending line instead: the first send and 21 resends at most.
    static constexpr int MAX_REINTENTOS_CHAT = 20;
    // The server's refusal of a line sent too soon after others: shown at once, the line not sent again.
    static constexpr const char* CHAT_RAPIDO = "error_chat_rapido";
    static constexpr float SEGUNDOS_AVISO_CHAT = 4.0f;

    // Which chat request a reply answers: the chat window it was sent from, and the line it carries (0: a poll).
    struct PeticionChat {
        int sesion = 0;
        int linea = 0;
    };

    // Opens the chat window with that user, over the screen; nothing while a popup is up. Also reached through
    // CIERRE_CHAT.
    virtual void mostrarChat(int idAmigo);
    // One poll of the conversation; the scheduler's time is not used.
    void pedirChat(float);
    // Sends one line, trimmed; a blank line is not sent and stays in the box.
    void guardarChat(std::string texto);
    // The reply of both chat actions: new lines become bubbles; a failure sends the pending line again.
    void recibirChat(eng::HttpClient* client, eng::HttpResponse* response, PeticionChat peticion);
    // Appends one bubble: the player's own (`mio`) or the other's, sized by the length of the text.
    void ponerChatEnLista(bool mio, const std::string& texto, const std::string& idChat);
    // Tears the chat down, whichever way it closes: the poll stops, the bubbles go, replies still on their way
    // are ignored. Nothing when the chat is not open.
    void cerrarChat();

private:
    void enviarChat(const std::string& json, PeticionChat peticion);
    // The bubble whose chat line this is, shown already.
    bool chatYaMostrado(const std::string& idChat) const;
    // Counted at each opening and closing of the chat window; replies of another count are stale.
    int sesionChat_ = 0;
    // Counted at each line sent: the line now pending in CHAT_LOCAL_DATOS.
    int lineaChat_ = 0;
    // A send of that line is on its way: its own reply decides on the next, so no second copy is queued.
    bool lineaEnCamino_ = false;
    // The text of that line, back into the box when the server would not take it yet.
    std::string textoLineaChat_;
    // The notice of that refusal over the foot of the list, while it shows.
    void mostrarAvisoChat(const std::string& clave);
    void quitarAvisoChat();
    eng::WeakRef<eng::Node> avisoChat_;

public:
    // ---- end of chat

    // ---- Facebook
    // Bridge groups, the screenshot file (in the writable folder) and the header picture of a shared screen.
    static constexpr const char* GRUPO_LOGIN_FB = "AlertasFBSelectors";
    static constexpr const char* GRUPO_COMPARTIR = "PantallaCompartir";
    static constexpr const char* FICHERO_CAPTURA = "kalmoren_screenshot.png";
    static constexpr const char* IMAGEN_CABECERA_COMPARTIR = "cabecera_texto.png";

    // A share button's tap: with a linked Facebook account, the header picture at `posicionCabecera` (z order
    // `zCabecera` on the screen) and the screenshot share; without one, the link, after which the share goes on.
    void compartirPantalla(eng::Vec2 posicionCabecera, int zCabecera);
    // Links the player's Facebook account (a tap of the player): the log-in over the bridge, then
    // "guardar_id_fb".
    void loginFB();
    // The bridge's answers to "loginFB".
    void loginFBCompleto(eng::Node* nodo, const eng::Value& valor);
    void loginFBError(eng::Node* nodo, const eng::Value& valor);
    // The reply of "guardar_id_fb": the id is stored, then the Facebook-friends screen or the share.
    void recivirLoginFBCompleto(eng::HttpClient* client, eng::HttpResponse* response);
    // The screen capture is written (or not): the share goes to the bridge.
    void capturaCompartir(bool ok, const std::string& path);
    // The bridge's answer to the share.
    void compartidoCorrecto(eng::Node* nodo, const eng::Value& valor);

protected:
    // A bridge reply handler.
    using RespuestaPuente = std::function<void(eng::Node* nodo, const eng::Value& valor)>;
    // A Facebook log-in on the Java side: the loading overlay, LOGANDO_FB, the replies "loginFBCompleto" and
    // "loginFBError" registered in `grupo` on this screen, then "loginFB".
    void pedirLoginFB(const char* grupo, RespuestaPuente completo, RespuestaPuente error);
    // The answer "loginFBCompleto": the group's replies go and LOGANDO_FB is cleared; an answer that is no map
    // ends the log-in with the "error_fb" alert (false).
    bool respuestaLoginFB(const char* grupo, const eng::Value& valor);
    // The answer "loginFBError": the "error_fb" alert; the group's replies go and LOGANDO_FB is cleared.
    void falloLoginFB(const char* grupo);
    // The Facebook session of a log-in answer ("accessToken"), appended as "tokenFB" so that the server can
    // check whose account it is; never logged.
    static void anadirTokenFB(BaseBean& bean, const eng::Value& respuesta);
    // The server's reply to the request that follows a Facebook log-in: the overlay goes; a refusal shows the
    // alert of the thrown text, without a resend (false).
    bool recibirRespuestaFB(eng::HttpResponse* response, BaseBean& bean);
    // The log-in did not happen: overlay down, the "error_fb" alert.
    void errorLoginFB();

private:
    void empezarLoginFB();
    // The bridge answered the log-in: the group's replies go and LOGANDO_FB is cleared.
    void terminarLoginFB(const char* grupo);
    // The screen capture for the share, bound weakly to this screen.
    void capturarPantalla();
    // An automatic new link (a share answered null) was made since the player's last tap: no second one.
    bool reenlaceFBHecho_ = false;
    // A log-in of this screen is out on the Java side: if the screen goes first, its answer can no longer come,
    // and LOGANDO_FB is cleared with it.
    struct LoginFBEnCurso {
        bool activo = false;
        ~LoginFBEnCurso();
    } loginFBEnCurso_;

public:
    // ---- end of Facebook

    // ---- fields, in this order

    bool hayPopup = false;
    // Nothing sets it; screens that test it with the other two flags treat it as busy.
    bool hayBloqueo = false;
    bool hayCargando = false;
    // The report-user popup of the chat is up.
    bool hayPopupMeMolesta = false;
    // After a Facebook log-in, open the Facebook-friends screen instead of sharing.
    bool fbAmigos = false;
    // The dark full-screen layer of the current popup, and its window (where the close sequence runs).
    eng::LayerColor* fondoAlerta = nullptr;
    eng::Layer* ventanaAlerta = nullptr;
    // User rows of the list screens, by selected row; held by the list.
    eng::RefVector<Amigo> listaAmigos;
    int idAmigoChat = 0;
    eng::EditBox* editBoxChat = nullptr;
    eng::Sprite* cabeceraCompartir = nullptr;
    eng::Size tamVisible;
    int reintentosChat = 0;
    // The shared popup listener of the current popup; its buttons carry clones of it.
    eng::RefPtr<eng::EventListenerTouchOneByOne> listenerBotones;
    eng::LayerColor* capaCargando = nullptr;
    // The chat bubbles; held while the chat is open (reset() lets it go).
    eng::RefPtr<eng::ListView> listaChat;
    bool recibiendoChat = false;
    int altoChat = 0;
    bool chatAbierto = false;
    // Popup buttons of the shared handler. Cleared with the popup's window and dark layer when it closes.
    eng::Node* btCerrar = nullptr;
    eng::Node* btComodin = nullptr;
    eng::Node* btVolverChat = nullptr;
    eng::Node* btMolestar = nullptr;
    eng::Node* btConfirmar = nullptr;

protected:
    // Popup frame steps 1 to 6: false, doing nothing, while a popup is up. Screens with a popup of their own
    // (the end of a round) build it in this frame too.
    bool abrirMarco(uint8_t opacidad, bool desliza, bool conListenerBotones);
    // Steps 8 and 9: the slide-in when `desliza`, then the dark layer onto the screen.
    void terminarMarco(bool desliza);

private:
    // A black layer of `tam` and this opacity holding a new empty window layer at (0, yVentana): the frame of
    // every popup, stored or not.
    struct Marco {
        eng::LayerColor* fondo;
        eng::Layer* ventana;
    };
    static Marco crearMarco(uint8_t opacidad, eng::Size tam, float yVentana);
    // The buttons get clones of listenerBotones.
    void engancharBotones(const std::vector<eng::Node*>& botones);
    // Closes the report-user popup: the chat's box comes back while the chat is open.
    void quitarAlertaMeMolesta();
    // The chat is open and its box is there.
    bool chatConCaja() const;

    // The report-user popup's dark layer while it is up.
    eng::WeakRef<eng::Node> capaMeMolesta_;

    // The way back through the overlay: the screen's own, its back button and the button's own.
    std::function<void()> salidaAtras_;
    eng::WeakRef<eng::Node> botonAtras_;
    std::function<void()> salidaBotonAtras_;
    // When the overlay went up (game microseconds), and the frame it last went down in.
    int64_t cargandoDesde_ = 0;
    uint64_t cargandoQuitadoEn_ = UINT64_MAX;
    // Listens on the overlay for the back key, which takes the way back once it is free.
    void escucharAtrasEnCargando();
    // A touch held by the overlay: on the back button, once the way is free, it takes the button's way back.
    void tocarAtrasEnCargando(eng::Touch* touch);
    void salirPorAtras(const std::function<void()>& salir);
};
