// The REGEDIT4 text of hives and of kreg's export and import: what is read, what is refused (with its
// line), and what is written.
#include <gtest/gtest.h>

#include "platform/files/case_fold.h"
#include "platform/registry/hive_tree.h"
#include "platform/registry/reg_file_reader.h"
#include "platform/registry/reg_file_writer.h"

namespace kuc::registry {
namespace {

RegFileText Parsed(const std::string& text) {
  Result<RegFileText, RegFileError> file = RegFileText::Parse(text);
  EXPECT_TRUE(file) << file.error().Text();
  return file ? std::move(*file) : RegFileText();
}

constexpr RootKey HKCU = RootKey::CurrentUser;
constexpr RootKey HKLM = RootKey::LocalMachine;

TEST(RegFile, ReadsWhatTheRegistryEditorExports) {
  const RegFileText file = Parsed(
      "REGEDIT4\r\n"
      "\r\n"
      "[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n"
      "\"SkinName\"=\"C:\\\\Program Files\\\\Kavrin_UC\\\\default.kcs\"\r\n"
      "\"MintoTray\"=dword:0000000a\r\n"
      "\"Say \\\"hello\\\"\"=\"\"\r\n"
      "@=\"default\"\r\n"
      "\"Path\"=hex(2):25,50,41,\\\r\n"
      "  54,48,25,00\r\n"
      "\"Blob\"=hex:01,ff\r\n"
      "\"Multi\"=hex(7):61,00,00\r\n"
      "\r\n"
      "; a comment\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Microsoft]\r\n");
  ASSERT_EQ(file.SectionCount(), 2u);
  EXPECT_EQ(file.SectionPath(0), "Software\\BrevaneNewMedia\\Convert");
  const std::vector<Value> expected = {
      StringValue("SkinName", "C:\\Program Files\\Kavrin_UC\\default.kcs"),
      IntegerValue("MintoTray", 10),
      StringValue("Say \"hello\"", ""),
      StringValue("", "default"),
      StringValue("Path", "%PATH%", ValueType::ExpandString),
      Value{"Blob", ValueType::Binary, std::string("\x01\xFF", 2)},
      Value{"Multi", static_cast<ValueType>(7), std::string("a\0\0", 3)},
  };
  EXPECT_EQ(file.Values(HKCU, "Software\\BrevaneNewMedia\\Convert"), expected);
  EXPECT_TRUE(file.KeyExists(HKLM, "software\\microsoft"));
  EXPECT_TRUE(file.KeyExists(HKLM, "Software"));  // a key above a section exists too
  EXPECT_FALSE(file.KeyExists(HKCU, "Software\\Microsoft"));
  EXPECT_FALSE(file.KeyExists(HKCU, "Software\\Brevane"));  // a prefix of a name is no key
  EXPECT_EQ(file.SubkeyNames(HKCU, "SOFTWARE"), std::vector<std::string>{"BrevaneNewMedia"});
  EXPECT_EQ(file.SubkeyNames(HKLM, ""), std::vector<std::string>{"Software"});
}

TEST(RegFile, NamesCompareWithoutCaseAndLaterDefinitionsWin) {
  const RegFileText file = Parsed(
      "REGEDIT4\n"
      "[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\n"
      "\"Download2\"=\"http://one.example/system/kuc1a.bin\"\n"
      "\"Caf\xE9\"=\"1\"\n"
      "[hkey_current_user\\SOFTWARE\\brevanenewmedia\\convert]\n"
      "\"DOWNLOAD2\"=\"http://two.example/system/kuc1a.bin\"\n");
  const std::optional<Value> url = file.FindValue(HKCU, "Software\\BrevaneNewMedia\\Convert", "DownLoad2");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->data, "http://two.example/system/kuc1a.bin");
  EXPECT_TRUE(file.FindValue(HKCU, "software\\brevanenewmedia\\convert", "CAF\xC9"));
  const std::vector<Value> values = file.Values(HKCU, "Software\\BrevaneNewMedia\\Convert");
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].name, "Download2");  // the case first written
  EXPECT_EQ(values[0].data, "http://two.example/system/kuc1a.bin");
}

// A value given twice in a hive, in any case, of another type, in the same section or another, even in a
// section of the key written in another case, reads alike whether it is read alone or with its key.
TEST(RegFile, AValueGivenTwiceReadsAlikeAloneAndWithItsKey) {
  for (const bool indexed : {false, true}) {
    const std::string text =
        "REGEDIT4\n"
        "[HKEY_CURRENT_USER\\Software\\Convert]\n"
        "\"Proxy\"=\"first:80\"\n"
        "\"MintoTray\"=dword:00000001\n"
        "\"PROXY\"=\"second:80\"\n"
        "@=\"default one\"\n"
        "\"Ca\\\"f\xE9\"=\"1\"\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\convert]\n"
        "\"mintotray\"=\"now a string\"\n"
        "\"proxy\"=hex(2):74,68,69,72,64,00\n"
        "@=\"default two\"\n"
        "\"CA\\\"F\xC9\"=dword:00000002\n";
    const Result<RegFileText, RegFileError> file = indexed ? RegFileText::Index(text) : RegFileText::Parse(text);
    ASSERT_TRUE(file);
    const std::vector<Value> values = file->Values(HKCU, "Software\\Convert");
    ASSERT_EQ(values.size(), 4u);
    for (const Value& value : values) {
      for (const std::string& asked : {value.name, files::FoldCase(value.name), files::LowerCase(value.name)}) {
        const std::optional<Value> alone = file->FindValue(HKCU, "software\\CONVERT", asked);
        ASSERT_TRUE(alone) << asked;
        EXPECT_EQ(*alone, value) << asked;
      }
    }
    EXPECT_EQ(values[0], (Value{"Proxy", ValueType::ExpandString, "third"}));
    EXPECT_EQ(values[1], StringValue("MintoTray", "now a string"));
    EXPECT_EQ(values[2], StringValue("", "default two"));
    EXPECT_EQ(values[3], IntegerValue("Ca\"f\xE9", 2));
  }
}

TEST(RegFile, RefusesWhatIsNoRegistryFileNamingTheLine) {
  struct Case {
    std::string text;
    int line;
    std::string words;
  };
  const std::string head = "REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n";
  const Case cases[] = {
      {"Windows Registry Editor Version 5.00\n", 1, "REGEDIT4"},
      {std::string("\xFF\xFEW\0i\0n\0", 8), 1, "Unicode"},
      {"\nREGEDIT4\n", 1, "REGEDIT4"},
      {"REGEDIT4\n\"Orphan\"=\"x\"\n", 2, "before the first [key]"},
      {"REGEDIT4\n[HKEY_CLASSES_ROOT\\.kcs]\n", 2, "HKEY_CLASSES_ROOT"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\Software\n", 2, "end with ]"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\Software\\\\Twice]\n", 2, "empty"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\Software\\]\n", 2, "empty"},
      {"REGEDIT4\n[-HKEY_CURRENT_USER\\Software]\n", 2, "removing a key"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\" + std::string(256, 'k') + "]\n", 2, "255"},
      {head + "\"Path\"=\"C:\\Temp\"\n", 3, "backslash"},
      {head + "\"Open\"=\"no end\n", 3, "closing quote"},
      {head + "\"Name\"\"x\"\n", 3, "expected ="},
      {head + "\"Name\"=\"x\" junk\n", 3, "after the value's data"},
      {head + "\"Name\"=dword:123456789\n", 3, "eight hex digits"},
      {head + "\"Name\"=dword:\n", 3, "eight hex digits"},
      {head + "\"Name\"=hex:0g\n", 3, "two hex digits"},
      {head + "\"Name\"=hex:123\n", 3, "two hex digits"},
      {head + "\"Name\"=hex(2)41,00\n", 3, "expected :"},
      {head + "\"Name\"=hex(z):41\n", 3, "type number"},
      {head + "\"Name\"=hex:41,\\\n", 3, "ends in a backslash"},
      {head + "\"Name\"=-\n", 3, "removing a value"},
      {head + "\"Name\"=42\n", 3, "quoted string, dword:"},
      {head + "Name=\"x\"\n", 3, "expected a [key] line"},
      {head + "\n\n\"ok\"=\"\"\n\"bad\"=x\n", 6, "quoted string"},
      {head + std::string("\"Nul\"=\"a\0b\"\n", 12), 3, "NUL"},
  };
  for (const Case& c : cases) {
    Result<RegFileText, RegFileError> file = RegFileText::Parse(c.text);
    ASSERT_FALSE(file) << c.text;
    EXPECT_EQ(file.error().line, c.line) << c.text << " -> " << file.error().Text();
    EXPECT_NE(file.error().message.find(c.words), std::string::npos) << file.error().message;
  }
  EXPECT_TRUE(RegFileText::Parse(""));  // an empty file: no keys
  // A key name of exactly 255 characters is one, also below others.
  const std::string longest(255, 'k');
  const Result<RegFileText, RegFileError> edge =
      RegFileText::Parse("REGEDIT4\n[HKEY_CURRENT_USER\\" + longest + "\\" + longest + "]\n\"v\"=\"1\"\n");
  ASSERT_TRUE(edge);
  EXPECT_TRUE(edge->FindValue(HKCU, longest + "\\" + longest, "v"));
}

TEST(RegFile, WritesTheKeysInOrderAndReadsThemBackTheSame) {
  HiveTree tree(HKCU);
  Key& convert = tree.Create({"Software", "BrevaneNewMedia", "Convert"});
  convert.SetValue(StringValue("SkinName", "C:\\Program Files\\Kavrin_UC\\default.kcs"));
  convert.SetValue(StringValue("Proxy", ""));
  convert.SetValue(IntegerValue("MintoTray", 0));
  convert.SetValue(StringValue("Quote", "say \"hi\""));
  tree.Create({"Software", "apple"});
  tree.Create({"Software", "Zebra"});
  EXPECT_FALSE(convert.SetValue(StringValue("PROXY", "")));  // the same value again: no change
  // Keys that hold no values and have subkeys exist by the [key] lines of their subkeys.
  EXPECT_EQ(WriteRegFile(tree),
            "REGEDIT4\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\apple]\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n"
            "\"SkinName\"=\"C:\\\\Program Files\\\\Kavrin_UC\\\\default.kcs\"\r\n"
            "\"Proxy\"=\"\"\r\n"
            "\"MintoTray\"=dword:00000000\r\n"
            "\"Quote\"=\"say \\\"hi\\\"\"\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Zebra]\r\n\r\n");

  // Texts a quoted string cannot carry, the other types, a long hex list over several lines.
  Key& odd = tree.Create({"Odd"});
  const std::vector<Value> values = {
      StringValue("Lines", "one\r\ntwo"),
      StringValue("", "the default"),
      StringValue("Expand", std::string(60, 'e'), ValueType::ExpandString),
      Value{"Blob", ValueType::Binary, std::string("\0\x01\xFE", 3)},
      Value{"Short dword", ValueType::Integer, "ab"},
      Value{"Type 11", static_cast<ValueType>(0xB), "12345678"},
      StringValue("High \x80\xFF", "\xE9t\xE9"),
  };
  for (const Value& value : values) odd.SetValue(value);
  const std::string text = WriteRegFile(tree);
  EXPECT_NE(text.find("\"Lines\"=hex(1):6f,6e,65,0d,0a,74,77,6f,00\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(",\\\r\n  65,"), std::string::npos) << text;  // wrapped
  const RegFileText read = Parsed(text);
  EXPECT_EQ(read.Values(HKCU, "Odd"), values);
  Result<HiveTree, RegFileError> again = HiveTree::FromText(read, HKCU);
  ASSERT_TRUE(again);
  EXPECT_EQ(WriteRegFile(*again), text);

  // An export of one key holds it and its subkeys only.
  EXPECT_EQ(WriteRegFile(HKCU, {"Software", "Zebra"}, *tree.Find({"software", "zebra"})),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zebra]\r\n\r\n");
}

TEST(RegFile, TreeRemovesKeysWithTheirSubkeysAndKeepsTheirCase) {
  HiveTree tree(HKCU);
  tree.Create({"Software", "BrevaneNewMedia", "Convert", "Deeper"}).SetValue(StringValue("a", "b"));
  tree.Create({"SOFTWARE", "Other"});
  EXPECT_EQ(tree.Find({"software"})->name, "Software");
  EXPECT_FALSE(tree.Remove({}));
  EXPECT_FALSE(tree.Remove({"Software", "Missing"}));
  EXPECT_TRUE(tree.Remove({"software", "BREVANENEWMEDIA"}));
  EXPECT_EQ(tree.Find({"Software", "BrevaneNewMedia", "Convert", "Deeper"}), nullptr);
  EXPECT_NE(tree.Find({"Software", "Other"}), nullptr);

  // A hive file holds one root only.
  EXPECT_FALSE(HiveTree::FromText(Parsed("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software]\n"), HKCU));
}

// A reader of a hive reads as the registry editor imports: a line that cannot be read is left out and
// noted, the rest counts. The [key] lines are checked at once, a key's value lines at its first lookup.
TEST(RegFile, IndexLeavesOutTheLinesItCannotReadAndKeepsTheRest) {
  const std::string text =
      "REGEDIT4\n"
      "[HKEY_CURRENT_USER\\Software\\Good]\n"
      "\"A\"=\"1\"\n"
      "[HKEY_CURRENT_USER\\Software\\Bad]\n"
      "\"B\"=\"C:\\Temp\"\n"
      "\"C\"=\"2\"\n"
      "\"D\"=hex:4g,\\\n"
      "  41\n";
  EXPECT_EQ(RegFileText::Parse(text).error().line, 5);  // an import takes all or nothing
  Result<RegFileText, RegFileError> file = RegFileText::Index(text);
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->HasFaults());  // no value line is checked yet
  EXPECT_EQ(file->FindValue(HKCU, "Software\\Good", "a")->data, "1");
  EXPECT_FALSE(file->HasFaults());
  EXPECT_EQ(file->FindValue(HKCU, "Software\\Bad", "C")->data, "2");
  EXPECT_FALSE(file->FindValue(HKCU, "Software\\Bad", "B"));
  const std::vector<RegFileError> faults = file->Faults();
  ASSERT_EQ(faults.size(), 3u);  // and the bad hex line, and its continuation that now continues nothing
  EXPECT_EQ(faults[0].line, 5);
  EXPECT_NE(faults[0].message.find("backslash"), std::string::npos);
  EXPECT_EQ(faults[1].line, 7);
  EXPECT_EQ(faults[2].line, 8);
  Result<HiveTree, RegFileError> tree = HiveTree::FromText(*file, HKCU);
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->Find({"Software", "Bad"})->values, std::vector<Value>{StringValue("C", "2")});

  struct Case {
    std::string text;
    std::vector<int> lines;         // left out
    std::vector<std::string> keys;  // read
  };
  const Case cases[] = {
      // Lines before the first key, a key line that cannot be read (its values go with it), a bracket
      // inside a line (no key), a key under the other root.
      {"REGEDIT4\n\"A\"=\"1\"\n[HKEY_CURRENT_USER\\X]\n", {2}, {"X"}},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"[1\"\n  [HKEY_USERS\\Y]\n\"B\"=\"2\"\n[HKEY_CURRENT_USER\\Z]\n",
       {4},
       {"X", "Z"}},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"[1]\"\n; [not a key\n", {}, {"X"}},
      {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software]\n[HKEY_CURRENT_USER\\Software]\n", {2}, {"Software"}},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\X\n[HKEY_CURRENT_USER\\Y]\n", {2}, {"Y"}},
  };
  for (const Case& c : cases) {
    Result<RegFileText, RegFileError> read = RegFileText::Index(c.text, HKCU);
    ASSERT_TRUE(read) << c.text;
    std::vector<int> lines;
    for (const RegFileError& fault : read->CheckAll()) lines.push_back(fault.line);
    EXPECT_EQ(lines, c.lines) << c.text;
    std::vector<std::string> keys;
    for (std::size_t k = 0; k < read->SectionCount(); ++k) keys.emplace_back(read->SectionPath(k));
    EXPECT_EQ(keys, c.keys) << c.text;
  }
  // What is no registry file at all is refused whole.
  EXPECT_FALSE(RegFileText::Index("Windows Registry Editor Version 5.00\n"));
  EXPECT_FALSE(RegFileText::Index(std::string("\xFF\xFEW\0", 4)));
}

// Lines are counted as the reader goes, so each fault's line stays right however many there are, in
// whichever order the keys are looked up, and across the continuation lines of hex data.
TEST(RegFile, ManyFaultsEachNameTheirOwnLine) {
  std::string text = "REGEDIT4\nbefore 2\n[HKEY_CURRENT_USER\\A]\n";  // lines 1 to 3
  std::vector<int> expected = {2};
  int line = 3;
  for (int i = 0; i < 20000; ++i) {
    text += "\"H" + std::to_string(i) + "\"=hex:41,\\\n  42\n";  // two lines, no fault
    text += "no value " + std::to_string(i) + "\n";
    line += 3;
    expected.push_back(line);
  }
  text += "[HKEY_CURRENT_USER\\B\n";  // a key line that cannot be read
  expected.push_back(++line);
  text += "[HKEY_CURRENT_USER\\C]\n\"x\"=\"1\"\n\"y\"=\n";
  line += 3;
  expected.push_back(line);
  Result<RegFileText, RegFileError> file = RegFileText::Index(text, HKCU);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->FindValue(HKCU, "C", "x")->data, "1");  // the last key is checked first
  EXPECT_EQ(file->FindValue(HKCU, "A", "H19999")->data, "AB");
  std::vector<int> lines;
  for (const RegFileError& fault : file->CheckAll()) lines.push_back(fault.line);
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(file->SectionLine(1), line - 2);
  EXPECT_EQ(RegFileText::Parse(text).error().line, 2);
}

TEST(RegFile, AKeysValuesAreFoundByNameWithoutRegardToCaseAndKeepTheirOrder) {
  Key key;
  for (int i = 0; i < 10000; ++i) EXPECT_TRUE(key.SetValue(StringValue("Value" + std::to_string(i), "old")));
  EXPECT_TRUE(key.SetValue(StringValue("VALUE5000", "new")));  // replaced, keeping the first spelling
  EXPECT_FALSE(key.SetValue(StringValue("value5000", "new")));
  ASSERT_NE(key.FindValue("vAlUe5000"), nullptr);
  EXPECT_EQ(key.FindValue("vAlUe5000")->name, "Value5000");
  EXPECT_EQ(key.FindValue("vAlUe5000")->data, "new");
  EXPECT_TRUE(key.RemoveValue("value0"));
  EXPECT_FALSE(key.RemoveValue("value0"));
  EXPECT_EQ(key.FindValue("Value0"), nullptr);
  EXPECT_EQ(key.values.size(), 9999u);
  EXPECT_EQ(key.values.front().name, "Value1");
  EXPECT_EQ(key.FindValue("value9999"), &key.values.back());  // places move up after a removal
  EXPECT_TRUE(key.SetValue(StringValue("Value0", "back")));
  EXPECT_EQ(key.values.back().name, "Value0");
  EXPECT_EQ(key.FindValue("VALUE0")->data, "back");
  EXPECT_EQ(key.FindValue("Value1")->data, "old");
}

// Depths and sizes far beyond the ordinary: a key 60,000 levels deep is made, written, read back and taken
// apart without running the stack out, and costs its own path once, not once per level above it.
TEST(RegFile, DeepKeysCostTheirPathOnceAndNeedNoRecursion) {
  constexpr std::size_t kDepth = 60000;
  const std::vector<std::string> path(kDepth, "a");
  HiveTree tree(HKCU);
  tree.Create(path).SetValue(StringValue("v", "deep"));
  tree.Create({"a", "b"});
  const std::string text = WriteRegFile(tree);
  EXPECT_LT(text.size(), 2 * kDepth + 200);
  const RegFileText read = Parsed(text);
  ASSERT_EQ(read.SectionCount(), 2u);  // the deep key and a\b; nothing for the keys between
  EXPECT_TRUE(read.KeyExists(HKCU, JoinKeyPath(std::vector<std::string>(kDepth / 2, "A"))));
  EXPECT_EQ(read.FindValue(HKCU, JoinKeyPath(path), "V")->data, "deep");
  Result<HiveTree, RegFileError> again = HiveTree::FromText(read, HKCU);
  ASSERT_TRUE(again);
  EXPECT_EQ(WriteRegFile(*again), text);
  EXPECT_TRUE(again->Remove({"a", "a"}));  // takes 59,998 levels apart

  // A hive of the old form, with a [key] line for every level of a key 9,000 deep, is written back in
  // a few kilobytes rather than 81 MB.
  std::string old = "REGEDIT4\r\n\r\n";
  std::string name = "HKEY_CURRENT_USER";
  for (int level = 0; level < 9000; ++level) {
    name += "\\k";
    if (level % 1000 == 999) old += "[" + name + "]\r\n\r\n";
  }
  Result<HiveTree, RegFileError> oldTree = HiveTree::FromText(Parsed(old), HKCU);
  ASSERT_TRUE(oldTree);
  EXPECT_LT(WriteRegFile(*oldTree).size(), 20000u);

  // Where every level holds a value, the text does grow with the square of the depth: the bounded writer
  // stops as soon as it passes its limit.
  HiveTree square(HKCU);
  std::vector<std::string> level;
  for (int d = 0; d < 3000; ++d) {
    level.push_back("k");
    square.Create(level).SetValue(IntegerValue("", 1));
  }
  EXPECT_FALSE(WriteRegFileWithin(square, 1u << 20));
  EXPECT_EQ(*WriteRegFileWithin(tree, 1u << 20), text);
}

}  // namespace
}  // namespace kuc::registry
