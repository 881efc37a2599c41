// The layout of the save files: a binary-serialised stream (MS-NRBF, as .NET's
// binary formatter writes it) that holds one string. A stream header, one
// string object whose length in UTF-8 bytes is written 7 bits a byte (1 to 5
// bytes), and an end record; integers little-endian.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace records {

// The stream holding text (UTF-8 bytes, no byte-order mark).
std::string EncodeStringStream(std::string_view text);

// The text held by the stream, or nullopt with error saying what is wrong:
// truncated, a wrong header or record type, a length past the end, bytes after
// the end record, or text that is not UTF-8.
std::optional<std::string> DecodeStringStream(std::string_view bytes, std::string* error);

}  // namespace records
