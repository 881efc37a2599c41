/*
 * Starts a request and carries its answer to the routine through a State that the callback and the
 * WebAnswer share, so it lives as long as either needs it.
 */
#include "engine/web.h"

#include "engine/log.h"
#include "engine/main_thread_queue.h"

namespace engine {

WebAnswer Web::Get(WebRequest request) {
  auto state = std::make_shared<WebAnswer::State>();
  state->request = std::move(request);
  ++inFlight_;
  // May run on a backend thread, so it touches nothing but the queue.
  WebBackend::Done done = [this, state](std::string body, std::string error) {
    queue_.Post([this, state, body = std::move(body), error = std::move(error)]() mutable {
      if (!error.empty() && state->request.logged)
        log_.Warning("The web request " + state->request.url + " failed: " + error);
      state->reply = WebReply{std::move(body), std::move(error)};
      --inFlight_;
      // No runner means the routine hasn't awaited yet; await_ready will then find the stored
      // reply. Resume comes last because the routine reads that reply.
      if (state->runner) state->runner->Resume(state->id);
    });
  };
  if (backend_)
    backend_->Get(state->request, std::move(done));
  else
    done("", "there is no web client");
  return WebAnswer(state);
}

}  // namespace engine
