// The endpoint and link settings of Constantes, their defaults, and the reset hook that restores them.
#include "core/Constantes.h"

#include <utility>

#include "engine/base/Reset.h"

namespace {

struct Ajustes {
    // The notice endpoint carries the sign-in token, so it is reached over HTTPS as the game server is.
    std::string server = "https://127.0.0.1:8443/peticion.php";
    std::string serverZuberanto = "https://127.0.0.1:8443/aviso_tarun.php";
    std::string urlMarketAndroid = "market://details?id=com.borvaluneta";
    std::string urlFacebook = "https://www.facebook.com/borvaluneta";
    std::string urlTwitter = "https://twitter.com/borvaluneta";
};

Ajustes& ajustes() {
    static Ajustes valores;
    return valores;
}

[[maybe_unused]] const bool registrado = eng::addResetHook([] { Constantes::restaurarValores(); });

}  // namespace

const std::string& Constantes::SERVER() { return ajustes().server; }
const std::string& Constantes::SERVER_ZUBERANTO() { return ajustes().serverZuberanto; }
const std::string& Constantes::URL_MARKET_ANDROID() { return ajustes().urlMarketAndroid; }
const std::string& Constantes::URL_FACEBOOK() { return ajustes().urlFacebook; }
const std::string& Constantes::URL_TWITTER() { return ajustes().urlTwitter; }

void Constantes::setServer(std::string url) { ajustes().server = std::move(url); }
void Constantes::setServerZuberanto(std::string url) { ajustes().serverZuberanto = std::move(url); }
void Constantes::setUrlMarketAndroid(std::string url) { ajustes().urlMarketAndroid = std::move(url); }
void Constantes::setUrlFacebook(std::string url) { ajustes().urlFacebook = std::move(url); }
void Constantes::setUrlTwitter(std::string url) { ajustes().urlTwitter = std::move(url); }

void Constantes::restaurarValores() {
    ajustes() = Ajustes{};
    LOGANDO_FB = false;
}
