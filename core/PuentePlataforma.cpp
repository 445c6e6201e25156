// Registrations, the wire texts of messages and replies, and the delivery of replies on the main thread.
#include "core/PuentePlataforma.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "engine/director/MainThreadQueue.h"
#include "platform/Wire.h"

namespace {

// Keeps the registrations and the Java layer in one shared state. A message is encoded and handed
// to the layer at once. A reply enters through entradaNativa, waits in the main-thread queue, is
// decoded and matched by name, and then runs as an action on the registered node. The id joins the
// match to that later action, which looks the registration up again before calling its handler.
struct Registro {
    uint64_t id;
    std::string grupo;
    std::string nombre;
    PuentePlataforma::Selector callback;
    eng::WeakRef<eng::Node> destino;
};

struct Estado {
    std::vector<Registro> registros;
    // Ids only grow until a reset, so the id of a removed registration can't match one made after
    // it.
    uint64_t siguienteId = 1;
    std::shared_ptr<platform::JavaLayer> capa;
};

// A local static is built on first use, so the state is ready even for code that runs during
// static initialization.
Estado& estado() {
    static Estado e;
    return e;
}

// The variable exists for its initializer, which installs the hook at start-up. A reset drops the
// registrations and the layer, and ids start again at 1.
const bool kResetRegistrado = eng::addResetHook([] { estado() = Estado{}; });

void quitarDestinosDestruidos() {
    auto& registros = estado().registros;
    std::erase_if(registros, [](const Registro& r) { return r.destino.expired(); });
}

// The delivery, as the action on the node: dropped when its registration went in the meantime.
void ejecutar(uint64_t id, eng::Node* nodo, const eng::Value& valor) {
    const auto& registros = estado().registros;
    const auto it =
        std::find_if(registros.begin(), registros.end(), [id](const Registro& r) { return r.id == id; });
    if (it == registros.end()) {
        eng::log("PuentePlataforma: respuesta descartada, su selector ya no existe");
        return;
    }
    // A copy: the handler usually removes its own group, and with it this registration.
    const PuentePlataforma::Selector callback = it->callback;
    callback(nodo, valor);
}

}  // namespace

void PuentePlataforma::enviarMensaje(const std::string& nombre, const eng::Value& valor) {
    platform::JavaLayer* capa = getCapaJava();
    if (!capa) {
        eng::log("PuentePlataforma: sin capa Java, mensaje %s descartado", nombre.c_str());
        return;
    }
    capa->recibir(platform::wire::encode(nombre, valor));
}

void PuentePlataforma::registrarSelector(const std::string& grupo, const std::string& nombre, Selector callback,
                                         eng::Node* destino) {
    // Delivery needs both a node to run the action on and a function to call, so a registration
    // lacking either is logged and ignored.
    if (!destino || !callback) {
        eng::log("PuentePlataforma: selector %s sin destino o sin callback, no se registra", nombre.c_str());
        return;
    }
    Estado& e = estado();
    e.registros.push_back(Registro{e.siguienteId++, grupo, nombre, std::move(callback), destino});
}

void PuentePlataforma::quitarSelectoresGrupo(const std::string& grupo) {
    std::erase_if(estado().registros, [&grupo](const Registro& r) { return r.grupo == grupo; });
}

void PuentePlataforma::setCapaJava(std::shared_ptr<platform::JavaLayer> capa) {
    // The layer is connected to the native entry before it is stored. Null connects nothing and
    // uninstalls the current layer, after which messages are logged and dropped.
    if (capa) capa->connect(&PuentePlataforma::entradaNativa);
    estado().capa = std::move(capa);
}

platform::JavaLayer* PuentePlataforma::getCapaJava() {
    return estado().capa.get();
}

void PuentePlataforma::entradaNativa(const std::string& jsonRespuesta) {
    // The lambda owns a copy of the text, because the caller's string may be gone by the time the
    // queue runs it.
    eng::MainThreadQueue::instance().post([texto = jsonRespuesta] { recibirRespuesta(texto); });
}

void PuentePlataforma::recibirRespuesta(const std::string& jsonRespuesta) {
    auto respuesta = platform::wire::decode(jsonRespuesta);
    if (!respuesta) {
        // The text may carry personal data or tokens: it is not written to the log.
        eng::log("PuentePlataforma: respuesta mal formada descartada");
        return;
    }
    // Purging first means the search below can only find registrations whose node is alive, so the
    // pointer taken from the match is not null.
    quitarDestinosDestruidos();
    const auto& registros = estado().registros;
    const auto it = std::find_if(registros.begin(), registros.end(),
                                 [&respuesta](const Registro& r) { return r.nombre == respuesta->name; });
    if (it == registros.end()) {
        eng::log("PuentePlataforma: respuesta %s sin selector, descartada", respuesta->name.c_str());
        return;
    }
    eng::Node* destino = it->destino.get();
    // Only the id is captured, not a reference to the registration: the vector may move or erase
    // its elements before the action runs.
    destino->runAction(eng::CallFuncN::create(
        [id = it->id, valor = std::move(respuesta->params)](eng::Node* nodo) { ejecutar(id, nodo, valor); }));
}

size_t PuentePlataforma::numeroSelectores() {
    const auto& registros = estado().registros;
    // Expired entries are filtered here because the purge happens only when a reply arrives.
    return static_cast<size_t>(
        std::count_if(registros.begin(), registros.end(), [](const Registro& r) { return !r.destino.expired(); }));
}

bool PuentePlataforma::estaRegistrado(const std::string& grupo, const std::string& nombre) {
    const auto& registros = estado().registros;
    return std::any_of(registros.begin(), registros.end(), [&](const Registro& r) {
        return r.grupo == grupo && r.nombre == nombre && !r.destino.expired();
    });
}
