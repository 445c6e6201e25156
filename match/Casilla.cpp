// The letter tile: its picture by frame or file, and its lit picture.
#include "match/Casilla.h"

#include "core/UtilidadesVisual.h"

Casilla* Casilla::create(const std::string& imagen) {
    return eng::makeAutoreleased<Casilla>(imagen, std::string());
}

Casilla* Casilla::create(const std::string& imagen, const std::string& imagenOn) {
    return eng::makeAutoreleased<Casilla>(imagen, imagenOn);
}

bool Casilla::init(const std::string& imagen, const std::string& segunda) {
    Sprite::init();
    setPicture(imagen);
    if (!segunda.empty()) imagenOn = Utilidades::createImgDePlist(segunda.c_str());
    return true;
}
