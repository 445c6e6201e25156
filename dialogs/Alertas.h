// Alertas: the base layer of every screen but the splash. One modal popup at a time in a fixed frame, closed by
// a 0.2 s sequence that hands a close code to the screen; the loading overlay; the back-key rule of a screen;
// the standard popups; and the fields of the chat and Facebook roads and of the user-list screens.
//
// Where the code lives: Alertas.cpp (frame, close, touch handler, overlay, back key), AlertasPopups.cpp (the
// standard popups), AlertasChat.cpp (chat) and AlertasFacebook.cpp (Facebook log-in and sharing).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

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
    // The shared popup touch handler (touch-began of listenerBotones and its clones). Never claims the touch.
    bool tocarBotonPopup(eng::Touch* touch, eng::Event* event);

    void mostrarCargando();
    void ocultarCargando();

    // The back-key rule: idle, the screen's own back action; loading overlay up, nothing; the report popup up,
    // that popup closes; another popup up, the banner comes back (when `conBanner`) and the popup closes with
    // CIERRE_CANCELAR. Logs "ESCAPE", then "ATRAS" or "CANCEL".
    void teclaAtras(const std::function<void()>& accionPropia, bool conBanner = false);
    // A keyboard listener on this screen that applies the rule on the release of the back key.
    void escucharTeclaAtras(std::function<void()> accionPropia, bool conBanner = false);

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
    // Opens the chat window with that user; reached through CIERRE_CHAT. Its default does nothing.
    virtual void mostrarChat(int idAmigo);
    // The poll of the open chat, scheduled on the screen under this key; CIERRE_CANCELAR and the back arrow
    // unschedule it.
    static constexpr const char* CLAVE_PEDIR_CHAT = "pedirChat";
    void pedirChat(float);
    // ---- end of chat

    // ---- Facebook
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

private:
    // Popup frame steps 1 to 6: false, doing nothing, while a popup is up.
    bool abrirMarco(uint8_t opacidad, bool desliza, bool conListenerBotones);
    // Steps 8 and 9: the slide-in when `desliza`, then the dark layer onto the screen.
    void terminarMarco(bool desliza);
    // The buttons get clones of listenerBotones.
    void engancharBotones(std::initializer_list<eng::Node*> botones);
    // A swallowing listener of this popup alone, a clone on each button; `tocado` gets the button touched
    // inside its content rectangle and answers whether the touch is claimed.
    void listenerPropio(std::initializer_list<eng::Node*> botones, std::function<bool(eng::Node* boton)> tocado);
    // Closes the report-user popup: the chat's box comes back while the chat is open.
    void quitarAlertaMeMolesta();
    // The chat is open and its box is there.
    bool chatConCaja() const;

    // The report-user popup's dark layer while it is up.
    eng::WeakRef<eng::Node> capaMeMolesta_;
};
