// The shown-on-screen check.
#include "tests/support/SeVe.h"

#include <algorithm>

#include "engine/director/Director.h"

namespace test {

namespace {

// A rectangle of the node's space, in world space (the box around its corners).
eng::Rect enMundo(const eng::Node* n, const eng::Rect& r) {
    const eng::Vec2 esquinas[] = {
        n->convertToWorldSpace({r.minX(), r.minY()}), n->convertToWorldSpace({r.maxX(), r.minY()}),
        n->convertToWorldSpace({r.minX(), r.maxY()}), n->convertToWorldSpace({r.maxX(), r.maxY()})};
    float x0 = esquinas[0].x, x1 = x0, y0 = esquinas[0].y, y1 = y0;
    for (const eng::Vec2& p : esquinas) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Some of `caja` inside `marco`: an overlap of some area, or for a box without width or height (a node of no
// size), its line or point within the frame.
bool dentro(const eng::Rect& caja, const eng::Rect& marco) {
    const float ancho = std::min(caja.maxX(), marco.maxX()) - std::max(caja.minX(), marco.minX());
    const float alto = std::min(caja.maxY(), marco.maxY()) - std::max(caja.minY(), marco.minY());
    return (caja.size.width > 0 ? ancho > 0 : ancho >= 0) && (caja.size.height > 0 ? alto > 0 : alto >= 0);
}

}  // namespace

bool seVe(const eng::Node* nodo) {
    const eng::Director& director = eng::Director::instance();
    const eng::Scene* escena = director.getRunningScene();
    if (!nodo || !escena || !nodo->isRunning()) return false;
    const eng::Node* raiz = nodo;
    for (const eng::Node* n = nodo; n; n = n->getParent()) {
        if (!n->isVisible() || n->getOpacity() == 0) return false;
        raiz = n;
    }
    if (raiz != escena) return false;

    const eng::Size tam = nodo->getContentSize();
    const eng::Rect caja = enMundo(nodo, {0, 0, tam.width, tam.height});
    const eng::Vec2 origen = director.getVisibleOrigin();
    const eng::Size pantalla = director.getVisibleSize();
    if (!dentro(caja, {origen.x, origen.y, pantalla.width, pantalla.height})) return false;
    // A clipping node clips the children drawn after it (z >= 0).
    for (const eng::Node *hijo = nodo, *padre = nodo->getParent(); padre;
         hijo = padre, padre = padre->getParent()) {
        eng::Rect recorte;
        if (hijo->getLocalZOrder() >= 0 && padre->childrenClipRect(recorte) &&
            !dentro(caja, enMundo(padre, recorte)))
            return false;
    }
    return true;
}

}  // namespace test
