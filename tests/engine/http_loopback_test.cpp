// The HTTP client with its libcurl transport against loopback HTTPS servers started here: raw bodies, queue order,
// immediate sends, per-request read and connect time-outs, certificate and host-name checks, redirects, broken and
// non-2xx replies, late replies to dead targets, and shutdown with transfers outstanding.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/engine/HttpReplies.h"
#include "tests/engine/LoopbackServer.h"
#include "tests/support/Pump.h"

namespace {

using test::HttpReplies;
using test::LoopbackServer;
using test::TestCertificates;

// Fixture for tests against a real server on the loopback interface. A test calls serve(), sends
// requests whose callbacks record into replies under a tag, then pumps the main thread until the
// tag it waits for is there. Certificates, server and replies belong to one test; the client is
// the process-wide one, which TearDown destroys so that the next test's shared() starts afresh.
class HttpLoopbackTest : public ::testing::Test {
protected:
    TestCertificates certificates;
    std::unique_ptr<LoopbackServer> server;
    // Bound while the fixture is constructed, so before SetUp runs. The reference must not be used
    // after destroyShared(); a test that destroys the client itself makes that its last use of it.
    eng::HttpClient& client = eng::HttpClient::shared();
    HttpReplies replies;

    // The bundle is set on the class, not on one client, so it outlives destroyShared(). Setting
    // it here for each test also undoes what the test before may have left, such as a stranger's
    // certificate.
    void SetUp() override { eng::HttpClient::setCaBundle(certificates.caBundle); }
    void TearDown() override {
        // The client first: its connections close before the server stops.
        eng::HttpClient::destroyShared();
        server.reset();
        // Lets work still queued for the main thread run now, so that it cannot surface in the
        // next test.
        test::pumpOnce();
    }
    // The server gets a pointer into certificates, which is declared before server and so is
    // destroyed after it. A second call builds the new server before the old one is let go.
    void serve(const TestCertificates::Pair& pair) { server = std::make_unique<LoopbackServer>(&pair); }
    // Replies are delivered on the main thread, which is this one, so it has to pump while it
    // waits; blocking here would keep them from arriving. False means the tag did not turn up
    // before pumpUntil gave up, which is why callers wrap this in ASSERT_TRUE.
    bool waitFor(const std::string& tag) {
        return test::pumpUntil([&] { return replies.has(tag); });
    }
};

TEST_F(HttpLoopbackTest, PostCarriesTheBodyAsItIsAndGetCarriesNone) {
    serve(certificates.server);
    // UTF-8 bytes, "&", "+" and "%20" would each show it if the client encoded or decoded the body
    // on its way.
    std::string body = "accion=login&nombre=Mu\xC3\xB1oz+%20";
    // Appended on its own because a NUL inside the literal would end the string there. It catches
    // code that measures the body as a C string.
    body.push_back('\0');
    body += std::string(2 * 1024 * 1024, 'x');  // large enough for curl to ask for "100-continue" by default
    const auto mainThread = std::this_thread::get_id();
    client.send(test::post(server->url("/echo"), body, "post", replies.callback()));
    // Queued behind the POST, so once "get" has been answered "post" has been too, and one wait
    // covers both.
    client.send(test::get(server->url("/echo"), "get", replies.callback()));
    ASSERT_TRUE(waitFor("get"));

    EXPECT_TRUE(replies["post"].succeeded) << replies["post"].error;
    EXPECT_EQ(replies["post"].status, 200);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both bodies, each over 2 MB, on a
    // mismatch.
    EXPECT_TRUE(replies["post"].body == body);
    EXPECT_EQ(replies["post"].thread, mainThread);
    EXPECT_TRUE(replies["get"].succeeded);
    EXPECT_EQ(replies["get"].body, "");
    const auto seen = server->seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_TRUE(seen[0].body == body);
    EXPECT_FALSE(seen[0].expectHeader);
    EXPECT_EQ(seen[1].method, "GET");
}

// Transfers one after another reuse the transport's handles: nothing of one request may carry over to the next
// (its body, its method, its time-out, or a CA bundle that has changed since).
TEST_F(HttpLoopbackTest, EachRequestOnAReusedHandleIsItsOwn) {
    serve(certificates.server);
    struct Step {
        const char* tag;
        bool post;
        const char* body;
        const char* path;
    };
    // The order puts each kind after one that could spoil it: a GET after a POST with a body, a
    // POST with an empty body after a GET, and a second "/moved" that must start from its own URL
    // again, not from where the last redirect ended.
    const Step steps[] = {
        {"post", true, "uno", "/echo"},     {"get", false, "", "/echo?otra=1"}, {"empty", true, "", "/echo"},
        {"moved", false, "", "/moved"},     {"moved again", false, "", "/moved"},
        {"again", true, "dos", "/echo"},
    };
    for (const Step& step : steps) {
        const std::string url = server->url(step.path);
        client.send(step.post ? test::post(url, step.body, step.tag, replies.callback())
                              : test::get(url, step.tag, replies.callback()));
    }
    // "again" is the last step in the queue, so its reply implies the replies to the steps before
    // it.
    ASSERT_TRUE(waitFor("again"));
    std::vector<std::string> seen;
    for (const auto& request : server->seen()) seen.push_back(request.method + " " + request.path + " " + request.body);
    // Six steps make eight requests, since each "/moved" is followed by a GET of "/echo". The
    // query "?otra=1" does not show in the recorded path.
    EXPECT_EQ(seen, (std::vector<std::string>{"POST /echo uno", "GET /echo ", "POST /echo ", "GET /moved ",
                                              "GET /echo ", "GET /moved ", "GET /echo ", "POST /echo dos"}));
    for (const Step& step : steps) EXPECT_TRUE(replies[step.tag].succeeded) << step.tag << replies[step.tag].error;

    // A bundle that vouches for nothing here, then the right one again: each request checks against the one set.
    eng::HttpClient::setCaBundle(certificates.stranger.cert);
    // Sent to the same server that has just answered the steps above. A connection left open from
    // them, checked against the old bundle, must not carry this request.
    client.send(test::post(server->url("/echo"), "secreto", "refused", replies.callback()));
    ASSERT_TRUE(waitFor("refused"));
    EXPECT_FALSE(replies["refused"].succeeded);
    eng::HttpClient::setCaBundle(certificates.caBundle);
    client.send(test::post(server->url("/echo"), "tres", "trusted", replies.callback()));
    ASSERT_TRUE(waitFor("trusted"));
    EXPECT_TRUE(replies["trusted"].succeeded) << replies["trusted"].error;
    EXPECT_EQ(replies["trusted"].body, "tres");
    // Eight from the steps plus "tres". "secreto" is not among them: the refusal came before the
    // request was sent.
    EXPECT_EQ(server->seen().size(), 9u);
}

TEST_F(HttpLoopbackTest, QueuedRequestsReachTheServerOneAtATimeInOrder) {
    serve(certificates.server);
    // "/wait" holds its reply until the gate opens, which keeps this request at the head of the
    // queue. The server names its events after the body, hence "begin 1".
    client.send(test::post(server->url("/wait"), "1", "1", replies.callback()));
    for (const char* tag : {"2", "3", "4"})
        client.send(test::post(server->url("/echo"), tag, tag, replies.callback()));
    ASSERT_TRUE(test::pumpUntil([&] { return server->hasEvent("begin 1"); }));
    // While the head waits, a probe beside the queue comes and goes; the rest of the queue stays put.
    client.sendImmediate(test::post(server->url("/echo"), "probe", "probe", replies.callback()));
    ASSERT_TRUE(waitFor("probe"));
    // The probe has made a full round trip by now, time enough for "2" to show up had the queue
    // let it go.
    EXPECT_FALSE(server->hasEvent("begin 2"));

    server->openGate();
    ASSERT_TRUE(waitFor("4"));
    EXPECT_EQ(replies.order, (std::vector<std::string>{"probe", "1", "2", "3", "4"}));
    std::vector<std::string> queued;
    // The probe's events are left out, as an immediate send may fall anywhere between those of the
    // queue.
    for (const auto& event : server->events())
        if (event.find("probe") == std::string::npos) queued.push_back(event);
    // Strict begin and end pairs show that no two queued requests overlapped. Had "2" started
    // during "1", "begin 2" would stand before "end 1".
    EXPECT_EQ(queued, (std::vector<std::string>{"begin 1", "end 1", "begin 2", "end 2", "begin 3", "end 3",
                                                "begin 4", "end 4"}));
}

TEST_F(HttpLoopbackTest, ImmediateSendOvertakesAHeldQueuedRequest) {
    serve(certificates.server);
    client.send(test::get(server->url("/wait"), "queued", replies.callback()));
    // A GET has no body, so nothing follows "begin " in its event. Waiting for it makes sure the
    // queued request is really in transfer when the immediate one is sent.
    ASSERT_TRUE(test::pumpUntil([&] { return server->hasEvent("begin "); }));
    client.sendImmediate(test::get(server->url("/echo"), "avatar", replies.callback()));
    ASSERT_TRUE(waitFor("avatar"));
    EXPECT_TRUE(replies["avatar"].succeeded);
    EXPECT_FALSE(replies.has("queued"));
    server->openGate();
    ASSERT_TRUE(waitFor("queued"));
    EXPECT_TRUE(replies["queued"].succeeded);
}

TEST_F(HttpLoopbackTest, ARequestKeepsTheReadTimeoutItWasQueuedWith) {
    serve(certificates.server);
    client.send(test::get(server->url("/wait?gate=first"), "head", replies.callback()));
    // send() copies the client's time-outs into the request. This value therefore reaches "slow"
    // alone: "head" was sent before it, and "after" is sent once it is back at 60.
    client.setTimeoutForRead(1);
    eng::HttpRequest* slow = test::get(server->url("/wait?gate=never"), "slow", replies.callback());
    client.send(slow);
    client.setTimeoutForRead(60);
    client.send(test::get(server->url("/echo"), "after", replies.callback()));
    // The raw pointer can still be read because "slow" waits behind "head". The client lets a
    // request go once its reply has been handled, so it must not be touched after the wait below.
    EXPECT_EQ(slow->readTimeout(), 1);

    server->openGate("first");  // only now does the slow request start, long after the client's change
    ASSERT_TRUE(waitFor("after"));
    EXPECT_TRUE(replies["head"].succeeded);
    EXPECT_FALSE(replies["slow"].succeeded);
    EXPECT_NE(replies["slow"].error.find("read time-out"), std::string::npos) << replies["slow"].error;
    // A time-out ends the request's turn like any other reply, and the queue moves on.
    EXPECT_TRUE(replies["after"].succeeded);
}

TEST_F(HttpLoopbackTest, AServerThatNeverAnswersTheHandshakeTripsTheConnectTimeout) {
    // The kernel accepts the connection; nobody ever reads it, so the TLS handshake never ends.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the kernel picks a free one; getsockname() below reads back
    // which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    // The TCP connection itself succeeds at once, so this second has to cover the TLS handshake as
    // well. The value is copied at send, and raising it to 30 afterwards changes nothing for
    // "mute".
    client.setTimeoutForConnect(1);
    client.send(test::get(url, "mute", replies.callback()));
    client.setTimeoutForConnect(30);
    ASSERT_TRUE(waitFor("mute"));
    EXPECT_FALSE(replies["mute"].succeeded);
    // The read time-out is worded "read time-out", with a hyphen, so this search does not mistake
    // one for the other.
    EXPECT_NE(replies["mute"].error.find("timeout"), std::string::npos) << replies["mute"].error;
    // Closed only after the reply: closing earlier would break the connection and fail the request
    // for another reason.
    close(listener);
}

struct CertificateCase {
    const char* name;
    // A pointer to member, since the certificates exist only inside the fixture. The test applies
    // it with certificates.*c.pair.
    TestCertificates::Pair TestCertificates::*pair;
};

TEST_F(HttpLoopbackTest, ServersTheBundleDoesNotVouchForAreRefused) {
    const CertificateCase cases[] = {
        {"signed by a CA outside the bundle", &TestCertificates::stranger},
        {"issued for another host name", &TestCertificates::wrongName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve(certificates.*c.pair);
        // Both rounds use the tag "refused". Without clearing, the second wait would return at
        // once on the first round's reply.
        replies = {};
        client.send(test::post(server->url("/echo"), "secret", "refused", replies.callback()));
        ASSERT_TRUE(waitFor("refused"));
        EXPECT_FALSE(replies["refused"].succeeded);
        EXPECT_FALSE(replies["refused"].error.empty());
        EXPECT_EQ(replies["refused"].thread, std::this_thread::get_id());
        EXPECT_TRUE(server->seen().empty()) << "nothing was sent over the refused connection";
    }
}

TEST_F(HttpLoopbackTest, WithoutTheTestCaTheSystemBundleRefusesTheServer) {
    // Replaces the bundle SetUp installed; the SetUp of the next test puts it back.
    eng::HttpClient::setCaBundle({});
    serve(certificates.server);
    client.send(test::get(server->url("/echo"), "system", replies.callback()));
    ASSERT_TRUE(waitFor("system"));
    EXPECT_FALSE(replies["system"].succeeded);
    EXPECT_FALSE(replies["system"].error.empty());
}

TEST_F(HttpLoopbackTest, BrokenAndRefusedRepliesFail) {
    serve(certificates.server);
    client.send(test::get(server->url("/cut"), "cut", replies.callback()));
    // Queued behind "cut", so its reply also shows that a broken transfer does not block the
    // queue.
    client.send(test::get(server->url("/missing"), "missing", replies.callback()));
    ASSERT_TRUE(waitFor("missing"));

    EXPECT_FALSE(replies["cut"].succeeded) << "the server closed the connection mid-reply";
    EXPECT_FALSE(replies["cut"].error.empty());
    EXPECT_FALSE(replies["missing"].succeeded);
    // Unlike "cut", this transfer ran to its end: status and body are delivered, yet a status
    // outside 2xx counts as a failure and supplies the error text.
    EXPECT_EQ(replies["missing"].status, 404);
    EXPECT_EQ(replies["missing"].body, "not here");
    EXPECT_EQ(replies["missing"].error, "HTTP status 404");
}

TEST_F(HttpLoopbackTest, FollowsARedirect) {
    serve(certificates.server);
    client.sendImmediate(test::get(server->url("/moved"), "moved", replies.callback()));
    ASSERT_TRUE(waitFor("moved"));
    EXPECT_TRUE(replies["moved"].succeeded) << replies["moved"].error;
    // The status is that of the last reply; the redirect's own does not reach the callback.
    EXPECT_EQ(replies["moved"].status, 200);
    const auto seen = server->seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].path, "/echo");
}

TEST_F(HttpLoopbackTest, AnHttpsRequestIsNotRedirectedToPlainHttp) {
    serve(certificates.server);
    client.sendImmediate(test::get(server->url("/to-plain"), "downgraded", replies.callback()));
    ASSERT_TRUE(waitFor("downgraded"));
    EXPECT_FALSE(replies["downgraded"].succeeded);
    EXPECT_FALSE(replies["downgraded"].error.empty());
    // The one request is "/to-plain" itself. The redirect is not followed, and the caller gets a
    // failure with a reason.
    EXPECT_EQ(server->seen().size(), 1u);
}

// A bare counted object. The test's new gives it one reference, so the single release() below
// destroys it.
struct Screen : eng::Ref {};

TEST_F(HttpLoopbackTest, AReplyAfterItsTargetDiedIsDropped) {
    serve(certificates.server);
    auto* screen = new Screen();
    int handled = 0;
    client.send(
        test::get(server->url("/wait"), "late",
                  eng::bindWeak(screen, [&](Screen*, eng::HttpClient*, eng::HttpResponse*) { ++handled; })));
    client.send(test::get(server->url("/echo"), "sentinel", replies.callback()));
    // The request must have reached the server before the target dies; otherwise this would not be
    // a reply to a transfer under way.
    ASSERT_TRUE(test::pumpUntil([&] { return server->hasEvent("begin "); }));
    screen->release();
    server->openGate();
    ASSERT_TRUE(waitFor("sentinel"));  // replies come in order: the late one has been dealt with
    EXPECT_EQ(handled, 0);
}

TEST_F(HttpLoopbackTest, ShutdownWithTransfersOutstandingStopsCleanly) {
    serve(certificates.server);
    bool ran = false;
    auto note = [&](eng::HttpClient*, eng::HttpResponse*) { ran = true; };
    client.send(test::get(server->url("/wait?gate=never"), "queued", note));
    client.send(test::get(server->url("/echo"), "behind", note));
    client.sendImmediate(test::get(server->url("/wait?gate=never"), "immediate", note));
    // Two, not three: "behind" still waits in the queue. The client is thus destroyed with a
    // queued transfer running, one not yet started and an immediate one running.
    ASSERT_TRUE(test::pumpUntil([&] { return server->seen().size() == 2; }));

    eng::HttpClient::destroyShared();
    // Lets the server's two held requests go on, though the client that sent them is gone.
    server->openGate("never");
    // Gives a callback left on the main thread its chance to run, without which the check below
    // would prove little.
    test::pumpOnce();
    EXPECT_FALSE(ran);
}

}  // namespace
