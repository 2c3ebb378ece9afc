// A hive as a tree of keys that can be changed: what a writer builds from the file, edits and saves.
// Readers do not need it; they look values up in the file's text (reg_file_reader.h).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/result.h"
#include "platform/registry/key_path.h"
#include "platform/registry/reg_file_reader.h"
#include "platform/registry/value.h"

namespace kuc::registry {

// A key owns its subkeys; a key is taken apart without recursion, so that a key 60,000 levels deep (a
// hive made by hand, a path given to a registry tool) does not run the stack out.
struct Key {
  Key() = default;
  Key(Key&&) noexcept = default;
  Key& operator=(Key&&) noexcept = default;
  ~Key();

  std::string name;           // as first written
  std::vector<Value> values;  // in the order they were first written; changed only by the calls below
  std::map<std::string, std::unique_ptr<Key>> subkeys;  // by folded name, so in case-insensitive order

  // Lookups go through an index of the values by folded name, so that a key of 10,000 values is read and
  // changed as fast as ten keys of 1,000.
  const Value* FindValue(std::string_view valueName) const;
  // Replaces the value of the same name, keeping that name's case, or adds the value at the end. Whether
  // anything changed.
  bool SetValue(Value value);
  bool RemoveValue(std::string_view valueName);
  const Key* FindSubkey(std::string_view subkeyName) const;
  Key& SubkeyOrNew(std::string_view subkeyName);

 private:
  std::unordered_map<std::string, std::size_t> valueIndex_;  // folded name -> place in values
};

class HiveTree {
 public:
  explicit HiveTree(RootKey root) : root_(root) {}

  // The tree of a hive file, whose sections must all be under this root (the error names the first that
  // is not). Every key's value lines are checked on the way: the text's Faults then hold all the lines it
  // left out, and the tree holds everything else.
  static Result<HiveTree, RegFileError> FromText(const RegFileText& text, RootKey root);

  RootKey Root() const { return root_; }
  const Key& Top() const { return top_; }

  // Whether this tree begins a new hive in place of one that could not be parsed and was kept aside: a
  // writer then makes the key it writes to, so that the change the user asked for is not lost.
  bool BegunAfresh() const { return begunAfresh_; }
  void SetBegunAfresh() { begunAfresh_ = true; }

  const Key* Find(const std::vector<std::string>& path) const;
  Key* Find(const std::vector<std::string>& path);
  // The key, made with every missing key above it.
  Key& Create(const std::vector<std::string>& path);
  // Removes the key with all its values and subkeys; false when there is no such key (the root cannot be
  // removed).
  bool Remove(const std::vector<std::string>& path);

  // Adds the sections of a registry file that lie under this root, as an import does: keys are made,
  // values set (lines the file left out are not taken). Gives how many sections were taken.
  std::size_t Merge(const RegFileText& text);

 private:
  RootKey root_;
  Key top_;
  bool begunAfresh_ = false;
};

}  // namespace kuc::registry
