// The libcurl transport: every transfer, queued or immediate, runs on one worker thread that drives a curl multi
// handle, so an immediate send goes out beside a queued one and connections to a host are kept and reused.
//
// HTTPS always verifies the certificate chain and the host name, against HttpClient::caBundle() when one is set.
// A POST carries its body as given: curl's default content type and no "Expect: 100-continue".
#pragma once

#include <memory>

#include "engine/net/HttpClient.h"

namespace eng {

class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    // Stops the worker; transfers still running end with the error "transfer cancelled".
    ~CurlTransport() override;

    void start(const RefPtr<HttpRequest>& request, std::function<void(HttpResult)> done) override;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace eng
