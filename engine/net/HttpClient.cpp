// The HTTP client: the queue of requests (one transfer at a time, in order, each once the reply before it has been
// handled), immediate sends, the hand-over of replies to the main thread, and the shared client with its reset
// hook.
#include "engine/net/HttpClient.h"

#include <cstdlib>
#include <deque>
#include <mutex>
#include <unordered_set>

#include "engine/base/Reset.h"
#include "engine/director/MainThreadQueue.h"
#include "engine/net/CurlTransport.h"

namespace eng {

HttpRequest* HttpRequest::create() {
    return makeAutoreleased<HttpRequest>();
}

namespace {

// One request from send until its reply has been handled. `request` is only ever retained, moved or released on
// the main thread; other threads read it through the reference `start` is given.
struct Transfer {
    RefPtr<HttpRequest> request;
    bool queued = false;
    bool finished = false;  // `done` was called
};
using TransferPtr = std::shared_ptr<Transfer>;

// The TLS library cleans up at exit; the shared client's transfers must have stopped by then. Registered once
// curl is initialised, so it runs before that clean-up; the queue the replies go to is made first, so it is still
// there while the client stops.
void stopSharedAtExit() {
    static std::once_flag once;
    std::call_once(once, [] {
        MainThreadQueue::instance();
        std::atexit([] { HttpClient::destroyShared(); });
    });
}

std::mutex& caBundleMutex() {
    static std::mutex m;
    return m;
}
std::string& caBundlePath() {
    static std::string path;
    return path;
}

}  // namespace

// Shared with the `done` functions handed to transports and with the replies posted to the main thread, both of
// which may outlive the client.
struct HttpClient::Impl : std::enable_shared_from_this<HttpClient::Impl> {
    explicit Impl(HttpClient* c) : client(c) {}

    HttpClient* client;  // valid while !stopped (both end on the main thread)
    std::mutex mutex;
    bool stopped = false;   // written on the main thread under the lock: read there without it, elsewhere with it
    // pump() runs, starting queued transfers. Main thread only, as pump, stop and setTransport are: none of them
    // ever waits for it, and a pump called from inside one (a before-send step's send) returns at once.
    bool pumping = false;
    bool laneBusy = false;  // a queued transfer is outstanding, or its reply not handled yet
    std::deque<TransferPtr> queue;
    // Every transfer whose reply is not handled yet. Main thread only, as are the transfers' requests.
    std::unordered_set<TransferPtr> live;
    std::shared_ptr<HttpTransport> transport;

    HttpTransport& transportLocked() {
        if (!transport) {
            transport = std::make_shared<CurlTransport>();
            stopSharedAtExit();
        }
        return *transport;
    }

    // Main thread. Takes the request in: into the queue, or, for an immediate send, with the transport to start
    // it on. Null once stopped.
    TransferPtr admit(HttpRequest* request, HttpTransport** immediateTransport) {
        if (stopped) return nullptr;
        auto transfer = std::make_shared<Transfer>();
        transfer->request = request;
        transfer->queued = immediateTransport == nullptr;
        live.insert(transfer);
        std::lock_guard lock(mutex);
        if (transfer->queued)
            queue.push_back(transfer);
        else
            *immediateTransport = &transportLocked();
        return transfer;
    }

    std::function<void(HttpResult)> doneFor(const TransferPtr& transfer) {
        return [self = shared_from_this(), transfer](HttpResult result) {
            self->finish(transfer, std::move(result));
        };
    }

    // Main thread. Starts the head of the queue when the queue's lane is free: its before-send step, then the
    // transport. A `done` called from inside `start` only posts the reply, so nothing recurses here; a send from
    // inside a before-send step queues behind and waits for the loop.
    void pump() {
        std::unique_lock lock(mutex);
        if (pumping) return;
        pumping = true;
        while (!stopped && !laneBusy && !queue.empty()) {
            TransferPtr next = std::move(queue.front());
            queue.pop_front();
            laneBusy = true;
            lock.unlock();
            prepare(*next->request);
            lock.lock();
            if (stopped) break;
            HttpTransport& lane = transportLocked();
            lock.unlock();
            lane.start(next->request, doneFor(next));
            lock.lock();
        }
        pumping = false;
    }

    // Main thread: the request's before-send step, which may still change its body.
    static void prepare(HttpRequest& request) {
        if (HttpRequest::BeforeSend step = request.beforeSend()) step(request);  // a copy: it may replace itself
    }

    // Any thread, once per transfer. The reply is posted outside the lock, so that the main thread never waits
    // on this one. The queue's lane stays busy until the reply has been handled (deliver), so that the next queued
    // request starts after its callback has run.
    void finish(const TransferPtr& transfer, HttpResult result) {
        bool quiet = false;
        {
            std::lock_guard lock(mutex);
            if (transfer->finished || stopped) return;
            transfer->finished = true;
            quiet = transfer->request && transfer->request->isQuiet();
        }
        // Should the client stop meanwhile, deliver() finds it stopped.
        MainThreadQueue::instance().post(
            [self = shared_from_this(), transfer, result = std::move(result)]() mutable {
                self->deliver(transfer, std::move(result));
            },
            !quiet);
    }

    // Main thread, in the frame after the transfer ended. The reply's body and error move into the response.
    // It takes no lock while the callback runs (what it touches is the main thread's), so it never waits on a
    // worker. A queued transfer then frees the lane for the next.
    void deliver(const TransferPtr& transfer, HttpResult&& result) {
        if (stopped) return;
        RefPtr<HttpRequest> request = std::move(transfer->request);
        live.erase(transfer);
        if (request) {
            const bool succeeded = result.completed && result.status >= 200 && result.status < 300;
            if (result.completed && !succeeded) result.error = "HTTP status " + std::to_string(result.status);
            auto response = RefPtr<HttpResponse>::adopt(new HttpResponse(
                request.get(), succeeded, result.status, std::move(result.body), std::move(result.error)));
            // A copy: the callback may replace the request's own.
            HttpRequest::Callback callback = request->responseCallback();
            if (callback) callback(client, response.get());
        }
        if (!transfer->queued || stopped) return;
        {
            std::lock_guard lock(mutex);
            laneBusy = false;
        }
        pump();
    }

    // Main thread: nothing runs any more; requests are released here, the transport wherever its last owner is
    // (here, when it is the client's alone, before the requests it may still be reading).
    void stop() {
        std::unordered_set<TransferPtr> dropped;
        std::shared_ptr<HttpTransport> oldTransport;
        {
            std::lock_guard lock(mutex);
            stopped = true;
            queue.clear();
            dropped.swap(live);
            oldTransport = std::move(transport);
        }
        // Outside the lock: the transport finishes its transfers through finish(), and a request's callback may
        // hold objects whose destructors use the client.
        oldTransport.reset();
        for (const TransferPtr& transfer : dropped) transfer->request.reset();
        dropped.clear();
    }
};

HttpClient::HttpClient() : impl_(std::make_shared<Impl>(this)) {}

HttpClient::~HttpClient() {
    impl_->stop();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->setTimeouts(connectTimeout_, readTimeout_);
    if (impl_->admit(request, nullptr)) impl_->pump();
}

void HttpClient::sendImmediate(HttpRequest* request) { sendImmediate(request, connectTimeout_, readTimeout_); }

void HttpClient::sendImmediate(HttpRequest* request, int connectSeconds, int readSeconds) {
    if (!request) return;
    request->setTimeouts(connectSeconds, readSeconds);
    Impl::prepare(*request);
    HttpTransport* transport = nullptr;
    // The transport is replaced only on this thread, so it stays valid through the call.
    if (TransferPtr transfer = impl_->admit(request, &transport))
        transport->startImmediate(transfer->request, impl_->doneFor(transfer));
}

size_t HttpClient::outstanding() const {
    return impl_->live.size();
}

void HttpClient::setTransport(std::shared_ptr<HttpTransport> transport) {
    std::shared_ptr<HttpTransport> old;
    {
        std::lock_guard lock(impl_->mutex);
        old = std::exchange(impl_->transport, std::move(transport));
    }
}

void HttpClient::setCaBundle(std::string path) {
    std::lock_guard lock(caBundleMutex());
    caBundlePath() = std::move(path);
}

std::string HttpClient::caBundle() {
    std::lock_guard lock(caBundleMutex());
    return caBundlePath();
}

namespace {

std::unique_ptr<HttpClient>& sharedClient() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

[[maybe_unused]] const bool registered = addResetHook([] {
    HttpClient::destroyShared();
    HttpClient::setCaBundle({});
});

}  // namespace

HttpClient& HttpClient::shared() {
    auto& client = sharedClient();
    if (!client) client.reset(new HttpClient());
    return *client;
}

void HttpClient::destroyShared() {
    sharedClient().reset();
}

}  // namespace eng
