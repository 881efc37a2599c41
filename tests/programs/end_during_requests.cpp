// Ends with exit() while the game's web client has requests under way, each on a new TLS connection, as a
// game does that a library ends (Xlib calls exit() when the display goes away). Nothing here starts the TLS
// library before the client does, as in the game. Usage: end-during-requests HOST CA_FILE
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/log.h"
#include "platform/curl_web_backend.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  engine::Log log;
  log.SetStderr(false);
  auto* client = new platform::CurlWebBackend(log, argv[2]);  // the program ends under it
  for (int i = 0; i < 400; ++i)
    client->Get({"https://" + std::string(argv[1]) +
                     "/dishmaze/gameNotificationsAndroid.php?action=notificationSent&notification_Id=" +
                     std::to_string(i),
                 false},
                [](std::string, std::string) {});
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  std::exit(0);
}
