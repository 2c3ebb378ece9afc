/*
 * Draws one random byte per character and maps it onto the alphabet by remainder.
 */
#include "platform/base/random_text.h"

#include <sys/random.h>

#include <cerrno>
#include <vector>

namespace kuc {

std::string RandomText(std::string_view alphabet, std::size_t length) {
  std::vector<unsigned char> bytes(length);
  std::size_t got = 0;
  while (got < length) {
    // getrandom may deliver fewer bytes than asked, so the next call continues at got.
    const ssize_t n = ::getrandom(bytes.data() + got, length - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  std::string text;
  // With 36 characters, byte 40 picks index 4; the alphabet must not be empty.
  for (const unsigned char byte : bytes) text += alphabet[byte % alphabet.size()];
  return text;
}

}  // namespace kuc
