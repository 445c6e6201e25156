// Sprites from sheets, the tap pulse, frame animations, input fields and the generic avatar.
#include "core/UtilidadesVisual.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/widgets/EditBox.h"

namespace Utilidades {

namespace {

constexpr const char* FUENTE_CAMPO = "RobotoCondensed-Regular.ttf";
constexpr float TAMANO_FUENTE_CAMPO = 26;
constexpr eng::Color3B GRIS{112, 112, 112};

// The sprite of the first frame at its place in `capa`, and the action that plays every frame once.
eng::Sprite* prepararAnimacion(eng::Node* capa, const std::string& nombre, eng::Vec2 posicion, int numFrames,
                               float retardo, int z, eng::Animate*& animar) {
    auto& cache = eng::SpriteFrameCache::instance();
    std::vector<eng::SpriteFrame*> frames;
    // Frames count from 1. A missing one is logged and skipped, so the animation plays on without
    // it and lasts one retardo less.
    for (int i = 1; i <= numFrames; ++i) {
        const std::string frame = nombre + "_" + std::to_string(i) + ".png";
        if (eng::SpriteFrame* f = cache.getSpriteFrameByName(frame))
            frames.push_back(f);
        else
            eng::log("no exite la imagen %s en ningun plist", frame.c_str());
    }
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(nombre + "_1.png");
    sprite->setPosition(posicion);
    // Without a layer the sprite is still built and returned, with no parent.
    if (capa) capa->addChild(sprite, z);
    // Only handed back, not run: the caller decides whether it plays once or repeats.
    animar = eng::Animate::create(eng::Animation::create(frames, retardo));
    return sprite;
}

}  // namespace

void crearFicheroPlist(const char* plist) {
    if (!plist) return;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(plist);
}

eng::Sprite* createImgDePlist(const char* nombre) {
    // A std::string can't be built from a null pointer, so null becomes an empty name.
    const std::string imagen = nombre ? nombre : "";
    // The check only writes the log line; the sprite is created below either way.
    if (!eng::SpriteFrameCache::instance().getSpriteFrameByName(imagen))
        eng::log("no exite la imagen %s en ningun plist", imagen.c_str());
    return eng::Sprite::createWithPicture(imagen);
}

void animacionBoton(eng::Node* nodo) {
    if (!nodo) return;
    // A tap while the pulse runs starts no second one: it would start from the grown scale and leave the node
    // bigger.
    if (nodo->getActionByTag(TAG_PULSO_BOTON)) return;
    // The x scale serves as the resting size for both axes, so the pulse suits nodes scaled alike
    // in x and y.
    const float escala = nodo->getScaleX();
    // Both targets are absolute: a node at 1.0 goes to 1.2 and ends at exactly 1.0 after 0.1 s,
    // with no drift from tap to tap.
    eng::Action* pulso =
        eng::Sequence::create(eng::ScaleTo::create(0.05f, escala + 0.2f), eng::ScaleTo::create(0.05f, escala));
    // The tag is what the check above looks for; without it, quick taps would stack pulses.
    pulso->setTag(TAG_PULSO_BOTON);
    nodo->runAction(pulso);
}

eng::Sprite* mostrarAnimacion(eng::Node* capa, const std::string& nombre, eng::Vec2 posicion, int numFrames,
                              float retardo, int z) {
    eng::Animate* animar = nullptr;
    eng::Sprite* sprite = prepararAnimacion(capa, nombre, posicion, numFrames, retardo, z, animar);
    // The removal waits for the last frame: 6 frames of 0.1 s leave the screen after 0.6 s.
    // Callers shouldn't count on the returned sprite beyond that.
    sprite->runAction(eng::Sequence::create(animar, eng::RemoveSelf::create()));
    return sprite;
}

eng::Sprite* mostrarAnimacionInfinita(eng::Node* capa, const std::string& nombre, eng::Vec2 posicion,
                                      int numFrames, float retardo, int z) {
    eng::Animate* animar = nullptr;
    eng::Sprite* sprite = prepararAnimacion(capa, nombre, posicion, numFrames, retardo, z, animar);
    // This action never finishes, so the sprite stays until it or its parent is removed. The
    // loading overlay relies on that: its 13 frames of 0.1 s loop every 1.3 s and go when the
    // overlay layer is taken down.
    sprite->runAction(eng::RepeatForever::create(animar));
    return sprite;
}

eng::EditBox* campoInput(const char* placeholder, eng::Vec2 posicion, eng::Size tamano, int maxLength, int tipo) {
    eng::EditBox* campo = eng::EditBox::create(tamano, "campo_input.jpg");
    campo->setPosition(posicion);
    campo->setFont(FUENTE_CAMPO, TAMANO_FUENTE_CAMPO);
    campo->setFontColor(eng::Color3B::black());
    campo->setPlaceHolder(placeholder ? placeholder : "");
    campo->setPlaceholderFont(FUENTE_CAMPO, TAMANO_FUENTE_CAMPO);
    campo->setPlaceholderFontColor(GRIS);
    campo->setMaxLength(maxLength);
    campo->setReturnType(eng::EditBox::ReturnType::Done);
    campo->setInputMode(eng::EditBox::InputMode::SingleLine);
    campo->setInputFlag(eng::EditBox::InputFlag::InitialCapsSentence);
    // These two lines must come after the general settings, which they override: tipo 1 replaces
    // the capitals flag with the password flag, and tipo 2 replaces the single-line mode with the
    // e-mail one.
    if (tipo == 1) campo->setInputFlag(eng::EditBox::InputFlag::Password);
    if (tipo == 2) campo->setInputMode(eng::EditBox::InputMode::EmailAddress);
    return campo;
}

eng::Sprite* obtenerImagenLetra(const std::string&) {
    return eng::Sprite::create("avatar_generico.png");
}

}  // namespace Utilidades
