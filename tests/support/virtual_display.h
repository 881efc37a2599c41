// A virtual X server (Xvfb) for the life of a test, and whether a tool is on PATH.
#pragma once

#include <sys/types.h>

#include <string>

namespace cqtest {

bool OnPath(const std::string& tool);

// An Xvfb server for the life of the test, on a display number the server picks itself (-displayfd), so that
// tests running at the same time never share or stop each other's server.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay() { Stop(); }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // ":N", or empty when the server did not start.
  const std::string& name() const { return name_; }

 private:
  void Stop();
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace cqtest
