// The scripted HTTP transport: records, rules, and ending held requests.
#include "tests/support/ScriptedHttp.h"

#include <gtest/gtest.h>

#include "tests/support/GameTime.h"

namespace test {

// Takes the place of the real transport: each started request is kept in one list and its
// completion callback at the same index in another, until a test or a preset reply ends it. start
// and startImmediate both go through record; answers and failures, preset ones too, go through
// end, which uses up the callback. The mutex is released before a callback or the responder runs,
// as either may come back into the transport.
rapidjson::Document ScriptedHttp::Request::json() const {
    rapidjson::Document document;
    document.Parse(body.data(), body.size());
    return document;
}

std::string ScriptedHttp::Request::text(const char* member) const {
    const rapidjson::Document document = json();
    if (document.HasParseError() || !document.IsObject()) return {};
    const auto it = document.FindMember(member);
    if (it == document.MemberEnd() || !it->value.IsString()) return {};
    // The length goes along, so a text with a zero character inside is kept whole.
    return {it->value.GetString(), it->value.GetStringLength()};
}

std::shared_ptr<ScriptedHttp> ScriptedHttp::install() {
    auto transport = std::make_shared<ScriptedHttp>();
    eng::HttpClient::shared().setTransport(transport);
    return transport;
}

ScriptedHttp::~ScriptedHttp() {
    std::vector<std::function<void(eng::HttpResult)>> held;
    // Callbacks already used are empty and skipped. The others are gathered first, then called
    // with only an error text, the way fail ends a request.
    for (auto& done : done_)
        if (done) held.push_back(std::move(done));
    for (auto& done : held) {
        eng::HttpResult result;
        result.error = "transfer cancelled";
        done(std::move(result));
    }
}

size_t ScriptedHttp::count() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

size_t ScriptedHttp::pendingCount() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const Request& r : requests_) n += r.state == State::Pending;
    return n;
}

ScriptedHttp::Request ScriptedHttp::at(size_t index) const {
    std::lock_guard lock(mutex_);
    if (index >= requests_.size()) {
        // Marks the test as failed but lets it run on, with a default Request that has an empty
        // url and index 0.
        ADD_FAILURE() << "no request " << index << " (" << requests_.size() << " started)";
        return {};
    }
    return requests_[index];
}

std::vector<ScriptedHttp::Request> ScriptedHttp::requests() const {
    std::lock_guard lock(mutex_);
    return {requests_.begin(), requests_.end()};
}

std::optional<ScriptedHttp::Request> ScriptedHttp::last(const std::string& url) const {
    std::lock_guard lock(mutex_);
    // Searched from the newest back, whether ended or held. The whole URL has to match, query
    // included.
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        if (it->url == url) return *it;
    return std::nullopt;
}

std::optional<ScriptedHttp::Request> ScriptedHttp::firstPending() const {
    std::lock_guard lock(mutex_);
    for (const Request& r : requests_)
        if (r.state == State::Pending) return r;
    return std::nullopt;
}

void ScriptedHttp::answer(size_t index, long status, std::string body) {
    eng::HttpResult result;
    result.completed = true;
    result.status = status;
    result.body = std::move(body);
    end(index, std::move(result));
}

void ScriptedHttp::fail(size_t index, std::string error) {
    eng::HttpResult result;
    result.error = std::move(error);
    end(index, std::move(result));
}

void ScriptedHttp::answerLast(const std::string& url, long status, std::string body) {
    const auto request = last(url);
    if (!request) {
        ADD_FAILURE() << "no request to " << url;
        return;
    }
    // The newest request to the URL is the one meant: if it has already ended, end fails the test,
    // even when an older one is still held.
    answer(request->index, status, std::move(body));
}

void ScriptedHttp::autoAnswer(std::string url, long status, std::string body) {
    Rule rule{std::move(url), {}};
    rule.result.completed = true;
    rule.result.status = status;
    rule.result.body = std::move(body);
    std::lock_guard lock(mutex_);
    rules_.push_back(std::move(rule));
}

void ScriptedHttp::autoFail(std::string url, std::string error) {
    Rule rule{std::move(url), {}};
    rule.result.error = std::move(error);
    std::lock_guard lock(mutex_);
    rules_.push_back(std::move(rule));
}

void ScriptedHttp::setResponder(std::function<std::optional<eng::HttpResult>(const Request&)> responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

void ScriptedHttp::holdAll() {
    std::lock_guard lock(mutex_);
    // Affects requests started later; those already recorded keep their state.
    rules_.clear();
    responder_ = nullptr;
}

void ScriptedHttp::start(const eng::RefPtr<eng::HttpRequest>& request, std::function<void(eng::HttpResult)> done) {
    record(*request, false, std::move(done));
}

void ScriptedHttp::startImmediate(const eng::RefPtr<eng::HttpRequest>& request,
                                  std::function<void(eng::HttpResult)> done) {
    record(*request, true, std::move(done));
}

void ScriptedHttp::record(const eng::HttpRequest& request, bool immediate,
                          std::function<void(eng::HttpResult)> done) {
    Request r;
    r.url = request.url();
    r.method = request.requestType();
    r.body = request.requestData();
    r.connectTimeout = request.connectTimeout();
    r.readTimeout = request.readTimeout();
    r.tag = request.tag();
    r.immediate = immediate;
    r.t = gameSeconds();

    std::function<std::optional<eng::HttpResult>(const Request&)> responder;
    std::optional<eng::HttpResult> result;
    {
        std::lock_guard lock(mutex_);
        // The size before the push is the new index, so the first request gets 0. Both pushes
        // happen under one lock, which keeps each callback at its request's index.
        r.index = requests_.size();
        requests_.push_back(r);
        done_.push_back(std::move(done));
        // Copied, so it can be called after the lock is released even if setResponder or holdAll
        // replaces the stored one meanwhile.
        responder = responder_;
        // The newest rule for a URL wins: after one with status 200 and then one with 500, the
        // reply is 500.
        for (auto it = rules_.rbegin(); it != rules_.rend() && !result; ++it)
            if (it->url == r.url) result = it->result;
    }
    // Outside the lock: the responder may look at the transport.
    if (responder)
        if (auto own = responder(r)) result = std::move(own);
    // By now a result from the responder has replaced a rule's. With neither, the request stays
    // Pending until it is ended by index.
    if (result) end(r.index, std::move(*result));
}

void ScriptedHttp::end(size_t index, eng::HttpResult result) {
    std::function<void(eng::HttpResult)> done;
    {
        std::lock_guard lock(mutex_);
        // The index check comes first, as done_ may be read only within its size.
        if (index >= requests_.size() || !done_[index]) {
            ADD_FAILURE() << "request " << index << " is not held";
            return;
        }
        done = std::move(done_[index]);
        // A moved-from std::function has no specified content, so it is emptied explicitly. That
        // is how a second end of the same request is caught instead of calling back twice.
        done_[index] = nullptr;
        requests_[index].state = result.completed ? State::Answered : State::Failed;
    }
    // Outside the lock: ending a queued request starts the next one, which records here.
    done(std::move(result));
}

}  // namespace test
