// The server's own certificate: a CA made for this server alone and a certificate it signs for 127.0.0.1 and
// localhost, kept in a folder and made again when missing or about to expire. The CA's key is not kept.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace srv {

// The pieces the certificate is made of, also used by tests that need certificates of other kinds.
namespace x509 {
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;
Key newKey();  // P-256
// A CA certificate when `altNames` is null, else a server certificate for those names ("IP:...,DNS:...");
// self-signed when `issuer` is null. Valid from an hour ago for `validSeconds`.
Cert makeCert(EVP_PKEY* key, const char* commonName, const char* altNames, X509* issuer, EVP_PKEY* issuerKey,
              long validSeconds);
void writeCert(const std::string& path, X509* cert);
void writeKey(const std::string& path, EVP_PKEY* key);  // readable by the owner only
}  // namespace x509

struct CertificateFiles {
    std::string caBundle;  // "ca.crt": what the game is told to trust
    std::string cert;      // "server.crt"
    std::string key;       // "server.key", readable by the owner only
};

// Makes the folder and the files when needed; throws std::runtime_error when it cannot.
CertificateFiles ensureCertificate(const std::string& folder);

}  // namespace srv
