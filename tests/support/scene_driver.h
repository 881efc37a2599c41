// A test's small scene played by the script driver in process: the test's engine is the driver's host,
// frames are the fixed step, and nothing is drawn.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/script_driver.h"
#include "support/engine_fixture.h"

namespace cqtest {

class SceneDriverTest : public EngineTest, public app::DriverHost {
 protected:
  // DriverHost
  engine::Engine& engine() override { return *EngineTest::engine; }
  void AdvanceFrame() override { Frames(1); }
  float frameStep() const override { return 1.0f / 60.0f; }
  bool Screenshot(const std::string&) override { return false; }
  std::vector<std::string> DumpRecords() override { return {}; }

  // What the script printed; status, when given, is what the run returned.
  std::string Run(const std::string& script, int* status = nullptr) {
    std::ostringstream out;
    std::istringstream in(script);
    const int s = app::ScriptDriver(*this, out).Run(in);
    if (status) *status = s;
    return out.str();
  }
};

}  // namespace cqtest
