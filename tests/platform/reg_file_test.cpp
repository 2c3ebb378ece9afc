// The REGEDIT4 text of hives and of kreg's export and import: what is read, what is refused (with its
// line), and what is written.
#include "registry/reg_file_reader.h"

#include <gtest/gtest.h>

#include "registry/hive_tree.h"
#include "registry/reg_file_writer.h"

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
  EXPECT_EQ(*file.Values(HKCU, "Software\\BrevaneNewMedia\\Convert"), expected);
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
  const std::optional<Value> url = *file.FindValue(HKCU, "Software\\BrevaneNewMedia\\Convert", "DownLoad2");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->data, "http://two.example/system/kuc1a.bin");
  EXPECT_TRUE(*file.FindValue(HKCU, "software\\brevanenewmedia\\convert", "CAF\xC9"));
  const std::vector<Value> values = *file.Values(HKCU, "Software\\BrevaneNewMedia\\Convert");
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].name, "Download2");  // the case first written
  EXPECT_EQ(values[0].data, "http://two.example/system/kuc1a.bin");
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
}

TEST(RegFile, WritesEveryKeyInOrderAndReadsItBackTheSame) {
  HiveTree tree(HKCU);
  Key& convert = tree.Create({"Software", "BrevaneNewMedia", "Convert"});
  convert.SetValue(StringValue("SkinName", "C:\\Program Files\\Kavrin_UC\\default.kcs"));
  convert.SetValue(StringValue("Proxy", ""));
  convert.SetValue(IntegerValue("MintoTray", 0));
  convert.SetValue(StringValue("Quote", "say \"hi\""));
  tree.Create({"Software", "apple"});
  tree.Create({"Software", "Zebra"});
  EXPECT_FALSE(convert.SetValue(StringValue("PROXY", "")));  // the same value again: no change
  EXPECT_EQ(WriteRegFile(tree),
            "REGEDIT4\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\apple]\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia]\r\n\r\n"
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
  EXPECT_EQ(*read.Values(HKCU, "Odd"), values);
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

// A reader of a large hive checks the [key] lines at once and a key's value lines at its first lookup;
// the file is accepted or refused by the same rules as a whole check.
TEST(RegFile, IndexChecksEachKeyWhenItIsLookedUp) {
  const std::string text =
      "REGEDIT4\n"
      "[HKEY_CURRENT_USER\\Software\\Good]\n"
      "\"A\"=\"1\"\n"
      "[HKEY_CURRENT_USER\\Software\\Bad]\n"
      "\"B\"=\"C:\\Temp\"\n"
      "\"C\"=\"2\"\n";
  EXPECT_EQ(RegFileText::Parse(text).error().line, 5);
  Result<RegFileText, RegFileError> file = RegFileText::Index(text);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->KeyExists(HKCU, "Software\\Bad"));
  EXPECT_EQ(file->FindValue(HKCU, "Software\\Good", "a")->value().data, "1");
  const auto bad = file->FindValue(HKCU, "Software\\Bad", "C");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().line, 5);
  EXPECT_FALSE(file->Values(HKCU, "Software\\Bad"));  // and again
  EXPECT_FALSE(HiveTree::FromText(*file, HKCU));

  // The [key] lines and the lines before the first key are checked at once.
  EXPECT_EQ(RegFileText::Index("REGEDIT4\n\"A\"=\"1\"\n[HKEY_CURRENT_USER\\X]\n").error().line, 2);
  EXPECT_EQ(RegFileText::Index("REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"[1\"\n  [HKEY_USERS\\Y]\n").error().line, 4);
  // A bracket inside a line is no key.
  EXPECT_EQ(RegFileText::Index("REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"[1]\"\n; [not a key\n")->SectionCount(), 1u);
}

}  // namespace
}  // namespace kuc::registry
