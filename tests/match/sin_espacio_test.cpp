// A full device: the round's saved play still reaches the disk through refusals and a killed process, the match
// screen of the next run sends it, and the player is told once, outside the round, that the device is full.
#include <filesystem>

#include "core/UtilidadesServidor.h"
#include "engine/resources/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/match/RondaTest.h"
#include "tests/support/TestEnvironment.h"

namespace {

using test::RondaPrueba;

class SinEspacioTest : public test::RondaTest {
protected:
    // The test's folder as a full device: nothing more fits beside its files.
    static void llenar() {
        uint64_t usado = 0;
        for (const auto& entrada : std::filesystem::directory_iterator(test::writableFolder()))
            if (entrada.is_regular_file()) usado += entrada.file_size();
        eng::FileUtils::limitFolderSpace(test::writableFolder(), usado);
    }
    static void vaciar() { eng::FileUtils::limitFolderSpace(test::writableFolder(), std::nullopt); }
    // The game is killed: its screen and its transfers go, and what the store held only in memory; the next run
    // reads the disk.
    void matarYReabrir() {
        abrirEscena(eng::Scene::create());
        while (const auto r = http->firstPending()) http->fail(r->index);
        aterrizar();
        eng::KeyValueStore::resetShared();
    }

    RondaPrueba* jugar() {
        RondaPrueba* r = abrirRonda();
        EXPECT_TRUE(hastaQue([&] { return r->juegoActivo; }));
        return r;
    }
    bool avisoDeEspacio(const Alertas* pantalla) const {
        return pantalla->hayPopup && h.findByText(pantalla->ventanaAlerta, T("sin_espacio"));
    }
};

TEST_F(SinEspacioTest, APlaySavedOnAFullDeviceOutlivesRefusalsAndAKilledGameAndGoesOutOnTheNextRun) {
    RondaPrueba* r = jugar();
    llenar();
    r->acertar();
    r->acertar();
    r->mandarJugada(r);
    const std::string enviada = http->at(0).body;
    for (int i = 0; i < 3; ++i) {
        responderUltima(test::rechazo("servidor_ocupado"));
        esperarPeticion();
    }
    EXPECT_FALSE(avisoDeEspacio(r)) << "not in the middle of a round";

    matarYReabrir();
    vaciar();
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA), enviada);
    EXPECT_EQ(enteroGuardado("segundos"), 4);

    // The next run: the match screen sends the play before anything else, and the server takes it.
    http->holdAll();
    const size_t antes = http->count();
    PantallaPartida* p = abrir<PantallaPartida>(partida.get(), false);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(http->count(), antes + 1);
    EXPECT_EQ(http->at(antes).body, enviada);
    http->answer(antes, test::partidaAceptada());
    aterrizar();
    EXPECT_EQ(JugadaGuardada::leer(test::ID_PARTIDA), "");
}

TEST_F(SinEspacioTest, ThePlayerIsToldOnceOutsideTheRoundAndAgainOnlyAfterRoomCameBack) {
    RondaPrueba* r = jugar();
    llenar();
    r->acertar();
    EXPECT_TRUE(BDLocal::sinEspacio());
    h.step(3);
    EXPECT_FALSE(r->hayPopup) << "no notice while the round runs";
    r->mandarJugada(r);
    responderUltima(test::partidaAceptada());
    aceptarFinDeRonda(r, 2);

    // The match screen, free to show it: the notice, once.
    PantallaPartida* p = test::partidaAbierta(test::ID_PARTIDA);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(hastaQue([&] { return avisoDeEspacio(p); }, 1));
    asentarPopup(p);
    captura("partida_sin_espacio");
    h.tap(p->btCerrar);
    esperarCierre(p);
    BDLocal::setIntForKey("otra_cosa", 1);
    h.advance(1);
    EXPECT_FALSE(p->hayPopup) << "told once";

    // Room again (the reserve stands again), then full once more: told again.
    vaciar();
    BDLocal::setIntForKey("otra_cosa", 2);
    EXPECT_FALSE(BDLocal::sinEspacio());
    h.step();
    eng::FileUtils::removeFile(eng::KeyValueStore::shared().reservePath());
    llenar();
    BDLocal::setIntForKey("otra_cosa", 3);
    EXPECT_TRUE(BDLocal::sinEspacio());
    EXPECT_TRUE(hastaQue([&] { return avisoDeEspacio(p); }, 1));
}

}  // namespace
