// Helpers of the HTTP client's tests: making a request, and a log of the replies its callbacks got, by tag.
#pragma once

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"

namespace test {

// Collects what HTTP callbacks deliver so that a test can check it afterwards. A request built by
// get or post carries a tag and a callback; the lambda from HttpReplies::callback files the reply
// under that tag, and has and operator[] read it back. The log has no lock, so a read must not
// overlap with a callback running on another thread.
struct HttpReply {
    bool succeeded = false;
    long status = 0;
    std::string body;
    std::string error;
    std::thread::id thread;
};

class HttpReplies {
public:
    // Records the reply under the request's tag.
    eng::HttpRequest::Callback callback() {
        // The lambda holds a bare this, so the log must outlive the requests it was given to.
        return [this](eng::HttpClient*, eng::HttpResponse* response) {
            // A tag that is answered twice appears twice here, while the map below keeps just its
            // latest reply.
            order.push_back(response->request()->tag());
            replies[response->request()->tag()] = {response->isSucceed(), response->responseCode(),
                                                   response->responseData(), response->errorBuffer(),
                                                   std::this_thread::get_id()};
        };
    }
    bool has(const std::string& tag) const { return replies.count(tag) > 0; }
    // at() throws std::out_of_range for a tag without a reply, so check has first.
    const HttpReply& operator[](const std::string& tag) const { return replies.at(tag); }

    std::vector<std::string> order;
    std::map<std::string, HttpReply> replies;
};

// Autoreleased requests; `callback` may be empty.
inline eng::HttpRequest* makeRequest(eng::HttpRequest::Type type, const std::string& url, const std::string& body,
                                     const std::string& tag, eng::HttpRequest::Callback callback) {
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(type);
    request->setRequestData(body.data(), body.size());
    request->setTag(tag);
    request->setResponseCallback(std::move(callback));
    return request;
}
inline eng::HttpRequest* get(const std::string& url, const std::string& tag, eng::HttpRequest::Callback callback) {
    return makeRequest(eng::HttpRequest::Type::Get, url, {}, tag, std::move(callback));
}
inline eng::HttpRequest* post(const std::string& url, const std::string& body, const std::string& tag,
                              eng::HttpRequest::Callback callback) {
    return makeRequest(eng::HttpRequest::Type::Post, url, body, tag, std::move(callback));
}

}  // namespace test
