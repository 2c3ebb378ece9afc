// Fuzz target: the registry file reader (hives, kreg import) on any bytes, the lookups over what it reads,
// and the writer:
//   - a file is refused by the whole check (Parse) exactly when the hive reader (Index) refuses it or
//     leaves a line of it out, and both name the same first line;
//   - the lookups of a key agree with each other;
//   - what the hive reader keeps (the file without the lines it left out: the hive as it is mended)
//     writes to text that reads whole to the same keys and values, and that writes again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/registry/hive_tree.h"
#include "platform/registry/internet_settings.h"
#include "platform/registry/reg_file_reader.h"
#include "platform/registry/reg_file_writer.h"

namespace {

using namespace kuc::registry;

void Check(bool condition) {
  if (!condition) std::abort();
}

void LookUpEverySection(const RegFileText& file) {
  for (std::size_t s = 0; s < file.SectionCount(); ++s) {
    const RootKey root = file.SectionRoot(s);
    const std::string path(file.SectionPath(s));
    Check(file.KeyExists(root, path));
    for (const Value& value : file.Values(root, path)) {
      const std::optional<Value> found = file.FindValue(root, path, value.name);
      Check(found && found->data == value.data && found->type == value.type);
    }
    (void)file.SubkeyNames(root, path);
    (void)file.SubkeyNames(root, path.substr(0, path.find('\\')));
  }
}

void CheckRoundTrip(const RegFileText& file, RootKey root) {
  HiveTree tree(root);
  tree.Merge(file);
  const std::string text = WriteRegFile(tree);
  const kuc::Result<RegFileText, RegFileError> again = RegFileText::Parse(text);
  Check(again.has_value());
  const kuc::Result<HiveTree, RegFileError> treeAgain = HiveTree::FromText(*again, root);
  Check(treeAgain && WriteRegFile(*treeAgain) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)ProxyServerOf(bytes);
  const kuc::Result<RegFileText, RegFileError> whole = RegFileText::Parse(bytes);
  const kuc::Result<RegFileText, RegFileError> indexed = RegFileText::Index(bytes);
  if (!indexed) {
    Check(!whole && !whole.error().message.empty());
    return 0;
  }
  LookUpEverySection(*indexed);
  const std::vector<RegFileError> faults = indexed->CheckAll();
  Check(whole.has_value() == faults.empty());
  if (!whole) Check(whole.error().line == faults.front().line && !faults.front().message.empty());
  CheckRoundTrip(*indexed, RootKey::CurrentUser);
  CheckRoundTrip(*indexed, RootKey::LocalMachine);
  return 0;
}
