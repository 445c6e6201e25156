// The screen kit: pictures, labels, buttons, cloned touch listeners and the frame of the menu screens.
#include "dialogs/Piezas.h"

#include "core/UtilidadesVisual.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace Piezas {

namespace {

// Places pictures and labels under a parent and connects buttons to callbacks. The picture helpers
// all end in colocar, and boton is imagen plus etiqueta. For touches, escucharBotones wraps the
// callback in a template listener and engancharBotones puts a clone on each button.
eng::Sprite* colocar(eng::Node* padre, eng::Sprite* sprite, eng::Vec2 posicion, int z) {
    sprite->setPosition(posicion);
    padre->addChild(sprite, z);
    return sprite;
}

}  // namespace

eng::Scene* escena(eng::Node* capa) {
    if (!capa) return nullptr;
    eng::Scene* escena = eng::Scene::create();
    escena->addChild(capa);
    return escena;
}

eng::Sprite* imagen(eng::Node* padre, const std::string& fichero, eng::Vec2 posicion, int z) {
    return colocar(padre, eng::Sprite::create(fichero), posicion, z);
}

eng::Sprite* imagenPlist(eng::Node* padre, const std::string& nombre, eng::Vec2 posicion, int z) {
    return colocar(padre, Utilidades::createImgDePlist(nombre.c_str()), posicion, z);
}

eng::Label* etiqueta(eng::Node* padre, const std::string& texto, eng::Vec2 posicion, const Estilo& estilo, int z) {
    eng::Label* label = eng::Label::createWithTTF(texto, estilo.fuente, estilo.tamano, estilo.caja,
                                                  estilo.alineacion, estilo.vertical);
    label->setColor(estilo.color);
    label->setPosition(posicion);
    padre->addChild(label, z);
    return label;
}

// Fills an Estilo and passes it to the overload above; vertical alignment and colour keep their
// defaults, top and white.
eng::Label* etiqueta(eng::Node* padre, const std::string& texto, const char* fuente, float tamano,
                     eng::Vec2 posicion, eng::Size caja, eng::TextHAlignment alineacion) {
    Estilo estilo;
    estilo.fuente = fuente;
    estilo.tamano = tamano;
    estilo.caja = caja;
    estilo.alineacion = alineacion;
    return etiqueta(padre, texto, posicion, estilo);
}

eng::Sprite* boton(eng::Node* padre, const std::string& fichero, eng::Vec2 posicion, const std::string& texto,
                   float tamano, eng::Vec2 posicionTexto) {
    eng::Sprite* sprite = imagen(padre, fichero, posicion);
    etiqueta(padre, texto, BOLD, tamano, posicionTexto);
    return sprite;
}

bool tocaDentro(const eng::Node* nodo, const eng::Touch* touch) {
    return nodo && nodo->hitTest(touch);
}

// Null entries are skipped, so a list may hold buttons that were not made. Each button needs its
// own clone, because a listener can be registered only once.
void engancharBotones(eng::EventListener* listener, const std::vector<eng::Node*>& botones) {
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    for (eng::Node* boton : botones)
        if (boton) dispatcher.addEventListenerWithSceneGraphPriority(listener->clone(), boton);
}

eng::EventListenerTouchOneByOne* escucharBotones(const std::vector<eng::Node*>& botones, Tocado tocado) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [tocado = std::move(tocado)](eng::Touch* touch, eng::Event* event) {
        // The clones share one callback body, so the button is taken from the event, not from a
        // capture.
        eng::Node* boton = event->getCurrentTarget();
        // Answering false leaves the touch unclaimed, so that it passes on to other listeners
        // despite the swallowing.
        if (!tocaDentro(boton, touch)) return false;
        return tocado(boton, touch);
    };
    engancharBotones(listener, botones);
    return listener;
}

// All five pieces share z order 0, so later ones draw over earlier ones. No touch is attached: the
// caller connects volver itself.
Marco marcoMenu(eng::Node* padre, const std::string& titulo, float tamanoTitulo) {
    Marco marco{};
    marco.fondo = imagen(padre, "fondo.jpg", {240, 400});
    marco.cabecera = imagen(padre, "cabecera.png", {240, 762});
    marco.titulo = etiqueta(padre, titulo, BOLD, tamanoTitulo, {240, 765});
    marco.volver = imagen(padre, "ico_volver.png", {40, 762});
    marco.pie = imagen(padre, "pie.png", {240, 705});
    marco.pie->setRotation(180);
    return marco;
}

}  // namespace Piezas
