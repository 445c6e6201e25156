// The finished matches: the header and the list request, the three sections by result, a row's elements,
// totals and hit colours, opening a row and the invitation of a row, deleting one match or all of them with
// the reload after each (its renewed token kept), the seven list requests of a visit, and the ways back.
#include <optional>
#include <string>
#include <vector>

#include "core/Etiquetas.h"
#include "core/ImagenFB.h"
#include "core/UtilidadesTexto.h"
#include "engine/resources/JsonValue.h"
#include "lobby/PantallaTerminadas.h"
#include "match/PantallaPartida.h"
#include "tests/lobby/FilasPrueba.h"

namespace {

using test::Elemento;
using test::FilasTest;

using Pantalla = PantallaTerminadas;
constexpr int YO = test::ID_JUGADOR;

// One finished match as the server lists it.
struct Terminada {
    std::string id;
    int ganador = YO;
    std::string nombre = "Rival";
    int estado = 2;
    int ronda = 5;
    int tipoPendiente = -1;
    std::vector<std::string> segundos1 = {"10", "20", "5", "0"};
    std::vector<std::string> segundos2 = {"8", "8", "8", "8"};
    std::optional<int> aciertos = 14, aciertosCon = 11;
    std::string fb;

    eng::Value valor() const {
        const auto textos = [](const std::vector<std::string>& v) {
            eng::ValueVector out;
            for (const auto& s : v) out.emplace_back(s);
            return out;
        };
        eng::ValueMap m{{"idPartida", id},
                        {"estado", std::to_string(estado)},
                        {"ganador", std::to_string(ganador)},
                        {"tuturno", 0},
                        {"ronda", std::to_string(ronda)},
                        {"idContrincante", "42"},
                        {"nombreContrincante", nombre},
                        {"jugador2", eng::ValueMap{}},
                        {"dias", 1},
                        {"horas", 2},
                        {"minutos", 3},
                        {"tipoPendiente", std::to_string(tipoPendiente)},
                        {"fbContrincante", fb},
                        {"segundos1", textos(segundos1)},
                        {"segundos2", textos(segundos2)}};
        if (aciertos) m["aciertos"] = std::to_string(*aciertos);
        if (aciertosCon) m["aciertosCon"] = std::to_string(*aciertosCon);
        return m;
    }
};

Terminada ganada(std::string id) {
    Terminada t;
    t.id = std::move(id);
    t.nombre = "Gana " + t.id;
    return t;
}
Terminada conGanador(std::string id, int ganador) {
    Terminada t = ganada(std::move(id));
    t.ganador = ganador;
    t.nombre = "Rival " + t.id;
    return t;
}

std::string lista(const std::vector<Terminada>& partidas, const std::string& extra = "") {
    eng::ValueVector v;
    for (const Terminada& t : partidas) v.push_back(t.valor());
    return R"({"correcto":"true")" + extra + R"(,"listaJugadasTerminadas":)" + eng::json::write(v) + "}";
}
// The elapsed time of every match above: 1 day, 2 hours and 3 minutes.
std::string fecha() {
    return Utilidades::ponerFecha(1, 2, 3);
}
const char* const FALLO = R"({"correcto":"false","mensaje":"error_servidor"})";

class TerminadasTest : public FilasTest {
protected:
    std::vector<test::ScriptedHttp::Request> listados() const {
        return test::deAccion(*http, Constantes::ACCION_LISTAR_PARTIDAS_TERMINADAS);
    }
    Pantalla* abrirCon(const std::vector<Terminada>& partidas) {
        Pantalla* p = abrir<Pantalla>(false);
        responder(lista(partidas));
        return p;
    }
    // The pictures of the list's items, in order (rows are "sec_listado.png").
    std::vector<std::string> imagenes() const {
        std::vector<std::string> out;
        for (eng::Node* n : items()) out.push_back(dynamic_cast<eng::Button*>(n)->imageName());
        return out;
    }
    // The rows, with their records.
    std::vector<eng::Node*> filas() const {
        std::vector<eng::Node*> out;
        for (eng::Node* n : items())
            if (dynamic_cast<DatosPartida*>(n->getUserObject())) out.push_back(n);
        return out;
    }
    void tocarFila(size_t i) {
        const auto f = filas();
        ASSERT_LT(i, f.size());
        h.tap(f[i]);
        h.step();
    }
    static const DatosPartida* registro(const eng::Node* fila) {
        return dynamic_cast<const DatosPartida*>(fila->getUserObject());
    }
    // The labels of a row that show, in draw order.
    std::vector<std::string> textosVisibles(const eng::Node* fila) const {
        std::vector<std::string> out;
        for (eng::Label* l : h.findAllOfType<eng::Label>(fila))
            if (l->isVisible()) out.push_back(l->getString());
        return out;
    }
    eng::Label* etiqueta(const eng::Node* fila, const std::string& texto) const {
        return h.findByText(fila, texto);
    }
};

// The header, the banner, and the list asked for at once under the loading overlay.
TEST_F(TerminadasTest, TheHeaderAndTheListRequest) {
    Pantalla* p = abrir<Pantalla>(false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTag(), TAG_PANTALLA);
    ASSERT_GE(java->messages().size(), 2u);
    EXPECT_EQ(java->messages()[0].name, "ponerPublicidad");
    EXPECT_EQ(java->messages()[1].name, "bajarPublicidad");
    test::comprobarTabla(p, {
                                {"fondo.jpg", {240, 400}},
                                {"cabecera.png", {240, 762}},
                                {"cabecera_texto.png", {240, 762}},
                                {"ico_volver.png", {40, 765}},
                                {"ico_basura.png", {440, 765}},
                            });
    EXPECT_TRUE(p->hayCargando);
    EXPECT_EQ(p->reintentos, 1);
    ASSERT_EQ(listados().size(), 1u);
    const auto r = listados()[0];
    EXPECT_EQ(r.url, Constantes::SERVER());
    const auto miembros = test::miembros(r);
    ASSERT_GE(miembros.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(miembros.begin(), miembros.begin() + 3),
              (std::vector<std::string>{"nombre", "idUsuario", "accion"}));
    EXPECT_EQ(test::texto(r, "nombre"), test::NOMBRE_JUGADOR);
    EXPECT_EQ(test::entero(r, "idUsuario"), YO);
    EXPECT_EQ(test::texto(r, "accion"), "listado_partidas_terminadas_unico");
    EXPECT_EQ(std::vector<std::string>(miembros.end() - 3, miembros.end()),
              (std::vector<std::string>{"version", "deviceID", "token"}));
    EXPECT_EQ(test::texto(r, "token"), "sesion-1");
    EXPECT_EQ(p->listaPartidas, nullptr);
}

// Won, lost and the rest (a draw and no result), each in reply order between its header and its footer, the
// section's edge under its last row; every record will bring the match screen back here.
TEST_F(TerminadasTest, TheMatchesGoToTheirSectionsInReplyOrder) {
    Pantalla* p =
        abrirCon({ganada("g1"), conGanador("p1", 42), conGanador("e1", 0), conGanador("n1", -1), ganada("g2")});
    EXPECT_FALSE(p->hayCargando);
    ASSERT_NE(p->listaPartidas, nullptr);
    EXPECT_EQ(p->listaPartidas->getPosition(), eng::Vec2(0, 90));
    EXPECT_EQ(p->listaPartidas->getContentSize(), eng::Size(480, 610));
    EXPECT_EQ(imagenes(), (std::vector<std::string>{"cabecera_ganadas.png", "sec_listado.png", "sec_listado.png",
                                                    "pie.png", "cabecera_perdidas.png", "sec_listado.png",
                                                    "pie.png", "cabecera_canceladas.png", "sec_listado.png",
                                                    "sec_listado.png", "pie.png"}));
    const auto f = filas();
    ASSERT_EQ(f.size(), 5u);
    const char* orden[] = {"g1", "g2", "p1", "e1", "n1"};
    const bool ultimas[] = {false, true, true, false, true};
    for (size_t i = 0; i < f.size(); ++i) {
        SCOPED_TRACE(orden[i]);
        EXPECT_EQ(registro(f[i])->idPartida, orden[i]);
        EXPECT_TRUE(registro(f[i])->volverTerminadas);
        EXPECT_EQ(h.findAllByImage(f[i], "pie.png").size(), ultimas[i] ? 1u : 0u);
        EXPECT_EQ(dynamic_cast<eng::Button*>(f[i])->getZoomScale(), 0);
        EXPECT_EQ(f[i]->getPosition().x, 240);
    }
    for (eng::Node* n : items()) {
        EXPECT_EQ(dynamic_cast<eng::Button*>(n)->getZoomScale(), 0);
        EXPECT_EQ(n->getPosition().x, 240);
    }
    EXPECT_EQ(p->botonesEliminar.size(), 5u);
    EXPECT_TRUE(p->btBasura->isVisible());
    captura("lobby_terminadas");
}

// Only won matches: the lost section stands empty between its header and footer, the third is left out; no
// match at all: no section, and the trash button goes (its tap then does nothing).
TEST_F(TerminadasTest, EmptySectionsAndAnEmptyList) {
    Pantalla* p = abrirCon({ganada("g1")});
    EXPECT_EQ(imagenes(), (std::vector<std::string>{"cabecera_ganadas.png", "sec_listado.png", "pie.png",
                                                    "cabecera_perdidas.png", "pie.png"}));

    p = abrirCon({});
    EXPECT_TRUE(items().empty());
    ASSERT_NE(p->listaPartidas, nullptr);
    EXPECT_FALSE(p->btBasura->isVisible());
    h.tap(p->btBasura);
    h.step();
    EXPECT_FALSE(p->hayPopup);
    EXPECT_TRUE(p->accion.empty());
    captura("lobby_terminadas_vacia");

    // A reply without the list, or with one of another type, is an empty list too.
    for (const char* cuerpo : {R"({"correcto":"true"})", R"({"correcto":"true","listaJugadasTerminadas":"x"})"}) {
        SCOPED_TRACE(cuerpo);
        p = abrir<Pantalla>(false);
        responder(cuerpo);
        EXPECT_TRUE(items().empty());
        EXPECT_FALSE(p->btBasura->isVisible());
        EXPECT_FALSE(p->hayPopup);
    }
}

// Entries that are no match object make rows without a match, which open nothing and break nothing else.
TEST_F(TerminadasTest, EntriesThatAreNoMatchOpenNothing) {
    abrir<Pantalla>(false);
    responder(R"({"correcto":"true","listaJugadasTerminadas":[5,null,"g",)" +
              eng::json::write(ganada("g1").valor()) + "]}");
    const auto f = filas();
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(registro(f[0])->idPartida, "g1");
    for (size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(registro(f[i])->idPartida.empty());
        tocarFila(i);
    }
    EXPECT_TRUE(audio->played.empty());
    EXPECT_EQ(java->count("quitarNotificacionesPartida"), 0u);
    tocarFila(0);
    EXPECT_EQ(java->count("quitarNotificacionesPartida"), 1u);
}

// A row's elements in its own coordinates, with their fonts, boxes and colours; the opponent's Facebook
// picture under its frame, or the generic avatar.
TEST_F(TerminadasTest, ARowShowsItsElementsInPlace) {
    Terminada conFoto = conGanador("e1", 0);
    conFoto.fb = "fb-9";
    conFoto.ronda = 3;
    conFoto.nombre = "Ana";
    abrirCon({conFoto, conGanador("e2", -1)});
    const auto f = filas();
    ASSERT_EQ(f.size(), 2u);
    const auto estilo = [](const std::string& t, eng::Vec2 pos, const char* fuente, float tamano, eng::Size caja,
                           eng::Color3B color) {
        return test::texto(t, pos, fuente, tamano, caja, eng::TextHAlignment::Left, eng::TextVAlignment::Top,
                           color);
    };
    const char* R = "RobotoCondensed-Regular.ttf";
    const char* B = "RobotoCondensed-Bold.ttf";
    const eng::Color3B negro = eng::Color3B::black();
    const std::vector<Elemento> resto = {
        estilo("Ana", {265, 67}, R, 26, {300, 50}, negro),
        estilo(T("tu"), {165, 10}, R, 16, {100, 60}, negro),
        estilo("30", {187, 15}, B, 22, {100, 60}, {255, 148, 11}),
        estilo(T("rival"), {240, 10}, R, 16, {100, 60}, negro),
        estilo("16", {275, 15}, B, 22, {100, 60}, {66, 160, 245}),
        estilo(fecha(), {395, 20}, R, 16, {200, 40}, {80, 80, 80}),
    };
    std::vector<Elemento> conFotoFila = {test::imagen("bt_cancel.png", {437, 75}),
                                         test::imagen("fondo_avatar_fb_listado", {65, 55}),
                                         test::imagen("fondo_avatar_fb_listado.png", {65, 55})};
    conFotoFila.insert(conFotoFila.end(), resto.begin(), resto.end());
    test::comprobarHijos(f[0], conFotoFila);
    auto* foto = h.findType<ImagenFB>(f[0]);
    ASSERT_NE(foto, nullptr);
    EXPECT_FLOAT_EQ(foto->getScale(), 0.8f);
    EXPECT_EQ(aUrl(ImagenFB::urlPerfilFacebook("fb-9")).size(), 1u);

    // The last row of its section, with the generic avatar: "Rival e2" has no Facebook id.
    std::vector<Elemento> sinFoto = {test::imagen("pie.png", {240, -6}), test::imagen("bt_cancel.png", {437, 75}),
                                     test::imagen("avatar_generico.png", {65, 55})};
    sinFoto.insert(sinFoto.end(), resto.begin(), resto.end());
    sinFoto[3].imagenOTexto = "Rival e2";
    sinFoto[5].imagenOTexto = "35";
    sinFoto[7].imagenOTexto = "32";
    test::comprobarHijos(f[1], sinFoto);
}

// The totals: the seconds of the rounds before the current one, only in rounds 2 to 5, never below 0; in the
// won and lost sections a match with a winner shows the rosco hits instead, coloured by who hit more; a given
// up or expired match there shows only its caption.
TEST_F(TerminadasTest, TotalsHitsAndCaptionsFollowTheResult) {
    struct Caso {
        const char* nombre;
        Terminada partida;
        std::vector<std::string> textos;    // shown, after the name
        std::optional<eng::Color3B> color;  // of both values
    };
    const eng::Color3B VERDE{94, 180, 0}, ROJO{255, 0, 0}, NARANJA{255, 148, 11};
    const auto hecha = [](Terminada t, auto cambio) {
        cambio(t);
        return t;
    };
    const Caso casos[] = {
        {"draw, round 3",
         hecha(conGanador("a", 0), [](Terminada& t) { t.ronda = 3; }),
         {"Tú", "30", "Rival", "16"},
         {}},
        {"draw, round 1",
         hecha(conGanador("b", 0), [](Terminada& t) { t.ronda = 1; }),
         {"Tú", "0", "Rival", "0"},
         {}},
        {"no result, round 5", conGanador("c", -1), {"Tú", "35", "Rival", "32"}, {}},
        {"no result, negative",
         hecha(conGanador("d", -1),
               [](Terminada& t) {
                   t.segundos1 = {"-40", "3", "0", "0"};
               }),
         {"Tú", "0", "Rival", "32"},
         {}},
        {"no result, given up: no caption",
         hecha(conGanador("e", -1), [](Terminada& t) { t.estado = 3; }),
         {"Tú", "35", "Rival", "32"},
         {}},
        {"lost, fewer hits",
         hecha(conGanador("f", 42),
               [](Terminada& t) {
                   t.aciertos = 15;
                   t.aciertosCon = 18;
               }),
         {"Tú", "15", "Rival", "18"},
         ROJO},
        {"won, more hits",
         hecha(ganada("g"),
               [](Terminada& t) {
                   t.aciertos = 20;
                   t.aciertosCon = 11;
               }),
         {"Tú", "20", "Rival", "11"},
         VERDE},
        {"won, equal hits",
         hecha(ganada("h"),
               [](Terminada& t) {
                   t.aciertos = 12;
                   t.aciertosCon = 12;
               }),
         {"Tú", "12", "Rival", "12"},
         NARANJA},
        {"won, cancelled", hecha(ganada("i"), [](Terminada& t) { t.estado = 4; }), {T("cancelada")}, {}},
        {"lost, given up", hecha(conGanador("j", 42), [](Terminada& t) { t.estado = 3; }), {T("caducada")}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        abrirCon({c.partida});
        const auto f = filas();
        ASSERT_EQ(f.size(), 1u);
        std::vector<std::string> esperados = {c.partida.nombre};
        for (std::string t : c.textos) esperados.push_back(t == "Tú" ? T("tu") : t == "Rival" ? T("rival") : t);
        esperados.push_back(fecha());
        EXPECT_EQ(textosVisibles(f[0]), esperados);
        if (c.color) {
            EXPECT_EQ(etiqueta(f[0], c.textos[1])->getColor(), *c.color);
            EXPECT_EQ(etiqueta(f[0], c.textos[3])->getColor(), *c.color);
        }
    }
}

// A row opens its match: the sound, the notifications of that match cleared, the match screen of that match;
// headers and footers open nothing.
TEST_F(TerminadasTest, ARowOpensItsMatch) {
    Pantalla* p = abrirCon({ganada("g1"), ganada("g2")});
    tocarItem(0);  // the header
    EXPECT_TRUE(audio->played.empty());
    EXPECT_EQ(java->count("quitarNotificacionesPartida"), 0u);

    EXPECT_FALSE(p->hayPopup);
    EXPECT_TRUE(llevaA("PantallaPartida", [&] { tocarItem(2); }));
    EXPECT_EQ(audio->playCount("sonido/item_lista_tocado.mp3"), 1u);
    ASSERT_EQ(java->count("quitarNotificacionesPartida"), 1u);
    EXPECT_EQ(java->last("quitarNotificacionesPartida")->params, eng::Value(eng::ValueMap{{"idPartida", "g2"}}));
    ASSERT_NE(abierta<PantallaPartida>(), nullptr);
    EXPECT_EQ(abierta<PantallaPartida>()->datosPartida->idPartida, "g2");
}

// A finished match opened here comes back here: by the match screen's back button and by its back key, a new
// visit of the finished list asks for the list again.
TEST_F(TerminadasTest, AMatchOpenedHereComesBackHereByTheBackButtonAndTheBackKey) {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 0);
    abrirCon({conGanador("e1", 0)});
    for (bool tecla : {false, true}) {
        SCOPED_TRACE(tecla ? "the back key" : "the back button");
        ASSERT_TRUE(llevaA("PantallaPartida", [&] { tocarFila(0); }));
        auto* partida = abierta<PantallaPartida>();
        ASSERT_NE(partida, nullptr);
        EXPECT_TRUE(partida->datosPartida->volverTerminadas);
        EXPECT_EQ(partida->datosPartida->idPartida, "e1");
        aterrizar();
        ASSERT_FALSE(partida->hayPopup);
        const size_t antes = listados().size();
        EXPECT_TRUE(llevaA("PantallaTerminadas", [&] { tecla ? h.pressBack() : h.tap(partida->btVolver); }));
        ASSERT_NE(abierta<Pantalla>(), nullptr);
        EXPECT_EQ(listados().size(), antes + 1);
        EXPECT_EQ(abierta<Pantalla>()->reintentos, 1);
        responder(lista({conGanador("e1", 0)}));
        ASSERT_EQ(filas().size(), 1u);
    }
}

// While a match is being opened every tap is ignored: rows, delete buttons, trash and back, all quicker than its
// screen takes over.
TEST_F(TerminadasTest, WhileAMatchOpensEveryTapIsIgnored) {
    Pantalla* p = abrirCon({ganada("g1"), ganada("g2")});
    java->clearMessages();
    const auto f = filas();
    h.tapInOneFrame({test::Harness::centreOf(f[0]), test::Harness::centreOf(f[1]),
                     test::Harness::centreOf(p->botonesEliminar.at(0)), test::Harness::centreOf(p->btBasura),
                     test::Harness::centreOf(p->btVolver)});
    h.step();
    EXPECT_EQ(java->count("quitarNotificacionesPartida"), 1u);
    EXPECT_EQ(audio->playCount("sonido/item_lista_tocado.mp3"), 1u);
    auto* partida = abierta<PantallaPartida>();
    ASSERT_NE(partida, nullptr);
    EXPECT_EQ(partida->datosPartida->idPartida, "g1");
}

// An invitation among the finished matches asks first; accepting it accepts the match on the server, and the
// list is asked for again whatever the reply says; rows of the other pending kinds do nothing more.
TEST_F(TerminadasTest, AnInvitationRowAsksAndItsAcceptanceAcceptsTheMatch) {
    Terminada invitacion = conGanador("i1", -1);
    invitacion.tipoPendiente = 2;
    invitacion.nombre = "Lola";
    Terminada esperando = conGanador("w1", -1);
    esperando.tipoPendiente = 1;
    Pantalla* p = abrirCon({invitacion, esperando});
    tocarFila(1);
    EXPECT_EQ(java->count("quitarNotificacionesPartida"), 1u);
    EXPECT_FALSE(p->hayPopup);
    EXPECT_TRUE(sigue(p));

    tocarFila(0);
    ASSERT_TRUE(p->hayPopup);
    EXPECT_EQ(p->accion, "ACEPTAR_PARTIDA");
    EXPECT_EQ(p->idPartidaAccion, "i1");
    EXPECT_TRUE(muestra("Te ha invitado a una partida\n¿Quieres jugar?"));
    EXPECT_TRUE(muestra("Lola"));
    EXPECT_NE(h.findByImage("alerta_nueva_partida.png"), nullptr);
    captura("lobby_terminadas_invitacion");

    tocarEnPopup(p, &Alertas::btConfirmar);
    const auto aceptar = test::deAccion(*http, "aceptar_partida");
    ASSERT_EQ(aceptar.size(), 1u);
    const auto m = test::miembros(aceptar[0]);
    ASSERT_GE(m.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(m.begin(), m.begin() + 3),
              (std::vector<std::string>{"idUsuario", "idPartida", "accion"}));
    EXPECT_EQ(test::entero(aceptar[0], "idUsuario"), YO);
    EXPECT_EQ(test::texto(aceptar[0], "idPartida"), "i1");
    EXPECT_TRUE(p->hayCargando);
    responder(R"({"correcto":"false","mensaje":"error_servidor","newToken":"sesion-3"})");
    EXPECT_FALSE(muestra(T("error_servidor")));
    ASSERT_EQ(listados().size(), 2u);
    EXPECT_EQ(test::texto(listados()[1], "token"), "sesion-3");
    responder(lista({}));
    EXPECT_TRUE(items().empty());
    EXPECT_FALSE(p->hayCargando);
}

// A row's delete button and the trash button ask first; confirmed, the match or every finished match is
// deleted and the list reloaded after the reply, a renewed token in it kept first; cancelled, nothing goes out.
TEST_F(TerminadasTest, DeletingOneMatchOrAllOfThemReloadsTheList) {
    Pantalla* p = abrirCon({ganada("g1"), conGanador("p1", 42)});
    h.tap(p->botonesEliminar.at(1));
    h.step();
    ASSERT_TRUE(p->hayPopup);
    EXPECT_EQ(p->accion, "TERMINAR_PARTIDA");
    EXPECT_EQ(p->idPartidaAccion, "p1");
    EXPECT_TRUE(muestra(T("desea_eliminar_partida")));
    EXPECT_NE(h.findByImage("alerta_borrar_partida.png"), nullptr);
    EXPECT_TRUE(java->count("quitarNotificacionesPartida") == 0u);  // the row itself was not tapped
    captura("lobby_terminadas_eliminar");
    tocarEnPopup(p, &Alertas::btCerrar);
    EXPECT_TRUE(test::deAccion(*http, "eliminar_partida").empty());

    h.tap(p->botonesEliminar.at(1));
    h.step();
    tocarEnPopup(p, &Alertas::btConfirmar);
    const auto eliminar = test::deAccion(*http, "eliminar_partida");
    ASSERT_EQ(eliminar.size(), 1u);
    const auto m = test::miembros(eliminar[0]);
    ASSERT_GE(m.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(m.begin(), m.begin() + 3),
              (std::vector<std::string>{"idUsuario", "idPartida", "accion"}));
    EXPECT_EQ(test::texto(eliminar[0], "idPartida"), "p1");
    EXPECT_TRUE(p->hayCargando);
    responder(R"({"correcto":"true","newToken":"sesion-2"})");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "sesion-2");
    ASSERT_EQ(listados().size(), 2u);
    EXPECT_EQ(test::texto(listados()[1], "token"), "sesion-2");
    responder(lista({ganada("g1")}));
    ASSERT_EQ(filas().size(), 1u);
    EXPECT_TRUE(p->accion.empty());
    EXPECT_TRUE(p->idPartidaAccion.empty());
    EXPECT_EQ(p->botonesEliminar.size(), 1u);

    h.tap(p->btBasura);
    h.step();
    ASSERT_TRUE(p->hayPopup);
    EXPECT_EQ(p->accion, "TERMINAR_TODAS");
    EXPECT_TRUE(muestra(T("desea_eliminar_todas_partidas_terminadas")));
    tocarEnPopup(p, &Alertas::btConfirmar);
    const auto todas = test::deAccion(*http, "eliminar_partidas_terminadas");
    ASSERT_EQ(todas.size(), 1u);
    const auto mt = test::miembros(todas[0]);
    ASSERT_GE(mt.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(mt.begin(), mt.begin() + 2),
              (std::vector<std::string>{"idUsuario", "accion"}));
    EXPECT_EQ(test::texto(todas[0], "idPartida"), "");
    // A failed delete is not reported: the reload shows the list as the server has it.
    fallar();
    ASSERT_EQ(listados().size(), 3u);
    EXPECT_FALSE(p->hayPopup);
    responder(lista({}));
    EXPECT_TRUE(items().empty());
    EXPECT_FALSE(p->btBasura->isVisible());
}

// A list that keeps failing is asked for seven times in the visit, then the alert; the count runs for the
// whole visit, so after a delete a failing reload shows the alert at once once seven were sent, and the rows
// shown stay. A new visit counts again.
TEST_F(TerminadasTest, SevenListRequestsAVisit) {
    Pantalla* p = abrir<Pantalla>(false);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        if (i % 2)
            fallar();
        else
            responder(FALLO);
        ASSERT_EQ(listados().size(), static_cast<size_t>(i + 1));
        EXPECT_FALSE(p->hayPopup);
        EXPECT_TRUE(p->hayCargando);
    }
    responder(FALLO);
    EXPECT_EQ(listados().size(), 7u);
    EXPECT_TRUE(muestra(T("error_servidor")));
    EXPECT_FALSE(p->hayCargando);

    p = abrir<Pantalla>(false);
    EXPECT_EQ(p->reintentos, 1);
    for (int i = 0; i < 5; ++i) responder(FALLO);
    responder(lista({ganada("g1"), ganada("g2")}));
    EXPECT_EQ(listados().size(), 7u + 6u);
    h.tap(p->botonesEliminar.at(0));
    h.step();
    tocarEnPopup(p, &Alertas::btConfirmar);
    responder(R"({"correcto":"true"})");
    EXPECT_EQ(listados().size(), 7u + 7u);
    EXPECT_EQ(p->reintentos, 7);
    fallar();
    EXPECT_EQ(listados().size(), 7u + 7u);
    EXPECT_TRUE(muestra(T("ERROR_CONEXION")));
    EXPECT_EQ(filas().size(), 2u);
}

// Back, by the button or the key, leads to the options menu; the key goes even over a popup, but not while
// loading.
TEST_F(TerminadasTest, BackLeadsToTheOptionsMenu) {
    Pantalla* p = abrir<Pantalla>(false);
    EXPECT_FALSE(llevaA("PantallaMenu", [&] { h.pressBack(); }));
    EXPECT_FALSE(llevaA("PantallaMenu", [&] { h.tap(p->btVolver); }));

    responder(lista({ganada("g1")}));
    h.tap(p->btBasura);
    h.step();
    ASSERT_TRUE(p->hayPopup);
    EXPECT_FALSE(llevaA("PantallaMenu", [&] { h.tap(p->btVolver); }));  // under the popup
    EXPECT_TRUE(llevaA("PantallaMenu", [&] { h.pressBack(); }));        // the popup goes with the screen

    p = abrirCon({ganada("g1")});
    EXPECT_TRUE(llevaA("PantallaMenu", [&] { h.tap(p->btVolver); }));
    abrirCon({});
    EXPECT_TRUE(llevaA("PantallaMenu", [&] { h.pressBack(); }));
}

}  // namespace
