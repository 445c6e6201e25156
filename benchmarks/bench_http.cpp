// One HTTP round trip on loopback: our client (queued or immediate send, reply picked up on the main thread)
// against the same POST made with a plain libcurl easy handle. Both keep their connection to the server between
// iterations. The argument is the size of the reply: a short answer, and about what a list of matches weighs.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/director/MainThreadQueue.h"
#include "engine/net/HttpClient.h"

namespace {

const std::string kRequest =
    R"({"accion":"datos_principal","idUsuario":42,"version":"2","deviceID":"d","token":"t"})";

std::string replyOf(size_t bytes) {
    std::string reply = R"({"correcto":"true","mensaje":"ok","relleno":")";
    if (bytes > reply.size() + 2) reply.append(bytes - reply.size() - 2, 'x');
    return reply + "\"}";
}

class EchoServer {
public:
    EchoServer() {
        server_.set_keep_alive_max_count(1000000);
        server_.set_keep_alive_timeout(60);
        server_.set_tcp_nodelay(true);  // else the round trip measures the peer's delayed acknowledgement
        server_.Post("/peticion.php", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(replyOf(std::stoul(request.get_param_value("bytes"))), "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~EchoServer() {
        server_.stop();
        thread_.join();
    }
    std::string url(int64_t replyBytes) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/peticion.php?bytes=" + std::to_string(replyBytes);
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

EchoServer& server() {
    static EchoServer s;
    return s;
}

void ourClient(benchmark::State& state, bool immediate) {
    const std::string url = server().url(state.range(0));
    eng::HttpClient& client = eng::HttpClient::shared();
    bool done = false;
    size_t bytes = 0;
    for (auto _ : state) {
        done = false;
        eng::HttpRequest* request = eng::HttpRequest::create();
        request->setUrl(url);
        request->setRequestType(eng::HttpRequest::Type::Post);
        request->setRequestData(kRequest.data(), kRequest.size());
        request->setResponseCallback([&](eng::HttpClient*, eng::HttpResponse* response) {
            if (!response->isSucceed()) state.SkipWithError(response->errorBuffer().c_str());
            bytes += response->responseData().size();
            done = true;
        });
        if (immediate)
            client.sendImmediate(request);
        else
            client.send(request);
        // What a frame does, as often as possible, leaving the processor to the others in between.
        auto& queue = eng::MainThreadQueue::instance();
        while (!done) {
            if (queue.pendingCount() > 0)
                queue.runPending();
            else
                std::this_thread::yield();
        }
        eng::AutoreleasePool::instance().drain();
    }
    benchmark::DoNotOptimize(bytes);
}

void BM_OurClientQueued(benchmark::State& state) {
    ourClient(state, false);
}
void BM_OurClientImmediate(benchmark::State& state) {
    ourClient(state, true);
}

// One easy handle set up for the benchmark's POST, reused for every round trip.
class PlainCurl {
public:
    explicit PlainCurl(const std::string& url)
        : easy_(curl_easy_init()), headers_(curl_slist_append(nullptr, "Expect:")) {
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, kRequest.data());
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(kRequest.size()));
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
    }
    ~PlainCurl() {
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
    }
    // Empty on success, else the error.
    std::string roundTrip() {
        body_.clear();
        const CURLcode code = curl_easy_perform(easy_);
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        benchmark::DoNotOptimize(body_.data());
        if (code != CURLE_OK) return curl_easy_strerror(code);
        return status == 200 ? "" : "status " + std::to_string(status);
    }

private:
    static size_t collect(char* data, size_t size, size_t count, void* user) {
        static_cast<std::string*>(user)->append(data, size * count);
        return size * count;
    }
    CURL* easy_;
    curl_slist* headers_;
    std::string body_;
};

void BM_PlainLibcurl(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    PlainCurl curl(server().url(state.range(0)));
    for (auto _ : state)
        if (const std::string error = curl.roundTrip(); !error.empty()) state.SkipWithError(error.c_str());
}

// The floor of any client that transfers off the caller's thread: the same easy handle driven by a thread of its
// own, woken for each request, its reply picked up by the caller. Only the two hand-overs differ from the above.
void BM_PlainLibcurlOnAThread(benchmark::State& state) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    PlainCurl curl(server().url(state.range(0)));
    std::mutex mutex;
    std::condition_variable wake;
    bool requested = false;
    bool quit = false;
    std::atomic<bool> answered{false};
    std::thread worker([&] {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return requested || quit; });
            if (quit) return;
            requested = false;
            lock.unlock();
            curl.roundTrip();
            answered.store(true, std::memory_order_release);
            lock.lock();
        }
    });
    for (auto _ : state) {
        answered.store(false);
        {
            std::lock_guard lock(mutex);
            requested = true;
        }
        wake.notify_one();
        while (!answered.load(std::memory_order_acquire)) std::this_thread::yield();
    }
    {
        std::lock_guard lock(mutex);
        quit = true;
    }
    wake.notify_one();
    worker.join();
}

BENCHMARK(BM_PlainLibcurl)->Arg(64)->Arg(16384)->UseRealTime();
BENCHMARK(BM_PlainLibcurlOnAThread)->Arg(64)->Arg(16384)->UseRealTime();
BENCHMARK(BM_OurClientQueued)->Arg(64)->Arg(16384)->UseRealTime();
BENCHMARK(BM_OurClientImmediate)->Arg(64)->Arg(16384)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
