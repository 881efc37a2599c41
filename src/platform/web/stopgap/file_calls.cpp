// Until the file layer builds for the browser by itself: the two Linux calls
// it makes that emscripten's C library lacks.
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

extern "C" {
ssize_t getrandom(void* buffer, size_t length, unsigned) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  for (size_t done = 0; done < length; done += 256) {
    const size_t n = length - done < 256 ? length - done : 256;
    if (getentropy(bytes + done, n) != 0) return -1;
  }
  return static_cast<ssize_t>(length);
}
// The browser's files live in memory until the page writes them back: nothing to start writing.
int sync_file_range(int, off_t, off_t, unsigned) { return 0; }
}
