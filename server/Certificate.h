// The server's own certificate: a CA made for this server alone and a certificate it signs for 127.0.0.1 and
// localhost, kept in a folder and made again when missing or about to expire. The CA's key is not kept.
#pragma once

#include <string>

namespace srv {

struct CertificateFiles {
    std::string caBundle;  // "ca.crt": what the game is told to trust
    std::string cert;      // "server.crt"
    std::string key;       // "server.key", readable by the owner only
};

// Makes the folder and the files when needed; throws std::runtime_error when it cannot.
CertificateFiles ensureCertificate(const std::string& folder);

}  // namespace srv
