// The two endpoints and the control path on the HTTPS front, one lock around the game (let go by the game
// around password hashing).
#include "server/Server.h"

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "server/Crypto.h"
#include "server/HttpsFront.h"
#include "server/Protocol.h"

namespace srv {

namespace {

constexpr size_t kMaxBody = 256 * 1024;
constexpr const char* kJson = "application/json; charset=utf-8";

std::string readBody(const httplib::Request& request, const httplib::ContentReader& read) {
    std::string body;
    bool tooLong = false;
    read([&](const char* data, size_t size) {
        if (body.size() + size > kMaxBody) {
            tooLong = true;
            return false;
        }
        body.append(data, size);
        return true;
    });
    (void)request;
    return tooLong ? std::string() : body;
}

std::string actionOf(const std::string& body) {
    rapidjson::Document doc;
    if (!parseJson(body, doc) || !doc.IsObject()) return {};
    auto it = doc.FindMember("accion");
    return it != doc.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

constexpr size_t kLoggedBytes = 40;         // of a name that is not an action's
constexpr size_t kLoggedUnknown = 8;        // unknown member names on one line
constexpr size_t kKeptUnknown = 256;        // distinct unknown names counted

// A name from a request as it goes into the log and the counts: an action the server knows as it is; anything
// else with every byte outside printable ASCII, the quote and the backslash escaped, cut to kLoggedBytes.
std::string loggable(const std::string& name) {
    if (findAction(name) || name == noticeAction().name) return name;
    std::string out;
    for (unsigned char c : name) {
        char escaped[8];
        if (c < 0x20 || c >= 0x7f)
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        else if (c == '"' || c == '\\')
            std::snprintf(escaped, sizeof escaped, "\\%c", c);
        else
            std::snprintf(escaped, sizeof escaped, "%c", c);
        if (out.size() + std::strlen(escaped) > kLoggedBytes) return out + "...";
        out += escaped;
    }
    return out;
}

bool fromLoopback(const httplib::Request& request) {
    return request.remote_addr == "127.0.0.1" || request.remote_addr == "::1" ||
           request.remote_addr == "::ffff:127.0.0.1";
}

FaultKind faultKind(const std::string& name) {
    if (name == "drop") return FaultKind::Drop;
    if (name == "delay") return FaultKind::Delay;
    if (name == "garbage") return FaultKind::Garbage;
    if (name == "refuse") return FaultKind::Refuse;
    if (name == "renew") return FaultKind::Renew;
    return FaultKind::None;
}

// Announces more than it sends and closes the connection: the client sees the transfer break off.
void dropConnection(httplib::Response& response) {
    response.set_content_provider(1000, kJson, [](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;
        sink.write("{\"corr", 6);
        return true;
    });
}

}  // namespace

GameServer::GameServer(ServerConfig config) : config_(std::move(config)) {}

GameServer::~GameServer() { stop(); }

void GameServer::start() {
    std::filesystem::create_directories(config_.dataDir);
    certificate_ = ensureCertificate(config_.certDir.empty() ? config_.dataDir : config_.certDir);
    db_ = std::make_unique<Database>((std::filesystem::path(config_.dataDir) / "borvaluneta.sqlite").string());
    game_ = std::make_unique<Game>(*db_, config_.game);

    http_ = std::make_unique<HttpsFront>(certificate_.cert, certificate_.key, config_.connections);
    if (!http_->is_valid()) throw std::runtime_error("the HTTPS server cannot use its certificate");
    http_->set_payload_max_length(kMaxBody);

    // The game posts with the HTTP client's default form content type; the raw body is read either way.
    http_->Post("/peticion.php", [this](const httplib::Request& request, httplib::Response& response,
                                        const httplib::ContentReader& read) {
        bool drop = false;
        const std::string reply = answer(readBody(request, read), drop);
        if (drop)
            dropConnection(response);
        else
            response.set_content(reply, kJson);
    });
    http_->Post("/aviso_tarun.php", [this](const httplib::Request& request, httplib::Response& response,
                                           const httplib::ContentReader& read) {
        const std::string body = readBody(request, read);
        std::vector<std::string> unknown;
        int status = 400;
        try {
            status = game_->notice(body, unknown, &mutex_);
        } catch (const std::exception& e) {
            note(std::string("aviso: error interno: ") + e.what());
            status = 500;
        }
        {
            std::lock_guard lock(mutex_);
            countUnknown(unknown);
        }
        note("aviso " + std::to_string(status));
        response.status = status;
        response.set_content(status == 200 ? "{\"correcto\":\"true\"}" : "{\"correcto\":\"false\"}", kJson);
    });
    // A device's push notices. The connection closes after each fetch, so that a device polling every few seconds
    // keeps no worker waiting on it between fetches.
    http_->Post("/notificaciones.php", [this](const httplib::Request& request, httplib::Response& response,
                                              const httplib::ContentReader& read) {
        const std::string body = readBody(request, read);
        int status = 400;
        std::string reply;
        withGame([&](Game& game) {
            try {
                reply = game.fetchNotices(body, status);
            } catch (const std::exception& e) {
                note(std::string("notificaciones: error interno: ") + e.what());
                status = 500;
                reply = "{\"correcto\":\"false\"}";
            }
        });
        if (status != 200) note("notificaciones " + std::to_string(status));
        response.status = status;
        response.set_header("Connection", "close");
        response.set_content(reply, kJson);
    });
    if (!config_.controlSecret.empty()) {
        http_->Post("/control", [this](const httplib::Request& request, httplib::Response& response,
                                       const httplib::ContentReader& read) {
            int status = 403;
            std::string reply = "{}";
            if (fromLoopback(request)) reply = control(readBody(request, read), status);
            response.status = status;
            response.set_content(reply, kJson);
        });
    }

    port_ = http_->listenOn(config_.port);
    if (port_ <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(config_.port));
    listener_ = std::thread([this] { http_->listen_after_bind(); });
    // Listening before start() returns, so that a stop() right after cannot miss the listener.
    for (int i = 0; i < 500 && !http_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    robots_ = std::thread([this] { robotLoop(); });
}

void GameServer::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !listener_.joinable() && !robots_.joinable()) return;
        stopping_ = true;
    }
    wake_.notify_all();
    if (http_) http_->stop();
    if (listener_.joinable()) listener_.join();
    if (robots_.joinable()) robots_.join();
    game_.reset();
    db_.reset();
}

std::string GameServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void GameServer::setFault(const Fault& fault) {
    std::lock_guard lock(mutex_);
    fault_ = fault;
}

std::map<std::string, int> GameServer::unknownMembers() const {
    std::lock_guard lock(mutex_);
    return unknown_;
}

void GameServer::withGame(const std::function<void(Game&)>& use) {
    std::lock_guard lock(mutex_);
    use(*game_);
}

bool GameServer::sleepFor(int64_t ms) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

std::string GameServer::countUnknown(const std::vector<std::string>& names) {
    std::string listed;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string name = loggable(names[i]);
        if (unknown_.size() < kKeptUnknown || unknown_.count(name)) ++unknown_[name];
        if (i < kLoggedUnknown) listed += " " + name;
    }
    if (names.size() > kLoggedUnknown) listed += " (y " + std::to_string(names.size() - kLoggedUnknown) + " más)";
    return listed;
}

std::string GameServer::answer(const std::string& body, bool& drop) {
    const std::string action = loggable(actionOf(body));
    Fault fault;
    {
        std::lock_guard lock(mutex_);
        if (fault_.kind != FaultKind::None && fault_.count != 0 &&
            (fault_.action.empty() || fault_.action == action)) {
            fault = fault_;
            if (fault_.count > 0 && --fault_.count == 0) fault_ = Fault{};
        }
    }
    switch (fault.kind) {
        case FaultKind::Drop:
            note("peticion " + action + ": conexión cortada");
            drop = true;
            return {};
        case FaultKind::Garbage:
            note("peticion " + action + ": respuesta ilegible");
            return "<html>esto no es JSON";
        case FaultKind::Refuse:
            note("peticion " + action + ": rechazada con " + loggable(fault.mensaje));
            {
                rapidjson::StringBuffer out;
                rapidjson::Writer<rapidjson::StringBuffer> writer(out);
                writer.StartObject();
                writer.Key("correcto");
                writer.String("false");
                writer.Key("mensaje");
                writer.String(fault.mensaje.c_str());
                writer.EndObject();
                return out.GetString();
            }
        case FaultKind::Delay:
            note("peticion " + action + ": retrasada " + std::to_string(fault.delayMs) + " ms");
            if (!sleepFor(fault.delayMs)) return {};
            break;
        default:
            break;
    }

    if (!game_) return {};
    Outcome outcome;
    try {
        outcome = game_->handle(body, fault.kind == FaultKind::Renew, &mutex_);
    } catch (const std::exception& e) {
        note(std::string("peticion ") + action + ": error interno: " + e.what());
        return "{\"correcto\":\"false\",\"mensaje\":\"ERROR_CONEXION\"}";
    }
    std::unique_lock lock(mutex_);
    const std::string unknown = countUnknown(outcome.unknownMembers);
    lock.unlock();
    note("peticion " + loggable(outcome.action) + (outcome.mensaje.empty() ? ": correcto" : ": " + outcome.mensaje) +
         (unknown.empty() ? "" : "; miembros desconocidos:" + unknown));
    return outcome.body;
}

std::string GameServer::control(const std::string& body, int& status) {
    rapidjson::Document doc;
    parseJson(body, doc);
    auto textOf = [&](const char* name) {
        auto it = doc.IsObject() ? doc.FindMember(name) : doc.MemberEnd();
        return doc.IsObject() && it != doc.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString())
                                                                               : std::string();
    };
    auto intOf = [&](const char* name, int64_t otherwise) {
        auto it = doc.IsObject() ? doc.FindMember(name) : doc.MemberEnd();
        return doc.IsObject() && it != doc.MemberEnd() && it->value.IsInt64() ? it->value.GetInt64() : otherwise;
    };
    if (!doc.IsObject() || !constantTimeEquals(textOf("secret"), config_.controlSecret)) {
        status = 403;
        return "{}";
    }
    status = 200;
    const std::string op = textOf("op");
    if (op == "fault") {
        Fault fault;
        fault.kind = faultKind(textOf("kind"));
        fault.delayMs = intOf("delayMs", 0);
        fault.mensaje = textOf("mensaje");
        fault.count = static_cast<int>(intOf("count", 1));
        fault.action = textOf("accion");
        setFault(fault);
        return "{}";
    }
    if (op == "actualAnd") {
        const std::string value = textOf("value");
        withGame([&](Game& game) { game.setActualAnd(value); });
        return "{}";
    }
    if (op == "companion") {
        const int64_t user = intOf("user", 0), other = intOf("friend", 0);
        withGame([&](Game& game) { game.addCompanionFriend(user, other); });
        return "{}";
    }
    if (op == "unknown") {
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> writer(out);
        writer.StartObject();
        for (const auto& [name, count] : unknownMembers()) {
            writer.Key(name.c_str());
            writer.Int(count);
        }
        writer.EndObject();
        return out.GetString();
    }
    status = 400;
    return "{}";
}

void GameServer::note(const std::string& line) const {
    if (!config_.quiet) std::fprintf(stderr, "borvaluneta-server: %s\n", line.c_str());
}

void GameServer::robotLoop() {
    const int64_t period = std::clamp<int64_t>(config_.game.robotDelayMs / 4, 5, 200);
    while (sleepFor(period)) {
        std::lock_guard lock(mutex_);
        try {
            game_->tick();
        } catch (const std::exception& e) {
            note(std::string("robots: ") + e.what());
        }
    }
}

}  // namespace srv
