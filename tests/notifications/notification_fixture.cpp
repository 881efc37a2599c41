/*
 * Sets up the state shared by the notification tests and turns what the log, the player's record
 * and the service double collected into plain lists to compare. The authority and its PEM file are
 * made once per suite, while each test gets its own double and an engine whose web backend is
 * given that file's path. A test first changes the record, the double's answer or the device, then
 * calls Start, then Settle, and reads the results last.
 */
#include "notification_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/script_driver.h"
#include "platform/curl_web_backend.h"

namespace cqtest {

namespace {

std::unique_ptr<TempDir> caDir;

// The driver over the test's engine, one fixed step a frame.
class Host : public app::DriverHost {
 public:
  explicit Host(engine::Engine& e) : e_(e) {}
  engine::Engine& engine() override { return e_; }
  void AdvanceFrame() override { e_.Frame(frameStep()); }
  float frameStep() const override { return 1.0f / 60.0f; }
  bool Screenshot(const std::string&) override { return false; }
  std::vector<std::string> DumpRecords() override { return {}; }

 private:
  engine::Engine& e_;
};

}  // namespace

std::unique_ptr<TestAuthority> NotificationTest::authority;
std::string NotificationTest::trustedCaFile;

void NotificationTest::SetUpTestSuite() {
  authority = std::make_unique<TestAuthority>("Cuisine Quiz test authority");
  caDir = std::make_unique<TempDir>();
  trustedCaFile = caDir->path() + "/service-authority.pem";
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // a backend is given the path.
  std::ofstream(trustedCaFile) << authority->Pem();
}

void NotificationTest::TearDownTestSuite() {
  authority.reset();
  caDir.reset();
}

NotificationTest::NotificationTest() {
  service = std::make_unique<ServiceDouble>(*authority, kApplicationId);
  player.userId = "5f0c3a52-8d1e-4c7b-9a3f-2b6d8e1f4a90";
  UseDevice("English", "%H:%M:%S");
}

// The backend, notification service, clock and time format are set on the engine, so each new
// engine needs them again. Call this before Start, which builds its scene on the current engine.
void NotificationTest::UseDevice(const std::string& systemLanguage, const std::string& timePattern) {
  MakeEngine(systemLanguage);
  engine->web().SetBackend(std::make_unique<platform::CurlWebBackend>(engine->log(), trustedCaFile));
  engine->SetNotificationService(&notifications);
  engine->clock().Fix(kNow);
  engine->timeFormat().Fix(timePattern);
}

void NotificationTest::Start(std::optional<std::string> host) {
  // Only nullopt selects the double's address; an empty string counts as a host and reaches the
  // manager as it is.
  const std::string to = host.value_or(service->host());
  StartWith([this, to](engine::Scene& s) {
    auto& manager = s.CreateObject("NotificationManager").AddComponent<notifications::NotificationManager>();
    manager.notificationHost = to;
    manager.applicationId = kApplicationId;
    manager.gameData = &player;
  });
  Frames(1);  // the first runs
}

std::string NotificationTest::Settle() {
  Host host(*engine);
  std::ostringstream out;
  std::istringstream script("settle\n");
  app::ScriptDriver(host, out).Run(script);
  return out.str();
}

std::vector<std::string> NotificationTest::ManagerLines() const {
  std::vector<std::string> lines;
  for (const std::string& line : logLines) {
    const size_t at = line.find("<Notification Manager>");
    // The tag is 22 characters long, so "info: <Notification Manager>Notification" becomes "info:
    // Notification". Lines without the tag are left out.
    if (at != std::string::npos) lines.push_back(line.substr(0, at) + line.substr(at + 22));
  }
  return lines;
}

std::vector<ServiceRequest> NotificationTest::Requests(const std::string& action) const {
  std::vector<ServiceRequest> found;
  for (const ServiceRequest& r : service->requests())
    if (r.action == action) found.push_back(r);
  return found;
}

// Identifiers sort as text, so "10" comes before "9", and repeated ones stay.
std::vector<std::string> NotificationTest::SentReports() const {
  std::vector<std::string> ids;
  for (const ServiceRequest& r : Requests("notificationSent")) ids.push_back(r.value("notification_Id"));
  std::sort(ids.begin(), ids.end());  // they run side by side and arrive in any order
  return ids;
}

std::vector<int32_t> NotificationTest::RecordIds() const {
  std::vector<int32_t> ids;
  for (const auto& r : player.notificationsANDROID) ids.push_back(r.id);
  return ids;
}

records::NotificationAndroid NotificationTest::Record(int32_t id, bool deletable) {
  return {deletable, id, "Title " + std::to_string(id), "Text", "icon_small", "icon_large",
          records::NotificationTimeFormat::HOURS};
}

}  // namespace cqtest
