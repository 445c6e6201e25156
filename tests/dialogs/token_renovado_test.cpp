// A renewed token is never dropped, on the roads that used to drop it: a reply that its screen does not read, a
// reply that lands after its screen was replaced, and the list a screen opens at once after a send whose reply
// renews the token. The token is stored, and the request that follows goes out with it.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/DatosPartida.h"
#include "core/Pantallas.h"
#include "lobby/PantallaNuevaPartidaBuscarUsu.h"
#include "tests/support/PantallaTest.h"

namespace {

using test::Harness;

constexpr const char* RENOVADO = "sesion-2";

class TokenRenovado : public test::PantallaTest {
public:
    void SetUp() override {
        PantallaTest::SetUp();
        iniciarSesion();
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "Ana");
        BDLocal::setIntForKey("PUNTUAR_APP", -1);
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, -1000000);
    }
    using PantallaTest::aterrizar;
    using PantallaTest::h;

    // The oldest game-server request still held.
    std::optional<test::ScriptedHttp::Request> pendiente() const {
        for (const test::ScriptedHttp::Request& r : http->requests())
            if (r.state == test::ScriptedHttp::State::Pending && r.url == Constantes::SERVER()) return r;
        return std::nullopt;
    }
    void responder(const std::string& cuerpo) {
        const auto r = pendiente();
        ASSERT_TRUE(r) << "no request is waiting for a reply";
        http->answer(r->index, cuerpo);
        aterrizar();
    }
    Alertas* abrirPantalla(eng::Scene* escena) {
        eng::Scene* abierta = abrirEscena(escena);
        return abierta ? Harness::findType<Alertas>(abierta) : nullptr;
    }

    eng::RefPtr<DatosPartida> datos;
};

std::string usuarios(const char* lista) {
    return std::string(R"({"correcto":"true",")") + lista + R"(":[{"idUsuario":"12","nombre":"Eva"}]})";
}

struct Caso {
    const char* nombre;
    // Leaves the request whose reply renews the token as the oldest one held; the action it sends.
    std::function<void(TokenRenovado&)> hasta;
    const char* accion;
    // The action of the request queued behind it, when one is.
    const char* siguiente;
};

const std::vector<Caso> CASOS = {
    {"the match screen does not read the reply to seeing the result first",
     [](TokenRenovado& t) {
         t.datos = eng::RefPtr<DatosPartida>::adopt(new DatosPartida());
         t.datos->idPartida = "p-5";
         t.datos->estado = 1;
         t.datos->tuturno = 1;
         t.datos->ronda = 5;
         t.datos->ganador = 42;
         t.datos->idUsuPrimerAcabar = test::ID_JUGADOR;
         t.abrirPantalla(Pantallas::partida(t.datos.get(), false));
     },
     "rosco_visto_acabar_partida", nullptr},
    {"the lists land after the main screen was replaced",
     [](TokenRenovado& t) {
         t.abrirPantalla(Pantallas::principal());
         t.abrirPantalla(eng::Scene::create());
     },
     "datos_principal", nullptr},
    {"the match lands after the match screen was replaced",
     [](TokenRenovado& t) {
         t.abrirPantalla(Pantallas::partida(std::string("p-9")));
         t.abrirPantalla(eng::Scene::create());
     },
     "info_partida", nullptr},
    {"the friend list opens at once after a delete",
     [](TokenRenovado& t) {
         Alertas* p = t.abrirPantalla(Pantallas::nuevaPartidaAmigos(true, 0));
         t.responder(usuarios("listaAmigosEncontrados"));
         t.h.tap(Harness::findByImage(p, "bt_cancel.png"));
     },
     "eliminar_amigo", "listar_amigos"},
    {"the friend list opens at once after an add",
     [](TokenRenovado& t) {
         auto* p = static_cast<PantallaNuevaPartidaBuscarUsu*>(
             t.abrirPantalla(Pantallas::buscarUsuario(true, false, 0)));
         t.h.typeInto(p->editBoxBuscar, "Eva");
         t.h.tap(Harness::findByImage(p, "ico_buscar.png"));
         t.responder(usuarios("listaUsuariosEncontrados"));
         auto* lista = Harness::findType<eng::ListView>(p);
         t.h.tap(lista->getItem(0)->convertToWorldSpace({150, 30}));
     },
     "nuevo_amigo", "listar_amigos"},
};

TEST_F(TokenRenovado, EveryRepliesRenewedTokenIsKeptAndCarriedByTheRequestThatFollows) {
    for (const Caso& c : CASOS) {
        SCOPED_TRACE(c.nombre);
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "sesion-1");
        c.hasta(*this);
        const auto r = pendiente();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text("accion"), c.accion);
        EXPECT_EQ(r->text("token"), "sesion-1");
        http->answer(r->index, fmt::format(R"({{"correcto":"true","newToken":"{}"}})", RENOVADO));
        aterrizar();
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), RENOVADO);
        if (c.siguiente) {
            const auto siguiente = pendiente();
            ASSERT_TRUE(siguiente);
            EXPECT_EQ(siguiente->text("accion"), c.siguiente);
            EXPECT_EQ(siguiente->text("token"), RENOVADO);
        }
        // What is still held ends, so that the next case starts on an empty queue.
        while (const auto resto = http->firstPending()) {
            http->fail(resto->index);
            aterrizar();
        }
        abrirPantalla(eng::Scene::create());
    }
}

}  // namespace
