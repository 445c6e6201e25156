// The local store's reads and writes (cipher, and flush on write) beside the bare settings-store operations, on a
// store of a realistic size (the catalogue, the flags and a few saved plays) in a temporary writable folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/BDLocal.h"
#include "core/Utilidades.h"
#include "engine/resources/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// Times reads and writes through BDLocal, the same kind of work done directly on the shared
// KeyValueStore, and the cipher alone. The store benchmarks first build a Carpeta, which points
// the process-wide writable path and store at a fresh folder and fills it, so two of them must not
// be alive at once. Setup and removal stay outside the timed loops. The direct benchmarks encrypt
// their key before the loop, which leaves the cipher out of their figures.
const std::string kJugada =
    R"({"accion":"toma_jugada","idUsuario":"17","idPartida":"123","segundos":"42","version":"2","deviceID":)"
    R"("0123456789abcdef","token":"abcdefabcdefabcdefabcdefabcdefab"})";

// A fresh folder and a store holding some 40 entries, the way a signed-in install has it.
class Carpeta {
public:
    Carpeta() {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/bench-bdlocal-XXXXXX";
        // mkdtemp replaces the six X's in place, so pattern then holds the real path. On failure
        // the run aborts before the writable path is changed.
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        // The path has to be set before the shared store is reset and the first value is written,
        // so that the entries belong to this folder.
        eng::FileUtils::setWritablePath(folder_);
        eng::KeyValueStore::resetShared();
        BDLocal::guardarValoresIniciales();
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 17);
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "jugadora");
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "abcdefabcdefabcdefabcdefabcdefab");
        for (int i = 1; i <= 6; ++i) BDLocal::setTrueForKey("TUTORIAL_" + std::to_string(i));
        // Makes partida0 to partida19. The later benchmarks use partida7, so their read finds an
        // entry and their write replaces one without growing the store.
        for (int i = 0; i < 20; ++i) BDLocal::setStringForKey("partida" + std::to_string(i), kJugada);
    }
    ~Carpeta() {
        // The store is reset before its folder is deleted, while the files it may still need are
        // there.
        eng::KeyValueStore::resetShared();
        std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
};

void BM_BDLocalGetString(benchmark::State& state) {
    Carpeta carpeta;
    // DoNotOptimize keeps the compiler from dropping a read whose result is otherwise unused.
    for (auto _ : state) benchmark::DoNotOptimize(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN));
}
BENCHMARK(BM_BDLocalGetString);

void BM_BDLocalGetInt(benchmark::State& state) {
    Carpeta carpeta;
    for (auto _ : state) benchmark::DoNotOptimize(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
}
BENCHMARK(BM_BDLocalGetInt);

void BM_BDLocalGetSavedPlay(benchmark::State& state) {
    Carpeta carpeta;
    for (auto _ : state) benchmark::DoNotOptimize(BDLocal::getStringForKey("partida7"));
}
BENCHMARK(BM_BDLocalGetSavedPlay);

void BM_StoreGetString(benchmark::State& state) {
    Carpeta carpeta;
    auto& store = eng::KeyValueStore::shared();
    const std::string key = Utilidades::encriptar(BDLocal::BD_LOCAL_TOKEN);
    for (auto _ : state) benchmark::DoNotOptimize(store.getString(key));
}
BENCHMARK(BM_StoreGetString);

void BM_BDLocalSetInt(benchmark::State& state) {
    Carpeta carpeta;
    int i = 0;
    // The counter gives a new number on each pass (1, 2, 3), so no write repeats the value before
    // it.
    for (auto _ : state) BDLocal::setIntForKey("PUNTUAR_APP", ++i);
}
BENCHMARK(BM_BDLocalSetInt)->Unit(benchmark::kMicrosecond);

void BM_BDLocalSetSavedPlay(benchmark::State& state) {
    Carpeta carpeta;
    // Here the text stays the same from pass to pass, unlike the changing number in
    // BM_BDLocalSetInt.
    for (auto _ : state) BDLocal::setStringForKey("partida7", kJugada);
}
BENCHMARK(BM_BDLocalSetSavedPlay)->Unit(benchmark::kMicrosecond);

void BM_StoreSetAndFlush(benchmark::State& state) {
    Carpeta carpeta;
    auto& store = eng::KeyValueStore::shared();
    const std::string key = Utilidades::encriptar("PUNTUAR_APP");
    int i = 0;
    for (auto _ : state) {
        store.setString(key, std::to_string(++i));
        // The flush is inside the timed loop. BM_StoreSetWithoutFlush differs by this call alone,
        // so the gap between the two results is the cost of flushing.
        store.flush();
    }
}
BENCHMARK(BM_StoreSetAndFlush)->Unit(benchmark::kMicrosecond);

void BM_StoreSetWithoutFlush(benchmark::State& state) {
    Carpeta carpeta;
    auto& store = eng::KeyValueStore::shared();
    const std::string key = Utilidades::encriptar("PUNTUAR_APP");
    int i = 0;
    for (auto _ : state) store.setString(key, std::to_string(++i));
}
BENCHMARK(BM_StoreSetWithoutFlush);

void BM_Encriptar(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Utilidades::encriptar(kJugada));
}
BENCHMARK(BM_Encriptar);

void BM_Desencriptar(benchmark::State& state) {
    // Encrypted once ahead of the loop, so that decryption alone is timed.
    const std::string cifrado = Utilidades::encriptar(kJugada);
    for (auto _ : state) benchmark::DoNotOptimize(Utilidades::desencriptar(cifrado));
}
BENCHMARK(BM_Desencriptar);

}  // namespace

BENCHMARK_MAIN();
