// The legibility check: the texts of the top layer, their ink in the frame's pixels, and the four rules.
#include "tests/support/Legibilidad.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

#include "core/UtilidadesTexto.h"
#include "engine/base/Utf8.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"

namespace test {

namespace {

constexpr int kAncho = 480, kAlto = 800;
constexpr double kContrasteMinimo = 3.0;
// A layer over the whole surface at least this opaque dims what lies under it (a popup's, the loading overlay).
constexpr uint8_t kOpacidadVelo = 100;
// Coverage of a pixel by a label's glyphs that counts as drawn (off the surface, it is cut away), as its ink, and
// as solid ink (where its colour is read).
constexpr uint8_t kTrazo = 32, kTinta = 128, kTintaSolida = 200;
// The colour the labels are drawn in to see where something covers them.
constexpr eng::Color3B kSonda{255, 0, 255};
// Share of a text's solid ink under something drawn over it: above the first (or with a glyph mostly covered)
// it is partly covered, a breach; from the second on it is hidden (not shown, as a text under a popup is not).
constexpr double kParteTapada = 0.1, kParteTapadaReducido = 0.35, kTapada = 0.9, kTapadaArte = 0.75;
// Pixels two texts' ink may share (antialiased edges that touch).
constexpr int kSolapeMinimo = 4;
// A glyph (a connected piece of ink) with fewer solid pixels than the first is too small to read a colour from;
// with fewer than the second (an accent, a dot) too small to tell covered from a pixel's shift.
constexpr int kGlifoMinimo = 3, kGlifoTapadoMinimo = 12;

// The rules, as bits of a mask.
using Regla = unsigned;
constexpr Regla kFuera = 1, kSolape = 2, kTapado = 4, kContraste = 8;

// Whether the running scene holds a node of that kind.
bool hay(const char* tipo) {
    std::vector<const eng::Node*> pila{eng::Director::instance().getRunningScene()};
    while (!pila.empty()) {
        const eng::Node* n = pila.back();
        pila.pop_back();
        if (!n) continue;
        if (n->typeName() == tipo) return true;
        for (const eng::Node* hijo : n->getChildren()) pila.push_back(hijo);
    }
    return false;
}

// Cases where nothing can change: the screen's class, the text (the text of a string-table key it starts with;
// null: every text of that screen), the rules it is spared, and why; some only while a condition holds.
struct Excepcion {
    const char* pantalla;
    const char* clave;
    Regla reglas;
    const char* motivo;
    bool (*mientras)() = nullptr;
};
const std::vector<Excepcion> kExcepciones = {
    {"MiniJuego_3_unir", nullptr, kTapado | kContraste,
     "while the finger drags, the line it draws crosses the halves: both are white by the round's own rules, "
     "and the line is gone when the finger lifts",
     [] { return hay("DrawNode"); }},
    {"PantallaPrincipal", "caducada", kContraste,
     "a finished row given up shows this word in black where the other rows show their seconds or hits in "
     "orange, green or red, which read only on the dark patch of the one row picture"},
    {"PantallaPrincipal", "cancelada", kContraste, "as the row given up: the word of an expired row"},
    {"PantallaRanking", "ranking_total_usuarios", kContraste,
     "the number of players stands where the rows' picture, stretched three times behind the header, shows the "
     "rows' dark value zone in a strip under its baseline: only its dots and the feet of its letters touch it"},
    {"PantallaTablero", "VALIDAR", kContraste,
     "the validate button and its word are dimmed on purpose while the answer is not complete: an inactive "
     "control"},
};

Regla exenciones(const std::string& pantalla, const std::string& texto) {
    Regla r = 0;
    for (const Excepcion& e : kExcepciones)
        if (pantalla == e.pantalla && (!e.clave || texto.rfind(Utilidades::obtenerCadenaIdioma(e.clave), 0) == 0) &&
            (!e.mientras || e.mientras()))
            r |= e.reglas;
    return r;
}

// Design coordinates (y up) to the frame's pixels (y down), for a frame as large as the design surface.
constexpr eng::Affine kAPixeles{1, 0, 0, -1, 0, static_cast<float>(kAlto)};

struct Caja {
    int x0 = 0, y0 = 0, x1 = kAncho, y1 = kAlto;  // pixels, x1 and y1 excluded
    bool vacia() const { return x1 <= x0 || y1 <= y0; }
    bool contiene(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    Caja cortada(const Caja& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

Caja cajaEnPixeles(const eng::Affine& t, const eng::Rect& r) {
    const eng::Rect b = t.applyToRect(r);
    return {static_cast<int>(std::floor(b.minX())), static_cast<int>(std::floor(b.minY())),
            static_cast<int>(std::ceil(b.maxX())), static_cast<int>(std::ceil(b.maxY()))};
}

// A text the art carries: its box in the art's pixels and its ink colour.
struct Leyenda {
    std::string texto;
    SDL_Rect caja{};
    eng::Color3B tinta;
};

const std::multimap<std::string, Leyenda>& leyendas() {
    static const std::multimap<std::string, Leyenda> todas = [] {
        std::multimap<std::string, Leyenda> out;
        std::ifstream file(GAME_ART_CAPTIONS);
        std::string linea;
        while (std::getline(file, linea)) {
            std::istringstream campos(linea);
            std::string nombre, caja, color, texto;
            if (!std::getline(campos, nombre, '\t') || !std::getline(campos, caja, '\t') ||
                !std::getline(campos, color, '\t') || !std::getline(campos, texto))
                continue;
            Leyenda l;
            l.texto = texto;
            std::istringstream(caja) >> l.caja.x >> l.caja.y >> l.caja.w >> l.caja.h;
            const unsigned long rgb = std::strtoul(color.c_str() + 1, nullptr, 16);
            l.tinta = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
            out.emplace(nombre, std::move(l));
        }
        return out;
    }();
    return todas;
}

std::string nombreBase(const std::string& nombre) {
    const size_t barra = nombre.rfind('/');
    return barra == std::string::npos ? nombre : nombre.substr(barra + 1);
}

const uint8_t* texel(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + x * 4;
}

struct Pixel {
    int indice;        // y * kAncho + x
    uint8_t cobertura;  // labels: the glyphs' coverage; the art's texts: 255
    eng::Color3B propio;  // the art's texts: the colour the art itself draws there
};

// One text of the top layer and its ink.
struct Texto {
    std::string texto;
    eng::Node* nodo = nullptr;
    bool deArte = false;
    eng::Color4B color;  // labels: the text's colour, its alpha times the node's opacity
    std::vector<Pixel> tinta;  // inside the surface and what clips it
    int fuera = 0;             // ink pixels outside the surface
    Caja extension{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                   std::numeric_limits<int>::min()};  // the ink's pixel extent, the surface's edges not counted
    bool oculto = false;
    bool enMovimiento = false;  // it or a node it hangs from runs an action (a popup dropping in, a pulse)
    bool reducido = false;      // drawn smaller than its pixels: where each pixel falls is known roughly only
    std::vector<int> opaco;     // the art's texts: the pixels their picture covers

    void anadir(int x, int y, const Caja& corte, uint8_t cobertura, eng::Color3B propio = {}) {
        // What a clip cuts away is not drawn at all.
        if (corte.x0 > 0 || corte.y0 > 0 || corte.x1 < kAncho || corte.y1 < kAlto)
            if (!corte.contiene(x, y)) return;
        extension = {std::min(extension.x0, x), std::min(extension.y0, y), std::max(extension.x1, x + 1),
                     std::max(extension.y1, y + 1)};
        if (x < 0 || y < 0 || x >= kAncho || y >= kAlto) {
            ++fuera;
            return;
        }
        tinta.push_back({y * kAncho + x, cobertura, propio});
    }
};

// Every pixel of the surface (and around it) whose centre maps into `fuente` (a rectangle in node space) under
// `t`, with its position in that rectangle as fractions (u right, v down from its top).
template <class F>
void recorrerPixeles(const eng::Affine& t, const eng::Rect& fuente, F&& porPixel) {
    const Caja caja = cajaEnPixeles(t, fuente);
    const eng::Affine inversa = t.inverse();
    for (int y = caja.y0; y < caja.y1; ++y)
        for (int x = caja.x0; x < caja.x1; ++x) {
            const eng::Vec2 q = inversa.apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float u = (q.x - fuente.minX()) / fuente.size.width;
            const float v = (fuente.maxY() - q.y) / fuente.size.height;
            if (u < 0 || v < 0 || u >= 1 || v >= 1) continue;
            porPixel(x, y, u, v);
        }
}

std::optional<Texto> deEtiqueta(eng::Label* label, const eng::Affine& aMundo, const Caja& corte) {
    const eng::Color4B c = label->getTextColor();
    const auto alfa = static_cast<uint8_t>(c.a * label->getOpacity() / 255);
    eng::Texture* textura = label->texture();
    const eng::Rect destino = label->textureRect();
    if (alfa == 0 || !textura || !textura->surface() || destino.size.width <= 0 || destino.size.height <= 0)
        return std::nullopt;
    const eng::Affine aPixeles = kAPixeles * aMundo;
    // Drawn smaller, where the renderer's pixels fall differs from ours: the coverage is the least around.
    const bool reducido =
        std::hypot(aPixeles.a, aPixeles.b) < 0.95f || std::hypot(aPixeles.c, aPixeles.d) < 0.95f;
    Texto t;
    t.texto = label->getString();
    t.nodo = label;
    t.reducido = reducido;
    t.color = {c.r, c.g, c.b, alfa};
    const SDL_Surface* s = textura->surface();
    recorrerPixeles(aPixeles, destino, [&](int x, int y, float u, float v) {
        const int tx = std::min(s->w - 1, static_cast<int>(u * static_cast<float>(s->w)));
        const int ty = std::min(s->h - 1, static_cast<int>(v * static_cast<float>(s->h)));
        uint8_t a = texel(s, tx, ty)[3];
        if (reducido && a >= kTrazo)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    a = std::min(a, texel(s, std::clamp(tx + dx, 0, s->w - 1), std::clamp(ty + dy, 0, s->h - 1))[3]);
        if (a >= kTrazo) t.anadir(x, y, corte, a);
    });
    return t;
}

// A sprite or a button showing a picture whose art carries texts (one or more).
std::vector<Texto> deArte(eng::Node* nodo, eng::SpriteFrame* frame, const eng::Affine& aMundo, const Caja& corte) {
    const eng::Size tam = nodo->getContentSize();
    if (!frame || !frame->texture() || !frame->texture()->surface() || nodo->getOpacity() == 0 || tam.width <= 0 ||
        tam.height <= 0)
        return {};
    const SDL_Surface* s = frame->texture()->surface();
    const eng::Rect r = frame->rect();
    const eng::Color3B tinte = nodo->getColor();
    const eng::Affine aPixeles = kAPixeles * aMundo;
    const bool reducido = std::hypot(aPixeles.a, aPixeles.b) < 0.95f || std::hypot(aPixeles.c, aPixeles.d) < 0.95f;
    auto cerca = [](const uint8_t* p, eng::Color3B c) {
        return std::abs(p[0] - c.r) + std::abs(p[1] - c.g) + std::abs(p[2] - c.b) < 90;
    };
    // Drawn smaller: ink whose neighbours are ink too, so that where the pixels fall does not matter.
    auto tinta = [&](int tx, int ty, eng::Color3B color) {
        const int borde = reducido ? 1 : 0;
        for (int dy = -borde; dy <= borde; ++dy)
            for (int dx = -borde; dx <= borde; ++dx) {
                const uint8_t* q = texel(s, std::clamp(tx + dx, 0, s->w - 1), std::clamp(ty + dy, 0, s->h - 1));
                if (q[3] < kTintaSolida || !cerca(q, color)) return false;
            }
        return true;
    };
    std::vector<Texto> textos;
    const auto [desde, hasta] = leyendas().equal_range(nombreBase(frame->name()));
    for (auto it = desde; it != hasta; ++it) {
        const Leyenda& l = it->second;
        Texto t;
        t.texto = l.texto;
        t.nodo = nodo;
        t.deArte = true;
        t.reducido = reducido;
        recorrerPixeles(aPixeles, eng::Rect(0, 0, tam.width, tam.height), [&](int x, int y, float u, float v) {
            const int fx = static_cast<int>(u * r.size.width), fy = static_cast<int>(v * r.size.height);
            const int tx = static_cast<int>(r.origin.x) + fx, ty = static_cast<int>(r.origin.y) + fy;
            if (tx < 0 || ty < 0 || tx >= s->w || ty >= s->h) return;
            const uint8_t* p = texel(s, tx, ty);
            if (p[3] >= kTintaSolida && corte.contiene(x, y) && x >= 0 && y >= 0 && x < kAncho && y < kAlto)
                t.opaco.push_back(y * kAncho + x);
            if (fx < l.caja.x || fy < l.caja.y || fx >= l.caja.x + l.caja.w || fy >= l.caja.y + l.caja.h) return;
            if (!tinta(tx, ty, l.tinta)) return;
            const eng::Color3B propio{static_cast<uint8_t>(p[0] * tinte.r / 255),
                                      static_cast<uint8_t>(p[1] * tinte.g / 255),
                                      static_cast<uint8_t>(p[2] * tinte.b / 255)};
            t.anadir(x, y, corte, 255, propio);
        });
        textos.push_back(std::move(t));
    }
    return textos;
}

bool veloDePantalla(const eng::Node* nodo, const eng::Affine& aMundo) {
    if (nodo->typeName() != "LayerColor" || nodo->getOpacity() < kOpacidadVelo) return false;
    const eng::Size tam = nodo->getContentSize();
    const Caja caja = cajaEnPixeles(kAPixeles * aMundo, eng::Rect(0, 0, tam.width, tam.height));
    return caja.x0 <= 0 && caja.y0 <= 0 && caja.x1 >= kAncho && caja.y1 >= kAlto;
}

// The scene in the renderer's draw order (children below zero, the node, the rest under its clip), keeping the
// texts drawn after the last dimming layer.
void recorrer(eng::Node* nodo, const eng::Affine& padre, Caja corte, std::vector<Texto>& textos) {
    if (!nodo->isVisible()) return;
    const eng::Affine aMundo = padre * nodo->nodeToParentTransform();
    nodo->sortAllChildren();
    const auto& hijos = nodo->getChildren();
    size_t i = 0;
    for (; i < hijos.size() && hijos[i]->getLocalZOrder() < 0; ++i) recorrer(hijos[i], aMundo, corte, textos);
    if (veloDePantalla(nodo, aMundo)) textos.clear();
    std::vector<Texto> suyos;
    if (auto* label = dynamic_cast<eng::Label*>(nodo)) {
        if (std::optional<Texto> t = deEtiqueta(label, aMundo, corte)) suyos.push_back(std::move(*t));
    } else if (auto* sprite = dynamic_cast<eng::Sprite*>(nodo)) {
        suyos = deArte(nodo, sprite->getSpriteFrame(), aMundo, corte);
    } else if (auto* boton = dynamic_cast<eng::Button*>(nodo)) {
        suyos = deArte(nodo, boton->normalFrame(), aMundo, corte);
    }
    bool enMovimiento = false;
    for (const eng::Node* n = nodo; n; n = n->getParent())
        if (n->getNumberOfRunningActions() > 0) enMovimiento = true;
    for (Texto& t : suyos) {
        // A text wholly off the surface (a key put away at y -500) is not shown.
        if (t.tinta.empty()) continue;
        t.enMovimiento = enMovimiento;
        textos.push_back(std::move(t));
    }
    eng::Rect clip;
    if (nodo->childrenClipRect(clip)) corte = corte.cortada(cajaEnPixeles(kAPixeles * aMundo, clip));
    for (; i < hijos.size(); ++i) recorrer(hijos[i], aMundo, corte, textos);
}

std::vector<Texto> textosArriba() {
    std::vector<Texto> textos;
    if (eng::Scene* escena = eng::Director::instance().getRunningScene())
        recorrer(escena, eng::Affine::identity(), Caja{}, textos);
    return textos;
}

double luminancia(eng::Color3B c) {
    auto lineal = [](uint8_t v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineal(c.r) + 0.7152 * lineal(c.g) + 0.0722 * lineal(c.b);
}

double contraste(eng::Color3B a, eng::Color3B b) {
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int diferencia(eng::Color3B a, eng::Color3B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

eng::Color3B en(const SDL_Surface* s, int indice) {
    const uint8_t* p = texel(s, indice % kAncho, indice / kAncho);
    return {p[0], p[1], p[2]};
}

std::string nombreDePantalla() {
    eng::Scene* escena = eng::Director::instance().getRunningScene();
    if (!escena) return "";
    for (eng::Node* n : escena->getChildren())
        if (n->typeName() != "Node" && n->typeName() != "Layer") return n->typeName();
    return escena->getChildrenCount() ? escena->getChildren()[0]->typeName() : "";
}

std::string donde(const Texto& t) {
    const eng::Size s = t.nodo->getContentSize();
    const eng::Vec2 p = t.nodo->convertToWorldSpace({s.width / 2, s.height / 2});
    return fmt::format("\"{}\"{} at ({:.0f}, {:.0f})", eng::utf8::sanitize(t.texto), t.deArte ? " (in the art)" : "", p.x,
                       p.y);
}

// Of what a frame drew: the share of the text's solid ink covered by what is drawn over it, and glyph by glyph
// (connected pieces of ink) the glyphs mostly covered and the worst median contrast of the rest.
struct Lectura {
    int solida = 0, tapada = 0;
    int glifos = 0, glifosTapados = 0;
    std::optional<double> peorGlifo;
    eng::Vec2 dondePeor;  // the middle of that glyph, in design coordinates
};

// The frames: as shown, without the labels, and with the labels in the probe colour.
struct Frames {
    const SDL_Surface* con;
    const SDL_Surface* sin;
    const SDL_Surface* sonda;
};

// `dueno`: the last text drawn on each pixel, and `arte`: the last picture carrying a text; where a later one
// is drawn the text is covered too.
Lectura leer(const Texto& t, int indice, const std::vector<int>& dueno, const std::vector<int>& arte,
             const Frames& f) {
    Lectura l;
    uint8_t tope = 0;
    for (const Pixel& p : t.tinta) tope = std::max(tope, p.cobertura);
    // Thin small letters may have no pixel that the glyphs cover whole: their best ones are the solid ink.
    const uint8_t solida = std::min<uint8_t>(kTintaSolida, static_cast<uint8_t>(tope * 4 / 5));
    // Per solid pixel: its contrast (0 for the art's texts), or -1 where it is covered.
    std::map<int, double> leido;
    for (const Pixel& p : t.tinta) {
        if (p.cobertura < solida) continue;
        const eng::Color3B visto = en(f.con, p.indice);
        bool tapado = dueno[static_cast<size_t>(p.indice)] != indice || arte[static_cast<size_t>(p.indice)] > indice;
        double c = -1;
        if (!tapado && t.deArte) {
            tapado = diferencia(visto, p.propio) > 48;
            c = 0;  // the art's texts stand out from the art by how it is drawn
        } else if (!tapado) {
            // Drawn in the probe colour, a label shows unless something lies over it.
            const eng::Color3B fondo = en(f.sin, p.indice);
            tapado = diferencia(kSonda, fondo) >= 60 && diferencia(en(f.sonda, p.indice), fondo) <= 8;
            c = contraste(visto, fondo);
        }
        ++l.solida;
        if (tapado) ++l.tapada;
        leido[p.indice] = tapado ? -1 : c;
    }
    std::map<int, bool> visitado;
    for (const auto& [inicio, c] : leido) {
        if (visitado[inicio]) continue;
        std::vector<int> pila{inicio};
        std::vector<double> contrastes;
        double sumaX = 0, sumaY = 0;
        int pixeles = 0, tapados = 0;
        visitado[inicio] = true;
        while (!pila.empty()) {
            const int i = pila.back();
            pila.pop_back();
            ++pixeles;
            sumaX += i % kAncho;
            sumaY += i / kAncho;
            const double ci = leido[i];
            if (ci == -1)
                ++tapados;
            else
                contrastes.push_back(ci);
            const int x = i % kAncho, y = i / kAncho;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int j = (y + dy) * kAncho + (x + dx);
                    if (x + dx < 0 || x + dx >= kAncho || !leido.count(j) || visitado[j]) continue;
                    visitado[j] = true;
                    pila.push_back(j);
                }
        }
        if (pixeles < kGlifoMinimo) continue;
        ++l.glifos;
        if (pixeles >= kGlifoTapadoMinimo && tapados * 2 >= pixeles) ++l.glifosTapados;
        if (t.deArte || static_cast<int>(contrastes.size()) < kGlifoMinimo) continue;
        std::nth_element(contrastes.begin(), contrastes.begin() + static_cast<ptrdiff_t>(contrastes.size() / 2),
                         contrastes.end());
        const double mediana = contrastes[contrastes.size() / 2];
        if (!l.peorGlifo || mediana < *l.peorGlifo) {
            l.peorGlifo = mediana;
            l.dondePeor = {static_cast<float>(sumaX / pixeles), static_cast<float>(kAlto - sumaY / pixeles)};
        }
    }
    return l;
}

// The scene drawn again with `cambio` applied to each label of `textos`, then put back as it was.
eng::SurfacePtr dibujarCon(eng::Scene* escena, const std::vector<Texto>& textos,
                           const std::function<void(eng::Label*)>& cambio) {
    struct Antes {
        eng::Label* label;
        bool visible;
        eng::Color4B color;
        uint8_t opacidad;
        bool sombra;
    };
    std::vector<Antes> antes;
    for (const Texto& t : textos)
        if (auto* label = dynamic_cast<eng::Label*>(t.nodo)) {
            antes.push_back({label, label->isVisible(), label->getTextColor(), label->getOpacity(),
                             label->isShadowEnabled()});
            cambio(label);
        }
    auto r = eng::SdlRenderer::createOffscreen(kAncho, kAlto);
    if (r) r->renderFrame(escena, 0);
    for (const Antes& a : antes) {
        a.label->setVisible(a.visible);
        a.label->setTextColor(a.color);
        a.label->setOpacity(a.opacidad);
        if (a.sombra) a.label->enableShadow(a.label->shadowColor(), a.label->shadowOffset());
    }
    return r ? r->copyLastFrame() : nullptr;
}

}  // namespace

std::vector<std::string> comprobarLegibilidad(const eng::SdlRenderer& frame, const std::string& pantalla) {
    std::vector<std::string> faltas;
    if (frame.outputWidth() != kAncho || frame.outputHeight() != kAlto) return faltas;
    eng::Scene* escena = eng::Director::instance().getRunningScene();
    if (!escena) return faltas;
    std::vector<Texto> textos = textosArriba();
    if (textos.empty()) return faltas;

    // What lies beneath the texts: the frame drawn again without the labels; and where something is drawn over
    // them: the frame with the labels in one bright colour.
    const eng::SurfacePtr con = frame.copyLastFrame();
    const eng::SurfacePtr sin = dibujarCon(escena, textos, [](eng::Label* l) { l->setVisible(false); });
    const eng::SurfacePtr sonda = dibujarCon(escena, textos, [](eng::Label* l) {
        l->setTextColor({kSonda.r, kSonda.g, kSonda.b, 255});
        l->setOpacity(255);
        l->disableShadow();
    });
    if (!con || !sin || !sonda) return {fmt::format("legibility: {}: the frame could not be read back", pantalla)};
    const Frames frames{con.get(), sin.get(), sonda.get()};

    std::vector<int> dueno(static_cast<size_t>(kAncho * kAlto), -1);
    for (size_t j = 0; j < textos.size(); ++j)
        for (const Pixel& p : textos[j].tinta)
            if (p.cobertura >= kTinta) dueno[static_cast<size_t>(p.indice)] = static_cast<int>(j);

    std::vector<int> arte(static_cast<size_t>(kAncho * kAlto), -1);
    for (size_t j = 0; j < textos.size(); ++j)
        for (int p : textos[j].opaco) arte[static_cast<size_t>(p)] = static_cast<int>(j);

    const std::string clase = nombreDePantalla();
    const std::string cabecera = fmt::format("legibility breach on screen {} ({}): ", pantalla, clase);
    for (size_t j = 0; j < textos.size(); ++j) {
        Texto& t = textos[j];
        const Regla exenta = exenciones(clase, t.texto);
        const Lectura l = leer(t, static_cast<int>(j), dueno, arte, frames);
        // The art's texts are read through their own picture's pixels, which a scaled drawing shifts a little.
        const bool aproximado = t.deArte || t.reducido;
        if (l.solida > 0 && l.tapada >= (aproximado ? kTapadaArte : kTapada) * l.solida) {
            t.oculto = true;
            continue;
        }
        if (t.fuera > 0 && !t.enMovimiento && !(exenta & kFuera))
            faltas.push_back(cabecera + fmt::format("{} runs off the 480 x 800 surface: {} px of its ink outside "
                                                    "(its ink spans x {} to {}, y {} to {})",
                                                    donde(t), t.fuera, t.extension.x0, t.extension.x1,
                                                    kAlto - t.extension.y1, kAlto - t.extension.y0));
        // Drawn smaller, a text's glyphs fall apart in our reading of its pixels: its share alone tells.
        const bool parteTapada = t.reducido ? l.tapada > kParteTapadaReducido * l.solida
                                            : l.glifosTapados > 0 || (!t.deArte && l.tapada > kParteTapada * l.solida);
        if (parteTapada && !(exenta & kTapado))
            faltas.push_back(cabecera + fmt::format("{} is partly covered by what is drawn over it: {}% of its ink, "
                                                    "{} of its {} glyphs",
                                                    donde(t), l.tapada * 100 / l.solida, l.glifosTapados, l.glifos));
        if (l.peorGlifo && *l.peorGlifo < kContrasteMinimo && !(exenta & kContraste))
            faltas.push_back(cabecera + fmt::format("{} has a contrast of {:.2f}:1 with what lies beneath it "
                                                    "(its worst glyph, at ({:.0f}, {:.0f}); {:.0f}:1 needed)",
                                                    donde(t), *l.peorGlifo, l.dondePeor.x, l.dondePeor.y,
                                                    kContrasteMinimo));
        if (exenta & kSolape) t.oculto = true;
    }

    // Ink over ink: each pixel remembers the last text shown on it.
    std::fill(dueno.begin(), dueno.end(), -1);
    std::map<std::pair<int, int>, int> solapes;
    for (size_t j = 0; j < textos.size(); ++j) {
        if (textos[j].oculto) continue;
        for (const Pixel& p : textos[j].tinta) {
            if (p.cobertura < kTinta) continue;
            int& d = dueno[static_cast<size_t>(p.indice)];
            if (d >= 0) ++solapes[{d, static_cast<int>(j)}];
            d = static_cast<int>(j);
        }
    }
    for (const auto& [par, px] : solapes)
        if (px >= kSolapeMinimo)
            faltas.push_back(cabecera + fmt::format("{} is drawn over the ink of {}: {} px of ink on ink",
                                                    donde(textos[static_cast<size_t>(par.second)]),
                                                    donde(textos[static_cast<size_t>(par.first)]), px));
    return faltas;
}

std::vector<std::string> textosVisibles() {
    std::vector<std::string> out;
    for (const Texto& t : textosArriba())
        if (!t.tinta.empty()) out.push_back(t.texto);
    return out;
}

}  // namespace test
