// What the game takes from the machine it runs on besides the engine: the
// screen it plays on, how web requests go out, where the network's
// reachability comes from and how an address opens in the browser. The
// desktop's (desktop_host.cpp): an SDL window, libcurl on a worker thread, a
// poller of the network interfaces and xdg-open; the browser's
// (app/web/web_host.cpp): the page's canvas, its fetch, its
// online/offline events and a new tab.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace engine {
class Log;
class Network;
class WebBackend;
}  // namespace engine

namespace app::host {

// The screen of a run that is not headless; nullptr (logged) when there is none.
std::unique_ptr<platform::Platform> CreateScreenPlatform(const platform::PlatformConfig& config, engine::Log& log);
std::unique_ptr<engine::WebBackend> CreateWebBackend(engine::Log& log, const std::string& trustedCaFile);

// Keeps the engine's network reachability up to date for as long as it lives.
class NetworkWatch {
 public:
  virtual ~NetworkWatch() = default;
};
std::unique_ptr<NetworkWatch> WatchNetwork(engine::Network& network);

// Opens the address in the player's browser; returns at once.
void OpenUrl(const std::string& url);

}  // namespace app::host
