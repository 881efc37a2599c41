// The desktop's notification server, org.freedesktop.Notifications on the
// session bus, reached through GDBus: notifications shown with the app's name
// and icon and a "default" action (a click on the notification), withdrawn,
// and the server's answers (a click, a close) handed to the handlers below
// from Dispatch, on the calling thread. Also the data folder's notifier name
// on the bus, which keeps one notifier per data folder and lets a starting
// game end the one that is running.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class NotificationBus {
 public:
  static constexpr const char* kAppName = "Cuisine Quiz";
  static constexpr const char* kDesktopEntry = "org.cuisinequiz.CuisineQuiz";

  // The session bus ($DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus), never one started for us;
  // nullptr, with why, when there is none.
  static std::unique_ptr<NotificationBus> Connect(std::string* why);
  ~NotificationBus();
  NotificationBus(const NotificationBus&) = delete;
  NotificationBus& operator=(const NotificationBus&) = delete;

  // The server's number for the notification, or 0 with error set.
  uint32_t Notify(const std::string& title, const std::string& text, const std::string& iconPath,
                  std::string* error);
  void Close(uint32_t serverId);

  // Asks for the data folder's name: a game takes it from a notifier, a notifier waits behind a game and
  // gives it up to one that starts.
  void OwnFolderName(const std::string& folder, bool asNotifier);

  std::function<void(uint32_t serverId)> onDefaultAction;
  std::function<void(uint32_t serverId)> onClosed;
  std::function<void()> onNameAcquired;
  std::function<void()> onNameLost;  // also when the bus goes away

  // Runs the handlers of what has arrived, waiting up to timeoutMs for the first (0: only what is there).
  void Dispatch(int timeoutMs);

  // The bus name of a data folder's notifier (the folder as given, made absolute by the caller).
  static std::string FolderName(const std::string& folder);

 private:
  struct Impl;
  explicit NotificationBus(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
