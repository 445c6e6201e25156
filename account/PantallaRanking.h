// PantallaRanking: one ranking, asked of the server as the screen opens. Kinds 1 to 5 show the player's own
// position, the number of ranked users and the rows of position, name and value; kind 6 is the friends' table
// of wins and losses. A share icon posts a screenshot; back returns to the ranking menu.
#pragma once

#include <string>

#include "dialogs/Alertas.h"

class DatosRanking;
namespace eng {
class ListView;
}

class PantallaRanking : public Alertas {
public:
    // The ranking kinds.
    static constexpr int RANKING_GANADAS = 1;
    static constexpr int RANKING_SEGUNDOS = 2;
    static constexpr int RANKING_PANELES = 3;
    static constexpr int RANKING_PORCENTAJE = 4;
    static constexpr int RANKING_ROSCOS = 5;
    static constexpr int RANKING_AMIGOS = 6;

    static eng::Scene* createScene(int tipo);
    static PantallaRanking* create(int tipo);
    virtual bool init(int tipo);
    std::string typeName() const override { return "PantallaRanking"; }

    void recibirRanking(eng::HttpClient* client, eng::HttpResponse* response);

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

    int tipo = 0;

private:
    void ponerCabecera();
    // The back icon at (40, 762): back to the ranking menu.
    void ponerVolver();
    void ponerTop(const DatosRanking& ranking, eng::ListView* lista);
    void ponerAmigos(const DatosRanking& ranking, eng::ListView* lista);
};
