// Shared by the core tests: HTTP responses made by hand, and the local store entries the envelope reads.
#pragma once

#include <string>

#include "core/BDLocal.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpClient.h"

namespace prueba {

inline eng::RefPtr<eng::HttpResponse> respuesta(std::string cuerpo, bool correcta = true, long estado = 200,
                                                std::string error = "") {
    return eng::RefPtr<eng::HttpResponse>::adopt(
        new eng::HttpResponse(nullptr, correcta, estado, std::move(cuerpo), std::move(error)));
}

inline void guardarSesion(const char* uid, const char* token, int idUsuario) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, uid);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, token);
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, idUsuario);
}

}  // namespace prueba
