// The ranking bean.
#include "core/DatosRanking.h"

#include "core/CamposJson.h"

int DatosRanking::countListaNombres() const { return contarLista("listaNombres"); }

int DatosRanking::getPosicionUsuario() const {
    return CamposJson::numeroOTexto(CamposJson::miembro(documento_, "posicionUsuario"), 0);
}

int DatosRanking::getTotalUsu() const { return CamposJson::numeroOTexto(CamposJson::miembro(documento_, "totalUsu"), 0); }
