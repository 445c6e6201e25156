// Secrets of the server: salted password hashes (PBKDF2-HMAC-SHA256 from OpenSSL), random sign-in tokens, the
// digest under which a token is kept, and a comparison that takes the same time whatever the texts hold.
#pragma once

#include <string>

namespace srv {

// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>", with a fresh random salt.
std::string hashPassword(const std::string& password, int iterations);
// False for a wrong password and for a stored text of another form.
bool verifyPassword(const std::string& password, const std::string& stored);

// 32 random bytes as 64 hex digits.
std::string newToken();
// SHA-256 of the text, as hex: tokens are kept in the database only as this.
std::string sha256Hex(const std::string& text);
bool constantTimeEquals(const std::string& a, const std::string& b);
// A random number in [low, high].
int randomBetween(int low, int high);

}  // namespace srv
