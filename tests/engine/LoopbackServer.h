// Loopback servers for the HTTP client's tests: certificates made at test time (a trusted CA, a server certificate
// for 127.0.0.1 and localhost, one with another host name, one from a CA nobody trusts) and an HTTP(S) server on
// 127.0.0.1 with endpoints that echo, wait for a gate the test opens, answer 404, or break off mid-reply.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace test {

// Key and certificate files in the test's writable folder.
struct TestCertificates {
    TestCertificates();

    struct Pair {
        std::string cert;
        std::string key;
    };
    std::filesystem::path folder;
    std::string caBundle;  // the CA the client is told to trust
    Pair server;           // signed by that CA, for 127.0.0.1 and localhost
    Pair wrongName;        // signed by that CA, for another host only
    Pair stranger;         // for 127.0.0.1, signed by a CA outside the bundle
};

class LoopbackServer {
public:
    struct Seen {
        std::string path;
        std::string method;
        std::string body;
        bool expectHeader = false;
    };

    // HTTPS with this certificate; plain HTTP with none. Endpoints:
    //   /echo       answers 200 with the request body
    //   /wait       waits until the gate named by the query's "gate" (default "main") opens, then echoes
    //   /missing    answers 404 "not here"
    //   /moved      redirects to /echo
    //   /cut        announces 1000 bytes and closes the connection after 10
    explicit LoopbackServer(const TestCertificates::Pair* certificate = nullptr);
    ~LoopbackServer();  // opens every gate, then stops

    std::string url(const std::string& pathAndQuery) const;
    void openGate(const std::string& name = "main");

    std::vector<Seen> seen() const;
    // "begin <body>" when a request to /echo or /wait arrives and "end <body>" just before it is answered.
    std::vector<std::string> events() const;
    bool hasEvent(const std::string& event) const;

private:
    void note(const std::string& event);
    void waitForGate(const std::string& name);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string scheme_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable gateOpened_;
    std::set<std::string> openGates_;
    bool stopping_ = false;
    std::vector<Seen> seen_;
    std::vector<std::string> events_;
};

}  // namespace test
