// The desktop's answers to the bridge's messages.
#include "platform/DesktopJava.h"

#include <array>
#include <cstdlib>
#include <random>
#include <set>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "platform/Wire.h"

namespace platform {

namespace {

// Plain comparisons rather than std::isalpha, so the result does not depend on the C locale and
// bytes above 0x7F are simply refused.
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Ids this layer wrote: hexadecimal digits; anything else in the file is replaced.
bool isDeviceId(const std::string& text) {
    // The ids made below have 32 digits and pass; an empty file or one with upper-case digits does
    // not.
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string newDeviceId() {
    std::random_device device;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    // Four 32-bit words of eight digits each give 32 digits. The lowest four bits come out first,
    // so 0x1234abcd is written as dcba4321.
    for (int i = 0; i < 4; ++i) {
        uint32_t word = device();
        for (int j = 0; j < 8; ++j, word >>= 4) id += kDigits[word & 0xf];
    }
    return id;
}

// Messages that ask for nothing back: the desktop has no banner, full-screen ads or local notifications.
const std::set<std::string>& messagesWithoutAnswer() {
    static const std::set<std::string> names = {
        "ponerPublicidad",
        "bajarPublicidad",
        "quitarPublicidad",
        "ponerVisibleBanner",
        "cargarPublicidadCompleta",
        "askNotificationPermission",
        "notificacionLocal",
        "seleccionarTono",
    };
    return names;
}

const std::set<std::string>& notificationPreferences() {
    static const std::set<std::string> names = {"grabarPrefsNotis",     "grabarPrefsSonido",
                                                "grabarPrefsVibracion", "grabarPrefsLuminoso",
                                                "grabarPrefsAgrupar",   "grabarPrefsCampana"};
    return names;
}

}  // namespace

std::string countryOfLocale(const std::string& locale) {
    const auto underscore = locale.find('_');
    if (underscore == std::string::npos) return {};
    // The country lies between the underscore and an encoding or modifier: in es_ES.UTF-8 these
    // are at 2 and 5, which leaves ES. pt_br gives BR; C has no underscore and es_419 has three
    // digits, so both give an empty text.
    const auto end = locale.find_first_of(".@", underscore);
    const std::string country =
        locale.substr(underscore + 1, end == std::string::npos ? end : end - underscore - 1);
    if (country.size() != 2 || !isAsciiLetter(country[0]) || !isAsciiLetter(country[1])) return {};
    std::string upper = country;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string environmentLocale() {
    // The order is the POSIX one, where LC_ALL overrides LC_MESSAGES and that overrides LANG. A
    // variable set to nothing counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && value[0] != '\0') return value;
    }
    return {};
}

std::string deviceId() {
    const std::string path = eng::FileUtils::getWritablePath() + kDeviceIdFile;
    // The reason for a failed read decides what follows: a missing file leads to a new id being
    // stored, an unreadable one returns early so that the stored id is not overwritten.
    eng::FileUtils::ReadFailure failure = eng::FileUtils::ReadFailure::Missing;
    if (const auto stored = eng::FileUtils::readFile(path, &failure)) {
        // The id is written with a line end, which isDeviceId would refuse, so it is stripped
        // before the test.
        std::string id = *stored;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (isDeviceId(id)) return id;
        eng::log("desktop java layer: the stored device id is not valid, making a new one");
    } else if (failure == eng::FileUtils::ReadFailure::Unreadable) {
        // The identity is there but cannot be read now: a new one for this run, the stored one kept.
        eng::log("desktop java layer: the stored device id could not be read; this run uses another");
        return newDeviceId();
    }
    // Reached when the file is missing or its content is not valid. The id is returned even if it
    // cannot be written, so this run still has one.
    const std::string id = newDeviceId();
    if (!eng::FileUtils::writeFileAtomically(path, id + "\n"))
        eng::log("desktop java layer: the device id could not be stored; the next run makes another");
    return id;
}

// Going through setSettings means push_ exists from construction on; recibir uses it without a
// null test.
DesktopJava::DesktopJava(DesktopSettings settings) { setSettings(std::move(settings)); }

void DesktopJava::setSettings(DesktopSettings settings) {
    // The settings are stored first because the push object below is built from the stored copy.
    // Its callback holds `this`, and push_ is owned here, so notices take the same replyLater road
    // as the other answers.
    settings_ = std::move(settings);
    push_ = std::make_unique<DesktopPush>(settings_.push, [this](const std::string& name, const eng::Value& value) {
        replyLater(name, value);
    });
}

// Picks the action by the message's name. Answers go out through replyLater, often under a name
// other than the request's; malformed or unknown messages are logged and dropped.
void DesktopJava::recibir(const std::string& jsonMensaje) {
    const auto message = wire::decode(jsonMensaje);
    if (!message) {
        eng::log("desktop java layer: malformed message dropped");
        return;
    }
    const std::string& name = message->name;
    const eng::Value& params = message->params;

    if (name == "getUID") {
        // A locale in the settings wins over the environment. If neither names a country, the
        // reply still goes out with an empty one.
        const std::string locale = settings_.locale.empty() ? environmentLocale() : settings_.locale;
        replyLater("getUID", eng::ValueMap{{"locale", countryOfLocale(locale)}, {"UID", deviceId()}});
    } else if (name == "mirarNotificacion") {
        push_->check();
    } else if (name == "registrarGCM" || name == "desregistrarGCM") {
        eng::log("desktop java layer: %s, push notifications %s", name.c_str(),
                 !push_->enabled() ? "come from no server here" : name == "registrarGCM" ? "on" : "off");
        if (name == "registrarGCM") push_->start();
        else push_->stop();
    } else if (name == "quitarNotificaciones" || name == "quitarNotificacionesPartida") {
        eng::log("desktop java layer: %s, the pending notices they name are dropped", name.c_str());
        if (name == "quitarNotificaciones") push_->clearAll();
        else push_->clearMatch(params["idPartida"].asString());
    } else if (name == "loginFB") {
        loginFB();
    } else if (name == "amigosFB") {
        // The desktop has no friends to offer, so the answer is an empty list, not silence.
        replyLater("getAmigosFB", eng::ValueMap{{"amigos", eng::ValueVector{}}});
    } else if (name == "compartirFBcaptura") {
        eng::log("desktop java layer: sharing on Facebook is not available here, nothing shared");
        replyLater("compartidoCorrecto", eng::ValueMap{{"resul", 0}});
    } else if (name == "mostrarPublicidadCompleta") {
        // Requests for ads that expect an outcome get the failure reply, unlike the names in
        // messagesWithoutAnswer, which are only logged.
        replyLater("publicidadNoCargada", eng::Value());
    } else if (name == "mostrarVideo") {
        replyLater("errorVerVideoPubliCompleto", eng::Value());
    } else if (name == "trackGoogleAnalytics") {
        eng::log("desktop java layer: analytics event %s", params["myId"].asString().c_str());
    } else if (notificationPreferences().count(name)) {
        // Preferences are only written to the log, one line per key; nothing is stored or
        // answered.
        for (const auto& [key, value] : params.asMap())
            eng::log("desktop java layer: %s, %s = %s", name.c_str(), key.c_str(), value.asString().c_str());
    } else if (messagesWithoutAnswer().count(name)) {
        eng::log("desktop java layer: %s, nothing to do on the desktop", name.c_str());
    } else {
        eng::log("desktop java layer: unknown message %s dropped", name.c_str());
    }
}

// Each request gets one reply: loginFBError when the settings hold no identity, otherwise
// loginFBCompleto with the configured one.
void DesktopJava::loginFB() const {
    if (!settings_.facebook) {
        eng::log("desktop java layer: no Facebook on the desktop, the log-in fails");
        replyLater("loginFBError", eng::Value());
        return;
    }
    const FacebookIdentity& fb = *settings_.facebook;
    // Only the id goes to the log; the access token travels in the reply alone.
    eng::log("desktop java layer: Facebook log-in as the test account %s", fb.id.c_str());
    replyLater(
        "loginFBCompleto",
        eng::ValueMap{{"idFB", fb.id}, {"nombre", fb.name}, {"email", fb.email}, {"accessToken", fb.accessToken}});
}

}  // namespace platform
