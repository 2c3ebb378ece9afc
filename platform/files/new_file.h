// A file that must not replace anything: created only when no file (nor link) has its name, with its
// mode set exactly (the umask left out), written whole and flushed. A secret key is written so, mode 0600,
// and an existing key is never overwritten.
//
//   if (int e = CreateNewFile("/home/maker/signing.key", bytes, 0600); e == EEXIST) ...  // refused
//
// Paths are Linux paths; the result is 0 or the errno of what failed. After a failure of the write the
// half-written file is removed; a file that was there before is never touched.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <span>
#include <string>

namespace kuc::files {

int CreateNewFile(const std::string& path, std::span<const std::byte> bytes, mode_t mode);

}  // namespace kuc::files
