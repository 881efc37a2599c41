/*
 * Turns the command line into an Options value and works out the defaults for the data folder and
 * the language name. ParseOptions reads left to right and stops at the first bad word; a repeated
 * option keeps its last value. Only the form of a value is checked here, not whether a named file
 * or folder exists.
 */
#include "app/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace app {

std::string UsageText() {
  // Written by hand beside ParseOptions, so a new option must be added in both places. The text
  // ends in a newline, and main prints it as it is.
  return "Usage: cuisine-quiz [options]\n"
         "  --headless             run without a window or audio device\n"
         "  --data-dir DIR         folder for save files, preferences and the log\n"
         "  --script FILE          run the driver commands in FILE ('-' reads standard input)\n"
         "  --seed N               seed the random generator (default: from the clock)\n"
         "  --screen WxH           screen size in pixels (default 540x960)\n"
         "  --system-language CODE the device's language, e.g. en or tr (default: from LANG)\n"
         "  --offline              start with the network unreachable\n"
         "  --config FILE          settings file (JSON)\n"
         "  --assets DIR           folder of the game's assets\n"
         "  --opened-by-notification ID\n"
         "                         the app was opened through the notification ID\n"
         "  --notifier             show the data folder's notifications that fall due after the\n"
         "                         game has quit (the game starts it itself)\n"
         "  --help                 show this text\n";
}

namespace {

// "--anything" and "-h" are options, never the value of the option before them.
bool IsOptionName(const std::string& word) { return word.starts_with("--") || word == "-h"; }

// Refuses the empty string, signs and spaces, which the strto functions would let through.
bool AllDigits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// A side of --screen: its digits' value, at most 10000 (more is too large anyway); 0 when not digits.
int Side(const std::string& s) {
  if (!AllDigits(s)) return 0;
  int n = 0;
  // Capping at every step keeps the sum within an int however long the word is: "99999" goes 9,
  // 99, 999, 9999, 10000, and another digit gives at most 100009 before the cap.
  for (const char c : s) n = std::min(10000, n * 10 + (c - '0'));
  return n;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The next word is the value, unless it is missing, empty or another option ("-" alone is a value).
    auto value = [&](std::string& out) {
      // A single dash does not make an option name, so "-5" can be a value, as a negative
      // notification ID needs.
      if (i + 1 >= args.size() || args[i + 1].empty() || IsOptionName(args[i + 1])) {
        error = a + " needs a value";
        if (i + 1 < args.size()) error += args[i + 1].empty() ? ", not an empty word" : ", not the option " + args[i + 1];
        return false;
      }
      // Moves the loop's own index, so the next round starts after the value. The reference a was
      // bound earlier and still names the option.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--notifier") {
      o.notifier = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--config") {
      if (!value(o.configFile)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return std::nullopt;
    } else if (a == "--system-language") {
      if (!value(o.systemLanguage)) return std::nullopt;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      // strtoull sets errno on overflow but never clears it, so an old ERANGE would reject a good
      // number.
      errno = 0;
      const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      // The digit test is needed because strtoull accepts "-1" and wraps it to a huge value.
      if (!AllDigits(v) || *end || errno == ERANGE) {
        error = "--seed needs a whole number, not " + v;
        return std::nullopt;
      }
      o.seed = n;
    } else if (a == "--opened-by-notification") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      errno = 0;
      const long long n = std::strtoll(v.c_str(), &end, 10);
      // A minus sign is allowed here. The range is tested on the wide value, before the cast could
      // cut it. A lone "-" gets past value() but fails on *end, since nothing was converted.
      if (v.empty() || *end || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) {
        error = "--opened-by-notification needs a 32-bit whole number, not " + v;
        return std::nullopt;
      }
      o.openedByNotification = static_cast<int32_t>(n);
    } else if (a == "--screen") {
      if (!value(v)) return std::nullopt;
      // Digits, an x, digits: nothing else, not even a space.
      const size_t x = v.find_first_of("xX");
      // With no x, the height is empty and counts as 0, so "540" is refused. "1x2x3" splits at the
      // first x, and "2x3" is not all digits.
      const std::string ws = v.substr(0, x), hs = x == std::string::npos ? "" : v.substr(x + 1);
      const int w = Side(ws), h = Side(hs);
      // Both limits are allowed values; a side capped at 10000 fails here.
      if (w < 100 || h < 100 || w > 8192 || h > 8192) {
        error = "--screen needs WxH between 100 and 8192, not " + v;
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else {
      // Stray words end up here too, as there are no positional arguments.
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return o;
}

std::string DefaultDataDir() {
  // A variable set to an empty string counts as unset. With neither variable, the folder is
  // relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/cuisine-quiz";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/cuisine-quiz";
  return ".cuisine-quiz";
}

std::string SystemLanguageName(const std::string& codeOrLocale) {
  // Two letters are enough for a locale: "tr_TR.UTF-8" gives "tr". The full name "Turkish" would
  // give "Tu", so it is compared whole. An empty string falls through to English.
  const std::string c = codeOrLocale.substr(0, 2);
  if (c == "tr" || c == "TR" || codeOrLocale == "Turkish") return "Turkish";
  return "English";
}

}  // namespace app
