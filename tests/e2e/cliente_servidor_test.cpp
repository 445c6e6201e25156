// The game's own client against the real server over loopback HTTPS, with the server's certificate as the CA
// bundle: the beans, HacerPeticion, the engine's HTTP client and Utilidades::recibirDatos, as the screens use
// them. A guest signs in, starts a random match that a robot takes, reads it with the client's readers, reports
// a round and resends the saved play after a token renewal; the server sees no member it does not know.
#include <gtest/gtest.h>

#include <optional>

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Jugada.h"
#include "core/Partidas.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpClient.h"
#include "server/Server.h"
#include "tests/e2e/ClienteReal.h"
#include "tests/support/Pump.h"
#include "tests/support/TestEnvironment.h"

namespace {

using test::enviar;
using test::idUsuario;
using test::pedirListas;

class ClientAgainstServer : public ::testing::Test {
protected:
    void SetUp() override {
        srv::ServerConfig config;
        config.port = 0;
        config.dataDir = test::writableFolder() + "/servidor";
        config.quiet = true;
        config.game.passwordIterations = 2;
        config.game.robotDelayMs = 20;
        server = std::make_unique<srv::GameServer>(config);
        server->start();
        Constantes::setServer(server->url("/peticion.php"));
        Constantes::setServerZuberanto(server->url("/aviso_tarun.php"));
        eng::HttpClient::setCaBundle(server->certificate().caBundle);
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "escritorio-1");
    }
    void TearDown() override {
        eng::HttpClient::destroyShared();
        test::pumpOnce();
        server.reset();
    }

    std::unique_ptr<srv::GameServer> server;
};

TEST_F(ClientAgainstServer, AGuestPlaysARoundOfARandomMatchAgainstARobot) {
    // Entry screen: a new guest.
    {
        auto bean = eng::RefPtr<Usuario>::adopt(new Usuario());
        bean->setAccion(Constantes::ACCION_ALTA_INVITADO);
        bean->setOs("android");
        auto guest = enviar<Usuario>(bean->serialize());
        ASSERT_FALSE(guest->error) << *guest->error;
        ASSERT_GT(guest->respuesta->getIdUsuario(), 0);
        ASSERT_FALSE(guest->respuesta->getToken().empty());
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, guest->respuesta->getIdUsuario());
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, guest->respuesta->getTexto("nombre"));
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, guest->respuesta->getToken());
    }
    // New-match menu: a random opponent.
    {
        auto created = enviar<Partidas>(test::pedirAleatoria());
        ASSERT_FALSE(created->error) << *created->error;
    }
    // Main screen: the lists, until a robot has taken the match and it is this player's turn.
    eng::RefPtr<Partidas> listas;
    ASSERT_TRUE(test::pumpUntil([&] {
        auto reply = enviar<Partidas>(pedirListas());
        listas = reply->respuesta;
        return !reply->error && listas->countListaJugadasMias() == 1;
    }));
    EXPECT_EQ(listas->countListaJugadasPendientes(), 0);
    EXPECT_EQ(listas->getCountOtrosJuegos(), 0);  // the local server has no other game to offer
    EXPECT_EQ(listas->getActualAnd(), 0);
    EXPECT_FALSE(listas->getOrdenPublicidad().empty());
    auto fila = eng::RefPtr<DatosPartida>::adopt(
        Partidas::getDatosListas(listas->elementoLista("listaJugadasMias", 0)));
    EXPECT_EQ(fila->estado, Constantes::ESTADO_PARTIDA_INICIADA);
    EXPECT_EQ(fila->tuturno, 1);
    EXPECT_EQ(fila->ronda, 1);
    EXPECT_EQ(fila->ganador, -1);
    EXPECT_EQ(fila->tipoPendiente, DatosPartida::PENDIENTE_NINGUNO);
    EXPECT_GT(fila->idContrincante, 0);
    EXPECT_FALSE(fila->nombreContrincante.empty());
    ASSERT_EQ(fila->minijuegos.size(), 4u);
    ASSERT_EQ(fila->rosco.size(), 24u);
    EXPECT_FALSE(fila->rosco[0]->palabra.empty());
    EXPECT_EQ(fila->juego4.size(), 10u);
    EXPECT_EQ(fila->juego6.size(), 9u);
    EXPECT_EQ(fila->palabrasJuego5.size(), 12u);
    EXPECT_EQ(fila->sinonimosJuego5.size(), 12u);
    EXPECT_GE(fila->palabrasJuego1.size(), 10u);
    EXPECT_EQ(fila->palabrasJuego3.size(), 10u);
    EXPECT_FALSE(fila->temaJuego1.empty());
    EXPECT_EQ(fila->aciertos, -1);

    // Match screen: the same match by its id.
    eng::RefPtr<DatosPartida> partida;
    {
        auto info = enviar<Partidas>(test::pedirPartida(fila->idPartida));
        ASSERT_FALSE(info->error) << *info->error;
        partida = eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(info->respuesta->documento()));
    }
    EXPECT_EQ(partida->idPartida, fila->idPartida);
    EXPECT_EQ(partida->minijuegos, fila->minijuegos);

    // The round's play, kept as the saved play and sent.
    auto jugada = eng::RefPtr<Jugada>::adopt(new Jugada());
    jugada->anadirTexto("idPartida", partida->idPartida);
    jugada->setIdUsuario(idUsuario());
    jugada->anadirEntero("ronda", partida->ronda);
    jugada->anadirEntero("segundos", 12);
    jugada->setAccion(Constantes::ACCION_TOMA_RESPUESTA);
    const std::string guardada = jugada->serialize();
    BDLocal::setStringForKey(partida->idPartida, guardada);

    // The server renews the token on this reply; the saved play still carries the old one.
    server->setFault({srv::FaultKind::Renew, 0, "", 1, "toma_jugada"});
    const std::string tokenViejo = BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN);
    auto jugado = enviar<Partidas>(guardada);
    ASSERT_FALSE(jugado->error) << *jugado->error;
    auto despues = eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(jugado->respuesta->documento()));
    EXPECT_EQ(despues->tuturno, 0);
    EXPECT_EQ(despues->segundos1[0], "12");
    const std::string tokenNuevo = BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN);
    EXPECT_NE(tokenNuevo, tokenViejo) << "recibirDatos stored the new token";

    // The saved play resent as it was written, with the old token: the round is already recorded.
    auto reenviada = enviar<Partidas>(BDLocal::getStringForKey(partida->idPartida));
    ASSERT_FALSE(reenviada->error) << *reenviada->error;
    EXPECT_EQ(eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(reenviada->respuesta->documento()))->segundos1[0],
              "12");
    // Any other request with the old token is refused with the text of "old_token".
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, tokenViejo);
    auto viejas = enviar<Partidas>(pedirListas());
    ASSERT_TRUE(viejas->error);
    EXPECT_EQ(viejas->respuesta->getMensaje(), "old_token");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, tokenNuevo);
    EXPECT_FALSE(enviar<Partidas>(pedirListas())->error);

    EXPECT_EQ(server->unknownMembers(), (std::map<std::string, int>{})) << "the client sent only members it should";
}

TEST_F(ClientAgainstServer, ServerFaultsReachTheClientAsItsHandlersExpect) {
    auto bean = eng::RefPtr<Usuario>::adopt(new Usuario());
    bean->setAccion(Constantes::ACCION_ALTA_INVITADO);
    bean->setOs("android");
    const std::string invitado = bean->serialize();

    server->setFault({srv::FaultKind::Drop, 0, "", 1, ""});
    EXPECT_EQ(enviar<Usuario>(invitado)->error, std::optional<std::string>("ERROR_CONEXION"));
    server->setFault({srv::FaultKind::Garbage, 0, "", 1, ""});
    EXPECT_EQ(enviar<Usuario>(invitado)->error, std::optional<std::string>("ERROR_CONEXION"));
    server->setFault({srv::FaultKind::Refuse, 0, "error_login", 1, ""});
    EXPECT_EQ(enviar<Usuario>(invitado)->error, std::optional<std::string>("error_login"));
    EXPECT_FALSE(enviar<Usuario>(invitado)->error);
}

}  // namespace
