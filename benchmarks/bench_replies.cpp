// A "datos_principal" reply of 200 matches read into DatosPartida records through the real reader path (parse
// into a Partidas bean, count each list, read every element), beside a bare rapidjson parse and walk of the
// same text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "core/DocumentoListas.h"
#include "core/Partidas.h"

namespace {

std::string partida(int i) {
    const std::string n = std::to_string(i);
    return R"({"idPartida":")" + std::to_string(880000 + i) + R"(","estado":"1","ganador":"-1","tuturno":)" +
           std::to_string(i % 2) + R"(,"ronda":")" + std::to_string(1 + i % 5) + R"(","idContrincante":")" +
           std::to_string(9000 + i) + R"(","nombreContrincante":"Jugadora )" + n +
           R"(","jugador2":{"id":")" + std::to_string(9000 + i) + R"("},"chat":")" + std::to_string(i % 2) +
           R"(","fecha":"2015-03-02 11:20:31","dias":)" + std::to_string(i % 7) + R"(,"horas":)" +
           std::to_string(i % 24) + R"(,"minutos":)" + std::to_string(i % 60) +
           R"(,"tipoPendiente":"-1","fechaUltimoChat":"1425291631000","fbContrincante":"1015200)" + n +
           R"(","segundos1":["12","30","7","0"],"segundos2":["9","28","15","0"],"minijuegos":["6","2","5","1"],)"
           R"("idioma":"es","aciertos":"17","fallos":"4","aciertosCon":"12","fallosCon":"9",)"
           R"("idUsuPrimerAcabar":"-1","ordenPublicidad":"2,1,3"})";
}

// 200 matches over the four lists, with the other games and the version, as the server sends them.
std::string respuestaPrincipal() {
    const char* listas[] = {DocumentoListas::LISTA_MIAS, DocumentoListas::LISTA_PENDIENTES, DocumentoListas::LISTA_OTRO,
                            DocumentoListas::LISTA_TERMINADAS};
    std::string texto = R"({"correcto":"true","mensaje":"ok")";
    int i = 0;
    for (const char* lista : listas) {
        texto += ",\"" + std::string(lista) + "\":[";
        for (int j = 0; j < 50; ++j, ++i) {
            if (j) texto += ",";
            texto += partida(i);
        }
        texto += "]";
    }
    texto += R"(,"otrosJuegos":[{"nombre":"Sopa","icono":"https://127.0.0.1/i.png","key":3,"popUP":1}],)"
             R"("ordenPublicidad":"2,1","actualAnd":"23"})";
    return texto;
}

const std::string& texto() {
    static const std::string t = respuestaPrincipal();
    return t;
}

void BM_LectorPartidas(benchmark::State& state) {
    const char* listas[] = {DocumentoListas::LISTA_MIAS, DocumentoListas::LISTA_PENDIENTES, DocumentoListas::LISTA_OTRO,
                            DocumentoListas::LISTA_TERMINADAS};
    for (auto _ : state) {
        auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
        bean->deserialize(texto().c_str());
        int leidas = 0;
        for (const char* lista : listas) {
            const int n = bean->contarLista(lista);
            for (int i = 0; i < n; ++i) {
                DatosPartida* p = Partidas::getDatosListas(bean->elementoLista(lista, i));
                benchmark::DoNotOptimize(p->idPartida.data());
                p->release();
                ++leidas;
            }
        }
        if (leidas != 200) state.SkipWithError("expected 200 matches");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texto().size()));
}
BENCHMARK(BM_LectorPartidas);

// Every value visited once: string bytes and integers summed.
uint64_t recorrer(const rapidjson::Value& v) {
    uint64_t suma = 0;
    if (v.IsObject()) {
        for (const auto& m : v.GetObject()) suma += m.name.GetStringLength() + recorrer(m.value);
    } else if (v.IsArray()) {
        for (const auto& e : v.GetArray()) suma += recorrer(e);
    } else if (v.IsString()) {
        suma += v.GetStringLength();
    } else if (v.IsInt64()) {
        suma += static_cast<uint64_t>(v.GetInt64());
    }
    return suma;
}

void BM_RapidjsonPuro(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Document d;
        d.Parse(texto().c_str());
        benchmark::DoNotOptimize(recorrer(d));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texto().size()));
}
BENCHMARK(BM_RapidjsonPuro);

}  // namespace

BENCHMARK_MAIN();
