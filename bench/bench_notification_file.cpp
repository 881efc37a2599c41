// Loading the stand-in notification service's file at the largest size its
// limit allows (4 MiB), in the shapes that cost a reader most: one entry
// with as many members as fit (members it doesn't read), the same with
// every member named as one it reads (each repeat replaces the last), and
// as many small entries as fit. Every load is linear in the file's length:
// the "many keys" shape at 1, 2 and 4 MiB shows the time doubling with the
// size (an ordered object looked up key by key took 9.8 s for 0.85 MB and
// 230 s for 4.2 MB). Budget: 250 ms for each file of the largest size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "budget.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "platform/file_notification_service.h"

namespace {

using platform::FileNotificationService;

enum Shape { kManyKeys = 0, kRepeatedKeys = 1, kManyEntries = 2 };

// A file of the shape, as close to bytes long as the shape allows without going over.
std::string FileOf(Shape shape, size_t bytes) {
  const std::string entry =
      R"({"id":1,"channel":"android_channel","title":"","text":"","smallIcon":"s","largeIcon":"l",)"
      R"("fireTime":"2024-04-01T09:00:00.000","intentData":"{}"})";
  std::string text = R"({"channels":[],"notifications":[)";
  if (shape == kManyEntries) {
    while (text.size() + entry.size() + 3 < bytes) text += entry + ",";
    text += entry;
  } else {
    text += R"({"id":1,"fireTime":"2024-04-01T09:00:00.000")";
    for (size_t i = 0; text.size() + 24 < bytes; ++i)
      text += shape == kManyKeys ? ",\"k" + std::to_string(i) + "\":0" : std::string(",\"title\":\"x\"");
    text += "}";
  }
  return text + "]}";
}

void BM_LoadNotificationFile(benchmark::State& state) {
  const auto shape = static_cast<Shape>(state.range(0));
  const size_t bytes = static_cast<size_t>(state.range(1)) << 20 > FileNotificationService::kMaxFileBytes
                           ? FileNotificationService::kMaxFileBytes
                           : static_cast<size_t>(state.range(1)) << 20;
  const std::string dir = (std::filesystem::temp_directory_path() / "cq-bench-notification-file").string();
  std::filesystem::create_directories(dir);
  const std::string path = engine::JoinPath(dir, FileNotificationService::kFileName);
  engine::FileSystem files;
  const std::string text = FileOf(shape, bytes);
  std::string error;
  if (!files.WriteAtomic(path, text, false, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Log log;
  log.SetStderr(false);
  size_t loaded = 0;
  for (auto _ : state) {
    FileNotificationService service(files, log, path, std::nullopt);
    loaded = service.scheduled().size();
    benchmark::DoNotOptimize(loaded);
  }
  if (loaded == 0) state.SkipWithError("the file did not load");
  state.counters["fileKiB"] = static_cast<double>(text.size()) / 1024.0;
  state.counters["entries"] = static_cast<double>(loaded);
  if (bytes == FileNotificationService::kMaxFileBytes) SetBudget(state, 250);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadNotificationFile)
    ->ArgNames({"shape", "MiB"})
    ->Args({kManyKeys, 1})
    ->Args({kManyKeys, 2})
    ->Args({kManyKeys, 4})
    ->Args({kRepeatedKeys, 4})
    ->Args({kManyEntries, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
