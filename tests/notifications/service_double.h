// The notification web service's test double: HTTPS on a free port of
// 127.0.0.1, with a server certificate made for the test, serving the one
// entry point of the real service. It checks every request as the service
// would (path, the query's keys and their order, proper percent-encoding,
// the signature over the decoded values, the shape of the time text), keeps
// each one decoded with what it found wrong, and answers a pull with the body
// the test gives.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "test_certificates.h"

namespace httplib {
class SSLServer;
}

namespace cqtest {

struct ServiceRequest {
  std::string action;
  std::vector<std::string> keys;             // in the order of the query
  std::map<std::string, std::string> values;  // decoded
  std::vector<std::string> faults;           // empty for a request the service accepts
  std::chrono::steady_clock::time_point received;
  std::string value(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? "" : it->second;
  }
};

class ServiceDouble {
 public:
  // altNames: the names the server certificate is valid for. keepAlive: a
  // connection serves many requests, as a production server's does (by
  // default each connection serves one, so stopping never waits on an idle one).
  ServiceDouble(const TestAuthority& authority, std::string applicationId,
                const std::string& altNames = "DNS:localhost,IP:127.0.0.1", bool keepAlive = false);
  ~ServiceDouble();
  ServiceDouble(const ServiceDouble&) = delete;
  ServiceDouble& operator=(const ServiceDouble&) = delete;

  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  // The body of every later answer to getNotifications.
  void AnswerPullWith(std::string body);
  // Later answers to getNotifications announce the whole body but the
  // connection is dropped after this many bytes of it.
  void DropPullAnswerAfter(size_t bytes);
  std::vector<ServiceRequest> requests() const;
  // How many requests of the action arrived.
  size_t count(const std::string& action) const;
  // While held, the answers to the reports wait (the requests are counted
  // when they arrive); a server that takes a report and never answers.
  void HoldReports(bool held);

 private:
  std::string Check(const std::string& target);

  std::string applicationId_;
  ServerCertificate certificate_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool holdReports_ = false;
  bool stopping_ = false;
  std::map<std::string, size_t> counts_;
  std::optional<size_t> dropPullAfter_;
  std::string pullBody_ = R"({"result": []})";
  std::vector<ServiceRequest> requests_;
};

// A port on 127.0.0.1 that never answers, for as long as it is held: one
// that refuses every connection, or one that takes connections (into the
// kernel's backlog) and never says a word.
class IdlePort {
 public:
  enum Kind { Refusing, Silent };
  explicit IdlePort(Kind kind);
  ~IdlePort();
  IdlePort(const IdlePort&) = delete;
  IdlePort& operator=(const IdlePort&) = delete;
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace cqtest
