#include "presentation/language_file.h"

namespace presentation {

namespace {

std::string UnescapeLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::optional<RepeatedKey> ReadLanguageFile(std::string_view content, TranslationTable& table,
                                            std::vector<int>* longLines) {
  // Many editors start a UTF-8 file with a byte-order mark; it belongs to no key.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) content.remove_prefix(kByteOrderMark.size());
  int lineNumber = 0;
  size_t start = 0;
  while (start <= content.size()) {
    const size_t newline = content.find('\n', start);
    const size_t end = newline == std::string_view::npos ? content.size() : newline;
    std::string_view line = content.substr(start, end - start);
    // "\r\n" ends a line as "\n" does.
    if (newline != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber;
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos && line.front() != '#' && line.size() > kMaxEntryBytes) {
      // No text of the game is that long; laying one out would take the frame and the memory with it.
      if (longLines) longLines->push_back(lineNumber);
    } else if (equals != std::string_view::npos && line.front() != '#') {
      std::string key(line.substr(0, equals));
      if (table.count(key)) return RepeatedKey{std::move(key), lineNumber};
      table.emplace(std::move(key), UnescapeLineBreaks(line.substr(equals + 1)));
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return std::nullopt;
}

}  // namespace presentation
