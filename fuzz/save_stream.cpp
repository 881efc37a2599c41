// A save file's bytes as found on disk, whatever they are, through the stream
// reader: it never crashes, says why it refuses, and what it hands on is the
// text that writing it back and reading it again gives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/string_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto text = records::DecodeStringStream(bytes, &error);
  if (!text) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  if (text->size() >= size) __builtin_trap();  // the text is part of the stream
  const auto again = records::DecodeStringStream(records::EncodeStringStream(*text), &error);
  if (!again || *again != *text) __builtin_trap();
  return 0;
}
