// The desktop's Java layer: answers every message a screen waits on, always in a later frame, as a desktop
// without Facebook, ads or videos would. The device id lives in a file of the writable folder, the country comes
// from the locale, a test Facebook account can be given in the settings, and push notifications come from a
// local game server (DesktopPush).
#pragma once

#include <optional>
#include <string>

#include "platform/DesktopPush.h"
#include "platform/JavaLayer.h"

namespace platform {

// A Facebook account to sign in with on the desktop (for trying the Facebook roads against a test server).
struct FacebookIdentity {
    std::string id;
    std::string name;
    std::string email;
    std::string accessToken;  // handed to the game, never logged
};

struct DesktopSettings {
    // The locale whose country is answered ("es_ES.UTF-8" gives "ES"); empty: LC_ALL, LC_MESSAGES, LANG.
    std::string locale;
    // None: every Facebook log-in fails.
    std::optional<FacebookIdentity> facebook;
    // No notice URL: no push notification ever comes.
    PushSettings push;
};

// The file of the writable folder that keeps the device id.
constexpr const char* kDeviceIdFile = "device_id";

// The upper-case country of a POSIX locale name ("es_ES.UTF-8", "pt_BR@x" gives "BR"); empty when it names none.
std::string countryOfLocale(const std::string& locale);
// The locale the C library would use for messages: the first of LC_ALL, LC_MESSAGES and LANG that is set.
std::string environmentLocale();
// The id kept in the writable folder, made (random) and stored the first time.
std::string deviceId();

class DesktopJava : public JavaLayer {
public:
    explicit DesktopJava(DesktopSettings settings = {});
    void setSettings(DesktopSettings settings);
    const DesktopSettings& settings() const { return settings_; }

    void recibir(const std::string& jsonMensaje) override;

private:
    void loginFB() const;

    DesktopSettings settings_;
    std::unique_ptr<DesktopPush> push_;
};

}  // namespace platform
