/*
 * Takes small blocks from new[] and large ones from mmap. mapped_ records which it was, so that
 * Release gives the block back the same way; moves carry it along and leave the source empty.
 */
#include "platform/net/receive_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace kuc::net {
namespace {

constexpr std::size_t kHugePage = 2 * 1024 * 1024;

std::size_t RoundUp(std::size_t size, std::size_t unit) { return (size + unit - 1) / unit * unit; }

}  // namespace

ReceiveMemory::ReceiveMemory(std::size_t size) : size_(size) {
  if (size < kHugePage) {
    // Even an empty block gets one byte, so Data() is not null after this constructor.
    data_ = new std::byte[size == 0 ? 1 : size];
    return;
  }
  // Map one huge page more than needed, then keep the part that starts on a huge-page boundary.
  const std::size_t length = RoundUp(size, kHugePage);
  // mmap promises only ordinary page alignment. For 3 MB, length is 4 MB and 6 MB are mapped; if
  // they start 0.5 MB past a boundary, 1.5 MB go at the front and 0.5 MB at the back.
  void* mapping = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) throw std::bad_alloc();
  auto* first = static_cast<std::byte*>(mapping);
  const auto address = reinterpret_cast<std::uintptr_t>(first);
  const std::size_t head = RoundUp(address, kHugePage) - address;
  if (head > 0) ::munmap(first, head);
  ::munmap(first + head + length, kHugePage - head);
  data_ = first + head;
  mapped_ = length;
  (void)::madvise(data_, mapped_, MADV_HUGEPAGE);  // a hint: without it the block simply has small pages
}

ReceiveMemory::ReceiveMemory(ReceiveMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

ReceiveMemory& ReceiveMemory::operator=(ReceiveMemory&& other) noexcept {
  if (this != &other) {
    // The old block must go before its pointer is overwritten.
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

ReceiveMemory::~ReceiveMemory() { Release(); }

void ReceiveMemory::Release() {
  if (data_ == nullptr) return;
  if (mapped_ > 0) {
    ::munmap(data_, mapped_);
  } else {
    delete[] data_;
  }
  data_ = nullptr;
  size_ = mapped_ = 0;
}

}  // namespace kuc::net
