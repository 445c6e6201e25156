// The banner commands and the full-screen ad cadence, as bridge messages.
#include "core/PublicidadAdmob.h"

#include "core/BDLocal.h"
#include "core/PuentePlataforma.h"

namespace {

// Turns each advertising request into a one-way bridge message. The banner commands carry no
// value, while the two full-screen ones share a helper that wraps `orden` in a map. The cadence
// checks only read the stored counter: they neither send anything nor change it.
void mensajeCompleta(const char* mensaje, const std::string& orden) {
    PuentePlataforma::enviarMensaje(mensaje, eng::ValueMap{{"ordenPublicidad", orden}});
}

}  // namespace

void PublicidadAdmob::ponerPublicidadBanner() {
    PuentePlataforma::enviarMensaje("ponerPublicidad");
}

void PublicidadAdmob::bajarPublicidadBanner() {
    PuentePlataforma::enviarMensaje("bajarPublicidad");
}

void PublicidadAdmob::quitarPublicidadBanner() {
    PuentePlataforma::enviarMensaje("quitarPublicidad");
}

void PublicidadAdmob::ponerVisibleBanner() {
    PuentePlataforma::enviarMensaje("ponerVisibleBanner");
}

bool PublicidadAdmob::tocaCargarPublicidadCompleta() {
    // With NUM_VECES_PUBLI at 3 this holds from a count of 2, while showing holds from 4, which
    // leaves time to load in between.
    return BDLocal::obtenerPubliCompleta() > NUM_VECES_PUBLI - 2;
}

bool PublicidadAdmob::tocaMostrarPublicidadCompleta() {
    return BDLocal::obtenerPubliCompleta() > NUM_VECES_PUBLI;
}

void PublicidadAdmob::cargarPublicidadCompleta(const std::string& orden) {
    mensajeCompleta("cargarPublicidadCompleta", orden);
}

void PublicidadAdmob::mostrarPublicidadCompleta(const std::string& orden) {
    mensajeCompleta("mostrarPublicidadCompleta", orden);
}
