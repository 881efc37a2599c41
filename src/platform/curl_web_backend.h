// The web requests of the desktop build: libcurl's multi interface on one
// worker thread, so the frame never waits on the network. Only HTTPS GETs;
// the certificate and the host name are always verified, against the
// system's authorities and, when given, an extra PEM bundle (for a service
// with a private certificate authority).
//
// For the whole run the backend keeps one pool of connections (and of TLS
// sessions and host names) and one certificate store, loaded once when it
// is made. At most kMaxRunning requests run at once; the others wait their
// turn in the order they came. Requests have no time-out of their own.
// Ending the backend (the game's quit) gives the requests under way or
// waiting at most kQuitGraceMs to finish, then drops the rest and logs how
// many there were.
#pragma once

#include <cstddef>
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

  void Get(const engine::WebRequest& request, Done done) override;

  // A longer answer fails the request.
  static constexpr size_t kMaxBodyBytes = 8u << 20;
  // Far above a whole system's bundle of authorities.
  static constexpr size_t kMaxCaFileBytes = 4u << 20;
  // Of an answer nobody reads, at most this much is read (and dropped); the
  // request counts as done once the server has answered.
  static constexpr size_t kUnreadBodyBytes = 16u << 10;
  static constexpr int kMaxRunning = 8;
  static constexpr int kQuitGraceMs = 300;

 private:
  struct Worker;
  engine::Log& log_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace platform
