// Test certificates made with OpenSSL, and the loopback server on cpp-httplib.
#include "tests/engine/LoopbackServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "tests/support/TestEnvironment.h"

namespace test {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

Key newKey() {
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    if (!key) throw std::runtime_error("key generation failed");
    return key;
}

void addExtension(X509* cert, X509V3_CTX* context, int nid, const char* value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, context, nid, value);
    if (!extension) throw std::runtime_error(std::string("bad certificate extension ") + value);
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A CA certificate when `altNames` is null; else a server certificate for those names. Self-signed when
// `issuer` is null.
Cert makeCert(EVP_PKEY* key, const char* commonName, const char* altNames, X509* issuer, EVP_PKEY* issuerKey) {
    static long serial = 1;
    Cert cert(X509_new(), X509_free);
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer ? issuer : cert.get(), cert.get(), nullptr, nullptr, 0);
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
    if (!X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()))
        throw std::runtime_error("certificate signing failed");
    return cert;
}

void writeCert(const std::string& path, X509* cert) {
    BIO* out = BIO_new_file(path.c_str(), "w");
    if (!out || !PEM_write_bio_X509(out, cert)) throw std::runtime_error("cannot write " + path);
    BIO_free(out);
}

void writeKey(const std::string& path, EVP_PKEY* key) {
    BIO* out = BIO_new_file(path.c_str(), "w");
    if (!out || !PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr))
        throw std::runtime_error("cannot write " + path);
    BIO_free(out);
}

TestCertificates::Pair writePair(const std::filesystem::path& folder, const std::string& name, X509* cert,
                                 EVP_PKEY* key) {
    TestCertificates::Pair pair{(folder / (name + ".crt")).string(), (folder / (name + ".key")).string()};
    writeCert(pair.cert, cert);
    writeKey(pair.key, key);
    return pair;
}

}  // namespace

TestCertificates::TestCertificates() {
    folder = std::filesystem::path(writableFolder()) / "certificates";
    std::filesystem::create_directories(folder);

    Key caKey = newKey();
    Cert ca = makeCert(caKey.get(), "Loopback Test CA", nullptr, nullptr, nullptr);
    caBundle = (folder / "ca.crt").string();
    writeCert(caBundle, ca.get());

    Key serverKey = newKey();
    Cert serverCert = makeCert(serverKey.get(), "127.0.0.1", "IP:127.0.0.1,DNS:localhost", ca.get(), caKey.get());
    server = writePair(folder, "server", serverCert.get(), serverKey.get());

    Key otherKey = newKey();
    Cert otherCert = makeCert(otherKey.get(), "elsewhere.invalid", "DNS:elsewhere.invalid", ca.get(), caKey.get());
    wrongName = writePair(folder, "wrong-name", otherCert.get(), otherKey.get());

    Key strangerCaKey = newKey();
    Cert strangerCa = makeCert(strangerCaKey.get(), "Untrusted CA", nullptr, nullptr, nullptr);
    Key strangerKey = newKey();
    Cert strangerCert = makeCert(strangerKey.get(), "127.0.0.1", "IP:127.0.0.1,DNS:localhost", strangerCa.get(),
                                 strangerCaKey.get());
    stranger = writePair(folder, "stranger", strangerCert.get(), strangerKey.get());
}

LoopbackServer::LoopbackServer(const TestCertificates::Pair* certificate) {
    // Loopback only: no proxy from the environment may stand between the client and this server.
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        unsetenv(name);

    if (certificate) {
        server_ = std::make_unique<httplib::SSLServer>(certificate->cert.c_str(), certificate->key.c_str());
        scheme_ = "https";
    } else {
        server_ = std::make_unique<httplib::Server>();
        scheme_ = "http";
    }
    if (!server_->is_valid()) throw std::runtime_error("server set-up failed");
    server_->set_keep_alive_timeout(1);

    auto record = [this](const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        seen_.push_back({request.path, request.method, request.body, request.has_header("Expect")});
    };
    auto echo = [this, record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        note("begin " + request.body);
        if (request.path == "/wait")
            waitForGate(request.has_param("gate") ? request.get_param_value("gate") : "main");
        note("end " + request.body);
        response.set_content(request.body, "application/octet-stream");
    };
    server_->Get("/echo", echo);
    server_->Get("/wait", echo);
    server_->Post("/wait", echo);
    // Read through a content reader: the server's own limit on form-encoded bodies (curl's default content type)
    // does not apply there.
    server_->Post("/echo", [echo](const httplib::Request& request, httplib::Response& response,
                                  const httplib::ContentReader& read) {
        httplib::Request whole = request;
        read([&](const char* data, size_t size) {
            whole.body.append(data, size);
            return true;
        });
        echo(whole, response);
    });
    server_->Get("/missing", [record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        response.status = 404;
        response.set_content("not here", "text/plain");
    });
    server_->Get("/moved", [record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        response.set_redirect("/echo");
    });
    server_->Get("/to-plain", [record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        response.set_redirect("http://127.0.0.1:9/echo", 307);
    });
    server_->Get("/cut", [record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        response.set_content_provider(1000, "application/octet-stream",
                                      [](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset > 0) return false;
                                          sink.write("0123456789", 10);
                                          return true;
                                      });
    });

    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    gateOpened_.notify_all();
    server_->stop();
    thread_.join();
}

std::string LoopbackServer::url(const std::string& pathAndQuery) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

void LoopbackServer::openGate(const std::string& name) {
    {
        std::lock_guard lock(mutex_);
        openGates_.insert(name);
    }
    gateOpened_.notify_all();
}

void LoopbackServer::waitForGate(const std::string& name) {
    // Bounded, so that a test that fails never leaves the server hanging.
    std::unique_lock lock(mutex_);
    gateOpened_.wait_for(lock, std::chrono::seconds(30), [&] { return stopping_ || openGates_.count(name) > 0; });
}

void LoopbackServer::note(const std::string& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
}

std::vector<LoopbackServer::Seen> LoopbackServer::seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

std::vector<std::string> LoopbackServer::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

bool LoopbackServer::hasEvent(const std::string& event) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : events_)
        if (e == event) return true;
    return false;
}

}  // namespace test
