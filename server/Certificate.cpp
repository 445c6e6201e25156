// Certificates made with OpenSSL.
#include "server/Certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "server/Crypto.h"

namespace srv {

namespace {

// Keeps a local CA certificate, a server certificate signed by it and the server's key in one
// folder. ensureCertificate reuses the files while both certificates have more than a day left and
// the key file exists; otherwise it makes the whole set anew. The CA's own key is never written,
// so a server certificate cannot be renewed alone under the old CA. Whoever loaded the earlier
// ca.crt must then load the new one.
constexpr long kValidSeconds = 365L * 24 * 3600;
constexpr long kRenewBeforeSeconds = 24L * 3600;

// The value is in OpenSSL's configuration syntax, where a leading "critical," marks the extension
// as critical. X509_add_ext stores a copy, so the extension made here is freed.
void addExtension(X509* cert, X509V3_CTX* context, int nid, const char* value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, context, nid, value);
    if (!extension) throw std::runtime_error(std::string("bad certificate extension ") + value);
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

}  // namespace

namespace x509 {

Key newKey() {
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    if (!key) throw std::runtime_error("key generation failed");
    return key;
}

// The altNames choose the kind: given, a server certificate; null, a CA. With a null issuer and
// issuerKey the certificate names and signs itself.
Cert makeCert(EVP_PKEY* key, const char* commonName, const char* altNames, X509* issuer, EVP_PKEY* issuerKey,
              long validSeconds) {
    Cert cert(X509_new(), X509_free);
    // Versions count from zero, so 2 means X.509 v3, which extensions need.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), randomBetween(1, 1 << 30));
    // Begins an hour in the past, so a client whose clock runs a little behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), validSeconds);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer ? issuer : cert.get(), cert.get(), nullptr, nullptr, 0);
    // Hashes the public key, so it must come after X509_set_pubkey. The CA needs this identifier
    // too, because "keyid:always" below copies it from the issuer.
    addExtension(cert.get(), &context, NID_subject_key_identifier, "hash");
    if (altNames) {
        addExtension(cert.get(), &context, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), &context, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(cert.get(), &context, NID_ext_key_usage, "serverAuth");
        addExtension(cert.get(), &context, NID_subject_alt_name, altNames);
        addExtension(cert.get(), &context, NID_authority_key_identifier, "keyid:always");
    } else {
        addExtension(cert.get(), &context, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), &context, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signed last, since the signature covers every field and extension set above.
    if (!X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()))
        throw std::runtime_error("certificate signing failed");
    return cert;
}

void writeCert(const std::string& path, X509* cert) {
    BIO* out = BIO_new_file(path.c_str(), "w");
    const bool written = out && PEM_write_bio_X509(out, cert);
    BIO_free(out);
    if (!written) throw std::runtime_error("cannot write " + path);
}

void writeKey(const std::string& path, EVP_PKEY* key) {
    // Owner-only from the start: the file is made with that mode before the key goes in.
    std::filesystem::remove(path);
    // Masks 0666 down to 0600. The mask belongs to the whole process, so it is put back right
    // after the file is opened.
    const mode_t previous = umask(077);
    BIO* out = BIO_new_file(path.c_str(), "w");
    umask(previous);
    const bool written = out && PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    BIO_free(out);
    if (!written) throw std::runtime_error("cannot write " + path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace x509

namespace {

// The certificate in the file is there and valid for at least one more day.
bool stillGood(const std::string& path) {
    BIO* in = BIO_new_file(path.c_str(), "r");
    if (!in) return false;
    x509::Cert cert(PEM_read_bio_X509(in, nullptr, nullptr, nullptr), X509_free);
    BIO_free(in);
    // A file that is empty or holds no readable certificate counts as not good, which leads to a
    // new set.
    if (!cert) return false;
    time_t soon = std::time(nullptr) + kRenewBeforeSeconds;
    // X509_cmp_time gives 0 on an error, so an unreadable end date also counts as not good.
    return X509_cmp_time(X509_get0_notAfter(cert.get()), &soon) > 0;
}

}  // namespace

CertificateFiles ensureCertificate(const std::string& folder) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path base(folder);
    CertificateFiles files{(base / "ca.crt").string(), (base / "server.crt").string(),
                           (base / "server.key").string()};
    if (stillGood(files.caBundle) && stillGood(files.cert) && std::filesystem::exists(files.key)) return files;

    using namespace x509;
    Key caKey = newKey();
    Cert ca = makeCert(caKey.get(), "borvaLuneta local server CA", nullptr, nullptr, nullptr, kValidSeconds);
    Key serverKey = newKey();
    Cert serverCert = makeCert(serverKey.get(), "127.0.0.1", "IP:127.0.0.1,DNS:localhost", ca.get(), caKey.get(),
                               kValidSeconds);
    // The CA file comes last: in an empty folder, a run broken off earlier leaves no usable
    // ca.crt, and the next call starts over.
    writeKey(files.key, serverKey.get());
    writeCert(files.cert, serverCert.get());
    writeCert(files.caBundle, ca.get());
    return files;
}

}  // namespace srv
