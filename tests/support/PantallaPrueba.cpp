// The bare screen of the popup tests.
#include "tests/support/PantallaPrueba.h"

#include "engine/director/Director.h"
#include "engine/input/EventListener.h"

namespace test {

eng::Scene* PantallaPrueba::createScene(PantallaPrueba** pantalla, bool conBanner) {
    eng::Scene* escena = eng::Scene::create();
    PantallaPrueba* capa = create(conBanner);
    escena->addChild(capa);
    if (pantalla) *pantalla = capa;
    return escena;
}

PantallaPrueba* PantallaPrueba::create(bool conBanner) {
    return eng::makeAutoreleased<PantallaPrueba>(conBanner);
}

bool PantallaPrueba::init(bool conBanner) {
    if (!Alertas::init()) return false;
    setContentSize(eng::Director::instance().getVisibleSize());

    // One listener over the whole screen, as the screens' own handlers: it acts only while nothing is up.
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        if (hayPopup || hayCargando) return false;
        ++toques;
        return true;
    };
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    escucharTeclaAtras([this] { ++atrasPropios; }, conBanner);
    return true;
}

void PantallaPrueba::mostrarChat(int idAmigo) {
    chatsPedidos.push_back(idAmigo);
    Alertas::mostrarChat(idAmigo);
}

}  // namespace test
