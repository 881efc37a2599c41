#include "engine/web.h"

#include "engine/log.h"
#include "engine/main_thread_queue.h"

namespace engine {

WebAnswer Web::Get(std::string url) {
  auto state = std::make_shared<WebAnswer::State>();
  state->url = std::move(url);
  ++inFlight_;
  WebBackend::Done done = [this, state](std::string body, std::string error) {
    queue_.Post([this, state, body = std::move(body), error = std::move(error)]() mutable {
      if (!error.empty()) log_.Warning("The web request " + state->url + " failed: " + error);
      state->body = std::move(body);
      --inFlight_;
      if (state->runner) state->runner->Resume(state->id);
    });
  };
  if (backend_)
    backend_->Get(state->url, std::move(done));
  else
    done("", "there is no web client");
  return WebAnswer(state);
}

}  // namespace engine
