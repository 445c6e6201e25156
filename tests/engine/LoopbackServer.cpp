// Test certificates made with OpenSSL, and the loopback server on cpp-httplib.
#include "tests/engine/LoopbackServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "server/Certificate.h"
#include "tests/support/TestEnvironment.h"

namespace test {

namespace {

using srv::x509::Cert;
using srv::x509::Key;
using srv::x509::newKey;
using srv::x509::writeCert;
using srv::x509::writeKey;

// Builds the certificates and runs the server that HTTP client tests talk to. The TestCertificates
// constructor makes two authorities and three signed pairs, whose file paths can be handed to a
// LoopbackServer for HTTPS. The LoopbackServer constructor registers the handlers, binds a free
// port and listens on a thread of its own. Handlers log under mutex_, and the test reads that log
// as copies. A request to /wait sleeps on gateOpened_ until openGate or the destructor wakes it.
constexpr long kValidSeconds = 24 * 3600;

// Fixes the lifetime at 24 * 3600 = 86400 seconds. The two CA certificates pass null for the
// issuer and its key, as no other authority signs them.
Cert makeCert(EVP_PKEY* key, const char* commonName, const char* altNames, X509* issuer, EVP_PKEY* issuerKey) {
    return srv::x509::makeCert(key, commonName, altNames, issuer, issuerKey, kValidSeconds);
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
    // Signed by the trusted CA, so the host name is the one thing a client can object to.
    Cert otherCert = makeCert(otherKey.get(), "elsewhere.invalid", "DNS:elsewhere.invalid", ca.get(), caKey.get());
    wrongName = writePair(folder, "wrong-name", otherCert.get(), otherKey.get());

    // The reverse case: the name fits, but the signing CA is not in caBundle.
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

    // SSLServer derives from Server, so one pointer serves both schemes and the handlers below are
    // registered the same way.
    if (certificate) {
        server_ = std::make_unique<httplib::SSLServer>(certificate->cert.c_str(), certificate->key.c_str());
        scheme_ = "https";
    } else {
        server_ = std::make_unique<httplib::Server>();
        scheme_ = "http";
    }
    if (!server_->is_valid()) throw std::runtime_error("server set-up failed");
    // An idle kept-alive connection occupies a worker for about a second at most, which keeps the
    // shutdown short.
    server_->set_keep_alive_timeout(1);

    // Handlers run on the server's worker threads, hence the lock. The handlers copy this lambda,
    // because they outlive the constructor's locals.
    auto record = [this](const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        seen_.push_back({request.path, request.method, request.body, request.has_header("Expect")});
    };
    // The two notes frame the wait: a body "a" sent to /wait logs "begin a" at once and "end a"
    // after the gate, so a test can tell that a request is being held.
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
        // The request is const and its body comes in pieces, so a copy gathers them and echo sees
        // a complete body as in the other routes.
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
        // Leads to plain HTTP whatever scheme the client came by; 307 asks it to keep the method.
        response.set_redirect("http://127.0.0.1:9/echo", 307);
    });
    server_->Get("/cut", [record](const httplib::Request& request, httplib::Response& response) {
        record(request);
        // The provider is first called at offset 0 and sends 10 bytes. The next call has offset 10
        // and returns false, which breaks off the reply 990 bytes short of the announced 1000.
        response.set_content_provider(1000, "application/octet-stream",
                                      [](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset > 0) return false;
                                          sink.write("0123456789", 10);
                                          return true;
                                      });
    });

    // Binding happens before the thread starts, so url() has the real port once the constructor
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so that a waiter between its check and its sleep cannot miss the
        // change. The wake-up must come before the join, or a request held at a gate could delay
        // it for up to 30 seconds.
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
        // Names are not taken out again: a gate opened before its request arrives lets that
        // request straight through, and later ones too.
        openGates_.insert(name);
    }
    gateOpened_.notify_all();
}

void LoopbackServer::waitForGate(const std::string& name) {
    // Bounded, so that a test that fails never leaves the server hanging.
    std::unique_lock lock(mutex_);
    // The wait releases the mutex while it sleeps, so other handlers can still log. Its result is
    // not used: after 30 seconds the request is answered as if the gate had opened.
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
