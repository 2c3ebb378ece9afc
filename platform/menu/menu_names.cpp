/*
 * Turns group and item names into file names by joining a short readable part to a hash of the
 * case-folded name. A group's stem is made first, and its directory, menu and item file names are
 * all built from it. No state is kept, so a file name can be worked out again at any time.
 */
#include "platform/menu/menu_names.h"

#include <cstdint>
#include <cstdio>

#include "platform/base/product.h"
#include "platform/files/case_fold.h"

namespace kuc::menu {
namespace {

constexpr std::size_t kLongestReadablePart = 32;

std::string Hash(std::string_view name) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : files::FoldCase(name)) {
    // Where char is signed, a Windows-1252 letter above 0x7F would be sign-extended without the
    // cast and flip the upper bits of the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// "Example Writer v2.0" gives "example-writer-v2-0": ASCII letters and digits in small
// letters, every run of anything else one '-'.
std::string Readable(std::string_view name) {
  std::string readable;
  for (const char c : name) {
    if (readable.size() >= kLongestReadablePart) break;
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (kept) {
      readable += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    } else if (!readable.empty() && readable.back() != '-') {
      readable += '-';
    }
  }
  while (!readable.empty() && readable.back() == '-') readable.pop_back();
  return readable;
}

std::string Named(std::string_view name) {
  const std::string readable = Readable(name);
  return readable.empty() ? Hash(name) : readable + "-" + Hash(name);
}

}  // namespace

std::string VendorPrefix() { return Product().menuFilePrefix; }

std::string GroupStem(std::string_view groupName) { return VendorPrefix() + Named(groupName); }

std::string DirectoryFileName(std::string_view groupStem) { return std::string(groupStem) + ".directory"; }

std::string MenuFileName(std::string_view groupStem) { return std::string(groupStem) + ".menu"; }

std::string ItemFileName(std::string_view groupStem, std::string_view itemName) {
  return std::string(groupStem) + "_" + Named(itemName) + ".desktop";
}

bool IsItemFileOf(std::string_view fileName, std::string_view groupStem) {
  // The length test comes first, so that the index groupStem.size() lies inside fileName.
  return fileName.size() > groupStem.size() + 1 && fileName.starts_with(groupStem) &&
         fileName[groupStem.size()] == '_' && fileName.ends_with(".desktop");
}

}  // namespace kuc::menu
