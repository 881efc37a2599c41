// The bounds on what a saved record holds. The save reader refuses a file
// larger than SaveManager::kMaxFileBytes (16 MiB), so the records must never
// grow past what fits in it: every place where outside data enters a record
// (the notification service's answer, a save file read back) keeps to these
// bounds. The largest player file they allow, 1,000 notifications whose four
// texts are each 512 bytes of characters the JSON text writes six bytes wide
// ("\u0001"), with a userId as long, is about 12.4 MB.
#pragma once

#include <cstddef>

namespace records {

// Entries of any list of a record (the player's notifications, the cuisines, a cuisine's questions).
constexpr size_t kMaxListEntries = 1000;
// Bytes of UTF-8 in any text of a record (userId, a notification's title, text and icon names, questionInfo).
constexpr size_t kMaxTextBytes = 512;

// The longest start of text that keeps to maxBytes and ends on a whole UTF-8 character.
inline size_t CutPoint(const char* text, size_t size, size_t maxBytes) {
  if (size <= maxBytes) return size;
  size_t cut = maxBytes;
  // Back over continuation bytes (10xxxxxx) to the start of the character that doesn't fit whole.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace records
