// The app package holds the images the effects and avatar pictures ask for: with the launch's search paths each
// loads at a size.
#include <gtest/gtest.h>

#include "core/ImagenFB.h"
#include "core/Particulas.h"
#include "core/Utilidades.h"
#include "engine/resources/FileUtils.h"
#include "tests/support/PantallaTest.h"

namespace {

using eng::FileUtils;

struct PaqueteTest : test::PantallaTest {};

TEST_F(PaqueteTest, TheImagesOfTheUtilitiesAndThePlaceholdersLoad) {
    for (const char* imagen :
         {"avatar_generico.png", "user.jpg", "fondo_avatar_fb_listado", "avatar_generico_trans"}) {
        SCOPED_TRACE(imagen);
        eng::Sprite* sprite = ImagenFB::crear(imagen);
        EXPECT_GT(sprite->getContentSize().width, 0);
    }
    EXPECT_GT(Utilidades::obtenerImagenLetra("")->getContentSize().width, 0);
    Particulas* explosion = Particulas::createExplosion();
    ASSERT_NE(explosion->getTexture(), nullptr);
    EXPECT_GT(explosion->getTexture()->pixelSize().width, 0);
    EXPECT_TRUE(FileUtils::isFileExist("campo_input.jpg"));
}

}  // namespace
