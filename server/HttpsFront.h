// The server's HTTPS connections, on cpp-httplib's routing: each connection has a few seconds to deliver a whole
// request (the TLS handshake with the first one) and is closed past them, however slowly its bytes trickle in;
// replies leave at once (no Nagle delay); a reply that says "Connection: close" ends its connection (with a TLS
// close, as every connection whose last exchange went through); and every open connection has a worker of its
// own, started when needed, so that slow or idle connections never make another wait.
#pragma once

#include <httplib.h>

#include <string>

#include "server/Server.h"

namespace srv {

class HttpsFront : public httplib::SSLServer {
public:
    HttpsFront(const std::string& certFile, const std::string& keyFile, ConnectionLimits limits);
    ~HttpsFront() override;

    // Listens on the loopback address: the port, or any free one for 0. The port; 0 when it cannot.
    int listenOn(int port);
    // Stops listening and closes the kept-alive connections that wait for a request.
    void stop();

private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits limits_;
    int wake_[2] = {-1, -1};  // readable once the server stops
};

}  // namespace srv
