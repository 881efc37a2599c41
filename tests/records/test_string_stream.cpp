// The byte layout of the save files, which a standard .NET binary
// deserialiser must read, and the refusal of anything else.
#include <gtest/gtest.h>

#include <string>

#include "records/string_stream.h"

namespace {

using records::DecodeStringStream;
using records::EncodeStringStream;

// Building from iterators keeps the zero bytes, where a plain string literal would end at the
// first one. Taking unsigned char lets values such as 0xFF be listed without a narrowing error.
std::string Bytes(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

// These 22 bytes come before every text, so the length prefix starts at offset 22, the number used
// throughout the tests below.
const std::string kHeader = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00,
                                   0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00});

TEST(StringStream, ShortTextIsTheExactStreamOfABinaryFormatter) {
  // "{}" with its length byte 02 and the end record.
  EXPECT_EQ(EncodeStringStream("{}"), kHeader + Bytes({0x02, '{', '}', 0x0B}));
  EXPECT_EQ(DecodeStringStream(kHeader + Bytes({0x02, '{', '}', 0x0B}), nullptr), "{}");
}

// The lowest seven bits go first, and the high bit marks that another byte follows. For 200 the
// low seven bits are 72 (0x48), written as 0xC8 with the mark, and the remaining 1 follows as
// 0x01. The cases sit on both sides of the points where the prefix grows: 127 and 128, 16383 and
// 16384.
TEST(StringStream, LengthIsWrittenSevenBitsAByte) {
  struct Case {
    size_t length;
    std::string prefix;
  };
  const Case cases[] = {
      {0, Bytes({0x00})},
      {100, Bytes({0x64})},
      {127, Bytes({0x7F})},
      {128, Bytes({0x80, 0x01})},
      {200, Bytes({0xC8, 0x01})},
      {16383, Bytes({0xFF, 0x7F})},
      {16384, Bytes({0x80, 0x80, 0x01})},
      {2097152, Bytes({0x80, 0x80, 0x80, 0x01})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // Multi-byte UTF-8 letters: the length counts bytes, not characters.
    std::string text;
    while (text.size() + 2 <= c.length) text += "ş";
    // The letter above takes two bytes, so odd lengths such as 127 need one single-byte character
    // to come out exact.
    if (text.size() < c.length) text += 'x';
    ASSERT_EQ(text.size(), c.length);
    const std::string stream = EncodeStringStream(text);
    EXPECT_EQ(stream.substr(22, c.prefix.size()), c.prefix);
    EXPECT_EQ(stream.size(), 22 + c.prefix.size() + c.length + 1);
    EXPECT_EQ(stream.back(), '\x0B');
    EXPECT_EQ(DecodeStringStream(stream, nullptr), text);
  }
}

TEST(StringStream, TwoHundredByteTextMakesA225ByteFile) {
  // 22 header bytes, 2 for the length, 200 of text and 1 end record make 225.
  const std::string text(200, 'a');
  const std::string stream = EncodeStringStream(text);
  EXPECT_EQ(stream.size(), 225u);
  EXPECT_EQ(stream.substr(22, 2), Bytes({0xC8, 0x01}));
  EXPECT_EQ(stream.substr(24, 200), text);
}

TEST(StringStream, RefusesEveryOtherLayout) {
  const std::string good = EncodeStringStream("{\"a\":1}");
  // Each call changes one byte in a fresh copy, so a refusal can only come from that byte.
  auto with = [&](size_t at, unsigned char byte) {
    std::string s = good;
    s[at] = static_cast<char>(byte);
    return s;
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The good stream holds 7 bytes of text, so 0x40 at offset 22 claims 64 bytes where only 8
  // remain. Four 0xFF bytes and 0x0F give 32 set bits, which is above 2^31-1. In the last case
  // 0xC3 opens a two-byte letter, but a quote follows it.
  const Case cases[] = {
      {"empty", ""},
      {"truncated header", good.substr(0, 10)},
      {"truncated text", good.substr(0, good.size() - 3)},
      {"no end record", good.substr(0, good.size() - 1)},
      {"wrong header", with(0, 0x01)},
      {"wrong version", with(9, 0x02)},
      {"wrong record type", with(17, 0x05)},
      {"string is not the root", with(18, 0x02)},
      {"length past the end", with(22, 0x40)},
      {"length longer than 5 bytes", kHeader + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0x0B})},
      {"length over 2^31-1", kHeader + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x0B})},
      {"wrong end record", with(good.size() - 1, 0x0C)},
      {"bytes after the end", good + "x"},
      {"invalid UTF-8", kHeader + Bytes({0x03, '"', 0xC3, '"', 0x0B})},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a message from one case cannot satisfy the check of the
    // next.
    std::string error;
    EXPECT_EQ(DecodeStringStream(c.bytes, &error), std::nullopt) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

}  // namespace
