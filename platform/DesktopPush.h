// Push notifications on the desktop. While a user is registered for them ("registrarGCM"), the notices the local
// game server keeps for this device are fetched at most every 2 s (a short request each, so the server holds no
// worker for a waiting device), and each is handed on as the phone's Java layer would: while the main screen takes
// push refreshes, as "RefrescarSelector" with the match object; otherwise kept as the pending notification that
// the next "mirarNotificacion" is answered with (after a fetch of its own). Only a game server on this machine is
// asked: with any other, nothing is fetched and "mirarNotificacion" is answered with no notification.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/resources/Value.h"

namespace platform {

// Who asks: the signed-in user, the device id the game sends, and the user's token (never logged).
struct PushAccount {
    int64_t userId = 0;
    std::string deviceId;
    std::string token;
};

struct PushSettings {
    std::string noticeUrl;                 // where the server keeps this device's notices; empty: no push
    std::function<PushAccount()> account;  // read for every fetch (the token may have been renewed)
    std::function<bool()> refreshListens;  // the main screen takes "RefrescarSelector" now
    // The clock that spaces the fetches; the steady clock when empty.
    std::function<std::chrono::steady_clock::time_point()> clock;
};

// The notice endpoint beside a game server on loopback ("https://127.0.0.1:8443/peticion.php" gives
// "https://127.0.0.1:8443/notificaciones.php"); empty for a server on another machine.
std::string noticeUrlFor(const std::string& gameServerUrl);

class DesktopPush {
public:
    static constexpr std::chrono::seconds kFetchEvery{2};
    // What a fetch may take: the main screen's refresh and the pending notification wait on it.
    static constexpr int kConnectSeconds = 2;
    static constexpr int kReadSeconds = 3;

    using Reply = std::function<void(const std::string& name, const eng::Value& value)>;
    DesktopPush(PushSettings settings, Reply reply);
    ~DesktopPush();
    DesktopPush(const DesktopPush&) = delete;
    DesktopPush& operator=(const DesktopPush&) = delete;

    bool enabled() const;
    // "registrarGCM": fetching every 2 s starts; "desregistrarGCM": it stops and the pending notices go.
    void start();
    void stop();
    // "mirarNotificacion": "recibirNotificacion" with the newest pending notice ({"ID_PARTIDA", "ID_JUGADOR",
    // "datosPartida"}), after a fetch; null when there is none. The others pending go with it.
    void check();
    // "quitarNotificaciones", "quitarNotificacionesPartida".
    void clearAll();
    void clearMatch(const std::string& idPartida);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
