// PantallaAjustesEstadisticas: the career totals of one user, the player's own (from the options menu) or a
// friend's (from the friend list). Asks "obtener_estadis_totales" as it opens and fills the page with the reply;
// a share icon posts a screenshot. Back leads where the screen was opened from, by whose totals it shows.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/Alertas.h"

class PantallaAjustesEstadisticas : public Alertas {
public:
    static eng::Scene* createScene(int idUsuario);
    static PantallaAjustesEstadisticas* create(int idUsuario);
    virtual bool init(int idUsuario);
    std::string typeName() const override { return "PantallaAjustesEstadisticas"; }

    void recibirEstadisticas(eng::HttpClient* client, eng::HttpResponse* response);

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    // The whole-percent share of `parte` in `total` (truncated; "0" for no games), in 64 bits.
    static int64_t porcentaje(int64_t parte, int64_t total);

private:
    void volver(int idUsuario);
    void ponerEstadisticas(const class Estadis& estadis);
};
