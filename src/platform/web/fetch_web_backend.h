// The web requests of the browser build: the page's fetch (emscripten_fetch),
// with no thread of its own: each completion arrives on the main thread
// between frames and goes, like the desktop's, through the main-thread queue
// to the routine that waits for it. TLS is the browser's; a service on
// another origin must allow the page's (Access-Control-Allow-Origin).
// Ending the backend aborts the requests still running and calls no Done.
#pragma once

#include <memory>
#include <set>

#include "engine/web.h"

namespace platform {

class FetchWebBackend final : public engine::WebBackend {
 public:
  FetchWebBackend() = default;
  ~FetchWebBackend() override;
  FetchWebBackend(const FetchWebBackend&) = delete;
  FetchWebBackend& operator=(const FetchWebBackend&) = delete;

  // An answer nobody reads (request.answerRead false) comes back empty, however long it was.
  void Get(const engine::WebRequest& request, Done done) override;

  // A longer answer fails the request (as on the desktop).
  static constexpr size_t kMaxBodyBytes = 8u << 20;

  struct Request;
  void Forget(Request* request);

 private:
  std::set<Request*> running_;
};

}  // namespace platform
