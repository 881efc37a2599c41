// The web requests of the desktop build: libcurl's multi interface on one
// worker thread, so the frame never waits on the network. Only HTTPS GETs;
// the certificate and the host name are always verified, against the
// system's authorities and, when given, an extra PEM bundle (for a service
// with a private certificate authority). Requests have no time-out of their
// own; ending the backend aborts those still running and joins the thread.
#pragma once

#include <memory>
#include <string>

#include "engine/web.h"

namespace engine {
class Log;
}

namespace platform {

class CurlWebBackend final : public engine::WebBackend {
 public:
  // A bundle that can't be read (not a regular file, or larger than
  // kMaxCaFileBytes), or holds no certificate, is logged and left out.
  CurlWebBackend(engine::Log& log, const std::string& trustedCaFile);
  ~CurlWebBackend() override;
  CurlWebBackend(const CurlWebBackend&) = delete;
  CurlWebBackend& operator=(const CurlWebBackend&) = delete;

  void Get(const std::string& url, Done done) override;

  // A longer answer fails the request.
  static constexpr size_t kMaxBodyBytes = 8u << 20;
  // Far above a whole system's bundle of authorities.
  static constexpr size_t kMaxCaFileBytes = 4u << 20;

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace platform
