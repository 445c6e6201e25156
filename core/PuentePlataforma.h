// The bridge to the app's Java layer: named messages out, named replies back to the callbacks registered for
// them. A reply goes to the first live registration of its name, in the order they were made, and runs as an
// action on that registration's node in a later frame; registrations stay until their group is removed.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/resources/Value.h"
#include "engine/scene/Node.h"
#include "platform/JavaLayer.h"

class PuentePlataforma {
public:
    // A reply handler: the node it runs on and the reply's value.
    using Selector = std::function<void(eng::Node* destino, const eng::Value& valor)>;

    // Sends the message at once, on the calling thread (the main thread).
    static void enviarMensaje(const std::string& nombre, const eng::Value& valor = eng::Value());

    // Appends a registration. The node is held weakly: once it is destroyed its registrations go, so they can
    // never take a reply meant for a later screen.
    static void registrarSelector(const std::string& grupo, const std::string& nombre, Selector callback,
                                  eng::Node* destino);
    // The same with a member function of the node.
    template <class T>
    static void registrarSelector(const std::string& grupo, const std::string& nombre,
                                  void (T::*metodo)(eng::Node*, const eng::Value&), T* destino) {
        registrarSelector(
            grupo, nombre,
            [destino, metodo](eng::Node* nodo, const eng::Value& valor) { (destino->*metodo)(nodo, valor); },
            destino);
    }
    static void quitarSelectoresGrupo(const std::string& grupo);

    // The Java side: the layer the messages go to. Installing connects it to the native entry.
    static void setCapaJava(std::shared_ptr<platform::JavaLayer> capa);
    static platform::JavaLayer* getCapaJava();

    // The native entry the Java side calls with each reply text; any thread. It only queues the text: parsing,
    // matching and delivery happen on the main thread.
    static void entradaNativa(const std::string& jsonRespuesta);

    // The live registrations (those of destroyed nodes are not counted).
    static size_t numeroSelectores();
    static bool estaRegistrado(const std::string& grupo, const std::string& nombre);

private:
    static void recibirRespuesta(const std::string& jsonRespuesta);
};
