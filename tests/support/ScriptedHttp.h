// A scripted HTTP transport for tests: records every request the client starts (URL, method, body, time-outs)
// and holds it until the test answers it (status and body) or fails it (error text), or answers it at once by a
// rule set beforehand. The client starts a queued request only once the one before it has ended, so only the
// head of the queue is ever pending here; immediate sends are pending beside it.
#pragma once

#include <rapidjson/document.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace test {

class ScriptedHttp : public eng::HttpTransport {
public:
    enum class State { Pending, Answered, Failed };

    struct Request {
        size_t index = 0;  // in the order started
        std::string url;
        eng::HttpRequest::Type method = eng::HttpRequest::Type::Get;
        std::string body;
        int connectTimeout = 0;
        int readTimeout = 0;
        std::string tag;
        bool immediate = false;
        State state = State::Pending;
        double t = 0;  // game seconds when it was started

        bool isPost() const { return method == eng::HttpRequest::Type::Post; }
        // The body as JSON; a document whose HasParseError() is true when it is not JSON.
        rapidjson::Document json() const;
        // A text member of the JSON body; empty when the body is not an object or has no such text member.
        std::string text(const char* member) const;
    };

    // A new scripted transport, installed on the shared client.
    static std::shared_ptr<ScriptedHttp> install();
    // Requests still held end as failed ("transfer cancelled").
    ~ScriptedHttp() override;

    size_t count() const;
    size_t pendingCount() const;
    Request at(size_t index) const;
    std::vector<Request> requests() const;
    // The last request started to exactly this URL.
    std::optional<Request> last(const std::string& url) const;
    // The oldest request still held.
    std::optional<Request> firstPending() const;

    // End a held request: a reply with this status and body, or a failed transfer with this error text. A test
    // fails when the request is not held.
    void answer(size_t index, long status, std::string body);
    void answer(size_t index, std::string body) { answer(index, 200, std::move(body)); }
    void fail(size_t index, std::string error = "connection refused");
    void answerLast(const std::string& url, long status, std::string body);

    // Requests to `url` started from now on are answered (or failed) at once instead of held.
    void autoAnswer(std::string url, long status, std::string body);
    void autoFail(std::string url, std::string error);
    // Asked first for every request started: a result answers it at once, nothing holds it.
    void setResponder(std::function<std::optional<eng::HttpResult>(const Request&)> responder);
    // Drops the rules and the responder: every request is held again.
    void holdAll();

    void start(const eng::RefPtr<eng::HttpRequest>& request, std::function<void(eng::HttpResult)> done) override;
    void startImmediate(const eng::RefPtr<eng::HttpRequest>& request,
                        std::function<void(eng::HttpResult)> done) override;

private:
    struct Rule {
        std::string url;
        eng::HttpResult result;
    };
    void record(const eng::HttpRequest& request, bool immediate, std::function<void(eng::HttpResult)> done);
    void end(size_t index, eng::HttpResult result);

    mutable std::mutex mutex_;
    std::deque<Request> requests_;
    std::deque<std::function<void(eng::HttpResult)>> done_;  // beside requests_; empty once ended
    std::vector<Rule> rules_;
    std::function<std::optional<eng::HttpResult>(const Request&)> responder_;
};

}  // namespace test
