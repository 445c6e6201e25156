// The local server: "/peticion.php", "/aviso_tarun.php" and the devices' notices ("/notificaciones.php") on one
// loopback port, the fault switches that tests turn on, a control path for them (loopback only, behind a secret
// given at start), and the worker that lets robots play.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Certificate.h"
#include "server/Game.h"

namespace srv {

class HttpsFront;

struct ConnectionLimits {
    int64_t requestMs = 5000;  // from the connection, or the first byte of a request, to its last byte
    int64_t idleMs = 5000;     // a kept-alive connection waits this long for its next request
    int64_t writeMs = 10000;   // for each part of a reply to go out
    size_t maxWorkers = 1024;  // connections served at once; more wait for a worker
};

struct ServerConfig {
    int port = 8443;             // 0: any free port (see `port()`)
    std::string dataDir;         // the database lives here
    std::string certDir;         // the certificate; the data folder when empty
    std::string controlSecret;   // empty: no control path
    bool quiet = false;          // no line per request
    ConnectionLimits connections;
    GameConfig game;
};

enum class FaultKind { None, Drop, Delay, Garbage, Refuse, Renew };

// What the next requests get instead of a plain answer.
struct Fault {
    FaultKind kind = FaultKind::None;
    int64_t delayMs = 0;   // Delay: how long before the answer
    std::string mensaje;   // Refuse: the message key
    int count = 1;         // how many requests; below 0, all of them
    std::string action;    // only requests of this action; empty: any
};

class GameServer {
public:
    explicit GameServer(ServerConfig config);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Makes the certificate and the database when needed and starts listening; throws std::runtime_error.
    void start();
    void stop();

    int port() const { return port_; }
    std::string url(const std::string& path = "/peticion.php") const;
    const CertificateFiles& certificate() const { return certificate_; }

    void setFault(const Fault& fault);
    // Members the game sent that its actions do not know, by name, with how often each came.
    std::map<std::string, int> unknownMembers() const;
    // Runs `use` on the game under the server's lock (tests and the control path).
    void withGame(const std::function<void(Game&)>& use);

private:
    std::string answer(const std::string& body, bool& drop);
    std::string control(const std::string& body, int& status);
    // Counts the unknown member names (under the lock) and lists them as the log shows them.
    std::string countUnknown(const std::vector<std::string>& names);
    void note(const std::string& line) const;
    void robotLoop();
    // Waits up to `ms`; false when the server is stopping.
    bool sleepFor(int64_t ms);

    ServerConfig config_;
    CertificateFiles certificate_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<HttpsFront> http_;
    std::thread listener_;
    std::thread robots_;
    int port_ = 0;

    mutable std::mutex mutex_;  // the game, the fault and the counts
    std::condition_variable wake_;
    bool stopping_ = false;
    Fault fault_;
    std::map<std::string, int> unknown_;
};

}  // namespace srv
