// The language files: one plain text file per language code, each line a
// key, "=" and the text shown for it.
//   - A UTF-8 byte-order mark at the very start is skipped.
//   - Lines end with "\r\n" or "\n" (a lone "\r" belongs to the line).
//   - A line is an entry when it contains "=" and does not begin with "#";
//     every other line is ignored.
//   - The key is everything before the first "=", the text everything after
//     it; neither is trimmed.
//   - In the text, a backslash followed by "n" becomes a line break.
//   - A key may appear once; reading stops at a repeated key.
//   - An entry line longer than kMaxEntryBytes (64 KiB, without its line
//     break) is refused: it is left out and its number reported, and the
//     lines after it are read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace presentation {

using TranslationTable = std::unordered_map<std::string, std::string>;

struct RepeatedKey {
  std::string key;
  int line;  // 1-based
};

inline constexpr size_t kMaxEntryBytes = 64 * 1024;

// Adds the file's entries to table in order; at a repeated key it stops and
// returns it (the entries before it stay). The numbers (1-based) of the lines
// refused for their length go to longLines when it is given.
std::optional<RepeatedKey> ReadLanguageFile(std::string_view content, TranslationTable& table,
                                            std::vector<int>* longLines = nullptr);

}  // namespace presentation
