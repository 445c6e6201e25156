// The settings menu and log-out.
#include "account/PantallaAjustes.h"

#include <string>
#include <utility>
#include <vector>

#include "account/Menus.h"
#include "core/BDLocal.h"
#include "core/JugadaGuardada.h"
#include "core/Pantallas.h"
#include "core/PuentePlataforma.h"
#include "core/UtilidadesTexto.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "lobby/PantallaPrincipal.h"

namespace {

// What log-out keeps: the device's identity and country belong to the phone, not to the user.
constexpr const char* CLAVES_DEL_DISPOSITIVO[] = {BDLocal::BD_LOCAL_UID, BDLocal::BD_LOCAL_PAIS};

}  // namespace

eng::Scene* PantallaAjustes::createScene() {
    return Menus::escena(create());
}

PantallaAjustes* PantallaAjustes::create() {
    return eng::makeAutoreleased<PantallaAjustes>();
}

bool PantallaAjustes::init() {
    tamVisible = eng::Director::instance().getVisibleSize();
    btVolver_ = Piezas::marcoMenu(this, Utilidades::obtenerCadenaIdioma("ajustes")).volver;
    btUsuario_ = Menus::fila(this, 650, "bt_ajuste_usuario.png", "usuario");
    btJuego_ = Menus::fila(this, 550, "bt_ajuste_juego.png", "juego");
    btSalir_ = Menus::fila(this, 450, "bt_ajuste_logout.png", "salir_de_la_cuenta");
    Piezas::imagen(this, "pie.png", {240, 395});

    Piezas::escucharBotones({btVolver_, btUsuario_, btJuego_, btSalir_},
                            [this](eng::Node* boton, eng::Touch*) { return tocar(boton); });
    escucharTeclaAtras([] { Pantallas::ir(Pantallas::menu()); });
    botonAtras(btVolver_);
    return true;
}

bool PantallaAjustes::tocar(eng::Node* boton) {
    if (hayPopup || hayCargando) return false;
    if (boton == btVolver_)
        Pantallas::ir(Pantallas::menu());
    else if (boton == btUsuario_)
        Pantallas::ir(Pantallas::ajustesUsuario());
    else if (boton == btJuego_)
        Pantallas::ir(Pantallas::ajustesJuego());
    else if (boton == btSalir_)
        salirDeLaCuenta();
    return true;
}

// ---- the plays still to be sent

void PantallaAjustes::salirDeLaCuenta() {
    if (sesionCerrada_) return;
    jugadasPorEnviar_.clear();
    for (const auto& [idPartida, texto] : JugadaGuardada::pendientes()) jugadasPorEnviar_.push_back(idPartida);
    if (jugadasPorEnviar_.empty()) {
        cerrarSesion();
        return;
    }
    mostrarCargando();
    eng::afterDelay(this, ESPERA_JUGADAS, [this] { jugadaSinEnviar(); }, TAG_ESPERA_JUGADAS);
    enviarSiguienteJugada();
}

void PantallaAjustes::enviarSiguienteJugada() {
    while (!jugadasPorEnviar_.empty()) {
        const int envio = ++envio_;
        const bool enviada = JugadaGuardada::enviar(
            jugadasPorEnviar_.front(),
            eng::bindWeak(this, [envio](PantallaAjustes* p, eng::HttpClient*, eng::HttpResponse*) {
                p->jugadaRespondida(envio);
            }));
        if (enviada) return;
        jugadasPorEnviar_.erase(jugadasPorEnviar_.begin());  // accepted meanwhile
    }
    stopActionByTag(TAG_ESPERA_JUGADAS);
    ocultarCargando();
    cerrarSesion();
}

void PantallaAjustes::jugadaRespondida(int envio) {
    if (envio != envio_ || jugadasPorEnviar_.empty()) return;
    // An accepted play, or one refused for good, is cleared by its send; any other reply leaves it.
    if (!JugadaGuardada::leer(jugadasPorEnviar_.front()).empty()) {
        jugadaSinEnviar();
        return;
    }
    jugadasPorEnviar_.erase(jugadasPorEnviar_.begin());
    enviarSiguienteJugada();
}

void PantallaAjustes::jugadaSinEnviar() {
    stopActionByTag(TAG_ESPERA_JUGADAS);
    ++envio_;  // a reply still on its way comes too late
    jugadasPorEnviar_.clear();
    ocultarCargando();
    mostrarAlertaConfirmacion("jugada_sin_enviar_salir", "alerta_borrar_partida.png", "", "");
}

void PantallaAjustes::cerrarSesion() {
    if (sesionCerrada_) return;
    sesionCerrada_ = true;
    const int idUsuario = BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO);
    PuentePlataforma::enviarMensaje("desregistrarGCM", eng::ValueMap{{"idUsuario", eng::Value(idUsuario)}});

    // Nothing of this user may outlive the log-out: token, ids, name, mail, Facebook id, guest flag, saved plays,
    // the pending chat line. Only the device's own entries are written back.
    std::vector<std::pair<const char*, std::string>> delDispositivo;
    for (const char* clave : CLAVES_DEL_DISPOSITIVO)
        delDispositivo.emplace_back(clave, BDLocal::getStringForKey(clave));
    eng::KeyValueStore::shared().clear();
    for (const auto& [clave, valor] : delDispositivo)
        if (!valor.empty()) BDLocal::setStringForKey(clave, valor);

    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_VALORES_INICIALES);
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, -1);
    PuentePlataforma::quitarSelectoresGrupo(PantallaPrincipal::GRUPO_REFRESCAR);
    Pantallas::ir(Pantallas::entrada());
}
