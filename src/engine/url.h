// Pieces of web addresses.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// A query value as a web address carries it: the unreserved characters of
// RFC 3986 (letters, digits, - . _ ~) stay as they are, every other byte
// becomes %XX with uppercase hexadecimal digits. A service that decodes the
// value sees exactly the text that went in.
std::string PercentEncode(std::string_view text);
// The same, appended to out.
void AppendPercentEncoded(std::string& out, std::string_view text);

}  // namespace engine
