// The fixture of the account screen tests.
#include "tests/account/CuentaPrueba.h"

#include "core/Aplicacion.h"
#include "dialogs/Alertas.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Label.h"

namespace test {

Fila imagen(const std::string& nombre, eng::Vec2 pos, float rotacion) {
    Fila f{Fila::Tipo::Imagen, nombre, pos};
    f.rotacion = rotacion;
    return f;
}

Fila texto(const std::string& texto, eng::Vec2 pos, const char* fuente, float tamano, eng::Size caja,
           eng::TextHAlignment alineacion, eng::TextVAlignment vertical, eng::Color3B color) {
    Fila f{Fila::Tipo::Texto, texto, pos};
    f.estilo = {fuente, tamano, caja, alineacion, vertical, color};
    return f;
}

Fila rotulo(const std::string& texto, eng::Vec2 pos, float tamano) {
    Fila f = test::texto(texto, pos, "RobotoCondensed-Bold.ttf", tamano);
    f.dentro = true;
    return f;
}

Fila etiquetaCampo(const std::string& texto, eng::Vec2 pos) {
    return test::texto(texto, pos, "RobotoCondensed-Regular.ttf", 28, {400, 50}, eng::TextHAlignment::Left,
                       eng::TextVAlignment::Top, eng::Color3B::black());
}

Fila campo(const std::string& placeholder, eng::Vec2 pos, int maximo, int tipo) {
    Fila f{Fila::Tipo::Campo, placeholder, pos};
    f.estilo.caja = eng::Size(400, 50);
    f.maximo = maximo;
    f.tipoCampo = tipo;
    return f;
}

Fila capaBlanca(eng::Vec2 esquina, eng::Size tam) {
    Fila f{Fila::Tipo::Capa, "", esquina};
    f.estilo.caja = tam;
    return f;
}

namespace {

void comprobarFila(const eng::Node* nodo, const Fila& f) {
    EXPECT_EQ(nodo->getPosition(), f.pos);
    switch (f.tipo) {
        case Fila::Tipo::Imagen: {
            const auto* sprite = dynamic_cast<const eng::Sprite*>(nodo);
            ASSERT_NE(sprite, nullptr) << nodo->typeName();
            EXPECT_EQ(sprite->imageName(), f.contenido);
            EXPECT_EQ(sprite->getRotation(), f.rotacion);
            EXPECT_GT(sprite->getContentSize().width, 0) << "the picture is in the pack";
            break;
        }
        case Fila::Tipo::Texto: {
            const auto* label = dynamic_cast<const eng::Label*>(nodo);
            ASSERT_NE(label, nullptr) << nodo->typeName();
            EXPECT_EQ(label->getString(), f.contenido);
            EXPECT_EQ(label->getFontFile(), f.estilo.fuente);
            EXPECT_EQ(label->getFontSize(), f.estilo.tamano);
            EXPECT_EQ(label->getDimensions(), f.estilo.caja);
            EXPECT_EQ(label->getHorizontalAlignment(), f.estilo.alineacion);
            EXPECT_EQ(label->getVerticalAlignment(), f.estilo.vertical);
            EXPECT_EQ(label->getColor(), f.estilo.color);
            break;
        }
        case Fila::Tipo::Campo: {
            const auto* caja = dynamic_cast<const eng::EditBox*>(nodo);
            ASSERT_NE(caja, nullptr) << nodo->typeName();
            EXPECT_EQ(caja->getPlaceHolder(), f.contenido);
            EXPECT_EQ(caja->getContentSize(), f.estilo.caja);
            EXPECT_EQ(caja->getMaxLength(), f.maximo);
            EXPECT_EQ(caja->getInputFlag() == eng::EditBox::InputFlag::Password, f.tipoCampo == 1);
            EXPECT_EQ(caja->getInputMode() == eng::EditBox::InputMode::EmailAddress, f.tipoCampo == 2);
            break;
        }
        case Fila::Tipo::Capa: {
            const auto* capa = dynamic_cast<const eng::LayerColor*>(nodo);
            ASSERT_NE(capa, nullptr) << nodo->typeName();
            EXPECT_EQ(capa->getColor(), eng::Color3B::white());
            EXPECT_EQ(capa->getOpacity(), 255);
            EXPECT_EQ(capa->getContentSize(), f.estilo.caja);
            break;
        }
    }
}

}  // namespace

void comprobarHijos(const eng::Node* raiz, const std::vector<Fila>& filas) {
    ASSERT_NE(raiz, nullptr);
    const eng::RefVector<eng::Node> hijos = raiz->getChildren();
    size_t i = 0;
    const eng::Node* anterior = nullptr;
    for (size_t n = 0; n < filas.size(); ++n) {
        const Fila& f = filas[n];
        SCOPED_TRACE("row " + std::to_string(n + 1) + " \"" + f.contenido + "\"");
        if (f.dentro) {
            ASSERT_NE(anterior, nullptr);
            ASSERT_EQ(anterior->getChildren().size(), 1u);
            comprobarFila(anterior->getChildren().front(), f);
            continue;
        }
        ASSERT_LT(i, hijos.size()) << "the screen has fewer children than its table";
        anterior = hijos.at(i++);
        comprobarFila(anterior, f);
    }
    EXPECT_EQ(i, hijos.size()) << "the screen has more children than its table";
}

void CuentaTest::arrancar() {
    ASSERT_TRUE(crearAplicacion()->applicationDidFinishLaunching());
}

void CuentaTest::responder(const std::string& cuerpo) {
    const auto p = http->firstPending();
    ASSERT_TRUE(p.has_value()) << "no request is waiting for its reply";
    http->answer(p->index, cuerpo);
    aterrizar();
}

void CuentaTest::fallar() {
    const auto p = http->firstPending();
    ASSERT_TRUE(p.has_value()) << "no request is waiting for its reply";
    http->fail(p->index);
    aterrizar();
}

void CuentaTest::escribir(const std::vector<eng::EditBox*>& campos, const std::vector<std::string>& textos) {
    ASSERT_EQ(campos.size(), textos.size());
    for (size_t i = 0; i < campos.size(); ++i) h.typeInto(campos[i], textos[i]);
}

bool CuentaTest::camposVisibles(const std::vector<eng::EditBox*>& campos, bool visibles) {
    for (const eng::EditBox* c : campos)
        if (c->isVisible() != visibles) return false;
    return true;
}

void CuentaTest::cerrarAlerta(Alertas* pantalla) {
    asentar();
    ASSERT_NE(pantalla->btCerrar, nullptr);
    h.tap(pantalla->btCerrar);
    asentar();
}

bool CuentaTest::alertaCon(const std::string& clave) {
    // The window slides in from above.
    return hastaQue(
               [&] {
                   const eng::Label* label = h.findByText(T(clave.c_str()));
                   return label && seVe(label);
               },
               0.5)
        .has_value();
}

}  // namespace test
