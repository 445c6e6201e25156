// The server over loopback HTTPS with the certificate it made for itself: both endpoints on one port, state that
// survives a restart with owner-only files, the companion notice, bodies nested too deep, connections that
// trickle, the fault switches and their control path, and a log without request bodies, passwords or tokens
// that request text cannot forge lines in.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <rapidjson/document.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/Server.h"
#include "tests/support/TestEnvironment.h"

namespace {

// One reply as the tests see it. After a failed transfer doc stays a JSON null, so text() gives
// empty strings, whereas indexing doc directly needs the member to be there: RapidJSON asserts on
// a missing one.
struct Answer {
    int status = 0;  // 0: the transfer failed
    std::string body;
    rapidjson::Document doc;
    // A missing member, a member of another type and a body that is no object all come out as an
    // empty string, so a bad reply fails a comparison instead of stopping the run.
    std::string text(const char* name) const {
        if (!doc.IsObject() || !doc.HasMember(name) || !doc[name].IsString()) return {};
        return doc[name].GetString();
    }
};

class ServerOverHttps : public ::testing::Test {
protected:
    // Both servers of a restart test get this same path from config(), which is how the second
    // finds what the first wrote.
    std::string folder = test::writableFolder() + "/servidor";

    srv::ServerConfig config() {
        srv::ServerConfig c;
        // Port 0 lets the system pick a free port; post() asks the server for the real one at each
        // call, since a restart may change it.
        c.port = 0;
        c.dataDir = folder;
        c.quiet = true;
        c.controlSecret = "secreto-de-prueba";
        c.game.passwordIterations = 2;
        c.game.robotDelayMs = 20;
        return c;
    }
    // Takes the configuration by value, so a test can alter what config() returns before the
    // server is made. For a restart, reset server first: the assignment would destroy the old one
    // only after the new one was built on the same folder.
    void start(srv::ServerConfig c) {
        server = std::make_unique<srv::GameServer>(std::move(c));
        server->start();
    }
    // Each call makes its own client, so every request has a fresh connection and handshake,
    // checked against the CA file of the running server. The time-out bounds the connecting and
    // each wait for data. Needs start() first.
    Answer post(const std::string& path, const std::string& body, int readTimeoutS = 5) {
        httplib::SSLClient client("127.0.0.1", server->port());
        client.set_ca_cert_path(server->certificate().caBundle.c_str());
        client.enable_server_certificate_verification(true);
        client.set_connection_timeout(readTimeoutS, 0);
        client.set_read_timeout(readTimeoutS, 0);
        Answer answer;
        auto result = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
        // No response at all (connection, TLS or time-out) leaves status at 0, which the drop and
        // delay checks look for.
        if (!result) return answer;
        answer.status = result->status;
        answer.body = result->body;
        // A body that is not JSON is no failure here: the parse error stays in doc for the caller
        // to inspect.
        answer.doc.Parse(answer.body.c_str());
        return answer;
    }
    // Creates a new account at each call; its reply holds the numeric idUsuario and the token that
    // later bodies are built from.
    Answer guest() { return post("/peticion.php", R"({"accion":"crear_invitado","os":"android","token":""})"); }
    // Builds the body from the reply that created the user, so it goes on sending that first token
    // even after the server has issued a new one. The reply must hold a numeric idUsuario.
    std::string lists(const Answer& user) {
        return R"({"nombre":"x","idUsuario":)" + std::to_string(user.doc["idUsuario"].GetInt()) +
               R"(,"accion":"datos_principal","token":")" + user.text("token") + "\"}";
    }
    Answer control(const std::string& body) { return post("/control", body); }

    std::unique_ptr<srv::GameServer> server;
};

TEST_F(ServerOverHttps, AccountsMatchesAndTokensSurviveARestart) {
    start(config());
    const Answer ana = guest();
    ASSERT_EQ(ana.text("correcto"), "true") << ana.body;
    const std::string match =
        post("/peticion.php", R"({"idUsuario":)" + std::to_string(ana.doc["idUsuario"].GetInt()) +
                                  R"(,"nombre":"x","idioma":"es","accion":"partida_jugar_solo_rosco","token":")" +
                                  ana.text("token") + "\"}")
            .text("idPartida");
    // An empty id must stop the test here, or the comparison after the restart could match a
    // missing idPartida.
    ASSERT_FALSE(match.empty());
    const std::string caBefore = server->certificate().caBundle;
    std::ifstream caFile(caBefore);
    const std::string ca((std::istreambuf_iterator<char>(caFile)), {});
    // Destroys the first server before the second starts, so that whatever the second knows can
    // only come from the folder.
    server.reset();

    start(config());
    std::ifstream caAgain(server->certificate().caBundle);
    // Compares the contents, not the paths: a new certificate written under the same name would
    // pass a comparison of paths.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(caAgain)), {}), ca) << "the certificate is kept";
    // Uses the id, token and match from before the restart, so one reply shows that all three were
    // kept.
    const Answer info = post("/peticion.php", R"({"idPartida":")" + match + R"(","idUsuario":)" +
                                                  std::to_string(ana.doc["idUsuario"].GetInt()) +
                                                  R"(,"accion":"info_partida","token":")" + ana.text("token") + "\"}");
    EXPECT_EQ(info.text("correcto"), "true") << info.body;
    EXPECT_EQ(info.text("idPartida"), match);
    // The key and the database with its journal files are the owner's alone.
    namespace fs = std::filesystem;
    // Masks out the owner's bits: mode 0600 leaves 0 and passes, 0644 leaves 0044 and fails.
    const fs::perms others = fs::perms::group_all | fs::perms::others_all;
    // Checked while the server runs, because SQLite normally removes the -wal and -shm files when
    // the last connection closes.
    for (const std::string& file : {server->certificate().key, folder + "/borvaluneta.sqlite",
                                    folder + "/borvaluneta.sqlite-wal", folder + "/borvaluneta.sqlite-shm"}) {
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(fs::status(file).permissions() & others, fs::perms::none) << file;
    }
}

TEST_F(ServerOverHttps, TheCompanionNoticeIsAnsweredWith200ForAFriendOfThePlatformOnly) {
    start(config());
    const Answer ana = guest();
    const std::string id = std::to_string(ana.doc["idUsuario"].GetInt());
    const Answer friends = post("/peticion.php", R"({"idUsuario":)" + id + R"(,"accion":"listar_amigos_zuberanto","token":")" +
                                                     ana.text("token") + "\"}");
    // Guards the [0] below, which RapidJSON asserts on for an empty array.
    ASSERT_GT(friends.doc["listaAmigosEncontrados"].Size(), 0u) << friends.body;
    // In this list idUsuario is a string, unlike in the reply to guest(); notice() puts it into
    // the body without quotes, as a number.
    const std::string robot = friends.doc["listaAmigosEncontrados"][0]["idUsuario"].GetString();
    // The sender is the same in each call and only the other player or the token varies, so each
    // 403 below has a single cause.
    auto notice = [&](const std::string& other, const std::string& token) {
        return post("/aviso_tarun.php", R"({"idUsuario":)" + id + R"(,"idJugador2":)" + other +
                                            R"(,"accion":"avisar_zuberanto_fespa","token":")" + token + "\"}")
            .status;
    };
    EXPECT_EQ(notice(robot, ana.text("token")), 200);
    EXPECT_EQ(notice(id, ana.text("token")), 403) << "not a friend";
    EXPECT_EQ(notice(robot, "otro"), 403);
    EXPECT_EQ(post("/aviso_tarun.php", "no es json").status, 400);
    // The body is valid JSON, so the path alone accounts for the 404.
    EXPECT_EQ(post("/otra.php", "{}").status, 404);
}

TEST_F(ServerOverHttps, ABodyNestedPastAnyRequestsDepthIsRefusedOnEveryPath) {
    start(config());
    // 140000 arrays opened and none closed. A parser that recurses once per level would need as
    // many stack frames, so the depth has to be limited before the stack runs out.
    const std::string deep(140000, '[');
    EXPECT_EQ(post("/peticion.php", deep).text("mensaje"), "error_peticion");
    EXPECT_EQ(post("/aviso_tarun.php", deep).status, 400);
    // The secret is the right one and comes before the nesting, so the 403 is due to the nesting.
    EXPECT_EQ(control(R"({"secret":"secreto-de-prueba","op":)" + deep).status, 403);
    EXPECT_EQ(guest().text("correcto"), "true") << "the server still serves";
}

// 100 connections that trickle a TLS hello a byte at a time, and a few that trickle their request after the
// handshake: a victim is served while they are open, and each of them is closed once its deadline passes.
TEST_F(ServerOverHttps, ConnectionsThatTrickleHoldNoVictimAndCloseAtTheirDeadline) {
    auto c = config();
    // The request sent below has 69 bytes; at one every 100 ms it needs about 6.9 s, so the 2 s
    // deadline passes when some 20 bytes are in.
    c.connections.requestMs = 2000;
    start(c);
    // Opens a bare TCP connection, which lets the test decide when each byte leaves. The caller
    // closes the descriptor.
    auto connectTo = [&] {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(server->port()));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        return s;
    };
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    std::vector<std::pair<int, SSL*>> requests;
    for (int i = 0; i < 3; ++i) {
        const int s = connectTo();
        SSL* ssl = SSL_new(context);
        SSL_set_fd(ssl, s);
        // These handshakes are completed before the silent connections open, so only the request
        // itself is slow on these three.
        ASSERT_EQ(SSL_connect(ssl), 1);
        requests.emplace_back(s, ssl);
    }
    std::vector<int> hellos;
    for (int i = 0; i < 100; ++i) hellos.push_back(connectTo());
    // Atomic because the trickling thread reads it while the main thread sets it.
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        const std::string hello = "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03";
        const std::string request = "POST /peticion.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{}";
        for (size_t i = 0; !stop; ++i) {
            // The server closes these sockets while the loop still writes to them; without
            // MSG_NOSIGNAL the first write to a closed one could end the process with SIGPIPE.
            for (int s : hellos) ::send(s, &hello[i % hello.size()], 1, MSG_NOSIGNAL);
            // Each call sends one byte as a TLS record of its own, so the server gets the request
            // a byte at a time too.
            for (auto& [s, ssl] : requests) SSL_write(ssl, &request[i % request.size()], 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    // Leaves time for about three rounds of bytes, so the slow connections are under way when the
    // victim asks.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(post("/peticion.php", R"({"accion":"crear_invitado","os":"android","token":""})", 3).text("correcto"),
              "true")
        << "the victim is served within 3 s while they trickle";

    // Closed by the server: past what it sent (the session tickets after a handshake), the socket reads its end
    // or a reset within a few seconds past the deadline.
    auto closed = [](int s) {
        char bytes[4096];
        for (;;) {
            const ssize_t n = recv(s, bytes, sizeof bytes, MSG_DONTWAIT);
            if (n > 0) continue;
            return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    };
    size_t open = hellos.size() + requests.size();
    // Waits at most 150 times 100 ms, about 15 s, and leaves as soon as none is open. The bytes
    // keep coming meanwhile, so a server that only closed silent connections would fail here.
    for (int waited = 0; waited < 150 && open > 0; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        open = 0;
        for (int s : hellos) open += closed(s) ? 0 : 1;
        for (auto& [s, ssl] : requests) open += closed(s) ? 0 : 1;
    }
    stop = true;
    // The thread must end before the descriptors are closed, or it could write to a number already
    // reused for something else.
    trickle.join();
    EXPECT_EQ(open, 0u) << "connections still open past their deadline";
    for (int s : hellos) close(s);
    for (auto& [s, ssl] : requests) {
        // SSL_set_fd leaves the descriptor with the caller, so SSL_free does not close it and
        // close() is still needed.
        SSL_free(ssl);
        close(s);
    }
    SSL_CTX_free(context);
}

// The faults are armed one after another on the same server, so each must be used up before the
// next step; the plain requests in between show that nothing is left over.
TEST_F(ServerOverHttps, FaultSwitchesAndTheirControlPath) {
    start(config());
    const Answer ana = guest();
    EXPECT_EQ(control(R"({"secret":"otro","op":"fault","kind":"garbage"})").status, 403);
    // Shows that the refused control request armed nothing.
    EXPECT_EQ(post("/peticion.php", lists(ana)).text("correcto"), "true");

    ASSERT_EQ(control(R"({"secret":"secreto-de-prueba","op":"fault","kind":"garbage"})").status, 200);
    const Answer garbage = post("/peticion.php", lists(ana));
    EXPECT_EQ(garbage.status, 200);
    // The status is still 200, so a client can notice this fault only by parsing the body.
    EXPECT_TRUE(garbage.doc.HasParseError());
    EXPECT_EQ(post("/peticion.php", lists(ana)).text("correcto"), "true") << "one request only";

    // The guest request has another action and uses up none of the count of 2: the next two
    // datos_principal requests are refused and the third passes.
    control(R"({"secret":"secreto-de-prueba","op":"fault","kind":"refuse","mensaje":"error_info_partida","count":2,"accion":"datos_principal"})");
    EXPECT_EQ(guest().text("correcto"), "true") << "another action passes";
    EXPECT_EQ(post("/peticion.php", lists(ana)).text("mensaje"), "error_info_partida");
    EXPECT_EQ(post("/peticion.php", lists(ana)).text("mensaje"), "error_info_partida");
    EXPECT_EQ(post("/peticion.php", lists(ana)).text("correcto"), "true");

    control(R"({"secret":"secreto-de-prueba","op":"fault","kind":"drop"})");
    EXPECT_EQ(post("/peticion.php", lists(ana)).status, 0) << "the connection breaks off";

    control(R"({"secret":"secreto-de-prueba","op":"fault","kind":"delay","delayMs":400})");
    // Only a lower bound is checked: a slow machine may add time but cannot take any away from the
    // 400 ms.
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(post("/peticion.php", lists(ana)).text("correcto"), "true");
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(400));
    control(R"({"secret":"secreto-de-prueba","op":"fault","kind":"delay","delayMs":3000})");
    // The client gives up after 1 s of a 3 s delay, so it sees a failed transfer and not a late
    // reply.
    EXPECT_EQ(post("/peticion.php", lists(ana), 1).status, 0) << "past the client's read time-out";

    control(R"({"secret":"secreto-de-prueba","op":"fault","kind":"renew"})");
    const Answer renewed = post("/peticion.php", lists(ana));
    ASSERT_FALSE(renewed.text("newToken").empty());
    // lists(ana) still carries the token from before the renewal, which the server now tells apart
    // as old. From here on ana is of no more use, hence the fresh guest below.
    EXPECT_EQ(post("/peticion.php", lists(ana)).text("mensaje"), "old_token");

    control(R"({"secret":"secreto-de-prueba","op":"actualAnd","value":"23"})");
    Answer fresh = guest();
    EXPECT_EQ(post("/peticion.php", lists(fresh)).text("actualAnd"), "23");

    // Two members the server does not know, each sent once; the count is read once through the
    // control path and once from the server object.
    post("/peticion.php", R"({"accion":"crear_invitado","colado":1,"otro":2})");
    const Answer unknown = control(R"({"secret":"secreto-de-prueba","op":"unknown"})");
    EXPECT_EQ(unknown.doc["colado"].GetInt(), 1);
    EXPECT_EQ(server->unknownMembers().at("otro"), 1);
}

TEST_F(ServerOverHttps, TheLogNamesActionsButNeverBodiesPasswordsOrTokens) {
    // The server's lines go to standard error; here, into a file.
    const std::string logPath = folder + "-log.txt";
    std::fflush(stderr);
    const int saved = dup(2);
    FILE* log = std::fopen(logPath.c_str(), "w");
    ASSERT_NE(log, nullptr);
    // Redirects the descriptor itself, so lines are caught however the process writes to standard
    // error; saved keeps the way back.
    dup2(fileno(log), 2);
    auto c = config();
    c.quiet = false;
    start(c);
    const Answer created = post("/peticion.php",
                                R"({"nombre":"lucia","pass":"clave-muy-secreta","mail":"l@x.es","accion":"crear_usuario_sin_correo"})");
    // The password is wrong on purpose: a failed login must be logged without the password that
    // was tried.
    post("/peticion.php", R"({"nombre":"lucia","pass":"otra-clave-secreta","accion":"login"})");
    post("/peticion.php", lists(created));
    // Request text that would write lines of its own, or one line of 200 KB.
    post("/peticion.php", R"({"accion":"login\nborvaluneta-server: peticion falsa: correcto","nombre":"a","pass":"b"})");
    post("/peticion.php", R"({"accion":")" + std::string(200000, 'x') + "\"}");
    // In a raw string \r\n stays as JSON escapes; they become real line breaks only when the
    // server parses the member name.
    post("/peticion.php", R"({"accion":"crear_invitado","colado\r\nborvaluneta-server: falso":1,")" +
                              std::string(200000, 'y') + R"(":2,"a":0,"b":0,"c":0,"d":0,"e":0,"f":0,"g":0,"h":0})");
    // Stops the server before standard error is put back, so its last lines still reach the file.
    server.reset();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(log);

    std::ifstream in(logPath);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // These two lines must be found first: on an empty log the searches for secrets would pass
    // without proving anything.
    EXPECT_NE(text.find("crear_usuario_sin_correo: correcto"), std::string::npos) << text;
    EXPECT_NE(text.find("login: error_login"), std::string::npos) << text;
    // If the account had not been created, its token would be empty, and an empty string is found
    // at position 0, so the check would fail rather than pass unnoticed.
    for (const std::string& secret : {std::string("clave-muy-secreta"), std::string("otra-clave-secreta"),
                                     created.text("token"), std::string("l@x.es")})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    // Names the server does not know go in escaped and cut short.
    EXPECT_NE(text.find("peticion login\\x0aborvaluneta-server: peticion fa...: error_peticion"), std::string::npos)
        << text;
    // Length is counted after escaping. In the action above, 5 for login, 4 for \x0a, 20 for the
    // prefix and 11 for "peticion fa" make 40, where it is cut; the name with colado comes to 39
    // and stays whole. Of the ten unknown members eight are named and two only counted.
    EXPECT_NE(text.find("crear_invitado: correcto; miembros desconocidos: colado\\x0d\\x0aborvaluneta-server: falso "
                        "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy... a b c d e f (y 2 más)"),
              std::string::npos)
        << text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 looks only at the start of the line, so this is a "starts with"
        // test.
        EXPECT_EQ(line.rfind("borvaluneta-server: ", 0), 0u) << line.substr(0, 100);
        EXPECT_LT(line.size(), 300u) << line.substr(0, 100);
        // The forged lines carry the genuine prefix and would pass the check above, so they are
        // looked for by their own text.
        EXPECT_NE(line.rfind("borvaluneta-server: peticion falsa", 0), 0u);
        EXPECT_NE(line.rfind("borvaluneta-server: falso", 0), 0u);
    }
}

TEST_F(ServerOverHttps, RobotsPlayOnTheirOwnWhileTheServerRuns) {
    start(config());
    const Answer ana = guest();
    const std::string id = std::to_string(ana.doc["idUsuario"].GetInt());
    // The common end of the bodies in this test: it adds the token and closes the object, so what
    // precedes it must end without a comma.
    const std::string tail = R"(,"token":")" + ana.text("token") + "\"}";
    const std::string match =
        post("/peticion.php", R"({"idUsuario":)" + id + R"(,"nombre":"x","idioma":"es","accion":"partida_aleatoria")" + tail)
            .text("idPartida");
    const std::string info = R"({"idPartida":")" + match + R"(","idUsuario":)" + id + R"(,"accion":"info_partida")" + tail;
    // Asks for the match up to 300 times with 10 ms between, so it allows at least 3 s against a
    // robot delay of 20 ms, and returns early once the condition holds.
    auto waitFor = [&](const std::function<bool(const Answer&)>& done) {
        for (int i = 0; i < 300; ++i) {
            Answer a = post("/peticion.php", info);
            if (done(a)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    ASSERT_TRUE(waitFor([](const Answer& a) { return a.text("estado") == "1"; })) << "a robot joins";
    post("/peticion.php", R"({"idPartida":")" + match + R"(","idUsuario":)" + id +
                              R"(,"ronda":1,"segundos":8,"accion":"toma_jugada")" + tail);
    // The player has taken only round 1, so round 2 comes about without any further move from this
    // side.
    EXPECT_TRUE(waitFor([](const Answer& a) { return a.doc["ronda"].GetInt() == 2; })) << "and plays its round";
}

}  // namespace

namespace {

// A device's notices over HTTPS: its own token gets them, any other is refused; each fetch closes its
// connection, so that a device that polls holds no worker of the server between fetches.
TEST_F(ServerOverHttps, TheNoticeFetchAnswersTheDevicesOwnTokenAndClosesItsConnection) {
    auto c = config();
    c.connections.idleMs = 60000;  // a connection left open would stay so past the test's wait
    start(c);
    const Answer ana = post("/peticion.php", R"({"accion":"crear_invitado","deviceID":"equipo-ana","token":""})");
    ASSERT_EQ(ana.text("correcto"), "true") << ana.body;
    const std::string id = std::to_string(ana.doc["idUsuario"].GetInt());
    // Returns the library's own result instead of an Answer, because the Connection header is
    // checked as well.
    auto fetch = [&](const std::string& token) {
        httplib::SSLClient client("127.0.0.1", server->port());
        client.set_ca_cert_path(server->certificate().caBundle.c_str());
        client.enable_server_certificate_verification(true);
        return client.Post("/notificaciones.php",
                           R"({"accion":"mirar_notificaciones","idUsuario":)" + id +
                               R"(,"deviceID":"equipo-ana","token":")" + token + "\"}",
                           "application/x-www-form-urlencoded");
    };
    const auto own = fetch(ana.text("token"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 200) << own->body;
    EXPECT_NE(own->body.find("\"notificaciones\":[]"), std::string::npos) << own->body;
    EXPECT_EQ(own->get_header_value("Connection"), "close");
    // Same account and same device, so the token alone makes the difference.
    const auto other = fetch("no-es-su-token");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 403);
    EXPECT_EQ(other->body.find("notificaciones"), std::string::npos);

    // A client that keeps its connections (asks for no close) has the connection closed by the server after the
    // reply, with a TLS close, not a bare TCP one: the reply was whole.
    const std::string body = R"({"accion":"mirar_notificaciones","idUsuario":)" + id +
                             R"(,"deviceID":"equipo-ana","token":")" + ana.text("token") + "\"}";
    // HTTP/1.1 keeps a connection open unless told otherwise, and no Connection header is sent, so
    // the close has to come from the server.
    const std::string request =
        "POST /notificaciones.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\n\r\n" + body;
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(server->port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // Shorter than the 60 s idle time: if the server kept the connection, the read would give up
    // after 10 s and the check on the TLS close would fail instead of the test hanging.
    timeval limit{10, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, s);
    ASSERT_EQ(SSL_connect(ssl), 1);
    ASSERT_EQ(SSL_write(ssl, request.data(), static_cast<int>(request.size())), static_cast<int>(request.size()));
    std::string reply;
    char bytes[4096];
    int n = 0;
    while ((n = SSL_read(ssl, bytes, sizeof bytes)) > 0) reply.append(bytes, static_cast<size_t>(n));
    // SSL_ERROR_ZERO_RETURN is given only when the peer sent its TLS close; a bare TCP end or the
    // receive time-out gives another code.
    EXPECT_EQ(SSL_get_error(ssl, n), SSL_ERROR_ZERO_RETURN) << "the connection was cut without a TLS close";
    EXPECT_NE(reply.find("\"notificaciones\":[]"), std::string::npos) << reply;
    SSL_free(ssl);
    SSL_CTX_free(context);
    close(s);
}

}  // namespace
