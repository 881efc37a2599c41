// The game's web client over HTTPS, on its own: a GET answered by the
// service's test double, answers too long to take, addresses that aren't
// HTTPS, a bundle of authorities it can't read, and ending it while a
// request waits on a server that never answers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "engine/log.h"
#include "notifications/service_double.h"
#include "platform/curl_web_backend.h"
#include "support/engine_fixture.h"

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
  Result Fetch(platform::CurlWebBackend& backend, const std::string& url) {
    auto promise = std::make_shared<std::promise<Result>>();
    backend.Get(url, [promise](std::string body, std::string error) { promise->set_value({body, error}); });
    return promise->get_future().get();
  }
  std::string PullAddress(const cqtest::ServiceDouble& s) const {
    return "https://" + s.host() + "/dishmaze/gameNotificationsAndroid.php?action=getNotifications";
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

TEST_F(CurlBackend, EndingItAbortsARequestThatNeverAnswers) {
  cqtest::IdlePort silent(cqtest::IdlePort::Silent);
  auto answered = std::make_shared<std::atomic<bool>>(false);
  {
    platform::CurlWebBackend backend(log, caFile);
    backend.Get("https://" + silent.host() + "/", [answered](std::string, std::string) { *answered = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // connected, waiting for the TLS answer
  }  // returns without an answer: the thread is joined, the request dropped
  EXPECT_FALSE(*answered);
}

}  // namespace
