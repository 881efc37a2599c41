// A language file's text, whatever it holds, through the loader: it never
// crashes, keeps no entry longer than the limit, reports lines in order, and
// a repeated key it stops at is one it already holds.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "presentation/language_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  presentation::TranslationTable table;
  std::vector<int> longLines;
  const auto repeated = presentation::ReadLanguageFile(content, table, &longLines);
  for (const auto& [key, text] : table)
    if (key.size() + text.size() > presentation::kMaxEntryBytes) __builtin_trap();
  for (size_t i = 0; i < longLines.size(); ++i)
    if (longLines[i] < 1 || (i > 0 && longLines[i] <= longLines[i - 1])) __builtin_trap();
  if (repeated && (repeated->line < 1 || !table.count(repeated->key))) __builtin_trap();
  return 0;
}
