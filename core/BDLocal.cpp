// The local store's accessors: encipher the key, read or write the engine store, decipher and convert.
#include "core/BDLocal.h"

#include <climits>

#include "core/CamposJson.h"
#include "core/UtilidadesCifrado.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// Deciphers the stored value into `valor`; false when the key was never written.
bool leer(const std::string& key, std::string& valor) {
    // The lookup uses the enciphered key, so encriptar must give the same text for the same key
    // every time, or stored values could no longer be found.
    const std::string* guardado = eng::KeyValueStore::shared().find(Utilidades::encriptar(key));
    if (!guardado) return false;
    valor = Utilidades::desencriptar(*guardado);
    return true;
}

// The setters all end here, which keeps the enciphering in step with what leer undoes.
void escribir(const std::string& key, const std::string& valor) {
    auto& store = eng::KeyValueStore::shared();
    store.setString(Utilidades::encriptar(key), Utilidades::encriptar(valor));
    // A write the device has no room for stays in the store, which makes it once there is room.
    store.flush();
}

}  // namespace

bool BDLocal::getBoolForKey(const std::string& key) {
    std::string valor;
    if (!leer(key, valor)) return false;
    // The match is exact: "False", "00" and a stored empty text all read true.
    return !(valor == "0" || valor == "false");
}

void BDLocal::setTrueForKey(const std::string& key) {
    escribir(key, "true");
}
void BDLocal::setFalseForKey(const std::string& key) {
    escribir(key, "false");
}

int BDLocal::getIntForKey(const std::string& key) {
    std::string valor;
    if (!leer(key, valor)) return -1;
    // The bounds keep the result within int, so the cast loses nothing.
    return static_cast<int>(CamposJson::leerEntero(valor, INT_MIN, INT_MAX));
}

void BDLocal::setIntForKey(const std::string& key, int value) {
    escribir(key, std::to_string(value));
}

std::string BDLocal::getStringForKey(const std::string& key) {
    std::string valor;
    // The result can be ignored: leer leaves valor alone for an absent key, so the empty text is
    // returned. Callers can't tell that from a stored empty text.
    leer(key, valor);
    return valor;
}

void BDLocal::setStringForKey(const std::string& key, const char* value) {
    // Building a std::string from a null pointer is undefined, hence the swap for the empty text.
    escribir(key, value ? value : "");
}
void BDLocal::setStringForKey(const std::string& key, const std::string& value) {
    escribir(key, value);
}

std::vector<std::string> BDLocal::claves() {
    std::vector<std::string> out;
    for (const std::string& guardada : eng::KeyValueStore::shared().keys()) {
        std::string clave = Utilidades::desencriptar(guardada);
        if (!clave.empty()) out.push_back(std::move(clave));
    }
    return out;
}

bool BDLocal::sinEspacio() {
    const eng::KeyValueStore* store = eng::KeyValueStore::sharedIfLoaded();
    // A null store means it has not been loaded yet, which counts as no shortage.
    return store && store->shortOfSpace();
}

bool BDLocal::guardarValoresIniciales() {
    // Keeps later launches from overwriting settings the user has changed since.
    if (getBoolForKey(BD_LOCAL_VALORES_INICIALES)) return false;
    setTrueForKey(BD_LOCAL_VALORES_INICIALES);
    // With 0 stored, Aplicacion::decidirRegreso answers Nada until a positive id replaces it.
    setIntForKey(BD_LOCAL_ID_USUARIO, 0);
    for (const char* key : {BD_LOCAL_SONIDO, BD_LOCAL_RECIBIR_NOTIS, BD_LOCAL_NOTIS_SONIDO, BD_LOCAL_NOTIS_AGRUPAR,
                            BD_LOCAL_NOTIS_CAMPANA, BD_LOCAL_NOTIS_LUMINOSO, BD_LOCAL_NOTIS_VIBRACION})
        setTrueForKey(key);
    setIntForKey("ACTUALIZAR_APP", 0);
    setIntForKey("PUNTUAR_APP", 50);
    return true;
}

void BDLocal::actualizarPubliCompleta() {
    const int contador = obtenerPubliCompleta();
    // At INT_MAX the counter stays put, since one more would overflow a signed int.
    setIntForKey(BD_LOCAL_MOSTRAR_PUBLICIDAD, contador == INT_MAX ? contador : contador + 1);
}

void BDLocal::resetearPubliCompleta() {
    // Restarts at 1, not at the 0 of a first count, so the next actualizarPubliCompleta stores 2.
    setIntForKey(BD_LOCAL_MOSTRAR_PUBLICIDAD, 1);
}

int BDLocal::obtenerPubliCompleta() {
    return getIntForKey(BD_LOCAL_MOSTRAR_PUBLICIDAD);
}
