// The stand-in notification service's file as an earlier run left it.
#pragma once

#include <string>

namespace cqtest {

// Entries 1..count without indentation, each title and text textBytes long.
inline std::string StandInFile(int count, size_t textBytes) {
  std::string text = R"({"channels":[],"notifications":[)";
  const std::string filler(textBytes, 'x');
  for (int id = 1; id <= count; ++id)
    text += (id > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"channel":"android_channel",)" +
            R"("title":")" + filler + R"(","text":")" + filler +
            R"(","smallIcon":"s","largeIcon":"l","fireTime":"2024-04-01T09:00:00.000","intentData":"{}"})";
  return text + "]}";
}

}  // namespace cqtest
