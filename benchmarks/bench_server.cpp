// The local game server, started fresh as its own process for every run, beside a bare cpp-httplib HTTPS server
// in this process (its own certificate of the same kind, TCP_NODELAY, a worker for every client) that answers one
// fixed reply. Every client keeps its connection alive and sends its next request as soon as its reply is in.
//   Load: 200 clients, 100 pairs playing whole matches through the lists (invite, accept, four rounds each, the
//     rosco, the result, a chat line, delete); requests/s, p50, p99, and moves acknowledged but lost or recorded
//     without being sent. The bare server gets the same 200 clients.
//   KeepAlive: one request and its reply over a kept-alive connection.
//   Victim*: a player's main-screen lists while 16 clients send wrong-password log-ins, while 100 connections
//     trickle a TLS hello, beside 60,000 chat lines of others and beside 10,000 matches of others.
// BENCH_SERVERS="name=binary,..." names the servers to measure (default: this build's); every benchmark runs
// against each, and a summary at the end gives medians and their ratio to the bare server. BENCH_LOAD_SECONDS
// sets the length of a load run (default 30). Data folders go under $TMPDIR. For example:
//   BENCH_SERVERS=old=/path/old-server,new=build/bench/server/borvaluneta-server bench_server
//     --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "server/Certificate.h"
#include "server/Database.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

int envInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

std::string tempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bl-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

// ---- the servers

struct Endpoint {
    int port = 0;
    std::string ca;
};

// A server binary on a free loopback port with a data folder of its own, stopped and removed at the end.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& binary, std::vector<std::string> extra = {}) : dir_(tempDir()) {
        std::vector<std::string> args = {binary, "--port", "0", "--data-dir", dir_, "--quiet"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        const int spawned = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            throw std::runtime_error("cannot start " + binary);
        }
        // "... listening on https://127.0.0.1:PORT/peticion.php (CA bundle FILE)"
        std::string text;
        char buffer[512];
        pollfd p{out[0], POLLIN, 0};
        while (text.find('\n') == std::string::npos && poll(&p, 1, 60000) > 0) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
        close(out[0]);
        const size_t at = text.find("https://127.0.0.1:");
        const size_t ca = text.find("(CA bundle ");
        if (at == std::string::npos || ca == std::string::npos) throw std::runtime_error("the server did not start");
        endpoint_.port = std::atoi(text.c_str() + at + 18);
        endpoint_.ca = text.substr(ca + 11, text.find(')', ca) - ca - 11);
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    const Endpoint& endpoint() const { return endpoint_; }
    std::string database() const { return dir_ + "/borvaluneta.sqlite"; }

private:
    std::string dir_;
    pid_t pid_ = -1;
    Endpoint endpoint_;
};

const char* const kFixedReply = R"({"correcto":"true","mensaje":""})";

class BareServer {
public:
    static constexpr int kWorkers = 256;

    BareServer() : dir_(tempDir()), files_(srv::ensureCertificate(dir_)), http_(files_.cert.c_str(), files_.key.c_str()) {
        http_.set_tcp_nodelay(true);
        http_.set_keep_alive_max_count(1000000);
        http_.set_keep_alive_timeout(5);
        http_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
        http_.Post("/peticion.php", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(kFixedReply, "application/json; charset=utf-8");
        });
        endpoint_.port = http_.bind_to_any_port("127.0.0.1");
        endpoint_.ca = files_.caBundle;
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~BareServer() {
        http_.stop();
        thread_.join();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    const Endpoint& endpoint() const { return endpoint_; }

private:
    std::string dir_;
    srv::CertificateFiles files_;
    httplib::SSLServer http_;
    std::thread thread_;
    Endpoint endpoint_;
};

// A server binary, or the bare server for an empty one.
struct Started {
    std::unique_ptr<ServerProcess> process;
    std::unique_ptr<BareServer> bare;
    Endpoint endpoint;

    explicit Started(const std::string& binary) {
        if (binary.empty()) {
            bare = std::make_unique<BareServer>();
            endpoint = bare->endpoint();
        } else {
            process = std::make_unique<ServerProcess>(binary);
            endpoint = process->endpoint();
        }
    }
};

// ---- the clients

using Field = std::variant<std::string, int64_t>;
using Fields = std::vector<std::pair<const char*, Field>>;

struct Player {
    int64_t id = 0;
    std::string token;
    std::string name;
};

// A request as the game writes it: its members, then the envelope.
std::string request(const Fields& fields, const std::string& token) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    writer.StartObject();
    for (const auto& [name, value] : fields) {
        writer.Key(name);
        if (const auto* text = std::get_if<std::string>(&value))
            writer.String(text->c_str());
        else
            writer.Int64(std::get<int64_t>(value));
    }
    writer.Key("version");
    writer.String("2");
    writer.Key("deviceID");
    writer.String("banco");
    writer.Key("token");
    writer.String(token.c_str());
    writer.EndObject();
    return out.GetString();
}

std::string textOf(const rapidjson::Value& v, const char* name) {
    if (!v.IsObject()) return {};
    auto it = v.FindMember(name);
    return it != v.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

int64_t numberOf(const rapidjson::Value& v, const char* name) {
    if (!v.IsObject()) return -999;
    auto it = v.FindMember(name);
    if (it == v.MemberEnd()) return -999;
    if (it->value.IsInt64()) return it->value.GetInt64();
    if (it->value.IsString()) return std::atoll(it->value.GetString());
    return -999;
}

// One kept-alive HTTPS connection, as the game's client keeps it: verified, no Nagle, the game's time-outs.
class Client {
public:
    explicit Client(const Endpoint& e, int timeoutS = 30) : http_("127.0.0.1", e.port) {
        http_.set_ca_cert_path(e.ca.c_str());
        http_.enable_server_certificate_verification(true);
        http_.set_keep_alive(true);
        http_.set_tcp_nodelay(true);
        http_.set_connection_timeout(std::min(timeoutS, 20), 0);
        http_.set_read_timeout(timeoutS, 0);
    }
    // False when the transfer failed; the reply parsed into `reply` when given; the time taken into `times`.
    bool post(const std::string& body, rapidjson::Document* reply = nullptr, std::vector<double>* times = nullptr) {
        const auto start = Clock::now();
        auto result = http_.Post("/peticion.php", body, "application/x-www-form-urlencoded");
        if (times) times->push_back(secondsOf(Clock::now() - start));
        if (!result || result->status != 200) return false;
        if (reply) reply->Parse(result->body.c_str());
        return true;
    }

private:
    httplib::SSLClient http_;
};

Player newGuest(Client& c) {
    rapidjson::Document d;
    if (!c.post(request({{"os", std::string("android")}, {"accion", std::string("crear_invitado")}}, ""), &d) ||
        textOf(d, "correcto") != "true")
        throw std::runtime_error("no guest");
    return {numberOf(d, "idUsuario"), textOf(d, "token"), textOf(d, "nombre")};
}

std::string listsRequest(const Player& p) {
    return request({{"nombre", p.name}, {"idUsuario", p.id}, {"accion", std::string("datos_principal")}}, p.token);
}

std::string onMatch(const Player& p, const std::string& id, const char* action) {
    return request({{"idUsuario", p.id}, {"idPartida", id}, {"accion", std::string(action)}}, p.token);
}

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// ---- results, kept for the summary

std::mutex resultsMutex;
std::map<std::string, std::map<std::string, std::vector<double>>> results;  // benchmark, counter, runs

void keep(benchmark::State& state, const std::string& name, const std::map<std::string, double>& counters) {
    std::lock_guard lock(resultsMutex);
    for (const auto& [counter, value] : counters) {
        state.counters[counter] = value;
        results[name][counter].push_back(value);
    }
}

// ---- the load

struct Moves {
    int seconds[4] = {-1, -1, -1, -1};  // acknowledged
    bool sent[4] = {};
    int hits = -1, misses = -1;
    bool roscoSent = false;
};

struct Seat {
    Player me, partner;
    bool inviter = false;
    std::map<std::string, Moves> moves;
    std::vector<double> times;
    int failed = 0, refused = 0, chatRefused = 0, invitesSent = 0, invitesAcked = 0;
    int lost = 0, phantom = 0;
};

// Values a player puts in its plays: never 0, so that a round it did not play shows as 0.
int secondsFor(const Seat& s, int round) { return 1 + static_cast<int>((s.me.id * 7 + round * 13) % 150); }
int hitsFor(const Seat& s) { return 1 + static_cast<int>(s.me.id % 20); }
int missesFor(const Seat& s) { return static_cast<int>(s.me.id % 4); }

bool send(Client& c, Seat& s, const std::string& body, rapidjson::Document& reply) {
    if (!c.post(body, &reply, &s.times)) {
        ++s.failed;
        return false;
    }
    if (textOf(reply, "correcto") == "true") return true;
    if (textOf(reply, "mensaje").rfind("chat", 0) == 0 || textOf(reply, "mensaje").find("_chat") != std::string::npos)
        ++s.chatRefused;
    else
        ++s.refused;
    return false;
}

std::string firstOf(const rapidjson::Document& d, const char* list, const char* pending = nullptr) {
    if (!d.IsObject() || !d.HasMember(list) || !d[list].IsArray()) return {};
    for (const auto& m : d[list].GetArray())
        if (!pending || textOf(m, "tipoPendiente") == pending) return textOf(m, "idPartida");
    return {};
}

bool emptyList(const rapidjson::Document& d, const char* list) {
    return !d.IsObject() || !d.HasMember(list) || !d[list].IsArray() || d[list].Empty();
}

void playTurn(Client& c, Seat& s, const std::string& id) {
    rapidjson::Document m, r;
    if (!send(c, s, onMatch(s.me, id, "info_partida"), m)) return;
    Moves& moves = s.moves[id];
    const int64_t ronda = numberOf(m, "ronda");
    if (numberOf(m, "ganador") != -1) {
        send(c, s, onMatch(s.me, id, "rosco_visto_acabar_partida"), r);
    } else if (ronda >= 1 && ronda <= 4) {
        const int k = static_cast<int>(ronda) - 1;
        moves.sent[k] = true;
        if (send(c, s,
                 request({{"idPartida", id}, {"idUsuario", s.me.id}, {"ronda", ronda},
                          {"segundos", int64_t(secondsFor(s, k + 1))}, {"accion", std::string("toma_jugada")}},
                         s.me.token),
                 r))
            moves.seconds[k] = secondsFor(s, k + 1);
    } else if (ronda == 5) {
        moves.roscoSent = true;
        if (send(c, s,
                 request({{"idPartida", id}, {"idUsuario", s.me.id}, {"aciertos", int64_t(hitsFor(s))},
                          {"fallos", int64_t(missesFor(s))}, {"ronda", int64_t(5)}, {"accion", std::string("toma_rosco")}},
                         s.me.token),
                 r)) {
            moves.hits = hitsFor(s);
            moves.misses = missesFor(s);
        }
    }
}

// One player: the main screen's lists, then the first thing that is its to do, again and again.
void play(const Endpoint& e, Seat& s, Clock::time_point end) {
    Client c(e);
    rapidjson::Document d, r;
    while (Clock::now() < end) {
        if (!send(c, s, listsRequest(s.me), d)) continue;
        std::string id;
        if (!(id = firstOf(d, "listaJugadasPendientes", "2")).empty()) {
            send(c, s, onMatch(s.me, id, "aceptar_partida"), r);
        } else if (!(id = firstOf(d, "listaJugadasMias")).empty()) {
            playTurn(c, s, id);
        } else if (!(id = firstOf(d, "listaJugadasTerminadas")).empty()) {
            if (s.inviter)
                send(c, s,
                     request({{"idUsuario", s.me.id}, {"texto", std::string("buena partida")}, {"esMio", int64_t(1)},
                              {"idAmigo", s.partner.id}, {"accion", std::string("guardar_chat_nuevo")}},
                             s.me.token),
                     r);
            send(c, s, onMatch(s.me, id, "eliminar_partida"), r);
        } else if (s.inviter && emptyList(d, "listaJugadasPendientes") && emptyList(d, "listaJugadasOtro")) {
            ++s.invitesSent;
            if (send(c, s,
                     request({{"idioma", std::string("es")}, {"idUsuario", s.me.id}, {"nombre", s.me.name},
                              {"idJugador2", s.partner.id}, {"accion", std::string("partida_usuario")}},
                             s.me.token),
                     r))
                ++s.invitesAcked;
        }
    }
}

// Every match the player played, as the server keeps it, against what the player sent.
void verify(const Endpoint& e, Seat& s) {
    Client c(e);
    for (const auto& [id, moves] : s.moves) {
        rapidjson::Document m;
        if (!c.post(onMatch(s.me, id, "info_partida"), &m) || textOf(m, "correcto") != "true") {
            ++s.lost;
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            const int kept = m.HasMember("segundos1") ? std::atoi(m["segundos1"][k].GetString()) : 0;
            if (moves.seconds[k] > 0 && kept != moves.seconds[k]) ++s.lost;
            if (kept > 0 && !moves.sent[k]) ++s.phantom;
        }
        const int64_t hits = std::atoll(textOf(m, "aciertos").c_str());
        if (moves.hits > 0 && hits != moves.hits) ++s.lost;
        if (hits > 0 && (!moves.roscoSent || hits != hitsFor(s))) ++s.phantom;
    }
}

void BM_Load(benchmark::State& state, const std::string& name, const std::string& binary) {
    const int clients = 200;
    const double length = envInt("BENCH_LOAD_SECONDS", 30);
    for (auto _ : state) {
        const Started started(binary);
        const Endpoint& e = started.endpoint;
        ServerProcess* process = started.process.get();
        std::vector<Seat> seats(clients);
        if (!binary.empty()) {
            Client c(e);
            for (int i = 0; i < clients; ++i) seats[i].me = newGuest(c);
            for (int i = 0; i < clients; ++i) {
                seats[i].partner = seats[i ^ 1].me;
                seats[i].inviter = i % 2 == 0;
            }
        }
        std::atomic<int> ready{0};
        const auto start = Clock::now() + std::chrono::milliseconds(500);
        const auto end = start + std::chrono::milliseconds(static_cast<int64_t>(length * 1000));
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i)
            threads.emplace_back([&, i] {
                ++ready;
                std::this_thread::sleep_until(start);
                if (binary.empty()) {
                    Client c(e);
                    const std::string body = listsRequest({42, "t", "jugador"});
                    while (Clock::now() < end)
                        if (!c.post(body, nullptr, &seats[i].times)) ++seats[i].failed;
                } else {
                    play(e, seats[i], end);
                }
            });
        for (auto& t : threads) t.join();
        const double elapsed = secondsOf(Clock::now() - start);
        threads.clear();
        if (!binary.empty())
            for (int i = 0; i < clients; ++i) threads.emplace_back([&, i] { verify(e, seats[i]); });
        for (auto& t : threads) t.join();

        std::vector<double> times;
        double failed = 0, refused = 0, chatRefused = 0, lost = 0, phantom = 0, moves = 0;
        for (auto& s : seats) {
            times.insert(times.end(), s.times.begin(), s.times.end());
            failed += s.failed;
            refused += s.refused;
            chatRefused += s.chatRefused;
            lost += s.lost;
            phantom += s.phantom;
            for (const auto& [id, m] : s.moves)
                for (int k = 0; k < 4; ++k) moves += m.seconds[k] > 0 ? 1 : 0;
        }
        // Matches made twice: more on the server than the inviter asked for.
        if (process) {
            srv::Database db(process->database());
            for (int i = 0; i < clients; i += 2) {
                const int64_t made =
                    db.integer("SELECT COUNT(*) FROM matches WHERE p1 = ? AND p2 = ?", {seats[i].me.id, seats[i].partner.id})
                        .value_or(0);
                if (made > seats[i].invitesSent) phantom += static_cast<double>(made - seats[i].invitesSent);
            }
        }
        state.SetIterationTime(elapsed);
        keep(state, name,
             {{"req/s", static_cast<double>(times.size()) / elapsed},
              {"p50_ms", 1000 * percentile(times, 0.5)},
              {"p99_ms", 1000 * percentile(times, 0.99)},
              {"max_ms", 1000 * percentile(times, 1.0)},
              {"failed", failed},
              {"refused", refused},
              {"chat_refused", chatRefused},
              {"rounds", moves},
              {"lost", lost},
              {"duplicated", phantom}});
    }
}

// ---- one round trip

void BM_KeepAlive(benchmark::State& state, const std::string& name, const std::string& binary) {
    const Started started(binary);
    Client c(started.endpoint);
    const Player p = binary.empty() ? Player{42, "t", "jugador"} : newGuest(c);
    const std::string body = listsRequest(p);
    for (int i = 0; i < 5; ++i) c.post(body);
    std::vector<double> times;
    for (auto _ : state)
        if (!c.post(body, nullptr, &times)) state.SkipWithError("the request failed");
    keep(state, name, {{"p50_ms", 1000 * percentile(times, 0.5)}});
}

// ---- a victim beside a costly neighbour

// A player with ten invitations out on the lists, on a server of its own.
struct Victim {
    std::unique_ptr<ServerProcess> server;
    Player player;
    std::string match;

    explicit Victim(const std::string& binary, std::vector<std::string> extra = {})
        : server(std::make_unique<ServerProcess>(binary, std::move(extra))) {
        Client c(server->endpoint());
        player = newGuest(c);
        for (int i = 0; i < 10; ++i) {
            const Player other = newGuest(c);
            rapidjson::Document d;
            c.post(request({{"idioma", std::string("es")}, {"idUsuario", player.id}, {"nombre", player.name},
                            {"idJugador2", other.id}, {"accion", std::string("partida_usuario")}},
                           player.token),
                   &d);
            match = textOf(d, "idPartida");
        }
    }
    // `count` lists requests, `pauseMs` apart, each on its connection or each on a new one.
    std::vector<double> lists(int count, int pauseMs, bool newConnections, int timeoutS, int& failed) {
        std::vector<double> times;
        auto c = std::make_unique<Client>(server->endpoint(), timeoutS);
        for (int i = 0; i < count; ++i) {
            if (newConnections) c = std::make_unique<Client>(server->endpoint(), timeoutS);
            rapidjson::Document d;
            if (!c->post(listsRequest(player), &d, &times) || textOf(d, "correcto") != "true") ++failed;
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
        return times;
    }
};

void reportVictim(benchmark::State& state, const std::string& name, const std::vector<double>& times, int failed) {
    double total = 0;
    for (double t : times) total += t;
    state.SetIterationTime(total);
    keep(state, name,
         {{"victim_p50_ms", 1000 * percentile(times, 0.5)},
          {"victim_max_ms", 1000 * percentile(times, 1.0)},
          {"victim_failed", failed}});
}

void BM_VictimDuringLoginFlood(benchmark::State& state, const std::string& name, const std::string& binary) {
    for (auto _ : state) {
        Victim v(binary);
        {
            Client c(v.server->endpoint());
            c.post(request({{"nombre", std::string("blanco")}, {"pass", std::string("clave-1")}, {"mail", std::string("")},
                            {"os", std::string("android")}, {"accion", std::string("crear_usuario_sin_correo")}},
                           ""));
        }
        std::atomic<bool> stop{false};
        std::vector<std::thread> flood;
        for (int i = 0; i < 16; ++i)
            flood.emplace_back([&] {
                Client c(v.server->endpoint());
                const std::string body =
                    request({{"nombre", std::string("blanco")}, {"pass", std::string("mala")}, {"accion", std::string("login")}}, "");
                while (!stop) c.post(body);
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        int failed = 0;
        const auto times = v.lists(20, 50, false, 30, failed);
        stop = true;
        for (auto& t : flood) t.join();
        reportVictim(state, name, times, failed);
    }
}

void BM_VictimDuringSlowHandshakes(benchmark::State& state, const std::string& name, const std::string& binary) {
    for (auto _ : state) {
        Victim v(binary);
        std::atomic<bool> stop{false};
        // 100 connections that send a TLS record header one byte a second, and never more.
        std::vector<int> sockets;
        for (int i = 0; i < 100; ++i) {
            const int s = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(v.server->endpoint().port));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) sockets.push_back(s);
            else close(s);
        }
        std::thread trickle([&] {
            const unsigned char hello[] = {0x16, 0x03, 0x01, 0x02, 0x00, 0x01, 0x00, 0x01, 0xfc, 0x03, 0x03};
            for (size_t i = 0; !stop; ++i) {
                for (int s : sockets) (void)::send(s, &hello[i % sizeof hello], 1, MSG_NOSIGNAL);
                for (int k = 0; k < 10 && !stop; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        int failed = 0;
        const auto times = v.lists(5, 200, true, 5, failed);
        stop = true;
        trickle.join();
        for (int s : sockets) close(s);
        reportVictim(state, name, times, failed);
    }
}

// Rows of two other players written straight into the server's database while it runs.
void BM_VictimBesideForeignChat(benchmark::State& state, const std::string& name, const std::string& binary) {
    for (auto _ : state) {
        Victim v(binary);
        Client c(v.server->endpoint());
        const Player x = newGuest(c), y = newGuest(c);
        {
            srv::Database db(v.server->database());
            srv::Transaction t(db);
            for (int64_t i = 0; i < state.range(0); ++i)
                db.run("INSERT INTO chat(from_id, to_id, texto, fecha) VALUES(?, ?, 'hola, ¿qué tal?', ?)",
                       {i % 2 ? x.id : y.id, i % 2 ? y.id : x.id, i});
            t.commit();
        }
        int failed = 0;
        reportVictim(state, name, v.lists(30, 20, false, 30, failed), failed);
    }
}

void BM_VictimBesideManyMatches(benchmark::State& state, const std::string& name, const std::string& binary) {
    for (auto _ : state) {
        Victim v(binary);
        Client c(v.server->endpoint());
        const Player x = newGuest(c), y = newGuest(c);
        {
            srv::Database db(v.server->database());
            const int64_t now =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count();
            srv::Transaction t(db);
            // Finished matches with their questions, as a match row holds them.
            for (int64_t i = 0; i < state.range(0); ++i)
                db.run("INSERT INTO matches(p1, p2, estado, pending, solo, ronda, turno, minijuegos, rosco, content, "
                       "created, updated) SELECT ?, ?, 2, -1, 0, 5, 0, minijuegos, rosco, content, ?, ? FROM matches "
                       "WHERE id = ?",
                       {x.id, y.id, now, now, std::stoll(v.match)});
            t.commit();
        }
        int failed = 0;
        reportVictim(state, name, v.lists(30, 20, false, 30, failed), failed);
    }
}

// ---- the summary

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void printSummary() {
    std::printf("\nMedians of every run, and their ratio to the bare server where it ran the same benchmark:\n");
    for (const auto& [name, counters] : results) {
        const std::string kind = name.substr(0, name.find('/'));
        const auto bare = results.find(kind + "/bare");
        std::printf("%-40s", name.c_str());
        for (const auto& [counter, runs] : counters) {
            std::printf("  %s %.2f", counter.c_str(), median(runs));
            if (bare != results.end() && bare->first != name && bare->second.count(counter)) {
                const double b = median(bare->second.at(counter));
                if (b > 0 && (counter == "req/s" || counter.find("_ms") != std::string::npos))
                    std::printf(" (%.2fx)", median(runs) / b);
            }
        }
        std::printf("  [%zu runs]\n", counters.begin()->second.size());
    }
}

std::vector<std::pair<std::string, std::string>> serversToMeasure() {
    std::vector<std::pair<std::string, std::string>> list;
    const char* given = std::getenv("BENCH_SERVERS");
    std::string text = given && *given ? given : std::string("game=") + SERVER_BINARY;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        const size_t equals = item.find('=');
        if (equals != std::string::npos) list.emplace_back(item.substr(0, equals), item.substr(equals + 1));
        start = end + 1;
    }
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    using benchmark::RegisterBenchmark;
    using benchmark::kMillisecond;
    auto servers = serversToMeasure();
    servers.emplace_back("bare", "");
    for (const auto& [name, binary] : servers) {
        const std::string load = "Load/" + name, trip = "KeepAlive/" + name;
        RegisterBenchmark(load.c_str(), BM_Load, load, binary)->Iterations(1)->UseManualTime()->Unit(kMillisecond);
        RegisterBenchmark(trip.c_str(), BM_KeepAlive, trip, binary)->Iterations(200)->UseRealTime()->Unit(kMillisecond);
        if (binary.empty()) continue;
        const std::string flood = "VictimDuringLoginFlood/" + name, slow = "VictimDuringSlowHandshakes/" + name,
                          chat = "VictimBesideForeignChat/" + name, matches = "VictimBesideManyMatches/" + name;
        RegisterBenchmark(flood.c_str(), BM_VictimDuringLoginFlood, flood, binary)
            ->Iterations(1)->UseManualTime()->Unit(kMillisecond);
        RegisterBenchmark(slow.c_str(), BM_VictimDuringSlowHandshakes, slow, binary)
            ->Iterations(1)->UseManualTime()->Unit(kMillisecond);
        for (int rows : {0, 60000})
            RegisterBenchmark(chat.c_str(), BM_VictimBesideForeignChat, chat + "/" + std::to_string(rows), binary)
                ->Arg(rows)->Iterations(1)->UseManualTime()->Unit(kMillisecond);
        for (int rows : {0, 10000})
            RegisterBenchmark(matches.c_str(), BM_VictimBesideManyMatches, matches + "/" + std::to_string(rows), binary)
                ->Arg(rows)->Iterations(1)->UseManualTime()->Unit(kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
