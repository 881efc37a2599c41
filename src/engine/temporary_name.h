// The names under which a file is made before it is renamed into its place:
// "<path>.tmp-" and 16 random hex digits, a name no other process uses. A run
// killed in between leaves such a file behind; IsTemporaryName tells them from
// the player's files, so that they can be removed.
#pragma once

#include <cerrno>
#include <string>
#include <string_view>

namespace engine {

// A fresh temporary name beside path.
std::string TemporaryName(const std::string& path);
// Whether a file name (without its folder) has the form of a temporary name.
bool IsTemporaryName(std::string_view name);

// Makes something under a fresh temporary name beside path: make(name) is tried with new names while the
// name is taken (EEXIST; by chance, or by something planted there), at most eight times. The name made, or
// "" (errno saying why) after another failure or eight taken names.
template <class Make>
std::string MakeAtTemporaryName(const std::string& path, Make&& make) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string name = TemporaryName(path);
    if (make(name)) return name;
    if (errno != EEXIST) break;
  }
  return {};
}

}  // namespace engine
