// Fuzz target: the registry's writing side with any key paths, names, types and data (deep paths
// included), as the registry class makes its changes: paths are split as Registry splits them and names
// it refuses are refused here too; then the hive is saved to text as a save writes it (within the reader's
// size bound), read back whole, and compared with the tree it came from, key by key and value by value.
//
// The input is a list of operations, each an opcode byte and its fields; a text field is a length byte and
// that many bytes (cut at the input's end):
//   0 path                        make the key
//   1 path name type data         set a value (type: a byte, 0-7; data: a text, twice for long data)
//   2 path name                   delete a value
//   3 path                        delete the key with its subkeys
//   4 depth name                  make a key `depth` levels deep (a byte taken modulo 64, so that an input
//                                 of many such operations stays fast; the registry's tests go to 65,000),
//                                 each level named `name` (its first 8 bytes)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/hive_tree.h"
#include "platform/registry/reg_file_reader.h"
#include "platform/registry/reg_file_writer.h"

namespace {

using namespace kuc::registry;

void Check(bool condition) {
  if (!condition) std::abort();
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Text() {
    const std::size_t length = std::min<std::size_t>(Byte(), size_ - std::min(at_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A key path as Registry::Resolve takes it; nothing when a name in it would be refused.
std::optional<std::vector<std::string>> PathOf(std::string_view text) {
  std::vector<std::string> path = SplitKeyPath(text);
  for (const std::string& name : path) {
    if (KeyNameProblem(name)) return std::nullopt;
  }
  return path;
}

// A value as it reads back: a string ends at its first NUL.
Value AsRead(Value value) {
  if (IsStringType(value.type)) value.data.resize(std::min(value.data.find('\0'), value.data.size()));
  return value;
}

// The two trees hold the same keys (names as made) and the same values, in the same order; the text's
// lookups agree with them. Walked with a stack, as deep trees are made here.
void CheckSame(const HiveTree& made, const HiveTree& read, const RegFileText& text) {
  struct Pair {
    const Key* made;
    const Key* read;
    std::vector<std::string> path;
  };
  std::vector<Pair> pending = {{&made.Top(), &read.Top(), {}}};
  std::size_t compared = 0;
  while (!pending.empty()) {
    Pair pair = std::move(pending.back());
    pending.pop_back();
    Check(pair.made->values.size() == pair.read->values.size());
    for (std::size_t v = 0; v < pair.made->values.size(); ++v)
      Check(AsRead(pair.made->values[v]) == pair.read->values[v]);
    Check(pair.made->subkeys.size() == pair.read->subkeys.size());
    // The lookups a reader makes, on a few keys only (each costs a pass over the text's sections).
    if (++compared <= 8) {
      const std::string joined = JoinKeyPath(pair.path);
      Check(pair.path.empty() || text.KeyExists(made.Root(), joined));
      Check(text.Values(made.Root(), joined) == pair.read->values);
      Check(text.SubkeyNames(made.Root(), joined).size() == pair.made->subkeys.size());
    }
    auto m = pair.made->subkeys.begin();
    auto r = pair.read->subkeys.begin();
    for (; m != pair.made->subkeys.end(); ++m, ++r) {
      Check(m->first == r->first && m->second->name == r->second->name);
      std::vector<std::string> path = pair.path;
      if (compared <= 8) path.push_back(m->second->name);
      pending.push_back(
          {m->second.get(), r->second.get(), compared <= 8 ? std::move(path) : std::vector<std::string>()});
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  HiveTree tree(input.Byte() % 2 == 0 ? RootKey::CurrentUser : RootKey::LocalMachine);
  while (!input.Done()) {
    const std::uint8_t op = input.Byte() % 5;
    if (op == 4) {
      const std::size_t depth = input.Byte() % 64;
      const std::string name = input.Text().substr(0, 8);
      if (!KeyNameProblem(name)) tree.Create(std::vector<std::string>(depth, name));
      continue;
    }
    const std::optional<std::vector<std::string>> path = PathOf(input.Text());
    if (op == 0) {
      if (path) tree.Create(*path);
    } else if (op == 1) {
      const std::string name = input.Text();
      const auto type = static_cast<ValueType>(input.Byte() % 8);
      std::string bytes = input.Text();
      if (bytes.size() == 255) bytes += input.Text();
      if (path && !ValueNameProblem(name)) tree.Create(*path).SetValue(Value{name, type, bytes});
    } else if (op == 2) {
      const std::string name = input.Text();
      if (path) {
        if (Key* key = tree.Find(*path)) key->RemoveValue(name);
      }
    } else if (path) {
      tree.Remove(*path);
    }
  }

  const std::optional<std::string> text = WriteRegFileWithin(tree, kMaxRegFileSize);
  Check(text.has_value());  // nothing made here comes near the bound
  Check(*text == WriteRegFile(tree));
  kuc::Result<RegFileText, RegFileError> read = RegFileText::Parse(*text);
  Check(read.has_value());
  kuc::Result<HiveTree, RegFileError> again = HiveTree::FromText(*read, tree.Root());
  Check(again.has_value());
  CheckSame(tree, *again, *read);
  Check(WriteRegFile(*again) == *text);
  // Bounded below its size, the writer gives nothing rather than a text the reader would refuse.
  if (text->size() > 16) Check(!WriteRegFileWithin(tree, text->size() - 1));
  return 0;
}
