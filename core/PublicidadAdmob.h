// Advertising: the banner commands the screens send as they open, and the cadence of the full-screen ads that
// the match screen and the main screen share over the stored ad counter (BDLocal::actualizarPubliCompleta and
// its siblings). The Java layer loads and shows the ads.
#pragma once

#include <string>

#include "core/PuentePlataforma.h"

class PublicidadAdmob {
public:
    static constexpr int NUM_VECES_PUBLI = 3;

    // The group and replies of a full-screen ad being shown.
    static constexpr const char* GRUPO_PUBLI = "PubliSelectors";
    static constexpr const char* RESPUESTA_MOSTRADA = "resetearPubliCompleta";
    static constexpr const char* RESPUESTA_NO_CARGADA = "publicidadNoCargada";

    // Banner: put it up, move it down, remove it, make it visible. No reply comes back.
    static void ponerPublicidadBanner();
    static void bajarPublicidadBanner();
    static void quitarPublicidadBanner();
    static void ponerVisibleBanner();

    // The cadence: preload once the counter is above NUM_VECES_PUBLI - 2, show once it is above NUM_VECES_PUBLI.
    static bool tocaCargarPublicidadCompleta();
    static bool tocaMostrarPublicidadCompleta();
    // "cargarPublicidadCompleta" and "mostrarPublicidadCompleta" with {"ordenPublicidad": orden}.
    static void cargarPublicidadCompleta(const std::string& orden);
    static void mostrarPublicidadCompleta(const std::string& orden);

    // A screen asks for the full-screen ad: its answers `resetearPubliCompleta` (shown and closed) and
    // `publicidadNoCargada` (none to show) registered on it in GRUPO_PUBLI, any earlier ones dropped, then
    // "mostrarPublicidadCompleta".
    template <class Pantalla>
    static void pedirPublicidadCompleta(Pantalla* pantalla, const std::string& orden) {
        PuentePlataforma::quitarSelectoresGrupo(GRUPO_PUBLI);
        PuentePlataforma::registrarSelector(GRUPO_PUBLI, RESPUESTA_MOSTRADA, &Pantalla::resetearPubliCompleta,
                                            pantalla);
        PuentePlataforma::registrarSelector(GRUPO_PUBLI, RESPUESTA_NO_CARGADA, &Pantalla::publicidadNoCargada,
                                            pantalla);
        mostrarPublicidadCompleta(orden);
    }
};
