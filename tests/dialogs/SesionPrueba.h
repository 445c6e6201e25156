// What the chat and Facebook tests share: a signed-in player in the local store, and readers of the JSON body of
// a request the screen posted.
#pragma once

#include <string>
#include <vector>

#include "core/BDLocal.h"
#include "tests/support/ScriptedHttp.h"

namespace test {

constexpr int ID_JUGADOR = 7;

// The player's user id, device id and session token, as a sign-in leaves them.
inline void iniciarSesion() {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, ID_JUGADOR);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dispositivo-1");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "sesion-1");
}

// The names of the body's members, in order.
inline std::vector<std::string> miembros(const ScriptedHttp::Request& r) {
    std::vector<std::string> nombres;
    const rapidjson::Document d = r.json();
    if (d.IsObject())
        for (const auto& m : d.GetObject()) nombres.emplace_back(m.name.GetString());
    return nombres;
}

// An integer member of the body; -1 when there is none.
inline int entero(const ScriptedHttp::Request& r, const char* miembro) {
    const rapidjson::Document d = r.json();
    return d.IsObject() && d.HasMember(miembro) && d[miembro].IsInt() ? d[miembro].GetInt() : -1;
}

// The requests of that action, in the order sent.
inline std::vector<ScriptedHttp::Request> deAccion(const ScriptedHttp& http, const char* accion) {
    std::vector<ScriptedHttp::Request> out;
    for (const auto& r : http.requests())
        if (r.text("accion") == accion) out.push_back(r);
    return out;
}

}  // namespace test
