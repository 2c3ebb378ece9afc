#include "platform/registry/hive_tree.h"

#include <algorithm>

#include "platform/files/case_fold.h"

namespace kuc::registry {

// Takes the subtree apart with a list instead of nested destructor calls, so a very deep tree
// cannot exhaust the stack.
Key::~Key() {
  std::vector<std::unique_ptr<Key>> pending;
  const auto takeSubkeys = [&pending](Key& key) {
    for (auto& [folded, subkey] : key.subkeys) pending.push_back(std::move(subkey));
    key.subkeys.clear();
  };
  takeSubkeys(*this);
  while (!pending.empty()) {
    std::unique_ptr<Key> key = std::move(pending.back());
    pending.pop_back();
    takeSubkeys(*key);
  }  // each key goes with no subkeys left
}

const Value* Key::FindValue(std::string_view valueName) const {
  const auto found = valueIndex_.find(files::FoldCase(valueName));
  return found == valueIndex_.end() ? nullptr : &values[found->second];
}

bool Key::SetValue(Value value) {
  // The index offered is the place the value gets if it is new; for a known name try_emplace
  // leaves the old place.
  const auto [place, added] = valueIndex_.try_emplace(files::FoldCase(value.name), values.size());
  if (added) {
    values.push_back(std::move(value));
    return true;
  }
  Value& existing = values[place->second];
  // False tells the caller that nothing changed; a new spelling of the name alone does not count.
  if (existing.type == value.type && existing.data == value.data) return false;
  existing.type = value.type;
  existing.data = std::move(value.data);
  return true;
}

bool Key::RemoveValue(std::string_view valueName) {
  const auto found = valueIndex_.find(files::FoldCase(valueName));
  if (found == valueIndex_.end()) return false;
  const std::size_t removed = found->second;
  valueIndex_.erase(found);
  values.erase(values.begin() + static_cast<std::ptrdiff_t>(removed));
  // Later values have moved down by one: with places 0, 1 and 2, removing 1 turns 2 into 1.
  for (auto& [folded, place] : valueIndex_) {
    if (place > removed) --place;
  }
  return true;
}

const Key* Key::FindSubkey(std::string_view subkeyName) const {
  const auto found = subkeys.find(files::FoldCase(subkeyName));
  return found == subkeys.end() ? nullptr : found->second.get();
}

Key& Key::SubkeyOrNew(std::string_view subkeyName) {
  std::unique_ptr<Key>& subkey = subkeys[files::FoldCase(subkeyName)];
  if (!subkey) {
    subkey = std::make_unique<Key>();
    subkey->name = std::string(subkeyName);
  }
  return *subkey;
}

Result<HiveTree, RegFileError> HiveTree::FromText(const RegFileText& text, RootKey root) {
  // Every section is checked before the tree is built, so a refusal gives no partial tree.
  for (std::size_t s = 0; s < text.SectionCount(); ++s) {
    if (text.SectionRoot(s) != root) {
      return Fail(RegFileError{text.SectionLine(s), "a key under " + std::string(RootName(text.SectionRoot(s))) +
                                                        " cannot be kept in the file of " +
                                                        std::string(RootName(root))});
    }
  }
  HiveTree tree(root);
  tree.Merge(text);
  return tree;
}

const Key* HiveTree::Find(const std::vector<std::string>& path) const {
  const Key* key = &top_;
  for (const std::string& name : path) {
    key = key->FindSubkey(name);
    if (!key) return nullptr;
  }
  return key;
}

// as_const picks the const overload; without it this would call itself without end.
Key* HiveTree::Find(const std::vector<std::string>& path) { return const_cast<Key*>(std::as_const(*this).Find(path)); }

Key& HiveTree::Create(const std::vector<std::string>& path) {
  Key* key = &top_;
  for (const std::string& name : path) key = &key->SubkeyOrNew(name);
  return *key;
}

bool HiveTree::Remove(const std::vector<std::string>& path) {
  // An empty path means the top key, which has no parent to be erased from.
  if (path.empty()) return false;
  Key* parent = Find(std::vector<std::string>(path.begin(), path.end() - 1));
  return parent && parent->subkeys.erase(files::FoldCase(path.back())) > 0;
}

std::size_t HiveTree::Merge(const RegFileText& text) {
  std::size_t taken = 0;
  for (std::size_t s = 0; s < text.SectionCount(); ++s) {
    if (text.SectionRoot(s) != root_) continue;
    Key& key = Create(SplitKeyPath(text.SectionPath(s)));
    // When a name comes twice, the later data wins.
    for (Value& value : text.SectionValues(s)) key.SetValue(std::move(value));
    ++taken;
  }
  return taken;
}

}  // namespace kuc::registry
