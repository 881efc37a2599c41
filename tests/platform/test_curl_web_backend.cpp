// The game's web client over HTTPS, on its own: a GET answered by the
// service's test double, answers too long to take and answers nobody reads,
// addresses that aren't HTTPS, a bundle of authorities it can't read or must
// not open, how many requests run at once, and ending it while requests wait
// on a server that never answers or answers late, or the program ending under it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "engine/log.h"
#include "notifications/service_double.h"
#include "platform/curl_web_backend.h"
#include "support/engine_fixture.h"
#include "support/run_game.h"

namespace {

struct Result {
  std::string body, error;
};

class CurlBackend : public ::testing::Test {
 protected:
  CurlBackend() {
    log.SetStderr(false);
    log.SetCapture([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    std::ofstream(caFile) << authority.Pem();
  }
  // Waits for the answer of one GET.
  Result Fetch(platform::CurlWebBackend& backend, const std::string& url, bool answerRead = true) {
    auto promise = std::make_shared<std::promise<Result>>();
    backend.Get({url, answerRead}, [promise](std::string body, std::string error) { promise->set_value({body, error}); });
    return promise->get_future().get();
  }
  std::string PullAddress(const cqtest::ServiceDouble& s) const {
    return "https://" + s.host() + "/dishmaze/gameNotificationsAndroid.php?action=getNotifications";
  }
  std::string ReportAddress(const cqtest::ServiceDouble& s, int id) const {
    return "https://" + s.host() + "/dishmaze/gameNotificationsAndroid.php?action=notificationSent&notification_Id=" +
           std::to_string(id);
  }
  // Waits up to ten seconds for the server to count this many requests of the action.
  static bool Arrived(const cqtest::ServiceDouble& s, const std::string& action, size_t count) {
    for (int i = 0; i < 10000 && s.count(action) < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return s.count(action) >= count;
  }

  cqtest::TempDir dir;
  cqtest::TestAuthority authority{"Cuisine Quiz test authority"};
  std::string caFile = dir.path() + "/authority.pem";
  std::vector<std::string> lines;
  engine::Log log;
};

TEST_F(CurlBackend, GivesTheBodyOrWhyTheRequestFailed) {
  cqtest::ServiceDouble service(authority, "com.cuisinequiz.test");
  platform::CurlWebBackend backend(log, caFile);
  service.AnswerPullWith(R"({"result": []})");
  const Result ok = Fetch(backend, PullAddress(service));
  EXPECT_EQ(ok.body, R"({"result": []})");
  EXPECT_EQ(ok.error, "");

  service.AnswerPullWith(std::string(platform::CurlWebBackend::kMaxBodyBytes + 1, 'x'));
  const Result tooLong = Fetch(backend, PullAddress(service));
  EXPECT_EQ(tooLong.body, "");
  EXPECT_EQ(tooLong.error, "the answer is longer than 8 MiB");

  const Result plain = Fetch(backend, "http://" + service.host() + "/dishmaze/gameNotificationsAndroid.php");
  EXPECT_EQ(plain.body, "");
  EXPECT_FALSE(plain.error.empty());
  EXPECT_EQ(service.requests().size(), 2u);  // the plain one never reached it
  EXPECT_TRUE(lines.empty());
}

TEST_F(CurlBackend, AnUnreadableBundleOfAuthoritiesIsLoggedAndLeftOut) {
  cqtest::ServiceDouble service(authority, "com.cuisinequiz.test");
  const std::string notPem = dir.path() + "/not.pem";
  std::ofstream(notPem) << "no certificate here\n";
  for (const std::string& file : {dir.path() + "/missing.pem", notPem}) {
    lines.clear();
    platform::CurlWebBackend backend(log, file);
    ASSERT_EQ(lines.size(), 1u) << file;
    EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
    const Result refused = Fetch(backend, PullAddress(service));  // the service's authority isn't trusted
    EXPECT_EQ(refused.body, "");
    EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;
  }
}

// A pipe or a device named as the bundle is never opened (opening a pipe waits for a writer, for good), and a
// bundle far larger than any system's is not read, even when it holds the service's authority.
TEST_F(CurlBackend, ABundleThatIsNoFileOrTooLargeIsRefusedWithoutWaiting) {
  cqtest::ServiceDouble service(authority, "com.cuisinequiz.test");
  const std::string fifo = dir.path() + "/fifo.pem";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string large = dir.path() + "/large.pem";
  {
    std::ofstream out(large);
    const std::string pem = authority.Pem();
    for (size_t n = 0; n <= platform::CurlWebBackend::kMaxCaFileBytes; n += pem.size()) out << pem;
  }
  struct Case {
    std::string file, why;
  };
  for (const Case& c : {Case{fifo, "(it is a named pipe, not a file)"}, Case{"/dev/zero", "(it is a device, not a file)"},
                        Case{large, "(it is larger than 4194304 bytes)"}}) {
    lines.clear();
    auto made = std::async(std::launch::async, [&] { return std::make_unique<platform::CurlWebBackend>(log, c.file); });
    if (made.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "reading " << c.file << " blocks";
      ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));  // lets the blocked open go on
      made.wait();
      continue;
    }
    auto backend = made.get();
    ASSERT_EQ(lines.size(), 1u) << c.file;
    EXPECT_NE(lines[0].find(c.file), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
    const Result refused = Fetch(*backend, PullAddress(service));
    EXPECT_EQ(refused.body, "") << c.file;
  }
}

TEST_F(CurlBackend, EndingItAbortsARequestThatNeverAnswers) {
  cqtest::IdlePort silent(cqtest::IdlePort::Silent);
  auto answered = std::make_shared<std::atomic<bool>>(false);
  {
    platform::CurlWebBackend backend(log, caFile);
    backend.Get({"https://" + silent.host() + "/"}, [answered](std::string, std::string) { *answered = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // connected, waiting for the TLS answer
  }  // returns without an answer: the thread is joined, the request dropped
  EXPECT_FALSE(*answered);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1 web request was not finished at the quit and is dropped: the server may not have had it"}));
}

// A report's answer is never read: however long, none of it is kept and the
// request has done its work once the server answered.
TEST_F(CurlBackend, AnAnswerNobodyReadsIsNeitherKeptNorTooLong) {
  cqtest::ServiceDouble service(authority, "com.cuisinequiz.test");
  platform::CurlWebBackend backend(log, caFile);
  service.AnswerPullWith(std::string(platform::CurlWebBackend::kMaxBodyBytes + 1, 'x'));
  for (const std::string& url : {PullAddress(service), ReportAddress(service, 1)}) {
    const Result unread = Fetch(backend, url, false);
    EXPECT_EQ(unread.body, "") << url;
    EXPECT_EQ(unread.error, "") << url;
  }
  EXPECT_EQ(service.requests().size(), 2u);
}

// Requests past the bound wait their turn instead of each opening a
// connection at once; all of them are made in the end.
TEST_F(CurlBackend, RunsABoundedNumberOfRequestsAtOnce) {
  cqtest::ServiceDouble service(authority, "com.cuisinequiz.test");
  service.HoldReports(true);
  platform::CurlWebBackend backend(log, caFile);
  constexpr int kRequests = 20;
  auto answered = std::make_shared<std::atomic<int>>(0);
  for (int i = 0; i < kRequests; ++i)
    backend.Get({ReportAddress(service, i), false}, [answered](std::string, std::string error) {
      if (error.empty()) ++*answered;
    });
  ASSERT_TRUE(Arrived(service, "notificationSent", platform::CurlWebBackend::kMaxRunning));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // room for any more to arrive
  EXPECT_EQ(service.count("notificationSent"), static_cast<size_t>(platform::CurlWebBackend::kMaxRunning));
  service.HoldReports(false);
  ASSERT_TRUE(Arrived(service, "notificationSent", kRequests));
  for (int i = 0; i < 10000 && *answered < kRequests; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(*answered, kRequests);
}

// At the quit, requests still under way may finish for a short while; those
// that don't, and those still waiting their turn, are dropped and counted.
TEST_F(CurlBackend, EndingItLetsRequestsFinishBrieflyAndCountsThoseDropped) {
  cqtest::ServiceDouble service(authority, "com.cuisinequiz.test");
  cqtest::IdlePort silent(cqtest::IdlePort::Silent);
  service.HoldReports(true);
  auto late = std::make_shared<std::atomic<bool>>(false);
  auto silentAnswers = std::make_shared<std::atomic<int>>(0);
  std::thread release;
  {
    platform::CurlWebBackend backend(log, caFile);
    backend.Get({ReportAddress(service, 1), false}, [late](std::string, std::string error) { *late = error.empty(); });
    ASSERT_TRUE(Arrived(service, "notificationSent", 1));
    constexpr int kSilent = platform::CurlWebBackend::kMaxRunning + 2;  // two of them wait their turn
    for (int i = 0; i < kSilent; ++i)
      backend.Get({"https://" + silent.host() + "/"}, [silentAnswers](std::string, std::string) { ++*silentAnswers; });
    release = std::thread([&service] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      service.HoldReports(false);  // the late answer comes while the backend ends
    });
  }
  release.join();
  EXPECT_TRUE(*late);
  EXPECT_EQ(*silentAnswers, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       std::to_string(platform::CurlWebBackend::kMaxRunning + 2) +
                       " web requests were not finished at the quit and are dropped: the server may not have had them"}));
}

// A program can end at any moment while requests are under way on the worker thread, through exit() too
// (Xlib calls it when the display goes away): it ends at once and cleanly, however often that is tried.
TEST_F(CurlBackend, AProgramThatEndsWhileRequestsAreUnderWayEndsCleanly) {
  cqtest::ServiceDouble service(authority, "com.cuisinequiz.test");
  for (int attempt = 0; attempt < 12; ++attempt) {
    const auto run = cqtest::RunProgram(CQ_END_DURING_REQUESTS, {service.host(), caFile}, "", {}, 20);
    ASSERT_EQ(run.status, 0) << "attempt " << attempt << " (128 + 9: it hung and was killed; 128 + 11: it crashed)\n"
                             << run.err;
  }
  EXPECT_GT(service.count("notificationSent"), 0u) << "the programs ended before any request was made";
}

}  // namespace

