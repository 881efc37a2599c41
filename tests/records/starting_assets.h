// The starting records as the game loads them from an assets folder, with the
// errors the loader logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "records/game_records.h"
#include "records/starting_records.h"

namespace records_test {

struct LoadedAssets {
  explicit LoadedAssets(const std::string& root) : resources(files, root) {
    log.SetStderr(false);
    log.SetCapture([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    records::LoadStartingRecords(resources, log, recs);
  }
  engine::FileSystem files;
  engine::Resources resources;
  engine::Log log;
  std::vector<std::string> errors;
  records::GameRecords recs;
};

}  // namespace records_test
