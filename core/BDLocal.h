// The game's local store: typed values (bool, int, text) by key over the engine's settings store, key and value
// both enciphered, every write flushed before it returns (on a full device the store keeps it and writes it as
// soon as it can); the key catalogue, the first-run defaults and the full-screen ad counter.
#pragma once

#include <string>
#include <vector>

class BDLocal {
public:
    // The keys: each text equals the constant's name, and is stored enciphered.
    static constexpr const char* BD_LOCAL_ID_USUARIO = "BD_LOCAL_ID_USUARIO";
    static constexpr const char* BD_LOCAL_NOMBRE_USUARIO = "BD_LOCAL_NOMBRE_USUARIO";
    static constexpr const char* BD_LOCAL_MAIL_USUARIO = "BD_LOCAL_MAIL_USUARIO";
    static constexpr const char* BD_LOCAL_ID_FB = "BD_LOCAL_ID_FB";
    static constexpr const char* BD_LOCAL_SOY_INVITADO = "BD_LOCAL_SOY_INVITADO";
    static constexpr const char* BD_LOCAL_UID = "BD_LOCAL_UID";
    static constexpr const char* BD_LOCAL_PAIS = "BD_LOCAL_PAIS";
    static constexpr const char* BD_LOCAL_TOKEN = "BD_LOCAL_TOKEN";
    static constexpr const char* BD_LOCAL_MOSTRAR_AMIGOS_ZUBERANTO = "BD_LOCAL_MOSTRAR_AMIGOS_ZUBERANTO";
    static constexpr const char* BD_LOCAL_MOSTRAR_PUBLICIDAD = "BD_LOCAL_MOSTRAR_PUBLICIDAD";
    static constexpr const char* BD_LOCAL_VALORES_INICIALES = "BD_LOCAL_VALORES_INICIALES";
    static constexpr const char* BD_LOCAL_SONIDO = "BD_LOCAL_SONIDO";
    static constexpr const char* BD_LOCAL_OCULTAR_CHAT = "BD_LOCAL_OCULTAR_CHAT";
    static constexpr const char* BD_LOCAL_RECIBIR_NOTIS = "BD_LOCAL_RECIBIR_NOTIS";
    static constexpr const char* BD_LOCAL_NOTIS_SONIDO = "BD_LOCAL_NOTIS_SONIDO";
    static constexpr const char* BD_LOCAL_NOTIS_VIBRACION = "BD_LOCAL_NOTIS_VIBRACION";
    static constexpr const char* BD_LOCAL_NOTIS_LUMINOSO = "BD_LOCAL_NOTIS_LUMINOSO";
    static constexpr const char* BD_LOCAL_NOTIS_AGRUPAR = "BD_LOCAL_NOTIS_AGRUPAR";
    static constexpr const char* BD_LOCAL_NOTIS_CAMPANA = "BD_LOCAL_NOTIS_CAMPANA";

    // Absent: false. Otherwise false only for "0" and "false" (a value that does not decipher reads true).
    static bool getBoolForKey(const std::string& key);
    static void setTrueForKey(const std::string& key);
    static void setFalseForKey(const std::string& key);
    // Absent: -1. Otherwise the leading digits (after blanks and a sign), 0 when there are none, clamped to int.
    static int getIntForKey(const std::string& key);
    static void setIntForKey(const std::string& key, int value);
    // Absent: the empty text.
    static std::string getStringForKey(const std::string& key);
    static void setStringForKey(const std::string& key, const char* value);  // null stores the empty text
    static void setStringForKey(const std::string& key, const std::string& value);

    // Every key stored, deciphered (keys that do not decipher are left out).
    static std::vector<std::string> claves();

    // The device ran out of room for the store (see eng::KeyValueStore::shortOfSpace); false until the store is
    // first used.
    static bool sinEspacio();

    // While BD_LOCAL_VALORES_INICIALES reads false, stores the first-run defaults (that flag first); true when it
    // stored them.
    static bool guardarValoresIniciales();

    // The full-screen ad counter: +1 (so the first call stores 0), back to 1, and its value (-1 until written).
    static void actualizarPubliCompleta();
    static void resetearPubliCompleta();
    static int obtenerPubliCompleta();
};
