// The local store: absent values, conversions, enciphered entries flushed at once, the first-run defaults and
// the full-screen ad counter.
#include "core/BDLocal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "core/Utilidades.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/DescriptoresAgotados.h"

namespace {

// Gives the raw, still enciphered bytes of the file. A file that cannot be read gives the same
// empty text as an empty one, so comparing two results means something only where the test also
// shows that entries were on disk.
std::string ficheroDelStore() {
    return eng::FileUtils::readFile(eng::KeyValueStore::shared().path()).value_or("");
}

// The store as another process would find it on disk.
eng::KeyValueStore storeEnDisco() {
    // Built from the path instead of through shared(), so it sees what was flushed and nothing
    // that is merely in memory. It knows nothing of the cipher: names and values must be given and
    // compared in enciphered form.
    return eng::KeyValueStore(eng::KeyValueStore::shared().path());
}

// The -1 matters to callers, because 0 is a value that can really be stored. The size check at the
// end shows that reading an absent entry does not create it.
TEST(BDLocal, AbsentValuesAreFalseMinusOneAndEmpty) {
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), -1);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "");
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), -1);
    EXPECT_EQ(eng::KeyValueStore::shared().size(), 0u);
}

// Every entry is kept as text and the type is chosen by the reader, so the same text has to give a
// sensible answer through all three getters.
TEST(BDLocal, StoredTextsConvertByType) {
    struct Caso {
        const char* texto;
        bool comoBool;
        int comoInt;
    };
    // As a bool, just "false" and "0" are false here; even the empty text is true. As an int,
    // leading blanks and one sign are accepted and reading stops at the first character that is no
    // digit: "12abc" gives 12 and "0x10" gives 0, from the digit before the x. Numbers out of
    // range stop at the limit, so "2147483648" reads as 2147483647.
    const Caso casos[] = {
        {"true", true, 0},
        {"false", false, 0},
        {"1", true, 1},
        {"0", false, 0},
        {"", true, 0},
        {"42", true, 42},
        {"  -7 dias", true, -7},
        {"+5", true, 5},
        {"abc", true, 0},
        {"12abc", true, 12},
        {"0x10", true, 0},
        {"2147483647", true, INT_MAX},
        {"2147483648", true, INT_MAX},
        {"-2147483649", true, INT_MIN},
        {"99999999999999999999999", true, INT_MAX},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // The same key serves all the cases, so each write must also fully replace the text before
        // it.
        BDLocal::setStringForKey("clave", c.texto);
        EXPECT_EQ(BDLocal::getBoolForKey("clave"), c.comoBool);
        EXPECT_EQ(BDLocal::getIntForKey("clave"), c.comoInt);
        EXPECT_EQ(BDLocal::getStringForKey("clave"), c.texto);
    }
}

TEST(BDLocal, TypedWritesStoreTheirTexts) {
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_OCULTAR_CHAT);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has no
    // direct literal.
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, -2147483647 - 1);
    BDLocal::setIntForKey("HORA_B", 1700000000);
    // The literal is split because a hex escape takes every hex digit after it: joined up, the
    // final "a" would become part of \xad.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, std::string("Mar\xc3\xad"
                                                                           "a"));
    // A null pointer has to be accepted and stored like an empty text. The last check of this test
    // tells that entry from an absent one.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, nullptr);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_SONIDO), "true");
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_OCULTAR_CHAT), "false");
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_OCULTAR_CHAT));
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_USUARIO), "-2147483648");
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), INT_MIN);
    EXPECT_EQ(BDLocal::getIntForKey("HORA_B"), 1700000000);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO),
              "Mar\xc3\xad"
              "a");
    // An empty text is stored: the int then reads 0, not the -1 of an absent entry.
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_TOKEN), 0);
}

TEST(BDLocal, EntriesAreEncipheredAsInstalledCopiesWroteThemAndFlushedAtOnce) {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 0);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "jugadora");
    // Known answers of the cipher test: "BD_LOCAL_ID_USUARIO" and "0".
    const eng::KeyValueStore disco = storeEnDisco();
    // Looking the entry up by its enciphered name shows that names are enciphered as well as
    // values, and that the same input gives the same output each time. Without that second
    // property no entry could be found again.
    EXPECT_EQ(disco.getString("3XzNgD7Bp5w/CxKbSaUP7NHAD6e68H2P"), "wpV+/qcGAHk=");
    EXPECT_EQ(disco.size(), 2u);
    const std::string fichero = ficheroDelStore();
    // These two searches would also succeed on an empty file; the count of 2 just above is what
    // gives them weight.
    EXPECT_EQ(fichero.find("BD_LOCAL"), std::string::npos);
    EXPECT_EQ(fichero.find("jugadora"), std::string::npos);

    // A store written by an installed copy reads back.
    eng::KeyValueStore::shared().setString("Dx3kiXMDHXTPbHqNscCdCqd7H4enNGC18W4Z8QEZAVc=", "+Gr+KLy5KMY=");
    // The pair was put into the store directly, past the enciphering of BDLocal. It is the cipher
    // test's known answer for "BD_LOCAL_MOSTRAR_PUBLICIDAD" and "50", so the counter reads 50.
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 50);
}

// Names are compared byte for byte once enciphered, so changing the case of a key in the code
// would lose the values players already have under it.
TEST(BDLocal, KeysThatDifferInCaseAreDifferentEntries) {
    BDLocal::setStringForKey("TUTORIAL_1", "true");
    BDLocal::setStringForKey("tutorial_1", "false");
    EXPECT_TRUE(BDLocal::getBoolForKey("TUTORIAL_1"));
    EXPECT_FALSE(BDLocal::getBoolForKey("tutorial_1"));
    EXPECT_EQ(eng::KeyValueStore::shared().size(), 2u);
}

TEST(BDLocal, EveryReadGoesToTheStore) {
    BDLocal::setIntForKey("PUNTUAR_APP", 50);
    // Changes the store behind the back of BDLocal. Reading 49 next shows that BDLocal keeps no
    // copy of the 50 it wrote.
    eng::KeyValueStore::shared().setString(Utilidades::encriptar("PUNTUAR_APP"), Utilidades::encriptar("49"));
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 49);
    eng::KeyValueStore::resetShared();  // as the next run finds it
    // The 49 was set on the store without a flush and went away with the instance, whereas
    // setIntForKey had flushed the 50. Code that writes to the store directly must not count on
    // finding its value in the next run.
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 50);
}

// Such an entry exists, so it reads like a stored empty text (true and 0) and not like an absent
// one (false and -1). A caller that tests for -1 will not notice the damage.
TEST(BDLocal, AValueThatDoesNotDecipherReadsAsEmpty) {
    auto& store = eng::KeyValueStore::shared();
    store.setString(Utilidades::encriptar("estropeado"), "not a cipher text");
    // Written under another key: the length check refuses it.
    store.setString(Utilidades::encriptar("otra"),
                    Utilidades::encriptar("false", "Zz9yXw8Vu7Ts6Rq5Po4Nm3Lk2Ji1HgFe"));
    for (const char* key : {"estropeado", "otra"}) {
        EXPECT_EQ(BDLocal::getStringForKey(key), "") << key;
        EXPECT_TRUE(BDLocal::getBoolForKey(key)) << key;
        EXPECT_EQ(BDLocal::getIntForKey(key), 0) << key;
    }
}

TEST(BDLocal, AStoreWrittenWithAnotherKeyReadsOnceThatKeyIsSet) {
    // The key is one setting for the whole process and covers both the name and the value of an
    // entry. That is why the read under the default key gives the -1 of an absent entry instead of
    // the 0 of a value that does not decipher.
    Utilidades::setClaveCifrado("Zz9yXw8Vu7Ts6Rq5Po4Nm3Lk2Ji1HgFe");
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 17);
    Utilidades::setClaveCifrado(Utilidades::CLAVE_CIFRADO_POR_DEFECTO);
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), -1);  // its enciphered key differs too
    Utilidades::setClaveCifrado("Zz9yXw8Vu7Ts6Rq5Po4Nm3Lk2Ji1HgFe");
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 17);
}

TEST(BDLocal, FirstRunDefaultsAreStoredOnceAndAgainAfterLogOut) {
    // The result tells whether the defaults were written now; it is true only while the flag
    // BD_LOCAL_VALORES_INICIALES does not read as true.
    EXPECT_TRUE(BDLocal::guardarValoresIniciales());
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_VALORES_INICIALES));
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 0);
    for (const char* key :
         {BDLocal::BD_LOCAL_SONIDO, BDLocal::BD_LOCAL_RECIBIR_NOTIS, BDLocal::BD_LOCAL_NOTIS_SONIDO,
          BDLocal::BD_LOCAL_NOTIS_AGRUPAR, BDLocal::BD_LOCAL_NOTIS_CAMPANA, BDLocal::BD_LOCAL_NOTIS_LUMINOSO,
          BDLocal::BD_LOCAL_NOTIS_VIBRACION})
        EXPECT_EQ(BDLocal::getStringForKey(key), "true") << key;
    EXPECT_EQ(BDLocal::getIntForKey("ACTUALIZAR_APP"), 0);
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 50);
    // The 11 entries are the flag, the user id, the seven settings that are "true", ACTUALIZAR_APP
    // and PUNTUAR_APP. A new default has to be counted here too.
    EXPECT_EQ(storeEnDisco().size(), 11u);
    // Keys outside the list keep their absent values.
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_OCULTAR_CHAT));
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SOY_INVITADO));
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), -1);

    // A second run changes nothing, not even the file.
    BDLocal::setIntForKey("PUNTUAR_APP", 12);
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    // Taken after two defaults were changed to 12 and "false", so an unwanted second write of the
    // defaults would show as a difference. Dropping the shared instance next makes the call read
    // the flag from disk, as a new run would.
    const std::string antes = ficheroDelStore();
    eng::KeyValueStore::resetShared();
    EXPECT_FALSE(BDLocal::guardarValoresIniciales());
    EXPECT_EQ(ficheroDelStore(), antes);

    // Log-out clears the flag, and the defaults come back.
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, -1);
    // Clearing the flag is enough to bring every default back, whatever was stored: the id goes
    // from -1 to 0, the sound from false to true and the rating counter from 12 to 50.
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_VALORES_INICIALES);
    EXPECT_TRUE(BDLocal::guardarValoresIniciales());
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 0);
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 50);
}

TEST(BDLocal, AdCounterRunsFromMinusOneAndRestartsAtOne) {
    // The first value comes from an absent entry. The update adds one to what it reads, so the
    // first update stores 0, not 1.
    std::vector<int> vistos{BDLocal::obtenerPubliCompleta()};
    for (int i = 0; i < 5; ++i) {
        BDLocal::actualizarPubliCompleta();
        vistos.push_back(BDLocal::obtenerPubliCompleta());
    }
    EXPECT_EQ(vistos, (std::vector<int>{-1, 0, 1, 2, 3, 4}));
    // The restart value is 1, neither 0 nor the absent -1, so the update that follows must put "2"
    // on disk.
    BDLocal::resetearPubliCompleta();
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 1);
    BDLocal::actualizarPubliCompleta();
    EXPECT_EQ(storeEnDisco().getString(Utilidades::encriptar(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD)),
              Utilidades::encriptar("2"));
    // At the largest int the counter must stay where it is, since adding one would overflow.
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, INT_MAX);
    BDLocal::actualizarPubliCompleta();
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), INT_MAX);
}

// With no descriptor left when the store is first used, the file cannot be read: the store must neither show
// nor write an empty store over it, and must read it once it can.
TEST(BDLocal, AStoreThatCannotBeReadAtFirstUseIsNeverWrittenOverAndIsReadOnceItCanBe) {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 1234);
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "token-1");
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "jugadora");
    for (int partida = 1; partida <= 9; ++partida)
        BDLocal::setStringForKey(std::to_string(partida), "{\"accion\":\"toma_jugada\"}");
    const std::string antes = ficheroDelStore();
    // The id, the token, the name and nine rounds make 12. An ASSERT, because the rest of the test
    // proves nothing unless all of them reached the disk.
    ASSERT_EQ(storeEnDisco().size(), 12u);
    // Has to come before the descriptors run out, so that the next use of the store is its first
    // attempt to read the file.
    eng::KeyValueStore::resetShared();  // the next run

    eng::LogSink::instance().capture(true, true);
    test::DescriptoresAgotados agotados;
    // Confirms that the condition under test really holds: opening even /dev/null must fail, and
    // for lack of descriptors rather than for some other reason.
    ASSERT_EQ(::open("/dev/null", O_RDONLY), -1);
    ASSERT_EQ(errno, EMFILE);
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), -1);  // nothing can be read yet
    // This write has nowhere to go yet. It must be kept in memory and must not reach the file,
    // where it would replace 12 entries with a single one.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "token-2");        // a renewed token meanwhile
    // The descriptors are needed again before the file is looked at, because ficheroDelStore has
    // to open it as well.
    agotados.liberar();
    EXPECT_TRUE(eng::LogSink::instance().contains("is there but cannot be read"));
    EXPECT_EQ(ficheroDelStore(), antes);

    // The first read after the shortage must try the file again; remembering the earlier failure
    // would leave the player signed out for the whole run.
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 1234);
    BDLocal::setStringForKey("CHAT_LOCAL_DATOS", "hola");
    const eng::KeyValueStore disco = storeEnDisco();
    // The 12 old entries plus CHAT_LOCAL_DATOS make 13. The token adds none: the "token-2" written
    // during the shortage takes the place of the "token-1" in the file, so the newer value wins
    // when both are joined.
    EXPECT_EQ(disco.size(), 13u);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "token-2");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "jugadora");
    for (int partida = 1; partida <= 9; ++partida)
        EXPECT_EQ(BDLocal::getStringForKey(std::to_string(partida)), "{\"accion\":\"toma_jugada\"}") << partida;
    EXPECT_EQ(BDLocal::getStringForKey("CHAT_LOCAL_DATOS"), "hola");
}

}  // namespace
