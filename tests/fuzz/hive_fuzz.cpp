// Fuzz target: the registry file reader (hives, kreg import) on any bytes, the lookups over what it reads,
// and the writer:
//   - a file is refused by the whole check (Parse) exactly when the key-by-key check (Index) refuses it
//     at once or refuses one of its keys when they are looked up;
//   - a file that reads writes to text that reads to the same keys and values, and that writes again to
//     the very same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "registry/hive_tree.h"
#include "registry/internet_settings.h"
#include "registry/reg_file_reader.h"
#include "registry/reg_file_writer.h"

namespace {

using namespace kuc::registry;

// Looks into every key; whether each of them read without a fault.
bool LookUpEverySection(const RegFileText& file) {
  bool allRead = true;
  for (std::size_t s = 0; s < file.SectionCount(); ++s) {
    const RootKey root = file.SectionRoot(s);
    const std::string path(file.SectionPath(s));
    if (!file.KeyExists(root, path)) std::abort();
    const auto values = file.Values(root, path);
    if (!values) {
      allRead = false;
      if (file.FindValue(root, path, "any")) std::abort();  // the same fault again
      continue;
    }
    for (const Value& value : *values) {
      const auto found = file.FindValue(root, path, value.name);
      if (!found || !*found || (*found)->data != value.data || (*found)->type != value.type) std::abort();
    }
    (void)file.SubkeyNames(root, path);
    (void)file.SubkeyNames(root, path.substr(0, path.find('\\')));
  }
  return allRead;
}

void CheckRoundTrip(const RegFileText& file, RootKey root) {
  HiveTree tree(root);
  if (!tree.Merge(file)) std::abort();
  const std::string text = WriteRegFile(tree);
  const kuc::Result<RegFileText, RegFileError> again = RegFileText::Parse(text);
  if (!again) std::abort();
  const kuc::Result<HiveTree, RegFileError> treeAgain = HiveTree::FromText(*again, root);
  if (!treeAgain || WriteRegFile(*treeAgain) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)ProxyServerOf(bytes);
  const kuc::Result<RegFileText, RegFileError> whole = RegFileText::Parse(bytes);
  const kuc::Result<RegFileText, RegFileError> indexed = RegFileText::Index(bytes);
  if (whole && !indexed) std::abort();
  const bool indexedReadsAll = indexed && LookUpEverySection(*indexed);
  if (whole.has_value() != indexedReadsAll) std::abort();
  if (!whole) {
    if (whole.error().message.empty()) std::abort();
    return 0;
  }
  CheckRoundTrip(*whole, RootKey::CurrentUser);
  CheckRoundTrip(*whole, RootKey::LocalMachine);
  return 0;
}
