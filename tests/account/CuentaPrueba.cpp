// The fixture of the account screen tests.
#include "tests/account/CuentaPrueba.h"

#include "core/Aplicacion.h"
#include "dialogs/Alertas.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Label.h"

namespace test {

Elemento etiquetaCampo(const std::string& texto, eng::Vec2 pos) {
    return test::texto(texto, pos, "RobotoCondensed-Regular.ttf", 28, {400, 50}, eng::TextHAlignment::Left,
                       eng::TextVAlignment::Top, eng::Color3B::black());
}

Elemento campoFormulario(const std::string& placeholder, eng::Vec2 pos, int maximo, int tipo) {
    return campo(placeholder, pos, {400, 50}, maximo, tipo);
}

// Returns void because gtest's ASSERT macros can only be used in such functions.
void CuentaTest::arrancar() {
    ASSERT_TRUE(crearAplicacion()->applicationDidFinishLaunching());
}

void CuentaTest::responder(const std::string& cuerpo) {
    const auto p = http->firstPending();
    // A failed ASSERT leaves only this helper, not the calling test; here it also keeps p from
    // being dereferenced when it is empty.
    ASSERT_TRUE(p.has_value()) << "no request is waiting for its reply";
    http->answer(p->index, cuerpo);
    aterrizar();
    dejarReenviar();
}

void CuentaTest::fallar() {
    const auto p = http->firstPending();
    ASSERT_TRUE(p.has_value()) << "no request is waiting for its reply";
    http->fail(p->index);
    aterrizar();
    dejarReenviar();
}

void CuentaTest::escribir(const std::vector<eng::EditBox*>& campos, const std::vector<std::string>& textos) {
    // The loop indexes both lists together, so unequal lengths must stop here.
    ASSERT_EQ(campos.size(), textos.size());
    for (size_t i = 0; i < campos.size(); ++i) h.typeInto(campos[i], textos[i]);
}

// True for an empty list, and false as soon as one box differs from the wanted state.
bool CuentaTest::camposVisibles(const std::vector<eng::EditBox*>& campos, bool visibles) {
    for (const eng::EditBox* c : campos)
        if (c->isVisible() != visibles) return false;
    return true;
}

void CuentaTest::cerrarAlerta(Alertas* pantalla) {
    // The window has to come to rest before the tap, so that the button is at its final place.
    asentarPopup(pantalla);
    ASSERT_NE(pantalla->btCerrar, nullptr);
    h.tap(pantalla->btCerrar);
    esperarCierre(pantalla);
}

bool CuentaTest::alertaCon(const std::string& clave) {
    // The window slides in from above.
    return hastaQue(
               [&] {
                   // Looked up again on each check, so the label may appear, or come into view, at
                   // any moment within the half second.
                   const eng::Label* label = h.findByText(T(clave.c_str()));
                   return label && seVe(label);
               },
               0.5)
        .has_value();
}

}  // namespace test
