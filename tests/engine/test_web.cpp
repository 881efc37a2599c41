// Web requests for routines: the answer comes from another thread and
// resumes the waiting routine on the main thread at the frame's drain point;
// a failure is logged and gives an empty body; in-flight requests are counted
// until their routine has the answer; query values are percent-encoded.
#include <gtest/gtest.h>

#include <thread>

#include "engine/url.h"
#include "support/engine_fixture.h"

namespace {

// Answers every request from a thread of its own, with the body or error set for its address.
class ThreadedBackend : public engine::WebBackend {
 public:
  ~ThreadedBackend() override {
    for (auto& t : threads) t.join();
  }
  void Get(const engine::WebRequest& request, Done done) override {
    const std::string url = request.url;
    urls.push_back(url);
    const bool fails = url.find("fail") != std::string::npos;
    threads.emplace_back([done, fails, url] { fails ? done("", "refused") : done("body of " + url, ""); });
  }
  void Join() {
    for (auto& t : threads) t.join();
    threads.clear();
  }
  std::vector<std::string> urls;
  std::vector<std::thread> threads;
};

class Web : public cqtest::EngineTest {};

engine::Routine Fetch(engine::Engine& e, std::string url, std::string& body, std::thread::id& on) {
  engine::WebAnswer answer = e.web().Get({url});
  const engine::WebReply reply = co_await answer;
  body = reply.body;
  on = std::this_thread::get_id();
}

TEST_F(Web, TheAnswerResumesTheRoutineOnTheMainThreadAtTheNextDrain) {
  auto owned = std::make_unique<ThreadedBackend>();
  ThreadedBackend& backend = *owned;
  engine->web().SetBackend(std::move(owned));
  StartWith([](engine::Scene&) {});
  std::string ok = "-", failed = "-";
  std::thread::id okOn, failedOn;
  engine->routines().Start(Fetch(*engine, "https://a.test/ok", ok, okOn));
  engine->routines().Start(Fetch(*engine, "https://a.test/fail", failed, failedOn));
  EXPECT_EQ(backend.urls, (std::vector<std::string>{"https://a.test/ok", "https://a.test/fail"}));
  backend.Join();  // both answered, still waiting in the queue
  EXPECT_EQ(engine->web().inFlight(), 2);
  EXPECT_EQ(ok, "-");
  Frames(1);
  EXPECT_EQ(engine->web().inFlight(), 0);
  EXPECT_EQ(ok, "body of https://a.test/ok");
  EXPECT_EQ(failed, "");
  EXPECT_EQ(okOn, std::this_thread::get_id());
  EXPECT_EQ(failedOn, std::this_thread::get_id());
  EXPECT_EQ(logLines, (std::vector<std::string>{"warning: The web request https://a.test/fail failed: refused"}));
}

TEST_F(Web, WithoutABackendARequestFailsAtOnce) {
  StartWith([](engine::Scene&) {});
  std::string body = "-";
  std::thread::id on;
  engine->routines().Start(Fetch(*engine, "https://a.test/", body, on));
  EXPECT_EQ(engine->web().inFlight(), 1);
  Frames(1);
  EXPECT_EQ(body, "");
  EXPECT_EQ(engine->web().inFlight(), 0);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("there is no web client"), std::string::npos);
}

TEST_F(Web, AnAnswerForAStoppedRoutineIsDroppedAndStillCounted) {
  auto owned = std::make_unique<ThreadedBackend>();
  ThreadedBackend& backend = *owned;
  engine->web().SetBackend(std::move(owned));
  StartWith([](engine::Scene&) {});
  std::string body = "-";
  std::thread::id on;
  const uint64_t id = engine->routines().Start(Fetch(*engine, "https://a.test/ok", body, on));
  engine->routines().Stop(id);
  backend.Join();
  Frames(1);
  EXPECT_EQ(body, "-");
  EXPECT_EQ(engine->web().inFlight(), 0);
}

TEST(WebAddress, PercentEncodesAllButTheUnreservedCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"02:05:09 PM:7", "02%3A05%3A09%20PM%3A7"},
      {"a&b=c+d/e?f#g%h", "a%26b%3Dc%2Bd%2Fe%3Ff%23g%25h"},
      {"ü", "%C3%BC"},
      {"", ""},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(engine::PercentEncode(text), encoded) << text;
  EXPECT_EQ(engine::PercentEncode(std::string("\0\x7f", 2)), "%00%7F");
}

}  // namespace
