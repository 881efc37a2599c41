/*
 * Plays the notification service on a thread of its own. Each GET first goes through Check, which
 * decodes the query, notes its faults and stores the request; only then is an answer chosen by the
 * action: the pull body, whole or cut short, or an OK that may be held back. Faults do not change
 * the answer, so a test has to look at them itself. The server's threads and the test share the
 * body, the flags, the counts and the requests under one mutex, and a condition variable wakes the
 * held answers.
 */
#include "service_double.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <regex>

#include "engine/digest.h"

namespace cqtest {

namespace {

constexpr const char* kPath = "/dishmaze/gameNotificationsAndroid.php";

bool Unreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Gives -1 for a character that is no hex digit, which Decode uses to tell a real escape from a
// stray percent sign.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Strict decoding: a raw character outside the unreserved set is a fault.
std::string Decode(const std::string& raw, std::vector<std::string>& faults) {
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    // A '%' without two hex digits after it falls to the other branch and, not being unreserved,
    // is noted as a fault.
    if (raw[i] == '%' && i + 2 < raw.size() && HexDigit(raw[i + 1]) >= 0 && HexDigit(raw[i + 2]) >= 0) {
      // "%3A" gives 3 * 16 + 10 = 58, the colon; the two added to i and the loop's own step pass
      // over all three characters.
      out += static_cast<char>(HexDigit(raw[i + 1]) * 16 + HexDigit(raw[i + 2]));
      i += 2;
    } else {
      if (!Unreserved(raw[i])) faults.push_back(std::string("not percent-encoded: '") + raw[i] + "' in " + raw);
      out += raw[i];
    }
  }
  return out;
}

}  // namespace

ServiceDouble::ServiceDouble(const TestAuthority& authority, std::string applicationId, const std::string& altNames,
                             bool keepAlive)
    : applicationId_(std::move(applicationId)), certificate_(authority.Issue(altNames)) {
  server_ = std::make_unique<httplib::SSLServer>(certificate_.certificate.get(), certificate_.key.get());
  // The pattern takes every path, so that a request to a wrong one still reaches Check and is kept
  // with its fault.
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string action = Check(request.target);
    if (action == "getNotifications") {
      // Check locks the same mutex, which is not recursive, so the lock can only be taken after it
      // has returned.
      std::lock_guard lock(mutex_);
      if (!dropPullAfter_) {
        response.set_content(pullBody_, "application/json");
        return;
      }
      // Announces the full size but stops at the limit: with 200 bytes and a limit of 100, the
      // first call writes 100 and the next, at offset 100, returns false. The body and the limit
      // are copied because the provider runs after the handler has returned and let go of the
      // lock.
      response.set_content_provider(
          pullBody_.size(), "application/json",
          [body = pullBody_, end = *dropPullAfter_](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset >= end) return false;  // drops the connection
            sink.write(body.data() + offset, std::min(length, end - offset));
            return true;
          });
    } else {
      std::unique_lock lock(mutex_);
      // The wait gives up the mutex, so other requests are still checked and counted while this
      // answer is held.
      released_.wait(lock, [this] { return !holdReports_ || stopping_; });
      response.set_content("OK", "text/plain");
    }
  });
  server_->set_keep_alive_max_count(keepAlive ? 1000 : 1);
  // As production servers do: an answer's pieces go out at once, not after the
  // client's acknowledgement of the one before (which it may delay by 40 ms).
  server_->set_tcp_nodelay(true);
  // Binding before the thread starts means host() has its port as soon as the constructor returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop before the loop runs would be lost.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServiceDouble::~ServiceDouble() {
  {
    std::lock_guard lock(mutex_);
    // Set and announced before the server is stopped: a handler still waiting on a held report
    // would otherwise keep the server's thread, and so the join, from ending.
    stopping_ = true;
  }
  released_.notify_all();
  server_->stop();
  thread_.join();
}

void ServiceDouble::AnswerPullWith(std::string body) {
  std::lock_guard lock(mutex_);
  pullBody_ = std::move(body);
}

std::vector<ServiceRequest> ServiceDouble::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void ServiceDouble::DropPullAnswerAfter(size_t bytes) {
  std::lock_guard lock(mutex_);
  dropPullAfter_ = bytes;
}

size_t ServiceDouble::count(const std::string& action) const {
  std::lock_guard lock(mutex_);
  const auto it = counts_.find(action);
  return it == counts_.end() ? 0 : it->second;
}

void ServiceDouble::HoldReports(bool held) {
  {
    std::lock_guard lock(mutex_);
    holdReports_ = held;
  }
  released_.notify_all();
}

std::string ServiceDouble::Check(const std::string& target) {
  ServiceRequest r;
  r.received = std::chrono::steady_clock::now();
  const size_t question = target.find('?');
  if (target.substr(0, question) != kPath) r.faults.push_back("path " + target.substr(0, question));
  const std::string query = question == std::string::npos ? "" : target.substr(question + 1);
  // The bound includes the end of the query, so a trailing '&' yields one more pair with an empty
  // key: "a=1&" is read at 0 and again at 4. The extra key then fails the comparison of the keys.
  for (size_t at = 0; at <= query.size();) {
    size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(at, end - at);
    const size_t eq = pair.find('=');
    const std::string key = Decode(pair.substr(0, eq), r.faults);
    r.keys.push_back(key);
    // A repeated key overwrites its value here but stays twice in the list of keys, so it shows up
    // as a fault below.
    r.values[key] = eq == std::string::npos ? "" : Decode(pair.substr(eq + 1), r.faults);
    at = end + 1;
  }
  r.action = r.value("action");
  const bool pull = r.action == "getNotifications";
  const std::vector<std::string> keys =
      pull ? std::vector<std::string>{"action", "apiKey", "time"}
           : std::vector<std::string>{"action", "apiKey", "user_Id", "notification_Id", "time"};
  if (!pull && r.action != "notificationSent" && r.action != "notificationClicked")
    r.faults.push_back("unknown action " + r.action);
  if (r.keys != keys) r.faults.push_back("the query's keys are not those of " + r.action + " in order");
  // The signed text joins the decoded values without separators, in the order application, action,
  // user, notification, time; a pull leaves out the two identifiers.
  const std::string key = applicationId_ + r.action +
                          (pull ? "" : r.value("user_Id") + r.value("notification_Id")) + r.value("time");
  if (r.value("apiKey") != engine::Sha1Hex(engine::Md5Hex(key))) r.faults.push_back("wrong signature");
  // A time of day, a colon and the millisecond without leading zeros.
  static const std::regex kTime(R"(^.*\d\d.*:(0|[1-9]\d{0,2})$)");
  if (!std::regex_match(r.value("time"), kTime)) r.faults.push_back("time text " + r.value("time"));
  // The work above touches only the local request; the count and the list change under one lock,
  // so they agree for any reader.
  std::lock_guard lock(mutex_);
  ++counts_[r.action];
  requests_.push_back(r);
  return r.action;
}

IdlePort::IdlePort(Kind kind) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which asks the system for a free one; getsockname then reads back which
  // it was. If a call fails, port_ remains 0.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port_ = ntohs(address.sin_port);
  // Bound but not listening: a connection is refused at once.
  if (kind == Silent && fd_ >= 0) listen(fd_, 8);
}

IdlePort::~IdlePort() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace cqtest
