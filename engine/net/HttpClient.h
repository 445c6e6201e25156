// The HTTP client: POST with a raw body or GET, connect and read time-outs copied into each request when it is
// sent, queued requests transferred one at a time in order (each once the reply before it has been handled),
// immediate sends on transfers of their own, and every reply handed to its callback on the main thread in a later
// frame.
//
// The transport is replaceable: the default one speaks HTTP(S) through libcurl and always verifies the peer's
// certificate chain and host name; tests install a scripted transport.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/RefPtr.h"

namespace eng {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;
    using BeforeSend = std::function<void(HttpRequest&)>;

    static HttpRequest* create();  // autoreleased
    bool init() { return true; }

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& url() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type requestType() const { return type_; }
    // The body goes out as these bytes exactly; no header of our own is added.
    void setRequestData(const char* data, size_t size) { body_.assign(data, size); }
    const std::string& requestData() const { return body_; }
    // Optional; an empty callback means nobody handles the reply.
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& responseCallback() const { return callback_; }
    // Optional; runs on the main thread as the transfer starts (for a queued request: once the reply of the one
    // before it has been handled) and may still change the body.
    void setBeforeSend(BeforeSend beforeSend) { beforeSend_ = std::move(beforeSend); }
    const BeforeSend& beforeSend() const { return beforeSend_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& tag() const { return tag_; }
    // Its reply handler changes nothing on screen by itself (what it hands on is drawn when that arrives), so
    // the frame the reply lands in need not be drawn again.
    void setQuiet(bool quiet) { quiet_ = quiet; }
    bool isQuiet() const { return quiet_; }

    // Copied from the client when the request is sent or queued (seconds). The connect time-out covers the TCP
    // and TLS handshakes; the read time-out is an inactivity limit: the transfer fails when no byte has come in
    // for that long.
    int connectTimeout() const { return connectTimeout_; }
    int readTimeout() const { return readTimeout_; }
    void setTimeouts(int connectSeconds, int readSeconds) {
        connectTimeout_ = connectSeconds;
        readTimeout_ = readSeconds;
    }

private:
    std::string url_;
    Type type_ = Type::Get;
    std::string body_;
    Callback callback_;
    BeforeSend beforeSend_;
    std::string tag_;
    bool quiet_ = false;
    int connectTimeout_ = 30;
    int readTimeout_ = 60;
};

class HttpResponse : public Ref {
public:
    HttpResponse(HttpRequest* request, bool succeeded, long status, std::string body, std::string error)
        : request_(request), succeeded_(succeeded), status_(status), body_(std::move(body)), error_(std::move(error)) {}

    HttpRequest* request() const { return request_.get(); }
    // The transfer completed with a 2xx status.
    bool isSucceed() const { return succeeded_; }
    long responseCode() const { return status_; }
    const std::string& responseData() const { return body_; }
    const std::string& errorBuffer() const { return error_; }

private:
    RefPtr<HttpRequest> request_;
    bool succeeded_;
    long status_;
    std::string body_;
    std::string error_;
};

// What a transport reports for one finished transfer.
struct HttpResult {
    bool completed = false;  // a whole reply was received (any status)
    long status = 0;         // as far as received
    std::string body;        // as far as received
    std::string error;       // transport error text when not completed
};

// Carries out transfers. `start` may finish synchronously or later, from any thread, by calling `done` once.
//
// The client calls `start` for a queued request only once the previous queued one is done and its reply handled,
// so a transport keeps the queue's order without doing anything for it. `start` may be called on any thread. The
// request stays alive and unchanged until `done` has been called or the client has dropped the transport, so a
// transport may read its fields in place until then, from any thread; it never retains or releases the request
// (reference counts belong to the main thread). A transport that is destroyed with transfers outstanding finishes
// them with an error.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // A queued request.
    virtual void start(const RefPtr<HttpRequest>& request, std::function<void(HttpResult)> done) = 0;
    // An immediate send, on a transfer of its own beside the queue.
    virtual void startImmediate(const RefPtr<HttpRequest>& request, std::function<void(HttpResult)> done) {
        start(request, std::move(done));
    }
};

class HttpClient {
public:
    // The one shared client.
    static HttpClient& shared();
    // Drops the shared client (tests; waits for its worker to stop).
    static void destroyShared();

    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
    int timeoutForConnect() const { return connectTimeout_; }
    int timeoutForRead() const { return readTimeout_; }

    // Main thread. Queued: transferred one at a time, in the order sent; the next starts once the reply of the one
    // before has been handled on the main thread. The client keeps the request until its reply has been handled.
    // A request is not changed once sent, but by its own before-send step.
    void send(HttpRequest* request);
    // On a transfer of its own, beside the queue.
    void sendImmediate(HttpRequest* request);
    // The same with time-outs of its own (seconds) in place of the client's.
    void sendImmediate(HttpRequest* request, int connectSeconds, int readSeconds);
    // Main thread: requests sent whose replies have not been handled yet.
    size_t outstanding() const;

    // Main thread. The transport used from now on (null: back to the libcurl transport). Transfers outstanding on
    // the old one end with an error once nothing else keeps it.
    void setTransport(std::shared_ptr<HttpTransport> transport);
    // The CA bundle the libcurl transport verifies servers against (empty: the system's). Read when a transfer
    // starts.
    static void setCaBundle(std::string path);
    static std::string caBundle();

    ~HttpClient();

private:
    HttpClient();
    struct Impl;
    std::shared_ptr<Impl> impl_;  // outlives the client while transfers or replies still refer to it
    int connectTimeout_ = 30;
    int readTimeout_ = 60;
};

}  // namespace eng
