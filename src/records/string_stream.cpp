/*
 * Wraps a text as the one string of a small binary stream and unwraps it again. The layout is a
 * header byte, four 32-bit numbers, a string byte, an object id, a length of 1 to 5 bytes, the
 * text and an end byte. The decoder walks the same order through Reader and gives either the whole
 * text or nothing with a reason.
 */
#include "records/string_stream.h"

#include <cstdint>
#include <limits>

#include "engine/utf8.h"

namespace records {
namespace {

// These values are part of the file layout: changing one makes the decoder refuse files that are
// already on disk.
constexpr uint8_t kHeaderRecord = 0x00;
constexpr uint8_t kStringRecord = 0x06;
constexpr uint8_t kEndRecord = 0x0B;
constexpr int32_t kRootId = 1;
constexpr int32_t kNoHeaders = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;
// Four groups of 7 bits reach only 2^28 - 1, so lengths up to 2^31 - 1 need a fifth.
constexpr size_t kMaxLengthBytes = 5;

// Lowest byte first whatever the machine's own order; -1 becomes four bytes of 0xFF.
void PutInt32(std::string& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// Reads the stream front to back; every read checks that the bytes are there.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool Byte(uint8_t& out) {
    if (pos_ >= bytes_.size()) return false;
    out = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }
  bool Int32(int32_t& out) {
    if (bytes_.size() - pos_ < 4) return false;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    out = static_cast<int32_t>(v);
    return true;
  }
  size_t remaining() const { return bytes_.size() - pos_; }
  // Needs n <= remaining(), which the caller checks first. The result points into the bytes given
  // to the Reader.
  std::string_view Take(size_t n) {
    const std::string_view part = bytes_.substr(pos_, n);
    pos_ += n;
    return part;
  }

 private:
  std::string_view bytes_;
  // Never past the end, so that size() - pos_ can't wrap around.
  size_t pos_ = 0;
};

std::optional<std::string> Fail(std::string* error, const char* what) {
  if (error) *error = what;
  return std::nullopt;
}

}  // namespace

std::string EncodeStringStream(std::string_view text) {
  std::string out;
  // 28 is the most the layout adds: 17 for the header, 5 for the string byte and id, 5 for the
  // length, 1 for the end.
  out.reserve(text.size() + 28);
  out += static_cast<char>(kHeaderRecord);
  PutInt32(out, kRootId);
  PutInt32(out, kNoHeaders);
  PutInt32(out, kMajorVersion);
  PutInt32(out, kMinorVersion);
  out += static_cast<char>(kStringRecord);
  PutInt32(out, kRootId);
  auto length = static_cast<uint64_t>(text.size());
  // 300 is written as 0xAC 0x02: its low 7 bits (44) with the top bit set for more to come, then
  // 2. An empty text still writes one zero byte.
  do {
    uint8_t group = length & 0x7F;
    length >>= 7;
    if (length) group |= 0x80;
    out += static_cast<char>(group);
  } while (length);
  out.append(text);
  out += static_cast<char>(kEndRecord);
  return out;
}

std::optional<std::string> DecodeStringStream(std::string_view bytes, std::string* error) {
  Reader in(bytes);
  uint8_t type = 0;
  int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!in.Byte(type)) return Fail(error, "empty file");
  if (type != kHeaderRecord) return Fail(error, "not a serialised stream (wrong header)");
  if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor))
    return Fail(error, "truncated stream header");
  if (major != kMajorVersion || minor != kMinorVersion) return Fail(error, "unknown stream version");
  if (!in.Byte(type)) return Fail(error, "truncated after the stream header");
  if (type != kStringRecord) return Fail(error, "the stream does not hold a string (wrong record type)");
  int32_t objectId = 0;
  if (!in.Int32(objectId)) return Fail(error, "truncated string record");
  // Any id is accepted as long as both places agree; headerId is read only to step over it.
  if (objectId != rootId) return Fail(error, "the string is not the stream's root object");

  // Length in bytes, 7 bits a byte, least significant group first; at most 5 bytes and 2^31 - 1.
  uint64_t length = 0;
  for (size_t i = 0;; ++i) {
    uint8_t group = 0;
    if (!in.Byte(group)) return Fail(error, "truncated string length");
    // 0xAC 0x02 gives 44 + (2 << 7) = 300. Five groups make up to 35 bits, which is why length is
    // 64 bits wide and its range is checked after the loop.
    length |= static_cast<uint64_t>(group & 0x7F) << (7 * i);
    if (!(group & 0x80)) break;
    if (i + 1 == kMaxLengthBytes) return Fail(error, "string length longer than 5 bytes");
  }
  if (length > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
    return Fail(error, "string length out of range");
  // Must come before Take, and keeps a damaged length from claiming more than the file holds.
  if (length > in.remaining()) return Fail(error, "string length past the end of the file");
  const std::string_view text = in.Take(static_cast<size_t>(length));
  if (!in.Byte(type)) return Fail(error, "truncated: no end record");
  if (type != kEndRecord) return Fail(error, "wrong record after the string (no end record)");
  if (in.remaining() != 0) return Fail(error, "bytes after the end record");
  if (!engine::IsValidUtf8(text)) return Fail(error, "the string is not valid UTF-8");
  return std::string(text);
}

}  // namespace records
