// HTTP GET against peers on the loopback interface: replies and HTTP errors,
// refused and silent peers, the time limit, body limits, refused addresses,
// completion callbacks and shutting down with transfers in flight.
#include "Engine/Http/Http.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Engine;
using VexaTest::LoopbackReply;
using VexaTest::LoopbackServer;

namespace {

// Pumps as the frame loop would, with a short real pause between pumps for
// the peer's thread and the network. Bounded: gives up after `maxSeconds`.
bool PumpUntilDone(const HttpRequest& request, double maxSeconds = 10) {
  // The steady clock does not follow changes to the wall clock, so the bound cannot stretch or
  // shrink while a test runs. Callers that set their own transfer limit keep it below
  // `maxSeconds`, so the transfer ends by itself first.
  auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  while (!request.IsDone() && std::chrono::steady_clock::now() < limit) {
    Http::Pump();
    // Asked again after the pump, so a request that has just completed costs no extra pause.
    if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return request.IsDone();
}

// A repeatable body of letters. The `i / 251` term moves the sequence on by one step every 251
// bytes, so it does not simply repeat every 26: index 250 gives 1750 % 26 = 8, 'i', and index 251
// gives (1757 + 1) % 26 = 16, 'q', where the plain sequence would have 'p'.
std::string Pattern(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return s;
}

class HttpTest : public ::testing::Test {
protected:
  // Requests live in state shared by all tests, so one left over by a failed ASSERT must not reach
  // the next test. TearDown runs before the fixture's members are destroyed, so `server` still
  // exists here.
  void TearDown() override { Http::Shutdown(); }
  LoopbackServer server;
};

} // namespace

TEST_F(HttpTest, RepliesAndHttpErrors) {
  server.Get("/ok", LoopbackReply{200, "hello"});
  server.Get("/created", LoopbackReply{201, ""});
  server.Get("/missing", LoopbackReply{404, "no such thing"});
  server.Get("/broken", LoopbackReply{500, "oops"});
  server.Get("/moved", LoopbackReply{302, "", "text/plain", false, {{"Location", "/ok"}}});
  ASSERT_TRUE(server.Start());

  // `httpError` also fixes what Succeeded() and Error() must say, because no case here may be a
  // network error. "/unrouted" is deliberately given no route above.
  struct Case { const char* path; long status; bool httpError; const char* body; };
  const Case cases[] = {
      {"/ok", 200, false, "hello"},
      {"/created", 201, false, ""},
      {"/missing", 404, true, "no such thing"},
      {"/broken", 500, true, "oops"},
      {"/unrouted", 404, true, ""},
      {"/moved", 200, false, "hello"}, // redirects are followed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = Http::Get(server.Url(c.path));
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_FALSE(request->IsNetworkError()) << request->Error();
    EXPECT_EQ(request->IsHttpError(), c.httpError);
    EXPECT_EQ(request->Succeeded(), !c.httpError);
    EXPECT_EQ(request->StatusCode(), c.status);
    EXPECT_EQ(request->Text(), c.body);
    // An HTTP error fills Error() and still keeps the reply's body: "/missing" has both a message
    // and the text "no such thing".
    EXPECT_EQ(request->Error().empty(), !c.httpError);
  }
}

TEST_F(HttpTest, CallbackRunsOnceInsidePumpAndMayStartAnotherRequest) {
  server.Get("/first", LoopbackReply{200, "1"});
  server.Get("/second", LoopbackReply{200, "2"});
  ASSERT_TRUE(server.Start());

  // True only while Pump is on the stack, which lets the callback tell whether it was called from
  // there or from somewhere else, such as Get itself.
  bool pumping = false;
  int firstCalls = 0, calledOutsidePump = 0;
  // Declared outside the callback, which captures it by reference, so the request started there
  // stays reachable for the loop below.
  std::shared_ptr<HttpRequest> second;
  std::string secondBody;
  auto first = Http::Get(server.Url("/first"), {}, [&](const HttpRequest& done) {
    ++firstCalls;
    if (!pumping) ++calledOutsidePump;
    EXPECT_TRUE(done.IsDone());
    EXPECT_EQ(done.Text(), "1");
    second = Http::Get(server.Url("/second"), {}, [&](const HttpRequest& r) { secondBody = r.Text(); });
  });
  EXPECT_FALSE(first->IsDone());
  // `second` is null until the first callback has run, so it is tested before use. With 2 ms per
  // round the loop gives up after 10 seconds or a little more.
  for (int i = 0; i < 5000 && !(second && second->IsDone()); ++i) {
    pumping = true;
    Http::Pump();
    pumping = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(second && second->IsDone());
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(calledOutsidePump, 0);
  EXPECT_EQ(secondBody, "2");
  EXPECT_EQ(Http::PendingCount(), 0u);
}

// A redirect may lead only to http or https: the ftp target listens (and
// would hold the request until its limit) but is never contacted.
TEST_F(HttpTest, RedirectsStayOnHttpAndHttps) {
  VexaTest::LoopbackPort silent(VexaTest::LoopbackPort::Kind::Silent);
  const std::string ftp = "ftp://127.0.0.1:" + std::to_string(silent.port()) + "/x";
  server.Get("/to-file", LoopbackReply{302, "", "text/plain", false, {{"Location", "file:///etc/hostname"}}});
  server.Get("/to-ftp", LoopbackReply{301, "", "text/plain", false, {{"Location", ftp}}});
  ASSERT_TRUE(server.Start());
  HttpOptions options;
  // Shorter than PumpUntilDone's 10 seconds: had the ftp redirect been followed, the request would
  // still end in time, and its error would be a timeout instead of one naming the scheme.
  options.timeoutSeconds = 5;
  for (auto [path, scheme] : {std::pair{"/to-file", "\"file\""}, {"/to-ftp", "\"ftp\""}}) {
    SCOPED_TRACE(path);
    auto request = Http::Get(server.Url(path), options);
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_TRUE(request->Text().empty());
    EXPECT_NE(request->Error().find(scheme), std::string::npos) << request->Error();
  }
}

TEST_F(HttpTest, ConnectionRefusedIsANetworkError) {
  VexaTest::LoopbackPort closed(VexaTest::LoopbackPort::Kind::Refusing);
  auto request = Http::Get(closed.Url("/x"));
  ASSERT_TRUE(PumpUntilDone(*request));
  EXPECT_TRUE(request->IsNetworkError());
  EXPECT_FALSE(request->IsHttpError());
  // No reply ever arrived, so there is no status to report; 0 marks that.
  EXPECT_EQ(request->StatusCode(), 0);
  EXPECT_FALSE(request->Error().empty());
}

TEST_F(HttpTest, SilentPeerEndsAtTheTimeLimit) {
  VexaTest::LoopbackPort silent(VexaTest::LoopbackPort::Kind::Silent);
  HttpOptions options;
  options.timeoutSeconds = 0.3;
  // Taken before Get, so the measured time covers the whole life of the request.
  auto start = std::chrono::steady_clock::now();
  auto request = Http::Get(silent.Url("/never"), options);
  ASSERT_TRUE(PumpUntilDone(*request, 5));
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(request->IsNetworkError());
  EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
  // The lower bound shows that the limit ended the request and not an early failure; it sits 10 ms
  // under 0.3 to allow for clock rounding. The upper bound is loose for slow machines.
  EXPECT_GE(elapsed, 0.29);
  EXPECT_LT(elapsed, 3.0);
}

TEST_F(HttpTest, LargeBodyArrivesWhole) {
  const std::string big = Pattern(5 * 1024 * 1024);
  server.Get("/big", LoopbackReply{200, big, "application/octet-stream"});
  ASSERT_TRUE(server.Start());
  auto request = Http::Get(server.Url("/big"));
  ASSERT_TRUE(PumpUntilDone(*request));
  ASSERT_TRUE(request->Succeeded()) << request->Error();
  // Compared inside EXPECT_TRUE so that a failure prints the size and not two bodies of 5 MiB.
  EXPECT_TRUE(request->Text() == big) << "size " << request->Text().size();
}

TEST_F(HttpTest, BodyLimitWithAndWithoutLength) {
  // The limit is inclusive: 65536 bytes fit and 65537 do not. A chunked reply announces no length,
  // so there the excess can only be noticed while the body arrives.
  constexpr std::size_t kLimit = 64 * 1024;
  server.Get("/exact", LoopbackReply{200, Pattern(kLimit)});
  server.Get("/over", LoopbackReply{200, Pattern(kLimit + 1)});
  server.Get("/exact-chunked", LoopbackReply{200, Pattern(kLimit), "text/plain", true});
  server.Get("/over-chunked", LoopbackReply{200, Pattern(kLimit + 1), "text/plain", true});
  ASSERT_TRUE(server.Start());

  HttpOptions options;
  options.maxBodyBytes = kLimit;
  for (auto [path, fits] : {std::pair{"/exact", true}, {"/over", false}, {"/exact-chunked", true},
                            {"/over-chunked", false}}) {
    SCOPED_TRACE(path);
    auto request = Http::Get(server.Url(path), options);
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_EQ(request->Succeeded(), fits) << request->Error();
    EXPECT_EQ(request->IsNetworkError(), !fits);
    // A body over the limit is dropped whole, not cut to the limit, so a caller never sees part of
    // a reply.
    EXPECT_EQ(request->Text().size(), fits ? kLimit : 0u);
    if (!fits) {
      EXPECT_EQ(request->Error(), "reply body larger than the limit of 65536 bytes");
    }
  }
}

TEST_F(HttpTest, RefusedAddressesFailWithoutThrowing) {
  const char* addresses[] = {"", "not an address", "ftp://127.0.0.1/file", "file:///etc/passwd",
                             "gopher://127.0.0.1/", "http://", "http://bad host/", "dict://127.0.0.1:1/"};
  int callbacks = 0;
  for (const char* address : addresses) {
    SCOPED_TRACE(address);
    std::shared_ptr<HttpRequest> request;
    ASSERT_NO_THROW(request = Http::Get(address, {}, [&](const HttpRequest&) { ++callbacks; }));
    EXPECT_FALSE(request->IsDone()); // completed, like every request, by a Pump
    // One Pump is enough, since these addresses fail without waiting for a peer.
    Http::Pump();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_FALSE(request->Error().empty());
  }
  EXPECT_EQ(callbacks, static_cast<int>(std::size(addresses)));
}

// Completion order holds when a callback starts a request and pumps again.
TEST_F(HttpTest, PumpInsideACallbackCompletesNothing) {
  std::vector<std::string> order;
  std::shared_ptr<HttpRequest> late;
  // An ftp address fails without any network, so the order depends on the Pump calls alone. The
  // nested Pump must complete neither "second", which is already waiting, nor "late", which was
  // just started.
  auto first = Http::Get("ftp://a/", {}, [&](const HttpRequest&) {
    order.push_back("first");
    late = Http::Get("ftp://c/", {}, [&](const HttpRequest&) { order.push_back("late"); });
    Http::Pump();
  });
  auto second = Http::Get("ftp://b/", {}, [&](const HttpRequest&) { order.push_back("second"); });
  Http::Pump();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  ASSERT_TRUE(late);
  // A request started during a Pump waits for the next one, even though it could fail at once.
  EXPECT_FALSE(late->IsDone());
  Http::Pump();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "late"}));
}

TEST_F(HttpTest, ShutdownAbortsTransfersInFlight) {
  VexaTest::LoopbackPort silent(VexaTest::LoopbackPort::Kind::Silent);
  bool called = false;
  auto request = Http::Get(silent.Url("/hold"), {}, [&](const HttpRequest&) { called = true; });
  for (int i = 0; i < 20; ++i) Http::Pump();
  // If the request had already ended, the checks after Shutdown would prove nothing.
  ASSERT_FALSE(request->IsDone());
  Http::Shutdown();
  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(request->IsNetworkError());
  EXPECT_EQ(Http::PendingCount(), 0u);
  // Shutdown ends the request without its callback; this Pump shows that the call was dropped and
  // not merely postponed.
  Http::Pump();
  EXPECT_FALSE(called);

  // Http can be used again after Shutdown with no separate start call.
  server.Get("/after", LoopbackReply{200, "again"});
  ASSERT_TRUE(server.Start());
  auto after = Http::Get(server.Url("/after"));
  ASSERT_TRUE(PumpUntilDone(*after));
  EXPECT_EQ(after->Text(), "again");
}
