// UniqueSocket: a socket descriptor, closed when the object goes.
#pragma once

#include <utility>

namespace kuc::net {

class UniqueSocket {
 public:
  UniqueSocket() = default;
  explicit UniqueSocket(int descriptor) : descriptor_(descriptor) {}
  UniqueSocket(UniqueSocket&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  UniqueSocket& operator=(UniqueSocket&& other) noexcept {
    // The other object is emptied before Reset takes its descriptor, so that just one of the two
    // closes it.
    if (this != &other) Reset(std::exchange(other.descriptor_, -1));
    return *this;
  }
  UniqueSocket(const UniqueSocket&) = delete;
  UniqueSocket& operator=(const UniqueSocket&) = delete;
  ~UniqueSocket() { Reset(); }

  int Get() const { return descriptor_; }
  bool IsOpen() const { return descriptor_ >= 0; }
  // Closes the descriptor held now, if there is one, then takes the new one; the default of -1
  // leaves the object empty.
  void Reset(int descriptor = -1);

 private:
  // Empty is -1, since 0 is a valid descriptor.
  int descriptor_ = -1;
};

}  // namespace kuc::net
