// Prints the MD5 and SHA-1 texts of inputs around the digests' 64-byte blocks and of the notification
// service's signature steps, one a line. tools/web/check_same_output.sh builds it for the desktop and for
// the browser and compares the two.
#include <cstdio>
#include <string>

#include "engine/digest.h"

int main() {
  std::string input;
  for (int length = 0; length <= 200; ++length) {
    std::printf("%d %s %s\n", length, engine::Md5Hex(input).c_str(), engine::Sha1Hex(input).c_str());
    input += static_cast<char>('a' + length % 26);
  }
  // The signature of a request: SHA-1 of the MD5 text of the key, with Turkish text and bytes beyond ASCII.
  for (const char* key : {"abc", "\xc3\xbc", "getNotifications24.12.2026 20:45:01.123", "\xff\x80"})
    std::printf("%s\n", engine::Sha1Hex(engine::Md5Hex(key)).c_str());
  std::printf("[%s]\n", engine::Digest("SHA-0").Hex("abc").c_str());  // an unknown algorithm: empty
  return 0;
}
