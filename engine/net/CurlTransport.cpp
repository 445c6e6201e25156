// The libcurl transport: one worker thread, one multi handle, a few easy handles kept for reuse, and the read
// time-out as an inactivity limit checked from curl's progress callback.
#include "engine/net/CurlTransport.h"

#include <strings.h>

#include <curl/curl.h>
#include <pthread.h>

#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kKeptHandles = 8;
constexpr int kPollIdleMs = 10000;
constexpr int kPollBusyMs = 200;  // how often the read time-out is checked while transfers run

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One transfer, owned by the worker from the moment it is started.
struct Job {
    std::string url;
    bool post = false;
    std::string body;
    long connectTimeout = 0;
    long readTimeout = 0;
    std::string caBundle;
    std::function<void(HttpResult)> done;

    CURL* easy = nullptr;
    std::string received;
    char error[CURL_ERROR_SIZE] = {};
    Clock::time_point lastActivity{};
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;
    bool readTimedOut = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    static_cast<Job*>(user)->received.append(data, size * count);
    return size * count;
}

// The read time-out: counts only once the connection is up (the connect time-out covers the handshakes), and
// restarts whenever a byte goes out or comes in.
int checkActivity(void* user, curl_off_t, curl_off_t downNow, curl_off_t, curl_off_t upNow) {
    auto* job = static_cast<Job*>(user);
    if (job->readTimeout <= 0) return 0;
    const auto now = Clock::now();
    curl_off_t connected = 0;
    curl_easy_getinfo(job->easy, CURLINFO_PRETRANSFER_TIME_T, &connected);
    if (connected == 0 || downNow != job->lastDown || upNow != job->lastUp) {
        job->lastDown = downNow;
        job->lastUp = upNow;
        job->lastActivity = now;
        return 0;
    }
    if (now - job->lastActivity < std::chrono::seconds(job->readTimeout)) return 0;
    job->readTimedOut = true;
    return 1;
}

}  // namespace

struct CurlTransport::Worker {
    std::mutex mutex;
    std::vector<std::unique_ptr<Job>> incoming;  // guarded by mutex
    bool stopping = false;                       // guarded by mutex
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;  // removes curl's "Expect: 100-continue"
    std::thread thread;

    // Worker thread only (and the destructor, after the thread has ended).
    std::unordered_map<CURL*, std::unique_ptr<Job>> running;
    std::vector<CURL*> spare;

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
        curl_multi_wakeup(multi);
        thread.join();
        std::vector<std::unique_ptr<Job>> cancelled;
        for (auto& [easy, job] : running) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            cancelled.push_back(std::move(job));
        }
        running.clear();
        for (auto& job : incoming) cancelled.push_back(std::move(job));
        incoming.clear();
        for (CURL* easy : spare) curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
        for (auto& job : cancelled) {
            HttpResult result;
            result.error = "transfer cancelled";
            job->done(std::move(result));
        }
    }

    void add(std::unique_ptr<Job> job) {
        CURL* easy = nullptr;
        if (!spare.empty()) {
            easy = spare.back();
            spare.pop_back();
        } else {
            easy = curl_easy_init();
        }
        Job& j = *job;
        j.easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, j.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect never takes an HTTPS request (its body may carry the sign-in token) onto plain HTTP.
        const bool secure = j.url.size() >= 8 && strncasecmp(j.url.c_str(), "https://", 8) == 0;
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!j.caBundle.empty()) {
            // The bundle alone: the system's folder of certificates is not consulted besides it.
            curl_easy_setopt(easy, CURLOPT_CAINFO, j.caBundle.c_str());
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }
        if (j.connectTimeout > 0) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, j.connectTimeout);
        if (j.post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, j.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(j.body.size()));
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &j);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, j.error);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, checkActivity);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &j);
        j.lastActivity = Clock::now();
        running.emplace(easy, std::move(job));
        curl_multi_add_handle(multi, easy);
    }

    void finish(CURL* easy, CURLcode code) {
        auto it = running.find(easy);
        if (it == running.end()) return;
        std::unique_ptr<Job> job = std::move(it->second);
        running.erase(it);

        HttpResult result;
        result.completed = code == CURLE_OK;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(job->received);
        if (!result.completed) {
            if (job->readTimedOut)
                result.error = "no data for " + std::to_string(job->readTimeout) + " s (read time-out)";
            else
                result.error = job->error[0] ? job->error : curl_easy_strerror(code);
        }

        curl_multi_remove_handle(multi, easy);
        if (spare.size() < kKeptHandles) {
            curl_easy_reset(easy);
            spare.push_back(easy);
        } else {
            curl_easy_cleanup(easy);
        }
        // May start the next queued transfer (start() from this thread is fine).
        job->done(std::move(result));
    }

    void run() {
        // Writes to a socket the peer has closed must fail, not end the process.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

        for (;;) {
            std::vector<std::unique_ptr<Job>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) return;
                fresh.swap(incoming);
            }
            for (auto& job : fresh) add(std::move(job));
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
            curl_multi_poll(multi, nullptr, 0, running.empty() ? kPollIdleMs : kPollBusyMs, nullptr);
        }
    }
};

CurlTransport::CurlTransport() : worker_(std::make_unique<Worker>()) {}

CurlTransport::~CurlTransport() = default;

void CurlTransport::start(const RefPtr<HttpRequest>& request, std::function<void(HttpResult)> done) {
    auto job = std::make_unique<Job>();
    job->url = request->url();
    job->post = request->requestType() == HttpRequest::Type::Post;
    job->body = request->requestData();
    job->connectTimeout = request->connectTimeout();
    job->readTimeout = request->readTimeout();
    job->caBundle = HttpClient::caBundle();
    job->done = std::move(done);
    {
        std::lock_guard lock(worker_->mutex);
        if (!worker_->stopping) {
            worker_->incoming.push_back(std::move(job));
        }
    }
    if (job) {
        HttpResult result;
        result.error = "transfer cancelled";
        job->done(std::move(result));
        return;
    }
    curl_multi_wakeup(worker_->multi);
}

}  // namespace eng
