#include "platform/web/fetch_web_backend.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <string>

namespace platform {

struct FetchWebBackend::Request {
  FetchWebBackend* backend;
  engine::WebBackend::Done done;
  bool answerRead = true;
  emscripten_fetch_t* fetch = nullptr;
};

namespace {

void Finish(emscripten_fetch_t* fetch, std::string body, std::string error) {
  auto* request = static_cast<FetchWebBackend::Request*>(fetch->userData);
  // None: the backend is ending and closing this fetch itself (closing one in flight calls onerror at once).
  if (!request) return;
  emscripten_fetch_close(fetch);
  if (!request->answerRead) body.clear();
  engine::WebBackend::Done done = std::move(request->done);
  request->backend->Forget(request);
  delete request;
  done(std::move(body), std::move(error));
}

}  // namespace

FetchWebBackend::~FetchWebBackend() {
  for (Request* request : running_) {
    request->fetch->userData = nullptr;  // the onerror that closing it in flight raises finds nobody
    emscripten_fetch_close(request->fetch);
    delete request;
  }
}

void FetchWebBackend::Forget(Request* request) { running_.erase(request); }

void FetchWebBackend::Get(const engine::WebRequest& web, Done done) {
  auto* request = new Request{this, std::move(done), web.answerRead};
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.userData = request;
  attr.onsuccess = [](emscripten_fetch_t* fetch) {
    const auto* request = static_cast<const FetchWebBackend::Request*>(fetch->userData);
    if (fetch->numBytes > kMaxBodyBytes && request && request->answerRead) {
      Finish(fetch, {}, "the answer is longer than " + std::to_string(kMaxBodyBytes) + " bytes");
      return;
    }
    Finish(fetch, std::string(fetch->data, static_cast<size_t>(fetch->numBytes)), {});
  };
  attr.onerror = [](emscripten_fetch_t* fetch) {
    // The body as it arrived whatever the HTTP status, as on the desktop; status 0 is no answer at all
    // (no connection, or a service on another origin that does not allow this page).
    if (fetch->status != 0) {
      Finish(fetch, std::string(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes)), {});
      return;
    }
    Finish(fetch, {}, "no answer (no connection, or the service does not allow this page's origin)");
  };
  running_.insert(request);
  request->fetch = emscripten_fetch(&attr, web.url.c_str());
}

}  // namespace platform
