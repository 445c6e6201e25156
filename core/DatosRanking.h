// DatosRanking: the bean of the ranking actions. The reply lists names in rank order with their values
// ("listaNumPartidasGanadas", or "listaNumGanadas" and "listaNumPerdidas" for friends), read with getTextoLista.
#pragma once

#include "core/BaseBean.h"

class DatosRanking : public BaseBean {
public:
    int countListaNombres() const;
    int getPosicionUsuario() const;
    int getTotalUsu() const;
};
