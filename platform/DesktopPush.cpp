// The desktop's push: the fetch timer, the fetch and the hand-over of each notice.
#include "platform/DesktopPush.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/resources/JsonValue.h"

namespace platform {

namespace {

// Turns the game server's address into a loopback notice address and runs one shared state that
// fetches, sorts and hands over notices. A repeating timer calls look, which starts a fetch once
// the last one is old enough; check starts one without that wait. A notice goes out at once as a
// refresh, or stays pending until a waiting check is answered. Timer and HTTP callbacks hold the
// state weakly, so they do nothing once its owner is gone.
constexpr const char* kNoticePath = "/notificaciones.php";
// How often the timer looks whether a fetch is due (game time); the clock decides.
constexpr int64_t kLookEveryMicros = 250000;

struct Notice {
    std::string idPartida;
    std::string idJugador;
    std::string datosPartida;
};

// Compares exactly as written: "LOCALHOST" is refused, and so is "127.example", because letters
// fail the digits-and-dots test.
bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8, written as digits and dots.
    return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

std::string noticeUrlFor(const std::string& gameServerUrl) {
    const auto scheme = gameServerUrl.find("://");
    if (scheme == std::string::npos) return {};
    const std::string kind = gameServerUrl.substr(0, scheme);
    if (kind != "https" && kind != "http") return {};
    const auto hostStart = scheme + 3;
    const auto pathStart = gameServerUrl.find('/', hostStart);
    const std::string authority = gameServerUrl.substr(hostStart, pathStart - hostStart);
    // With user info, cutting at the first colon could take the user's name for the host, so such
    // an address gives no notice URL.
    if (authority.find('@') != std::string::npos) return {};
    std::string host = authority;
    if (host.rfind('[', 0) == 0) {
        // An IPv6 host has colons of its own, so it ends at the bracket: "[::1]:8443" gives
        // "[::1]". With no closing bracket, npos + 1 is 0 and the host becomes empty, which is
        // refused.
        host = host.substr(0, host.find(']') + 1);
    } else if (const auto colon = host.find(':'); colon != std::string::npos) {
        host = host.substr(0, colon);
    }
    if (!isLoopbackHost(host)) return {};
    // Scheme and port stay as given; the old path and query are dropped.
    return kind + "://" + authority + kNoticePath;
}

struct DesktopPush::State : std::enable_shared_from_this<State> {
    PushSettings settings;
    Reply reply;
    std::string timerKey;
    bool polling = false;
    bool inFlight = false;
    bool waiting = false;      // a "mirarNotificacion" waits for its answer
    bool fetchAgain = false;   // it came while a fetch was under way: one more after it
    // Empty until the first request, so the first look after start fetches without waiting.
    std::optional<std::chrono::steady_clock::time_point> lastFetch;
    // Starts at 200 so that a first normal answer logs nothing.
    long lastStatus = 200;
    // In order of arrival, the newest last, with at most one notice per idPartida.
    std::vector<Notice> pending;

    std::chrono::steady_clock::time_point now() const {
        return settings.clock ? settings.clock() : std::chrono::steady_clock::now();
    }

    void look() {
        // The spacing counts from the start of a fetch. One that takes 3 s is therefore followed
        // by the next at the first look after its end.
        if (polling && !inFlight && (!lastFetch || now() - *lastFetch >= kFetchEvery)) fetch();
    }

    void fetch() {
        if (inFlight) {
            // The running fetch may have been answered by the server before the check came, so
            // received must start another one for it.
            fetchAgain = waiting;
            return;
        }
        const PushAccount account = settings.account ? settings.account() : PushAccount{};
        // Without a full account no request goes out. A waiting check is answered from what is
        // pending, and lastFetch stays as it was, so the timer tries again at its next look.
        if (account.userId < 1 || account.token.empty() || account.deviceId.empty()) {
            answer();
            return;
        }
        const std::string body = eng::json::write(eng::ValueMap{{"accion", "mirar_notificaciones"},
                                                                {"idUsuario", account.userId},
                                                                {"deviceID", account.deviceId},
                                                                {"token", account.token}});
        eng::HttpRequest* request = eng::HttpRequest::create();
        request->setUrl(settings.noticeUrl);
        request->setRequestType(eng::HttpRequest::Type::Post);
        request->setRequestData(body.data(), body.size());
        request->setQuiet(true);  // a fetch that brings nothing redraws nothing
        request->setResponseCallback([self = weak_from_this()](eng::HttpClient*, eng::HttpResponse* response) {
            if (auto state = self.lock()) state->received(*response);
        });
        inFlight = true;
        lastFetch = now();
        eng::HttpClient::shared().sendImmediate(request, kConnectSeconds, kReadSeconds);
    }

    void received(const eng::HttpResponse& response) {
        inFlight = false;
        if (response.responseCode() != lastStatus) {
            // Once per change, not every 2 s: "0" is no server at all.
            eng::log("desktop push: the local server answers the notice fetch with %ld", response.responseCode());
            lastStatus = response.responseCode();
        }
        bool ok = false;
        // A failed response leaves ok false, and the test below then stops before it reads any
        // field.
        const eng::Value reply = response.isSucceed() ? eng::json::parse(response.responseData(), &ok) : eng::Value();
        if (ok && reply["correcto"].asString() == "true" && reply["notificaciones"].type() == eng::Value::Type::Vector)
            for (const eng::Value& n : reply["notificaciones"].asVector()) handOver(Notice{
                n["ID_PARTIDA"].asString(), n["ID_JUGADOR"].asString(), n["datosPartida"].asString()});
        // The flag is cleared before fetching, so one check adds one extra fetch. Meanwhile
        // waiting stays true, and notices from both fetches collect in pending before the answer.
        if (waiting && fetchAgain) {
            fetchAgain = false;
            fetch();
            return;
        }
        if (waiting) answer();
    }

    void handOver(Notice notice) {
        if (notice.idPartida.empty() || notice.datosPartida.empty()) return;
        // While a check waits, notices are kept for its answer even if the main screen would take
        // refreshes.
        if (!waiting && settings.refreshListens && settings.refreshListens()) {
            reply("RefrescarSelector", eng::ValueMap{{"datosPartida", notice.datosPartida}});
            return;
        }
        // A newer notice replaces the one of the same match and moves to the end: A, B, then A
        // again leaves B, A.
        std::erase_if(pending, [&](const Notice& n) { return n.idPartida == notice.idPartida; });
        pending.push_back(std::move(notice));
    }

    // The answer to "mirarNotificacion": the newest notice, which the player opens; the rest are seen with it.
    void answer() {
        // A timer fetch without an account also ends here with nobody waiting; the pending notices
        // must then stay.
        if (!waiting) return;
        // Cleared before the reply, so a new check made from within it is not lost.
        waiting = false;
        if (pending.empty()) {
            reply("recibirNotificacion", eng::Value());
            return;
        }
        // Copied, since clearing the list would destroy the element that back() refers to.
        const Notice newest = pending.back();
        pending.clear();
        reply("recibirNotificacion", eng::ValueMap{{"ID_PARTIDA", newest.idPartida},
                                                   {"ID_JUGADOR", newest.idJugador},
                                                   {"datosPartida", newest.datosPartida}});
    }
};

DesktopPush::DesktopPush(PushSettings settings, Reply reply) : state_(std::make_shared<State>()) {
    state_->settings = std::move(settings);
    state_->reply = std::move(reply);
    // The state's address keeps the timers of two living objects apart.
    state_->timerKey = "desktop-push-" + std::to_string(reinterpret_cast<uintptr_t>(state_.get()));
}

// The engine may be gone already (this layer outlives it at the end of the process): its timer drops itself.
DesktopPush::~DesktopPush() { state_->polling = false; }

bool DesktopPush::enabled() const { return !state_->settings.noticeUrl.empty(); }

void DesktopPush::start() {
    // A second start changes nothing, so only one timer runs per object.
    if (!enabled() || state_->polling) return;
    state_->polling = true;
    // A timer of no node: it runs in every frame's timer step, whatever scene shows.
    eng::Director::instance().getScheduler().schedule(
        nullptr,
        [self = std::weak_ptr<State>(state_), key = state_->timerKey](float) {
            if (auto state = self.lock())
                state->look();
            else
                eng::Director::instance().getScheduler().unschedule(nullptr, key);
        },
        kLookEveryMicros, eng::Scheduler::kRepeatForever, 0, state_->timerKey);
}

void DesktopPush::stop() {
    state_->polling = false;
    state_->pending.clear();
    eng::Director::instance().getScheduler().unschedule(nullptr, state_->timerKey);
}

// Works without start as well, and does not wait for the 2 s spacing.
void DesktopPush::check() {
    // Set before fetch, which reads it when another request is already under way.
    state_->waiting = true;
    if (!enabled()) {
        state_->answer();
        return;
    }
    state_->fetch();
}

void DesktopPush::clearAll() { state_->pending.clear(); }

void DesktopPush::clearMatch(const std::string& idPartida) {
    std::erase_if(state_->pending, [&](const Notice& n) { return n.idPartida == idPartida; });
}

}  // namespace platform
