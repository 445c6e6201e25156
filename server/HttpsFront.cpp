// TLS on non-blocking sockets with a deadline per request, and a pool of workers that grows with the open
// connections.
#include "server/HttpsFront.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace srv {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kListenQueue = 1024;
constexpr size_t kKeptWorkers = 16;                        // idle workers that never end
constexpr auto kWorkerIdle = std::chrono::seconds(30);     // how long any other idle worker stays
constexpr int kMaxRequestsPerConnection = 100000;

// Set while a connection's request is answered, on the worker that serves it: the reply says
// "Connection: close", so the connection ends after it.
thread_local bool replyCloses = false;

// Runs each job on a worker of its own: an idle one, or a new one while fewer than `max` run.
class GrowingPool : public httplib::TaskQueue {
public:
    explicit GrowingPool(size_t max) : max_(max) {}
    ~GrowingPool() override { shutdown(); }

    void enqueue(std::function<void()> job) override {
        std::lock_guard lock(mutex_);
        joinEnded();
        jobs_.push_back(std::move(job));
        if (idle_ >= jobs_.size() || workers_.size() >= max_) {
            wake_.notify_one();
            return;
        }
        workers_.emplace_back();
        workers_.back() = std::thread([this, self = std::prev(workers_.end())] { work(self); });
    }

    void shutdown() override {
        std::list<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            workers.swap(workers_);
            ended_.clear();
        }
        wake_.notify_all();
        for (auto& t : workers)
            if (t.joinable()) t.join();
    }

private:
    using Worker = std::list<std::thread>::iterator;

    void work(Worker self) {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            const bool woken = wake_.wait_for(lock, kWorkerIdle, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (jobs_.empty()) {
                if (stopping_) return;
                if (!woken && workers_.size() > kKeptWorkers) {
                    ended_.push_back(self);  // joined by the next enqueue
                    return;
                }
                continue;
            }
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    void joinEnded() {
        for (Worker w : ended_) {
            w->join();
            workers_.erase(w);
        }
        ended_.clear();
    }

    const size_t max_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::list<std::thread> workers_;
    std::vector<Worker> ended_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

// Waits until the socket can do `events` or the deadline passes; false past the deadline, on an error, and once
// the server stops (`wake` turns readable).
bool waitFor(int sock, short events, Clock::time_point deadline, int wake) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fds[2] = {{sock, events, 0}, {wake, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(std::min<int64_t>(left, 1000)));
        if (ready < 0 && errno != EINTR) return false;
        if (ready <= 0) continue;
        if (fds[1].revents) return false;
        return (fds[0].revents & (events | POLLHUP | POLLERR)) != 0;
    }
}

// Retries an SSL call that the non-blocking socket interrupted until it is done or the deadline passes: its
// result when above 0, 0 at the peer's close, -1 otherwise.
template <typename Call>
int untilDone(SSL* ssl, int sock, Clock::time_point deadline, int wake, Call call) {
    for (;;) {
        const int result = call();
        if (result > 0) return result;
        switch (SSL_get_error(ssl, result)) {
            case SSL_ERROR_WANT_READ:
                if (!waitFor(sock, POLLIN, deadline, wake)) return -1;
                break;
            case SSL_ERROR_WANT_WRITE:
                if (!waitFor(sock, POLLOUT, deadline, wake)) return -1;
                break;
            case SSL_ERROR_ZERO_RETURN:
                return 0;
            default:
                return -1;
        }
    }
}

std::string addressOf(const sockaddr_storage& a, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    return text;
}

// One request's reading runs against its deadline; each write against the write time-out.
class TlsStream : public httplib::Stream {
public:
    TlsStream(int sock, SSL* ssl, const ConnectionLimits& limits, int wake)
        : sock_(sock), ssl_(ssl), limits_(limits), wake_(wake) {}

    void startRequest(Clock::time_point start) { deadline_ = start + std::chrono::milliseconds(limits_.requestMs); }

    bool is_readable() const override {
        return SSL_has_pending(ssl_) || waitFor(sock_, POLLIN, deadline_, wake_);
    }
    bool is_writable() const override {
        return waitFor(sock_, POLLOUT, Clock::now() + std::chrono::milliseconds(limits_.writeMs), wake_);
    }
    ssize_t read(char* ptr, size_t size) override {
        const int n = static_cast<int>(std::min<size_t>(size, 1 << 20));
        return untilDone(ssl_, sock_, deadline_, wake_, [&] { return SSL_read(ssl_, ptr, n); });
    }
    ssize_t write(const char* ptr, size_t size) override {
        const int n = static_cast<int>(std::min<size_t>(size, 1 << 20));
        const auto deadline = Clock::now() + std::chrono::milliseconds(limits_.writeMs);
        return untilDone(ssl_, sock_, deadline, wake_, [&] { return SSL_write(ssl_, ptr, n); });
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage a{};
        socklen_t length = sizeof a;
        if (getpeername(sock_, reinterpret_cast<sockaddr*>(&a), &length) == 0) ip = addressOf(a, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage a{};
        socklen_t length = sizeof a;
        if (getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &length) == 0) ip = addressOf(a, port);
    }
    socket_t socket() const override { return sock_; }

private:
    int sock_;
    SSL* ssl_;
    const ConnectionLimits& limits_;
    int wake_;
    Clock::time_point deadline_;
};

}  // namespace

HttpsFront::HttpsFront(const std::string& certFile, const std::string& keyFile, ConnectionLimits limits)
    : httplib::SSLServer(certFile.c_str(), keyFile.c_str()), limits_(limits) {
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
    set_tcp_nodelay(true);
    set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        replyCloses = response.get_header_value("Connection") == "close";
    });
    const size_t workers = limits_.maxWorkers;
    new_task_queue = [workers] { return new GrowingPool(workers); };
}

HttpsFront::~HttpsFront() {
    for (int fd : wake_)
        if (fd >= 0) close(fd);
}

int HttpsFront::listenOn(int port) {
    const int bound = port == 0 ? bind_to_any_port("127.0.0.1") : bind_to_port("127.0.0.1", port) ? port : 0;
    // The listen queue that the library asks for is too short for many clients connecting at once.
    if (bound > 0) ::listen(svr_sock_, kListenQueue);
    return bound > 0 ? bound : 0;
}

void HttpsFront::stop() {
    if (wake_[1] >= 0) (void)!::write(wake_[1], "x", 1);
    httplib::SSLServer::stop();
}

bool HttpsFront::process_and_close_socket(socket_t sock) {
    const auto accepted = Clock::now();
    const int on = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    fcntl(sock, F_SETFL, fcntl(sock, F_GETFL) | O_NONBLOCK);

    bool served = false;  // the last exchange went through: the connection ends with a TLS close
    SSL* ssl = wake_[0] >= 0 ? SSL_new(ssl_context()) : nullptr;
    if (ssl && SSL_set_fd(ssl, sock) == 1) {
        TlsStream stream(sock, ssl, limits_, wake_[0]);
        stream.startRequest(accepted);
        // The handshake counts against the first request's deadline.
        served = untilDone(ssl, sock, accepted + std::chrono::milliseconds(limits_.requestMs), wake_[0],
                           [&] { return SSL_accept(ssl); }) > 0;
        bool open = served;
        for (int count = 1; open && count <= kMaxRequestsPerConnection; ++count) {
            if (count > 1) {
                // Idle until the next request's first byte; its deadline starts there.
                if (!SSL_has_pending(ssl) &&
                    !waitFor(sock, POLLIN, Clock::now() + std::chrono::milliseconds(limits_.idleMs), wake_[0]))
                    break;
                stream.startRequest(Clock::now());
            }
            // A connection that closes after its reply ("Connection: close", asked or answered) was served all
            // the same.
            bool closed = false;
            replyCloses = false;
            served = process_request(stream, count == kMaxRequestsPerConnection, closed, [](httplib::Request&) {});
            open = served && !closed && !replyCloses;
        }
        if (served) SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

}  // namespace srv
