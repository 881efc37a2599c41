// The browser's side of app/host.h: the page's canvas, fetch, the page's
// online/offline state and a new tab for an address.
#include <emscripten.h>

#include "app/host.h"
#include "engine/network.h"
#include "platform/web/browser_platform.h"
#include "platform/web/fetch_web_backend.h"

extern "C" {
// The page's online and offline events, for a watch it was handed (web_main's page script calls it).
EMSCRIPTEN_KEEPALIVE void cq_network_report(engine::Network* network, int online) { network->Report(online != 0); }
}

namespace app::host {

namespace {

// Reports navigator.onLine now, and again at each online or offline event, until stopped.
EM_JS(int, cq_page_watch_network, (engine::Network * network), {
  var report = function() { Module._cq_network_report(network, navigator.onLine ? 1 : 0); };
  Module.cqNetworkWatches = Module.cqNetworkWatches || {};
  var id = (Module.cqNextNetworkWatch = (Module.cqNextNetworkWatch || 0) + 1);
  Module.cqNetworkWatches[id] = report;
  window.addEventListener('online', report);
  window.addEventListener('offline', report);
  report();
  return id;
});
EM_JS(void, cq_page_unwatch_network, (int id), {
  var report = Module.cqNetworkWatches[id];
  window.removeEventListener('online', report);
  window.removeEventListener('offline', report);
  delete Module.cqNetworkWatches[id];
});

class PageNetworkWatch final : public NetworkWatch {
 public:
  explicit PageNetworkWatch(engine::Network& network) : id_(cq_page_watch_network(&network)) {}
  ~PageNetworkWatch() override { cq_page_unwatch_network(id_); }

 private:
  int id_;
};

}  // namespace

std::unique_ptr<platform::Platform> CreateScreenPlatform(const platform::PlatformConfig& config, engine::Log& log) {
  return platform::CreateBrowserPlatform(config, log);
}

std::unique_ptr<engine::WebBackend> CreateWebBackend(engine::Log&, const std::string&) {
  return std::make_unique<platform::FetchWebBackend>();  // the browser's own authorities
}

std::unique_ptr<NetworkWatch> WatchNetwork(engine::Network& network) {
  return std::make_unique<PageNetworkWatch>(network);
}

namespace {
EM_JS(void, cq_page_open, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
}  // namespace

void OpenUrl(const std::string& url) { cq_page_open(url.c_str()); }

}  // namespace app::host
