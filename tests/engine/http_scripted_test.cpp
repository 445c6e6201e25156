// The HTTP client over the scripted transport: queue order, the before-send step, time-outs copied at send,
// immediate sends, replies in a later frame, weak callbacks, lifetimes, the reset hook, and the scripted
// transport's own hold/answer/fail.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Reset.h"
#include "engine/director/MainThreadQueue.h"
#include "tests/engine/HttpReplies.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedHttp.h"

namespace {

using test::HttpReplies;
using test::ScriptedHttp;

// With the scripted transport installed nothing is sent to this address. The tests use it as a
// key, to set rules and to look up recorded requests.
constexpr const char* kServer = "https://game.test/peticion.php";

// Fixture in which the test plays the server. A send makes the client start a transfer, which the
// transport records and holds; answer() or fail() ends it and queues the reply for the main
// thread; pumpOnce() runs the callback, and after it the client starts the next queued request.
// Without a pump no callback runs and the queue stands still.
class ScriptedHttpTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedHttp> http = ScriptedHttp::install();
    eng::HttpClient& client = eng::HttpClient::shared();
    HttpReplies replies;

    void TearDown() override {
        eng::HttpClient::destroyShared();
        // Runs out what is still queued for the main thread, so that no callback reaches into the
        // next test.
        test::pumpOnce();
    }
};

TEST_F(ScriptedHttpTest, QueuedRequestsStartOneAtATimeInOrder) {
    // Tag and body are the same, so the recorded transfers and the replies can be checked against
    // one list.
    for (const char* tag : {"a", "b", "c"}) client.send(test::post(kServer, tag, tag, replies.callback()));
    // Records are numbered in the order transfers start. "b" and "c" have been sent but have no
    // record yet.
    ASSERT_EQ(http->count(), 1u);
    EXPECT_EQ(http->at(0).body, "a");
    EXPECT_FALSE(http->at(0).immediate);

    http->answer(0, R"({"correcto":"true"})");
    EXPECT_TRUE(replies.order.empty()) << "replies wait for the main thread";
    EXPECT_EQ(http->count(), 1u) << "b waits until the reply to a has been handled";
    test::pumpOnce();
    ASSERT_EQ(http->count(), 2u);
    EXPECT_EQ(http->at(1).body, "b");
    EXPECT_EQ(http->pendingCount(), 1u);
    // A failed transfer ends its turn as well.
    http->fail(1, "connection reset");
    test::pumpOnce();
    ASSERT_EQ(http->count(), 3u);
    // A reply with an error status: status and body arrive, but the request does not count as
    // succeeded.
    http->answer(2, 500, "oops");
    test::pumpOnce();
    EXPECT_EQ(replies.order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(replies["a"].succeeded);
    EXPECT_EQ(replies["a"].status, 200);
    EXPECT_EQ(replies["a"].body, R"({"correcto":"true"})");
    EXPECT_FALSE(replies["b"].succeeded);
    EXPECT_EQ(replies["b"].error, "connection reset");
    // No HTTP reply came, so there is no status, unlike "c", which failed with 500.
    EXPECT_EQ(replies["b"].status, 0);
    EXPECT_FALSE(replies["c"].succeeded);
    EXPECT_EQ(replies["c"].status, 500);
    EXPECT_EQ(replies["c"].body, "oops");
    EXPECT_EQ(replies["c"].error, "HTTP status 500");
}

// A request's before-send step runs as its transfer starts, after the callback of the reply queued before it, so
// what that callback left is what the request carries.
TEST_F(ScriptedHttpTest, ABeforeSendStepSeesWhatTheReplyBeforeItLeft) {
    std::string left = "old";
    client.send(
        test::post(kServer, "first", "first", [&](eng::HttpClient*, eng::HttpResponse*) { left = "new"; }));
    eng::HttpRequest* second = test::post(kServer, "?", "second", replies.callback());
    // Had the step run inside send(), it would have copied "old", since "first" is not answered
    // yet; had it not run at all, the body would still be "?".
    second->setBeforeSend([&](eng::HttpRequest& r) { r.setRequestData(left.data(), left.size()); });
    client.send(second);
    eng::HttpRequest* picture = test::get("https://pictures.test/5/picture", "picture", {});
    picture->setBeforeSend([&](eng::HttpRequest& r) { r.setTag("prepared"); });
    // An immediate transfer starts within this call, so its before-send step has already run when
    // the call returns. The tag "prepared" shows it.
    client.sendImmediate(picture);
    EXPECT_EQ(http->last("https://pictures.test/5/picture")->tag, "prepared");

    // Record 0 is "first" and the picture is record 1. Handling this reply sets left to "new" and
    // only then starts "second".
    http->answer(0, "{}");
    test::pumpOnce();
    ASSERT_EQ(http->last(kServer)->tag, "second");
    EXPECT_EQ(http->last(kServer)->body, "new");
}

TEST_F(ScriptedHttpTest, TimeoutsAreThoseOfTheClientWhenTheRequestWasSent) {
    // Holds the queue, so that the client's values change twice while later requests wait behind
    // it.
    client.send(test::get(kServer, "head", {}));
    client.setTimeoutForConnect(20);
    client.setTimeoutForRead(30);
    client.send(test::get(kServer, "server", {}));
    client.setTimeoutForConnect(10);
    client.setTimeoutForRead(15);
    client.send(test::get(kServer, "later", {}));
    client.sendImmediate(test::get("https://pictures.test/42/picture", "avatar", {}));

    ASSERT_EQ(http->count(), 2u) << "the immediate send does not wait behind the queue";
    EXPECT_EQ(http->at(0).connectTimeout, 30);  // the client's defaults
    EXPECT_EQ(http->at(0).readTimeout, 60);
    // Record 1 is the avatar, although it was sent last: it started at once, while "server" and
    // "later" still wait. It carries 10 and 15, the values at the time it was sent.
    EXPECT_TRUE(http->at(1).immediate);
    EXPECT_EQ(http->at(1).connectTimeout, 10);
    EXPECT_EQ(http->at(1).readTimeout, 15);

    http->answer(0, "{}");
    test::pumpOnce();
    ASSERT_EQ(http->count(), 3u);
    EXPECT_EQ(http->at(2).tag, "server");
    // The client has stood at 10 and 15 since before this transfer started. 20 and 30 are what it
    // held when "server" was sent.
    EXPECT_EQ(http->at(2).connectTimeout, 20);
    EXPECT_EQ(http->at(2).readTimeout, 30);
    http->answer(2, "{}");
    test::pumpOnce();
    ASSERT_EQ(http->count(), 4u);
    EXPECT_EQ(http->at(3).connectTimeout, 10);
    EXPECT_EQ(http->at(3).readTimeout, 15);
}

TEST_F(ScriptedHttpTest, ImmediateSendsAreAnsweredBesideAHeldQueue) {
    client.send(test::post(kServer, "q1", "q1", replies.callback()));
    client.send(test::post(kServer, "q2", "q2", replies.callback()));
    client.sendImmediate(test::get("https://pictures.test/1/picture", "p1", replies.callback()));
    client.sendImmediate(test::get("https://pictures.test/2/picture", "p2", replies.callback()));
    ASSERT_EQ(http->count(), 3u);
    // q1, p1 and p2. A request that waits in the queue, as q2 does, is not pending for the
    // transport.
    EXPECT_EQ(http->pendingCount(), 3u);

    // Out of order: the second picture first.
    http->answerLast("https://pictures.test/2/picture", 200, "jpeg2");
    http->answerLast("https://pictures.test/1/picture", 404, "");
    test::pumpOnce();
    // Immediate replies are handled in the order they were answered, not in the order the requests
    // were sent.
    EXPECT_EQ(replies.order, (std::vector<std::string>{"p2", "p1"}));
    EXPECT_EQ(replies["p2"].body, "jpeg2");
    EXPECT_EQ(replies["p1"].status, 404);
    EXPECT_EQ(http->count(), 3u) << "q2 still waits for q1";

    // With both pictures answered, the first pending transfer is q1.
    http->answer(http->firstPending()->index, "{}");
    test::pumpOnce();
    EXPECT_EQ(http->last(kServer)->body, "q2");
}

TEST_F(ScriptedHttpTest, ReplyRunsOnTheMainThreadInALaterFrameEvenWhenAnsweredAtOnce) {
    // Set before the send, because a rule is applied as the transfer starts; the answer then comes
    // from within send().
    http->autoAnswer(kServer, 200, R"({"correcto":"true","mensaje":"ok"})");
    int depth = 0;
    bool ran = false;
    client.send(test::post(kServer, "x", "x", [&](eng::HttpClient* c, eng::HttpResponse* response) {
        ran = true;
        EXPECT_EQ(c, &client);
        EXPECT_EQ(depth, 0);
        EXPECT_EQ(response->request()->tag(), "x");
    }));
    EXPECT_EQ(http->at(0).state, ScriptedHttp::State::Answered);
    EXPECT_FALSE(ran);
    // The reply is finished but parked in the main thread's queue, so code after send() runs
    // before the callback, even with an instant answer.
    EXPECT_EQ(eng::MainThreadQueue::instance().pendingCount(), 1u);
    test::pumpOnce();
    EXPECT_TRUE(ran);
}

TEST_F(ScriptedHttpTest, ALongQueueAnsweredAtOnceDrainsWithoutRecursion) {
    // Its URL has no rule, so it is held and the 5000 requests below pile up behind it.
    client.send(test::get("https://game.test/first", "first", replies.callback()));
    http->autoAnswer(kServer, 200, "{}");
    for (int i = 0; i < 5000; ++i) client.send(test::get(kServer, std::to_string(i), replies.callback()));
    EXPECT_EQ(http->count(), 1u);
    http->answer(0, "{}");
    // Each handled reply starts the next, which is answered at once and handled in the frame after.
    for (size_t handled = 1; handled <= 5001; ++handled) {
        test::pumpOnce();
        ASSERT_EQ(replies.order.size(), handled);
        // After n frames, n replies have been handled and n + 1 transfers started, up to the total
        // of 5001: after the first frame "first" is handled and "0" has started. If a reply were
        // handled inside the send that produced it, one frame would work through the whole queue,
        // each call nested in the last.
        ASSERT_EQ(http->count(), std::min<size_t>(handled + 1, 5001));
    }
    EXPECT_EQ(http->pendingCount(), 0u);
    // Entry 0 is "first", so the request tagged i stands at i + 1.
    EXPECT_EQ(replies.order[1], "0");
    EXPECT_EQ(replies.order.back(), "4999");
}

// Target for reply callbacks. The unnamed namespace keeps this type apart from the Screen of the
// loopback tests, which has other members. The counter is static so that it can be read after the
// object is gone.
struct Screen : eng::Ref {
    static int handled;
    bool init() { return true; }
    void onReply(eng::HttpClient*, eng::HttpResponse*) { ++handled; }
};
int Screen::handled = 0;

TEST_F(ScriptedHttpTest, AReplyAfterItsWeakTargetDiedRunsNothing) {
    // The counter is shared by the tests that use Screen, so each sets it to zero first.
    Screen::handled = 0;
    auto* screen = new Screen();
    // Watches the request without keeping it alive, so expired() tells when the client has let go
    // of it.
    eng::WeakRef<eng::HttpRequest> request = test::get(kServer, "late", {});
    request->setResponseCallback(
        eng::bindWeak(screen, [](Screen* s, eng::HttpClient* c, eng::HttpResponse* r) { s->onReply(c, r); }));
    client.send(request.get());
    // A frame passes with the transfer still open, and the client must not drop the request in it.
    test::pumpOnce();
    EXPECT_FALSE(request.expired()) << "the client keeps the request until its reply is handled";

    screen->release();  // the screen is replaced before the reply comes
    http->answer(0, "{}");
    test::pumpOnce();
    EXPECT_EQ(Screen::handled, 0);
    EXPECT_TRUE(request.expired());
}

TEST_F(ScriptedHttpTest, ARequestMayKeepItsTargetAliveUntilTheReply) {
    Screen::handled = 0;
    auto* screen = new Screen();
    eng::WeakRef<Screen> alive(screen);
    eng::RefPtr<Screen> kept(screen);
    // Gives up the reference from new; kept holds another, so the screen lives on. The callback's
    // copy makes two, kept.reset() leaves one, and that one goes with the request after the reply.
    screen->release();
    client.sendImmediate(test::get("https://pictures.test/7/picture", "avatar",
                                   [kept](eng::HttpClient* c, eng::HttpResponse* r) { kept->onReply(c, r); }));
    kept.reset();
    test::pumpOnce();
    EXPECT_FALSE(alive.expired());
    http->answer(0, "jpeg");
    test::pumpOnce();
    EXPECT_EQ(Screen::handled, 1);
    EXPECT_TRUE(alive.expired()) << "released with the request once the reply was handled";
}

TEST_F(ScriptedHttpTest, ACallbackCanSendAgain) {
    int attempts = 0;
    // A named std::function rather than plain auto, because the lambda has to refer to itself. It
    // and attempts are captured by reference, so no transfer may outlive this function; the limit
    // in the callback sees to that.
    std::function<void(eng::HttpClient*, eng::HttpResponse*)> resend = [&](eng::HttpClient* c,
                                                                           eng::HttpResponse* r) {
        if (!r->isSucceed() && ++attempts < 3) c->send(test::post(kServer, "again", "again", resend));
    };
    http->autoFail(kServer, "no network");
    client.send(test::post(kServer, "first", "first", resend));
    EXPECT_TRUE(test::pumpUntil([&] { return attempts == 3; }));
    // "first" fails and makes attempts 1, the first "again" makes it 2, and the second makes it 3,
    // which is no longer below 3, so nothing more is sent.
    EXPECT_EQ(http->count(), 3u);
    EXPECT_EQ(http->at(2).body, "again");
}

TEST_F(ScriptedHttpTest, RecordsExposeMethodBodyAndJson) {
    const std::string body = "{\"accion\":\"login\",\"nombre\":\"Mu\xC3\xB1oz\",\"version\":\"2\"}";
    client.send(test::post(kServer, body, "login", {}));
    client.sendImmediate(test::get("https://pictures.test/9/picture", "pic", {}));
    const auto login = http->last(kServer);
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isPost());
    EXPECT_EQ(login->text("accion"), "login");
    EXPECT_EQ(login->text("nombre"), "Mu\xC3\xB1oz");
    // A missing field reads as an empty string, so a test that must tell missing from empty has to
    // look into json().
    EXPECT_EQ(login->text("absent"), "");
    EXPECT_STREQ(login->json()["version"].GetString(), "2");
    const auto picture = http->last("https://pictures.test/9/picture");
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->isPost());
    // A GET has no body to parse. json() then returns a document with a parse error, which has to
    // be checked before fields are read.
    EXPECT_TRUE(picture->json().HasParseError());
    // last() gives an empty result for a URL with no request, hence the ASSERT_TRUE before each
    // use above.
    EXPECT_FALSE(http->last("https://elsewhere.test/"));
}

TEST_F(ScriptedHttpTest, ResponderAndRulesAnswerAtOnceOthersAreHeld) {
    http->autoAnswer(kServer, 200, "rule");
    http->setResponder([](const ScriptedHttp::Request& r) -> std::optional<eng::HttpResult> {
        // nullopt passes the request on to the rules. "chat" fits the rule for kServer too, and
        // its body "responder" shows that the responder is asked first.
        if (r.text("accion") != "chat") return std::nullopt;
        eng::HttpResult result;
        result.completed = true;
        result.status = 200;
        result.body = "responder";
        return result;
    });
    client.send(test::post(kServer, R"({"accion":"chat"})", "chat", replies.callback()));
    client.send(test::post(kServer, R"({"accion":"login"})", "login", replies.callback()));
    client.sendImmediate(test::get("https://pictures.test/3/picture", "held", replies.callback()));
    // "chat" has been answered, and "login" has not started because the reply to "chat" is still
    // to be handled.
    EXPECT_EQ(http->pendingCount(), 1u);
    EXPECT_EQ(http->firstPending()->tag, "held");

    // Handles "chat" and starts "login", which the rule answers at once. That answer now waits for
    // the next frame.
    test::pumpOnce();
    EXPECT_EQ(replies["chat"].body, "responder");
    EXPECT_EQ(http->pendingCount(), 1u);
    // From here on new transfers are held. The answer "login" already has is not taken back.
    http->holdAll();
    client.send(test::post(kServer, "{}", "after", replies.callback()));
    test::pumpOnce();
    EXPECT_EQ(replies["login"].body, "rule");
    // "held" and "after". The frame above handled "login" and so started "after", which no rule
    // answers any more.
    EXPECT_EQ(http->pendingCount(), 2u);
    EXPECT_FALSE(replies.has("held"));
}

TEST_F(ScriptedHttpTest, ResetDropsPendingWorkAndRestoresDefaults) {
    bool ran = false;
    // Differs from the default of 30, so the check on the fresh client can tell whether it was
    // reset.
    client.setTimeoutForConnect(5);
    client.send(test::get(kServer, "held", [&](eng::HttpClient*, eng::HttpResponse*) { ran = true; }));
    client.send(test::get(kServer, "queued", [&](eng::HttpClient*, eng::HttpResponse*) { ran = true; }));
    http->autoAnswer("https://pictures.test/1", 200, "x");
    client.sendImmediate(test::get("https://pictures.test/1", "answered",
                                   [&](eng::HttpClient*, eng::HttpResponse*) { ran = true; }));
    // The answered picture. At the reset there is thus one request in transfer, one in the queue
    // and one whose reply waits for the main thread, and none of the three callbacks may run.
    ASSERT_EQ(eng::MainThreadQueue::instance().pendingCount(), 1u);

    // Ends the client that the fixture's reference names; from here on the test uses fresh.
    eng::runResetHooks();
    http->answer(0, "{}");  // too late: that client is gone
    test::pumpOnce();
    EXPECT_FALSE(ran);
    // "held" and "answered" only: the reset must not start "queued".
    EXPECT_EQ(http->count(), 2u);

    eng::HttpClient& fresh = eng::HttpClient::shared();
    EXPECT_EQ(fresh.timeoutForConnect(), 30);
    EXPECT_EQ(fresh.timeoutForRead(), 60);
    // The default transport is back: a real transfer to a closed loopback port fails.
    test::HttpReplies real;
    fresh.send(test::get("http://127.0.0.1:1/", "closed", real.callback()));
    // A real transfer ends in its own time, so a single pump would not do.
    ASSERT_TRUE(test::pumpUntil([&] { return real.has("closed"); }));
    EXPECT_FALSE(real["closed"].succeeded);
    EXPECT_FALSE(real["closed"].error.empty());
    // The scripted transport saw nothing of the last request, so it was no longer installed.
    EXPECT_EQ(http->count(), 2u);
}

TEST_F(ScriptedHttpTest, DroppingTheTransportFailsWhatItHeldAndTheQueueMovesOn) {
    client.send(test::get(kServer, "held", replies.callback()));
    client.send(test::get(kServer, "next", replies.callback()));
    auto second = std::make_shared<ScriptedHttp>();
    // Changed while "held" is in transfer: that request stays with the old transport, and the next
    // one to start goes to the new.
    client.setTransport(second);
    // Once the client uses the new transport, this drops the old one, which fails what it still
    // held. If it were kept, "held" would stay open and "next" would not start.
    http.reset();
    // One frame does both: it handles the failure of "held" and then starts "next".
    test::pumpOnce();
    ASSERT_EQ(second->count(), 1u);
    EXPECT_EQ(second->at(0).tag, "next");
    second->answer(0, "{}");
    test::pumpOnce();
    EXPECT_EQ(replies.order, (std::vector<std::string>{"held", "next"}));
    EXPECT_EQ(replies["held"].error, "transfer cancelled");
    EXPECT_TRUE(replies["next"].succeeded);
}

}  // namespace
