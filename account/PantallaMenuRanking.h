// PantallaMenuRanking: the list of the six rankings, reached from the options menu. A row opens the ranking of
// its kind; back returns to the options menu.
#pragma once

#include <string>

#include "dialogs/Alertas.h"

class PantallaMenuRanking : public Alertas {
public:
    static eng::Scene* createScene();
    static PantallaMenuRanking* create();
    bool init() override;
    std::string typeName() const override { return "PantallaMenuRanking"; }

    void onCancel() override {}
    void onConfirmar() override {}
    void onAceptarComodin() override {}

private:
    eng::Node* btVolver_ = nullptr;
};
