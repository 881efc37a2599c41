// The notification manager in a small scene: the controller holding the
// player's record and the manager, on an engine whose web requests go over
// HTTPS (the game's own backend) to the service's test double, whose clock
// and time format are fixed, and whose notification service records every
// call. Settle() runs the driver's "settle" command.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/notification_service.h"
#include "notifications/notification_manager.h"
#include "records/game_data.h"
#include "service_double.h"
#include "support/engine_fixture.h"

namespace cqtest {

// What the game handed to the notification service, in order.
class RecordingNotifications : public engine::NotificationService {
 public:
  struct Scheduled {
    int32_t id;
    std::string channel;
    engine::LocalNotification notification;
  };
  void RegisterChannel(const engine::NotificationChannel& c) override {
    channels.push_back(c);
    calls.push_back("register " + c.id);
  }
  std::optional<engine::OpenedNotification> LastOpenedNotification() override {
    calls.push_back("opened?");
    return opened;
  }
  void Cancel(int32_t id) override { calls.push_back("cancel " + std::to_string(id)); }
  void Schedule(const engine::LocalNotification& n, const std::string& channel, int32_t id) override {
    scheduled.push_back({id, channel, n});
    calls.push_back("schedule " + std::to_string(id));
  }

  std::optional<engine::OpenedNotification> opened;
  std::vector<engine::NotificationChannel> channels;
  std::vector<Scheduled> scheduled;
  std::vector<std::string> calls;
};

class NotificationTest : public EngineTest {
 protected:
  static constexpr const char* kApplicationId = "com.cuisinequiz.test";
  // 31 March 2024, 14:05:09.007 on the device's clock.
  static constexpr engine::LocalDateTime kNow{2024, 3, 31, 14, 5, 9, 7};

  NotificationTest();
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  // A fresh engine for a device with this system language and long time pattern
  // (the constructor makes an English one with a 24-hour clock).
  void UseDevice(const std::string& systemLanguage, const std::string& timePattern);
  // Builds the scene and runs the start-up; host: where the manager sends its requests.
  void Start(std::optional<std::string> host = std::nullopt);
  // The driver's settle; returns what it printed.
  std::string Settle();

  notifications::NotificationManager& manager() { return *notifications::NotificationManager::Instance; }
  // The manager's log lines ("Info: <Notification Manager>..."), with the prefix left out.
  std::vector<std::string> ManagerLines() const;
  // The requests the double received, by action, and their notification identifiers.
  std::vector<ServiceRequest> Requests(const std::string& action) const;
  std::vector<std::string> SentReports() const;  // sorted
  std::vector<int32_t> RecordIds() const;
  static records::NotificationAndroid Record(int32_t id, bool deletable);

  static std::unique_ptr<TestAuthority> authority;  // the service's authority, trusted by the game
  static std::string trustedCaFile;
  records::GameData player;
  RecordingNotifications notifications;
  std::unique_ptr<ServiceDouble> service;

};

}  // namespace cqtest
