// The game's web client over HTTPS, on its own: a GET answered by the
// service's test double, answers too long to take, addresses that aren't
// HTTPS, a bundle of authorities it can't read or must not open, and ending it while a
// request waits on a server that never answers.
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
    backend.Get("https://" + silent.host() + "/", [answered](std::string, std::string) { *answered = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // connected, waiting for the TLS answer
  }  // returns without an answer: the thread is joined, the request dropped
  EXPECT_FALSE(*answered);
}

}  // namespace
