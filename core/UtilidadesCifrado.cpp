// XXTEA framing of the local store: n data words (the last zero-padded) plus one word holding the length.
#include "core/UtilidadesCifrado.h"

#include <cstdint>

#include "engine/base/Reset.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Xxtea.h"

namespace Utilidades {

// Enciphers and deciphers texts under a current key held in shared state, or under a key given
// with the call. Both ways end in the same two helpers, which frame the text as words and undo
// that framing.
const char* const CLAVE_CIFRADO_POR_DEFECTO = "Rb7nTq3LwXe5Jm9PzK2cFh4Gy8Ds1NvA";

namespace {

// The text and the words derived from it must change together; keeping the words spares deriving
// them on each call.
struct Clave {
    std::string texto = CLAVE_CIFRADO_POR_DEFECTO;
    eng::xxtea::Key palabras = eng::xxtea::keyFromBytes(CLAVE_CIFRADO_POR_DEFECTO);
};

Clave& clave() {
    static Clave c;
    return c;
}

const bool kResetRegistrado = eng::addResetHook([] { clave() = Clave{}; });

std::string encriptarCon(const std::string& texto, const eng::xxtea::Key& clave) {
    if (texto.empty()) return {};
    auto palabras = eng::xxtea::wordsFromBytes(texto);
    // The length goes in before enciphering, so that padding can be cut off later: 5 bytes fill
    // two data words, and the third word holds 5.
    palabras.push_back(static_cast<uint32_t>(texto.size()));
    eng::xxtea::encrypt(palabras, clave);
    return eng::base64::encode(eng::xxtea::bytesFromWords(palabras));
}

std::string desencriptarCon(const std::string& texto, const eng::xxtea::Key& clave) {
    if (texto.empty()) return {};
    const auto bytes = eng::base64::decode(texto);
    if (!bytes) return {};
    auto palabras = eng::xxtea::wordsFromBytes(*bytes);
    const size_t n = palabras.size();
    // A valid frame has at least one data word and the length word.
    if (n < 2) return {};
    eng::xxtea::decrypt(palabras, clave);
    // The length word must name a text that ends in the last data word.
    const uint64_t longitud = palabras.back();
    // With n = 3 words the length must be 5 to 8: 4 would have needed one data word less, 9 one
    // more. The 64-bit type keeps the addition from wrapping on a huge garbage length.
    if (longitud + 7 < 4 * n || longitud > 4 * n - 4) return {};
    std::string plano = eng::xxtea::bytesFromWords(palabras);
    plano.resize(static_cast<size_t>(longitud));
    const auto nulo = plano.find('\0');
    // The result ends at its first zero byte, even when the length word covers more.
    if (nulo != std::string::npos) plano.resize(nulo);
    return plano;
}

}  // namespace

void setClaveCifrado(const std::string& texto) {
    clave().texto = texto;
    clave().palabras = eng::xxtea::keyFromBytes(texto);
}

const std::string& claveCifrado() {
    return clave().texto;
}

std::string encriptar(const std::string& texto) {
    return encriptarCon(texto, clave().palabras);
}
std::string desencriptar(const std::string& texto) {
    return desencriptarCon(texto, clave().palabras);
}

std::string encriptar(const std::string& texto, const std::string& clave) {
    return encriptarCon(texto, eng::xxtea::keyFromBytes(clave));
}
std::string desencriptar(const std::string& texto, const std::string& clave) {
    return desencriptarCon(texto, eng::xxtea::keyFromBytes(clave));
}

}  // namespace Utilidades
