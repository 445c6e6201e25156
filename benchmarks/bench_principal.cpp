// The main screen built from a list reply of 200 matches and its first page (30 rows) drawn offscreen, beside
// the same reply read into plain records plus the same labels of that page made and drawn with SDL_ttf directly
// (each line rendered once and copied once per copy the screen makes of its label, shadows included, in the same
// colours and places), and the page's pictures copied from their textures made once before timing, on the same
// renderer.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/RecordingCanvas.h"
#include "core/Aplicacion.h"
#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/Pantallas.h"
#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/widgets/Label.h"
#include "lobby/PantallaPrincipal.h"

namespace {

constexpr int kPartidas = 200;

// 200 matches over the four lists, every kind of row among them.
std::string respuesta200() {
    std::string listas[4];
    for (int i = 0; i < kPartidas; ++i) {
        const int lista = i % 4;
        const int pendiente = lista == 1 ? (i / 4) % 3 : -1;
        std::string& l = listas[lista];
        if (!l.empty()) l += ",";
        l += fmt::format(
            R"({{"idPartida":"{0}","estado":"{1}","ganador":"{2}","tuturno":1,"ronda":"{3}","idContrincante":"{4}",)"
            R"("nombreContrincante":"Jugador {0}","jugador2":{{}},"dias":{5},"horas":{6},"minutos":{7},)"
            R"("tipoPendiente":"{8}","chat":"{9}","fbContrincante":"","segundos1":["12","7","3","9"],)"
            R"("segundos2":["5","6","8","1"],"aciertos":"{10}","aciertosCon":"{11}"}})",
            i, lista == 3 ? 2 : (pendiente == 0 ? 0 : 1), lista == 3 ? 7 : -1, 1 + i % 5, 1000 + i, i % 3, i % 24,
            i % 60, pendiente, i % 2, 10 + i % 9, 12 - i % 5);
    }
    return fmt::format(
        R"({{"correcto":"true","ordenPublicidad":"1","actualAnd":"0","listaJugadasMias":[{}],)"
        R"("listaJugadasPendientes":[{}],"listaJugadasOtro":[{}],"listaJugadasTerminadas":[{}],"otrosJuegos":[]}})",
        listas[0], listas[1], listas[2], listas[3]);
}

// The game server: every request answered at once with the same reply.
class ServidorFijo : public eng::HttpTransport {
public:
    explicit ServidorFijo(std::string cuerpo) : cuerpo_(std::move(cuerpo)) {}
    void start(const eng::RefPtr<eng::HttpRequest>&, std::function<void(eng::HttpResult)> done) override {
        eng::HttpResult r;
        r.completed = true;
        r.status = 200;
        r.body = cuerpo_;
        done(std::move(r));
    }

private:
    std::string cuerpo_;
};

// What both sides share: the engine set up with the asset pack and a signed-in player, and the renderer.
struct Banco {
    std::string reply = respuesta200();
    std::unique_ptr<eng::SdlRenderer> renderer;
    eng::FrameClock clock;
    std::string carpeta;

    Banco() {
        eng::runResetHooks();
        eng::LogSink::instance().capture(true, true);  // quiet, and kept from growing below
        const char* tmp = std::getenv("TMPDIR");
        carpeta = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/bench-principal-XXXXXX";
        if (!mkdtemp(carpeta.data())) std::abort();
        carpeta += "/";
        eng::FileUtils::setWritablePath(carpeta);
        eng::FileUtils::setAssetRoot(GAME_ASSETS_DIR);
        eng::Director::reset();
        Aplicacion::prepararMotor();
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 7);
        BDLocal::setIntForKey("PUNTUAR_APP", -1);
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, -1000000000);
        eng::HttpClient::shared().setTransport(std::make_shared<ServidorFijo>(reply));
        renderer = eng::SdlRenderer::createOffscreen(480, 800);
        eng::Director::instance().runWithScene(eng::Scene::create());
        step(2);
    }
    ~Banco() {
        eng::Director::reset();
        eng::runResetHooks();
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) eng::Director::instance().stepFrame(clock.nextDelta());
    }
    // A new main screen, its list reply handled and its first page drawn once.
    PantallaPrincipal* abrirYDibujar() {
        eng::Scene* escena = Pantallas::principal();
        eng::Director::instance().replaceScene(escena);
        step(3);  // the replacement, the reply, its handling
        renderer->renderFrame(escena, 0);
        eng::LogSink::instance().clear();
        return static_cast<PantallaPrincipal*>(escena->getChildren()[0]);
    }
};

void BM_PantallaPrincipal200Partidas(benchmark::State& state) {
    Banco banco;
    size_t filas = 0;
    for (auto _ : state) {
        PantallaPrincipal* p = banco.abrirYDibujar();
        filas = p->listadoPartidas ? p->listadoPartidas->getItems().size() : 0;
    }
    state.counters["items"] = static_cast<double>(filas);
}
BENCHMARK(BM_PantallaPrincipal200Partidas)->Unit(benchmark::kMicrosecond);

// One match as plain fields.
struct Registro {
    std::string id, nombre, fecha;
    int estado = -1, ganador = -1, ronda = 0, idContrincante = 0, dias = 0, horas = 0, minutos = 0;
    int tipoPendiente = -1, chat = 0, aciertos = -1, aciertosCon = -1;
    std::vector<std::string> segundos1, segundos2;
};

std::string texto(const rapidjson::Value& o, const char* nombre) {
    const auto it = o.FindMember(nombre);
    return it != o.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}
int numero(const rapidjson::Value& o, const char* nombre, int siFalta) {
    const auto it = o.FindMember(nombre);
    if (it == o.MemberEnd()) return siFalta;
    if (it->value.IsInt()) return it->value.GetInt();
    return it->value.IsString() ? std::atoi(it->value.GetString()) : siFalta;
}

std::vector<Registro> leerRegistros(const std::string& json) {
    rapidjson::Document d;
    d.Parse(json.c_str());
    std::vector<Registro> out;
    for (const char* lista :
         {"listaJugadasMias", "listaJugadasPendientes", "listaJugadasOtro", "listaJugadasTerminadas"})
        for (const rapidjson::Value& o : d[lista].GetArray()) {
            Registro r;
            r.id = texto(o, "idPartida");
            r.nombre = texto(o, "nombreContrincante");
            r.fecha = texto(o, "fecha");
            r.estado = numero(o, "estado", -1);
            r.ganador = numero(o, "ganador", -1);
            r.ronda = numero(o, "ronda", 0);
            r.idContrincante = numero(o, "idContrincante", 0);
            r.dias = numero(o, "dias", 0);
            r.horas = numero(o, "horas", 0);
            r.minutos = numero(o, "minutos", 0);
            r.tipoPendiente = numero(o, "tipoPendiente", -1);
            r.chat = numero(o, "chat", 0);
            r.aciertos = numero(o, "aciertos", -1);
            r.aciertosCon = numero(o, "aciertosCon", -1);
            for (const auto& s : o["segundos1"].GetArray()) r.segundos1.emplace_back(s.GetString());
            for (const auto& s : o["segundos2"].GetArray()) r.segundos2.emplace_back(s.GetString());
            out.push_back(std::move(r));
        }
    return out;
}

// A label of the page as it was drawn: its face, size and lines (each with its offset from the left of the widest,
// as the alignment puts it), and every copy of it the frame made (the shadow and the text), with its place and
// colour.
struct EtiquetaDibujada {
    std::string fuente;
    int tamano;
    float alto;
    std::vector<std::pair<std::string, float>> lineas;
    std::vector<bench::RecordingCanvas::Quad> copias;
};

void recoger(const eng::Node& nodo, const eng::Affine& padre, std::vector<EtiquetaDibujada>& out) {
    const eng::Affine mundo = padre * nodo.nodeToParentTransform();
    if (const auto* l = dynamic_cast<const eng::Label*>(&nodo); l && !l->getString().empty() && l->isVisible()) {
        EtiquetaDibujada e{l->fontPath(), static_cast<int>(l->getFontSize()), l->lineHeight(), {}, {}};
        float ancho = 0;
        for (const std::string& linea : l->lines()) ancho = std::max(ancho, l->measureWidth(linea));
        for (const std::string& linea : l->lines()) {
            const float w = l->measureWidth(linea);
            float x = 0;
            if (l->getHorizontalAlignment() == eng::TextHAlignment::Center) x = (ancho - w) / 2;
            if (l->getHorizontalAlignment() == eng::TextHAlignment::Right) x = ancho - w;
            e.lineas.emplace_back(linea, x);
        }
        bench::RecordingCanvas dibujo;
        l->draw(dibujo, mundo, l->getOpacity());
        e.copias = dibujo.quads;
        if (!e.copias.empty()) out.push_back(std::move(e));
    }
    for (const eng::Node* hijo : nodo.getChildren()) recoger(*hijo, mundo, out);
}

void BM_RegistrosYEtiquetasSdlTtf(benchmark::State& state) {
    Banco banco;
    std::vector<EtiquetaDibujada> etiquetas;
    PantallaPrincipal* pantalla = banco.abrirYDibujar();
    recoger(*pantalla->getScene(), eng::Affine::identity(), etiquetas);
    // The pictures of the same frame (everything drawn but the labels), with their SDL textures.
    bench::RecordingCanvas dibujos;
    dibujos.walk(*pantalla->getScene(), eng::Affine::identity(), [](const eng::Node& n) {
        return n.isVisible() && dynamic_cast<const eng::Label*>(&n) == nullptr;
    });
    struct Copia {
        SDL_Texture* textura;
        SDL_Rect origen;
        SDL_FRect destino;
        eng::Color4B color;
    };
    std::vector<Copia> copias;
    for (const auto& q : dibujos.quads)
        copias.push_back({banco.renderer->textureFor(*q.texture), q.source, q.dest, q.color});
    std::map<std::pair<std::string, int>, TTF_Font*> fuentes;
    for (const auto& e : etiquetas) {
        auto& f = fuentes[{e.fuente, e.tamano}];
        if (!f) f = TTF_OpenFont(e.fuente.c_str(), e.tamano);
    }
    SDL_Renderer* r = banco.renderer->sdlRenderer();
    size_t registros = 0;
    for (auto _ : state) {
        const std::vector<Registro> leidos = leerRegistros(banco.reply);
        registros = leidos.size();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Copia& c : copias) {
            SDL_SetTextureColorMod(c.textura, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.textura, c.color.a);
            SDL_RenderCopyF(r, c.textura, &c.origen, &c.destino);
        }
        // Each line rendered once in white, then copied in the colour of every copy of its label.
        for (const auto& e : etiquetas) {
            TTF_Font* f = fuentes[{e.fuente, e.tamano}];
            for (size_t i = 0; i < e.lineas.size(); ++i) {
                if (e.lineas[i].first.empty()) continue;
                SDL_Surface* s = TTF_RenderUTF8_Blended(f, e.lineas[i].first.c_str(), {255, 255, 255, 255});
                if (!s) continue;
                SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
                for (const auto& c : e.copias) {
                    SDL_SetTextureColorMod(t, c.color.r, c.color.g, c.color.b);
                    SDL_SetTextureAlphaMod(t, c.color.a);
                    const SDL_FRect donde{c.dest.x + e.lineas[i].second, c.dest.y + e.alto * static_cast<float>(i),
                                          static_cast<float>(s->w), static_cast<float>(s->h)};
                    SDL_RenderCopyF(r, t, nullptr, &donde);
                }
                SDL_DestroyTexture(t);
                SDL_FreeSurface(s);
            }
        }
        SDL_RenderPresent(r);
        benchmark::DoNotOptimize(leidos.data());
    }
    for (auto& [clave, f] : fuentes)
        if (f) TTF_CloseFont(f);
    size_t lineas = 0, copiasEtiquetas = 0;
    for (const auto& e : etiquetas) {
        lineas += e.lineas.size();
        copiasEtiquetas += e.copias.size();
    }
    state.counters["labels"] = static_cast<double>(etiquetas.size());
    state.counters["lines"] = static_cast<double>(lineas);
    state.counters["label_copies"] = static_cast<double>(copiasEtiquetas);
    state.counters["pictures"] = static_cast<double>(copias.size());
    state.counters["records"] = static_cast<double>(registros);
}
BENCHMARK(BM_RegistrosYEtiquetasSdlTtf)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
