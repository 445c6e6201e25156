// The libcurl transport: one worker thread, one multi handle, easy handles configured once and kept for reuse, and
// the read time-out as an inactivity limit checked from curl's progress callback.
#include "engine/net/CurlTransport.h"

#include <strings.h>

#include <curl/curl.h>
#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kKeptHandles = 8;
constexpr auto kIdleWait = std::chrono::seconds(10);  // curl's own timers run at least this often
constexpr int kPollBusyMs = 200;                      // how often the read time-out is checked while transfers run
// A reply body is given room for its announced length up to this; beyond, it grows as it comes.
constexpr curl_off_t kMostReserved = 16 * 1024 * 1024;

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isHttps(const std::string& url) {
    return url.size() >= 8 && strncasecmp(url.c_str(), "https://", 8) == 0;
}

// A transfer handed to the worker. The request is read in place: the client keeps it alive and unchanged until
// `done` has been called.
struct Job {
    const HttpRequest* request = nullptr;
    std::string caBundle;
    std::function<void(HttpResult)> done;
};

// One easy handle with what its transfer writes into. The options every transfer shares are set when the handle
// is made; a transfer sets only those of its own that differ from the last one on the handle.
struct Handle {
    CURL* easy = nullptr;

    // Options in force on the handle.
    bool configured = false;
    std::string caBundle;
    std::string url;
    bool post = false;
    long connectTimeout = 0;

    // The transfer under way.
    std::function<void(HttpResult)> done;
    std::string received;
    char error[CURL_ERROR_SIZE] = {};
    long readTimeout = 0;
    Clock::time_point lastActivity{};
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;
    bool readTimedOut = false;

    Handle() : easy(curl_easy_init()) {}
    ~Handle() { curl_easy_cleanup(easy); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* handle = static_cast<Handle*>(user);
    if (handle->received.empty()) {
        curl_off_t announced = -1;
        curl_easy_getinfo(handle->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        if (announced > 0 && announced <= kMostReserved) handle->received.reserve(static_cast<size_t>(announced));
    }
    handle->received.append(data, size * count);
    return size * count;
}

// The read time-out: counts only once the connection is up (the connect time-out covers the handshakes), and
// restarts whenever a byte goes out or comes in.
int checkActivity(void* user, curl_off_t, curl_off_t downNow, curl_off_t, curl_off_t upNow) {
    auto* handle = static_cast<Handle*>(user);
    if (handle->readTimeout <= 0) return 0;
    const auto now = Clock::now();
    curl_off_t connected = 0;
    curl_easy_getinfo(handle->easy, CURLINFO_PRETRANSFER_TIME_T, &connected);
    if (connected == 0 || downNow != handle->lastDown || upNow != handle->lastUp) {
        handle->lastDown = downNow;
        handle->lastUp = upNow;
        handle->lastActivity = now;
        return 0;
    }
    if (now - handle->lastActivity < std::chrono::seconds(handle->readTimeout)) return 0;
    handle->readTimedOut = true;
    return 1;
}

}  // namespace

// The worker sleeps on a condition variable while it has no transfer, and in curl's poll of their sockets while it
// has some; a new transfer wakes it through the one it sleeps on (the condition variable wakes the sooner, so a
// request to an idle transport pays only that).
struct CurlTransport::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Job> incoming;  // guarded by mutex
    bool stopping = false;      // guarded by mutex
    bool idle = false;          // guarded by mutex: waiting on `wake`, not in curl's poll
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;  // removes curl's "Expect: 100-continue"
    std::thread thread;

    // Worker thread only (and the destructor, after the thread has ended).
    std::vector<Job> fresh;
    std::vector<std::unique_ptr<Handle>> running;
    std::vector<std::unique_ptr<Handle>> spare;

    Worker() {
        initCurlOnce();
        multi = curl_multi_init();
        headers = curl_slist_append(nullptr, "Expect:");
        thread = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        curl_multi_wakeup(multi);
        thread.join();
        std::vector<std::function<void(HttpResult)>> cancelled;
        for (auto& handle : running) {
            curl_multi_remove_handle(multi, handle->easy);
            cancelled.push_back(std::move(handle->done));
        }
        running.clear();
        spare.clear();
        for (auto& job : incoming) cancelled.push_back(std::move(job.done));
        incoming.clear();
        curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
        for (auto& done : cancelled) {
            HttpResult result;
            result.error = "transfer cancelled";
            done(std::move(result));
        }
    }

    // What every transfer shares, and the CA bundle (rarely changed: a change starts the handle afresh).
    void configure(Handle& h, const std::string& caBundle) {
        CURL* easy = h.easy;
        if (h.configured) curl_easy_reset(easy);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &h);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caBundle.empty()) {
            // The bundle alone: the system's folder of certificates is not consulted besides it.
            curl_easy_setopt(easy, CURLOPT_CAINFO, caBundle.c_str());
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &h);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, h.error);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, checkActivity);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &h);
        h.configured = true;
        h.caBundle = caBundle;
        h.url.clear();
        h.post = false;
        h.connectTimeout = 0;
    }

    void add(Job& job) {
        std::unique_ptr<Handle> owned;
        if (!spare.empty()) {
            owned = std::move(spare.back());
            spare.pop_back();
        } else {
            owned = std::make_unique<Handle>();
        }
        Handle& h = *owned;
        CURL* easy = h.easy;
        if (!h.configured || h.caBundle != job.caBundle) configure(h, job.caBundle);
        const HttpRequest& request = *job.request;
        if (h.url != request.url()) {
            h.url = request.url();
            curl_easy_setopt(easy, CURLOPT_URL, h.url.c_str());
            // A redirect never takes an HTTPS request (its body may carry the sign-in token) onto plain HTTP.
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, isHttps(h.url) ? "https" : "http,https");
        }
        if (request.requestType() == HttpRequest::Type::Post) {
            // Not copied by curl: the body stays in the request, which outlives the transfer.
            const std::string& body = request.requestData();
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            h.post = true;
        } else if (h.post) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            h.post = false;
        }
        const long connectTimeout = request.connectTimeout() > 0 ? request.connectTimeout() : 0;
        if (h.connectTimeout != connectTimeout) {
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connectTimeout);
            h.connectTimeout = connectTimeout;
        }
        h.done = std::move(job.done);
        h.received.clear();
        h.error[0] = '\0';
        h.readTimeout = request.readTimeout();
        h.lastActivity = Clock::now();
        h.lastDown = h.lastUp = 0;
        h.readTimedOut = false;
        running.push_back(std::move(owned));
        curl_multi_add_handle(multi, easy);
    }

    void finish(CURL* easy, CURLcode code) {
        Handle* h = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &h);
        auto it = running.begin();
        while (it != running.end() && it->get() != h) ++it;
        if (it == running.end()) return;
        std::unique_ptr<Handle> owned = std::move(*it);
        *it = std::move(running.back());
        running.pop_back();

        HttpResult result;
        result.completed = code == CURLE_OK;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(h->received);
        if (!result.completed) {
            if (h->readTimedOut)
                result.error = "no data for " + std::to_string(h->readTimeout) + " s (read time-out)";
            else
                result.error = h->error[0] ? h->error : curl_easy_strerror(code);
        }
        std::function<void(HttpResult)> done = std::move(h->done);
        curl_multi_remove_handle(multi, easy);
        if (spare.size() < kKeptHandles) spare.push_back(std::move(owned));
        // May start the next queued transfer (start() from this thread is fine).
        done(std::move(result));
    }

    void run() {
        // Writes to a socket the peer has closed must fail, not end the process.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

        for (;;) {
            {
                std::unique_lock lock(mutex);
                if (running.empty()) {
                    idle = true;
                    wake.wait_for(lock, kIdleWait, [this] { return stopping || !incoming.empty(); });
                    idle = false;
                }
                if (stopping) return;
                fresh.swap(incoming);
            }
            for (Job& job : fresh) add(job);
            fresh.clear();
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
            if (!running.empty()) curl_multi_poll(multi, nullptr, 0, kPollBusyMs, nullptr);
        }
    }
};

CurlTransport::CurlTransport() : worker_(std::make_unique<Worker>()) {}

CurlTransport::~CurlTransport() = default;

void CurlTransport::start(const RefPtr<HttpRequest>& request, std::function<void(HttpResult)> done) {
    Job job{request.get(), HttpClient::caBundle(), std::move(done)};
    bool idle = false;
    {
        std::lock_guard lock(worker_->mutex);
        if (!worker_->stopping) {
            worker_->incoming.push_back(std::move(job));
            job.done = nullptr;
            idle = worker_->idle;
        }
    }
    if (job.done) {
        HttpResult result;
        result.error = "transfer cancelled";
        job.done(std::move(result));
        return;
    }
    if (idle)
        worker_->wake.notify_one();
    else
        curl_multi_wakeup(worker_->multi);
}

}  // namespace eng
