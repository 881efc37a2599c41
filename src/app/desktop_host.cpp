#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/host.h"
#include "platform/curl_web_backend.h"
#include "platform/network_poller.h"

namespace app::host {

std::unique_ptr<platform::Platform> CreateScreenPlatform(const platform::PlatformConfig& config, engine::Log& log) {
  // The OpenGL probe is this very binary, started afresh with the probe option.
  platform::PlatformConfig window = config;
  char self[4096];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length > 0) window.openGlProbe = {std::string(self, static_cast<size_t>(length)), platform::kOpenGlProbeOption};
  return platform::CreateWindowPlatform(window, log);
}

std::unique_ptr<engine::WebBackend> CreateWebBackend(engine::Log& log, const std::string& trustedCaFile) {
  return std::make_unique<platform::CurlWebBackend>(log, trustedCaFile);
}

namespace {
class PollerWatch final : public NetworkWatch {
 public:
  explicit PollerWatch(engine::Network& network) : poller_(network) {}

 private:
  platform::NetworkPoller poller_;
};
}  // namespace

std::unique_ptr<NetworkWatch> WatchNetwork(engine::Network& network) { return std::make_unique<PollerWatch>(network); }

void OpenUrl(const std::string& url) {
  // The address is one argument of xdg-open, never a shell command line.
  // A double fork leaves no child behind for us to wait for.
  const pid_t child = fork();
  if (child == 0) {
    // The browser gets the signals the game watches or ignores for itself.
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);  // ignored by the game only for its own writes
    if (fork() == 0) {
      execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    _exit(0);
  }
  if (child > 0) waitpid(child, nullptr, 0);
}

}  // namespace app::host
