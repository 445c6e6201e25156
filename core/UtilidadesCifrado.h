// The local store's cipher: XXTEA over the text and a trailing length word, then Base64. The same text and key
// always give the same stored text, since the enciphered key is the lookup key.
#pragma once

#include <string>

namespace Utilidades {

// The cipher key: only its first 16 bytes take part. A setting whose default is the key the installed copies
// use; a build that must read stores written with another key sets that one at start-up.
extern const char* const CLAVE_CIFRADO_POR_DEFECTO;
void setClaveCifrado(const std::string& clave);
const std::string& claveCifrado();

// An empty text gives an empty text both ways; anything that does not decipher gives an empty text.
std::string encriptar(const std::string& texto);
std::string desencriptar(const std::string& texto);
std::string encriptar(const std::string& texto, const std::string& clave);
std::string desencriptar(const std::string& texto, const std::string& clave);

}  // namespace Utilidades
