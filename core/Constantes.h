// The game's protocol constants: server action names, match states, the protocol version, the endpoints and
// links (settings with loopback defaults that the desktop runner overrides), one colour and one process-wide flag.
#pragma once

#include <string>

#include "engine/base/Types.h"

class Constantes {
public:
    // The "version" member of every request.
    static constexpr const char* VERSION_JUEGO = "2";

    // Endpoints and links. Defaults point at loopback until a local game server exists; the runner sets its own.
    static const std::string& SERVER();
    static const std::string& SERVER_ZUBERANTO();
    static const std::string& URL_MARKET_ANDROID();
    static const std::string& URL_FACEBOOK();
    static const std::string& URL_TWITTER();
    static void setServer(std::string url);
    static void setServerZuberanto(std::string url);
    static void setUrlMarketAndroid(std::string url);
    static void setUrlFacebook(std::string url);
    static void setUrlTwitter(std::string url);
    // Back to the defaults, and LOGANDO_FB cleared (also run by the reset hook).
    static void restaurarValores();

    // The colour of the letters typed into answer tiles.
    static constexpr eng::Color3B GRIS{50, 50, 50};

    // True while a Facebook log-in runs on the Java side.
    static inline bool LOGANDO_FB = false;

    // Server actions, the value of "accion".
    static constexpr const char* ACCION_LOGIN = "login";
    static constexpr const char* ACCION_LOGINFB = "login_fb";
    static constexpr const char* ACCION_GUARDAR_ID_FB = "guardar_id_fb";
    static constexpr const char* ACCION_ALTA_USUARIO_SIN_CORREO = "crear_usuario_sin_correo";
    static constexpr const char* ACCION_ALTA_INVITADO = "crear_invitado";
    static constexpr const char* ACCION_RECUPERAR_CONTRASENA_CORREO = "recuperar_contrasena_con_correo";
    static constexpr const char* ACCION_MODIFICAR_NOMBREUSUARIO = "modificar_nombreusuario_con_clave";
    static constexpr const char* ACCION_MODIFICAR_CLAVE = "modificar_clave_con_clave";
    static constexpr const char* ACCION_DATOS_PRINCIPAL = "datos_principal";
    static constexpr const char* ACCION_TERMINAR_PARTIDA = "terminar_partida";
    static constexpr const char* ACCION_ELIMINAR_PARTIDA = "eliminar_partida";
    static constexpr const char* ACCION_ELIMINAR_PARTIDA_ALEATORIA = "eliminar_partida_aleatoria";
    static constexpr const char* ACCION_RECHAZAR_PARTIDA = "rechazar_partida";
    static constexpr const char* ACCION_ACEPTAR_PARTIDA = "aceptar_partida";
    static constexpr const char* ACCION_ELIMINAR_PARTIDAS_TERMINADAS = "eliminar_partidas_terminadas";
    static constexpr const char* ACCION_LISTAR_PARTIDAS_TERMINADAS = "listado_partidas_terminadas_unico";
    static constexpr const char* ACCION_INFO_PARTIDA = "info_partida";
    static constexpr const char* ACCION_TOMA_RESPUESTA = "toma_jugada";
    static constexpr const char* ACCION_TOMA_ROSCO = "toma_rosco";
    static constexpr const char* ACCION_TOMA_ROSCO_JUGAR_SOLO = "toma_rosco_jugar_solo";
    static constexpr const char* ACCION_ROSCO_VISTO_ACABAR_PARTIDA = "rosco_visto_acabar_partida";
    static constexpr const char* ACCION_DING = "ding";
    static constexpr const char* ACCION_NUEVO_AMIGO = "nuevo_amigo";
    static constexpr const char* ACCION_NUEVO_ENEMIGO = "nuevo_enemigo";
    static constexpr const char* ACCION_ELIMINAR_AMIGO = "eliminar_amigo";
    static constexpr const char* ACCION_ELIMINAR_ENEMIGO = "eliminar_enemigo";
    static constexpr const char* ACCION_ME_MOLESTA = "me_molesta";
    static constexpr const char* ACCION_LISTAR_AMIGOS = "listar_amigos";
    static constexpr const char* ACCION_LISTAR_ENEMIGOS = "listar_enemigos";
    static constexpr const char* ACCION_LISTAR_AMIGOS_MESTOLINA = "listar_amigos_zuberanto";
    static constexpr const char* ACCION_AVISO_ZUBERANTO = "avisar_zuberanto_fespa";
    static constexpr const char* ACCION_BUSCAR_POSIBLES_AMIGOS = "buscar_posibles_amigos";
    static constexpr const char* ACCION_PARTIDA_USUARIO = "partida_usuario";
    static constexpr const char* ACCION_PARTIDA_REVANCHA = "partida_revancha";
    static constexpr const char* ACCION_PARTIDA_ALEATORIA = "partida_aleatoria";
    static constexpr const char* ACCION_PARTIDA_USUARIO_FB = "partida_con_usuario_fb";
    static constexpr const char* ACCION_PARTIDA_JUGAR_SOLO_ROSCO = "partida_jugar_solo_rosco";
    static constexpr const char* ACCION_OBTENER_ESTADIS = "obtener_estadis_totales";
    static constexpr const char* ACCION_OBTENER_ESTADIS_TOP_GANADAS = "obtener_estadis_top_ganadas";
    static constexpr const char* ACCION_OBTENER_ESTADIS_TOP_SEGUNDOS = "obtener_estadis_top_segundos";
    static constexpr const char* ACCION_OBTENER_ESTADIS_TOP_PANELES = "obtener_estadis_top_paneles";
    static constexpr const char* ACCION_OBTENER_ESTADIS_TOP_PORCENTAJE = "obtener_estadis_top_porcentaje";
    static constexpr const char* ACCION_OBTENER_ESTADIS_TOP_ROSCOS = "obtener_estadis_top_roscos";
    static constexpr const char* ACCION_OBTENER_ESTADIS_TOP_AMIGOS = "obtener_estadis_ganadas_perdidas_amigos";
    static constexpr const char* ACCION_MOSTRAR_CHAT_NUEVO = "mostrar_chat_nuevo";
    static constexpr const char* ACCION_GUARDAR_CHAT_NUEVO = "guardar_chat_nuevo";

    // Match states (DatosPartida::estado).
    static constexpr int ESTADO_PARTIDA_ESPERANDO = 0;
    static constexpr int ESTADO_PARTIDA_INICIADA = 1;
    static constexpr int ESTADO_PARTIDA_TERMINADA = 2;
    static constexpr int ESTADO_PARTIDA_RENDIDA = 3;   // labelled "caducada" on screen
    static constexpr int ESTADO_PARTIDA_CADUCADA = 4;  // labelled "cancelada" on screen
};
