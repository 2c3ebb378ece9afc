// kcs: the manifest's syntax and checks, the pictures' conversion, build, dump and build again giving
// the same file byte for byte, in process and as a program, and the previews of the windows.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>

#include "converter/skins/skin_image.h"
#include "tests/support/file_contents.h"
#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"
#include "tools/kcs/manifest.h"
#include "tools/kcs/pictures.h"
#include "tools/kcs/skin_commands.h"

namespace kuc::kcs {
namespace {

namespace fs = std::filesystem;
using skins::SkinWindow;
using test::TemporaryFolder;

// KUC_PRODUCT_SKIN_MANIFEST comes from the build as a path. The round trips climb two folders from
// it to reach the sibling skins, and the preview test reads a picture that lies beside it.
const fs::path kProductManifest = KUC_PRODUCT_SKIN_MANIFEST;

// The head of a manifest: texts and colours, then the three sections given.
std::string Manifest(const std::string& input, const std::string& output, const std::string& preferences) {
  return "Name \"A\"\nAuthor \"B\"\nAuthorEMail \"c@d\"\n"
         "FieldColor #FFFFFF\nFieldTextColor #000000\nLabelTextColor #000000\nListTextColor #000000\n"
         "GroupShadowColor #000080\nGroupHiLiteColor #FFFFFF\n"
         "[input]\n" +
         input + "[output]\n" + output + "[preferences]\n" + preferences;
}

// The parser checks entries by position, so their order here is part of the syntax. Each of these
// texts ends in a newline because Manifest puts the next section heading directly behind it.
const std::string kInput =
    "Image1 0 0 bg.png\nQButton 4 2 b.png\nMinButton 232 3 b.png\nCButton 247 2 b.png\nGreyHead 0 0 b.png\n"
    "Button1 192 57 b.png\n";
// Three entries borrow here and two in the preferences. The sections hold 6, 7 and 14 entries, 27
// in all, which leaves 22 with a picture of their own.
const std::string kOutput =
    "Image1 0 0 out.png\nQButton 4 2 borrow\nMinButton 232 3 borrow\nCButton 247 2 borrow\nGreyHead 0 0 b.png\n"
    "ColStyleSpeed2 192 203 b.png\nListLab1 0 0 b.png\n";
// Detect has to stay last and b.bmp has to be named once: other tests cut this text at "Detect" or
// at "b.bmp" to drop or change the final entry, and the packing test reads it with back().
const std::string kPreferences =
    "Image1 0 0 pref.png\nQButton 4 2 borrow\nCButton 328 2 borrow\nGreyHead 0 0 b.png\nPanelA 0 0 page.png\n"
    "PanelB 0 0 page.png\nTabA 29 20 b.png\nTabB 108 20 b.png\nSavButton 200 205 b.png\nHlpButton 128 204 b.png\n"
    "CncButton 272 205 b.png\nDLButton 251 113 b.png\nSkinButton 251 17 b.png\nDetect 251 17 b.bmp\n";

// The sections stand in the order output, input, preferences here, while the other tests put input
// first. The lookups by window below therefore show that a section is found by its heading and not
// by its place.
TEST(KcsManifest, ReadsTextsColoursAndEntries) {
  const auto manifest = ParseManifest(
      "# a comment\n"
      "Name \"Caf\xC3\xA9 \\\"Noir\\\" \\x01\"   # a comment behind a value\n"
      "Author \"B\"\nAuthorEMail \"c@d\"\n"
      "FieldColor #1D5A91\nFieldTextColor 0x80000005\nLabelTextColor #000000\nListTextColor #000000\n"
      "GroupShadowColor #000080\nGroupHiLiteColor #ffffff\n"
      "[output]\n" +
          kOutput + "[input]\n" + kInput + "[preferences]\n" + kPreferences,
      "m.txt");
  ASSERT_TRUE(manifest.has_value()) << manifest.error();
  // Three conversions meet in this value: the UTF-8 pair C3 A9 becomes the single byte E9, \"
  // becomes a plain quote, and the four characters \x01 become one byte of value 1.
  EXPECT_EQ(manifest->skin.name, "Caf\xE9 \"Noir\" \x01");  // Windows-1252
  // Red 1D ends in the lowest byte and blue 91 in the third, so #1D5A91 reads as 0x00915A1D.
  EXPECT_EQ(manifest->skin.fieldColor, 0x00915A1Du);        // #RRGGBB is stored as 0x00BBGGRR
  // The 0x form is taken as it stands, without swapping bytes, which leaves room for a value whose
  // top byte is not zero.
  EXPECT_EQ(manifest->skin.fieldTextColor, 0x80000005u);
  EXPECT_EQ(manifest->skin.groupHiLiteColor, 0x00FFFFFFu);
  // Index 2 is the third entry of the section, behind Image1 and QButton.
  const ManifestEntry& cButton = manifest->Section(SkinWindow::Preferences)[2];
  EXPECT_EQ(cButton.control, "CButton");
  EXPECT_EQ(cButton.left, 328);
  EXPECT_EQ(cButton.top, 2);
  // An empty picture name is how borrowing is stored, which is why the parser refuses "" as a file
  // name.
  EXPECT_TRUE(cButton.picture.empty());  // borrowed
  EXPECT_EQ(manifest->Section(SkinWindow::Input)[0].picture, "bg.png");
  // ColourText goes the other way: a value with a zero top byte is written as #RRGGBB with its
  // bytes swapped back, and 0x80000005, which does not fit that form, in hexadecimal.
  EXPECT_EQ(ColourText(0x00915A1D), "#1D5A91");
  EXPECT_EQ(ColourText(0x80000005), "0x80000005");
}

// The manifest is parsed first to get a complete one, then given values that are hard to write, so
// that the writer has to quote and escape them in a way the parser undoes exactly.
TEST(KcsManifest, WritesAManifestThatReadsBackTheSame) {
  auto manifest = ParseManifest(Manifest(kInput, kOutput, kPreferences), "m.txt");
  ASSERT_TRUE(manifest.has_value()) << manifest.error();
  // The quote and the backslash have a meaning inside a string, 0x7F and the tab are control
  // characters, and 0x81 has no character in Windows-1252 while 0x80 has one. All of them must
  // come back as the same bytes.
  manifest->skin.name = "Quote \" back\\slash \x80 \x7F \x81 tab\t";
  // 149 bytes is more than the 99 a Name may have, so the limits differ from key to key.
  manifest->skin.eMail = std::string(149, 'e');
  // Written bare, the space would split the name into two words and the # would begin a comment.
  manifest->Section(SkinWindow::Input)[0].picture = "a folder/with #hash.png";
  // The writer has to mark this name as a file, since a bare borrow reads back as an empty
  // picture.
  manifest->Section(SkinWindow::Input)[1].picture = "borrow";  // a file of that name, not borrowing
  const std::string text = WriteManifest(*manifest);
  const auto again = ParseManifest(text, "again.txt");
  ASSERT_TRUE(again.has_value()) << again.error() << "\n" << text;
  EXPECT_EQ(again->skin, manifest->skin);
  // The comparison of skin covers the texts and colours. Comparing the second text with the first
  // covers the entries too, and shows that writing is stable.
  EXPECT_EQ(WriteManifest(*again), text);
  EXPECT_EQ(again->Section(SkinWindow::Input)[1].picture, "borrow");
}

// Most of the texts are incomplete manifests, yet the expected message names the fault on the
// given line and not the keys missing behind it: parsing stops at the first fault, and
// completeness is checked last.
TEST(KcsManifest, ReportsTheFirstFaultWithItsLine) {
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {Manifest(kInput, kOutput, kPreferences) + "Extra 0 0 x.png\n",
       "m.txt:40: the section already holds all its entries; Extra is one too many"},
      {"Name \"A\"\nName \"B\"\n", "m.txt:2: Name is repeated"},
      {"Name A\n", "m.txt:1: Name takes one string"},
      {"Name \"" + std::string(100, 'x') + "\"\n", "m.txt:1: Name is at most 99 bytes in Windows-1252"},
      {"Name \"\xE2\x82\xAC\xE2\x86\x92\"\n",
       "m.txt:1: \"\xE2\x82\xAC\xE2\x86\x92\" holds a character that Windows-1252 lacks"},
      {"FieldColor #12345\n", "m.txt:1: FieldColor takes one colour, #RRGGBB or 0xHHHHHHHH"},
      {"FieldColor red\n", "m.txt:1: FieldColor takes one colour, #RRGGBB or 0xHHHHHHHH"},
      {"Colour #123456\n",
       "m.txt:1: unknown key Colour (the entries of the pictures stand in the sections behind the keys)"},
      {"[inputs]\n", "m.txt:1: a section is [input], [output] or [preferences]"},
      {"[input]\nQButton 4 2 b.png\n",
       "m.txt:2: the entry of Image1 (the window's background) stands here, not QButton"},
      {"[input]\nImage1 0 0\n", "m.txt:2: Image1 takes its left, its top and a picture file or borrow"},
      {"[input]\nImage1 -1 0 bg.png\n", "m.txt:2: left and top are whole numbers from 0 to 65535"},
      {"[input]\nImage1 0 65536 bg.png\n", "m.txt:2: left and top are whole numbers from 0 to 65535"},
      {"[input]\nImage1 0 0 borrow\n", "m.txt:2: the input window's Image1 cannot borrow its picture"},
      {"[input]\nImage1 0 0 \"\"\n", "m.txt:2: a picture file has a name"},
      {"[input]\nImage1 0 0 bg.png\n[output]\n",
       "m.txt:3: the [input] section lacks the entry of QButton (help-menu button)"},
      {"[input]\n" + kInput + "[input]\n", "m.txt:8: [input] is repeated"},
      {"Name \"A\"\nAuthor \"B\"\n", "m.txt: the key AuthorEMail is missing"},
      {Manifest(kInput, kOutput, kPreferences.substr(0, kPreferences.find("Detect"))),
       "m.txt: the [preferences] section lacks the entry of Detect (detect-proxy button)"},
      {Manifest(kInput, kOutput, kPreferences).substr(0, Manifest(kInput, kOutput, kPreferences).find("[output]")),
       "m.txt: the section [output] is missing"},
  };
  for (const Case& c : cases) {
    const auto manifest = ParseManifest(c.text, "m.txt");
    // Asserted rather than expected, because error() may be read only when parsing failed.
    ASSERT_FALSE(manifest.has_value()) << c.message;
    EXPECT_EQ(manifest.error(), c.message);
  }
}

// A folder with the pictures that Manifest(kInput, kOutput, kPreferences) names, all of the right sizes.
class KcsBuildTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so a test may overwrite or remove files without
  // affecting the next one.
  void SetUp() override {
    // The three windows' backgrounds and the notebook page have the exact sizes the build asks
    // for. The single b.png of 20 x 13 serves all the small controls.
    Picture("bg.png", 263, 83);
    Picture("out.png", 263, 229);
    Picture("pref.png", 344, 233);
    Picture("page.png", 327, 154);
    Picture("b.png", 20, 13);
    // Detect alone uses a BMP, of another size than b.png, so that the path which keeps a file's
    // bytes is covered too.
    QImage bmp(8, 6, QImage::Format_RGB32);
    bmp.fill(QColor(10, 200, 30));
    ASSERT_TRUE(bmp.save(Path("b.bmp"), "BMP"));
    // The manifest lies in the same folder as the pictures because the names in it are resolved
    // from there.
    test::WriteText(folder_.Path() / "m.txt", Manifest(kInput, kOutput, kPreferences));
  }

  QString Path(const std::string& name) const { return QString::fromStdString((folder_.Path() / name).string()); }

  // Replaces a file of the same name. The colour follows from the size, so pictures of different
  // sizes differ in content as well: 263 x 83 gives red 32 + 63 = 95 and blue 83. Red reaches 32 +
  // 199 = 231 at most and stays within a byte. The function returns void because ASSERT_TRUE can
  // be used only in such functions.
  void Picture(const std::string& name, int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    image.fill(QColor(0x20 + width % 200, 0x40, height % 256));
    ASSERT_TRUE(image.save(Path(name), "PNG"));
  }

  // Turns success into a text as well, so one EXPECT_EQ can check either outcome and print the
  // message when it differs.
  std::string BuildError() {
    const auto bytes = BuildSkin(folder_.Path() / "m.txt");
    return bytes ? std::string("no error") : bytes.error();
  }

  // gtest makes a new fixture object for each test, and with it a new folder.
  TemporaryFolder folder_;
};

TEST_F(KcsBuildTest, PacksPNGsAs24BitBitmapsAndKeepsBMPsAsTheyAre) {
  const auto bytes = BuildSkin(folder_.Path() / "m.txt");
  ASSERT_TRUE(bytes.has_value()) << bytes.error();
  // Decoding the built bytes checks what is really in the file, not what the builder meant to put
  // there.
  const auto skin = skins::DecodeSkin(files::MemorySource(*bytes));
  ASSERT_TRUE(skin.has_value()) << skin.error().message;
  const skins::SkinPicture& background = skin->Section(SkinWindow::Input)[0];
  QImage png;
  ASSERT_TRUE(png.load(Path("bg.png")));
  EXPECT_EQ(background.bmp, Bmp24Of(png));
  // Byte 28 is the low byte of the bit count: 14 bytes of file header, then offset 14 in the info
  // header.
  EXPECT_EQ(std::to_integer<int>(background.bmp[28]), 24);  // bits per pixel
  // The last preferences entry is Detect. Its BMP has to come through byte for byte, header
  // included, not decoded and written anew.
  EXPECT_EQ(skin->Section(SkinWindow::Preferences).back().bmp, test::ReadBytes(folder_.Path() / "b.bmp"));
  // Output entry 1 is QButton, which the manifest marks as borrow.
  EXPECT_TRUE(skin->Section(SkinWindow::Output)[1].Borrows());
}

// The faults are set up one after another in the same folder, and each replaces the previous one.
// Since the build reports the first fault it meets, a picture named early must be valid again
// before a later one can be reported.
TEST_F(KcsBuildTest, RefusesPicturesThatDoNotFit) {
  const std::string where = (folder_.Path() / "m.txt").string() + ":";
  const std::string bg = (folder_.Path() / "bg.png").string();
  Picture("bg.png", 264, 83);
  EXPECT_EQ(BuildError(), where + "11: " + bg + " is 264 x 83 pixels; the window's background is 263 x 83");
  Picture("bg.png", 263, 83, QImage::Format_ARGB32);
  QImage clear(263, 83, QImage::Format_ARGB32);
  // An alpha of 128 in a picture of the right size leaves opacity as the one thing to complain
  // about.
  clear.fill(QColor(0, 0, 0, 128));
  ASSERT_TRUE(clear.save(Path("bg.png"), "PNG"));
  EXPECT_EQ(BuildError(), where + "11: " + bg + " has pixels that are not fully opaque");
  test::WriteText(folder_.Path() / "bg.png", "not a picture");
  EXPECT_EQ(BuildError(), where + "11: " + bg + " is not a valid PNG file");
  fs::remove(folder_.Path() / "bg.png");
  EXPECT_EQ(BuildError(), where + "11: " + bg + " cannot be read");
  // The text begins with BM as a real bitmap does, so a look at the first two bytes would not be
  // enough to refuse it.
  test::WriteText(folder_.Path() / "b.bmp", "BM but not a bitmap");
  Picture("bg.png", 263, 83);
  EXPECT_EQ(BuildError(),
            where + "39: " + (folder_.Path() / "b.bmp").string() + " is not a bitmap the converter can read");
  test::WriteText(folder_.Path() / "m.txt",
                  Manifest(kInput, kOutput, kPreferences.substr(0, kPreferences.find("b.bmp")) + "b.gif\n"));
  EXPECT_EQ(BuildError(), where + "39: " + (folder_.Path() / "b.gif").string() + " is not a .png or .bmp file");
}

// Each shipped skin and its companion at twice the pixels: the manifest builds the file the build ships,
// which dumps (the companion's manifest with its Scale) and builds again to the same bytes.
TEST_F(KcsBuildTest, ACompanionsBackgroundsAreTwiceTheWindowsAndItsScaleIsOneOrTwo) {
  const std::string where = (folder_.Path() / "m.txt").string() + ":";
  const std::string manifest = Manifest(kInput, kOutput, kPreferences);
  const std::string companion =
      manifest.substr(0, manifest.find("[input]")) + "Scale 2\n" + manifest.substr(manifest.find("[input]"));
  test::WriteText(folder_.Path() / "m.txt", companion);
  EXPECT_EQ(BuildError(), where + "12: " + (folder_.Path() / "bg.png").string() +
                              " is 263 x 83 pixels; the window's background is 526 x 166 at Scale 2");
  // The backgrounds and the page are doubled, 263 x 83 to 526 x 166 and so on. b.png stays at 20 x
  // 13 and the build still succeeds.
  Picture("bg.png", 526, 166);
  Picture("out.png", 526, 458);
  Picture("pref.png", 688, 466);
  Picture("page.png", 654, 308);
  EXPECT_EQ(BuildError(), "no error");
  // A number out of range, a string instead of a number, no value and one value too many all get
  // the same message.
  for (const std::string bad : {"Scale 3", "Scale \"2\"", "Scale", "Scale 2 2"}) {
    test::WriteText(folder_.Path() / "m.txt", manifest.substr(0, manifest.find("[input]")) + bad + "\n" +
                                                  manifest.substr(manifest.find("[input]")));
    EXPECT_EQ(BuildError(), where + "10: Scale takes 1, or 2 for a companion drawn at twice the pixels") << bad;
  }
}

TEST(KcsRoundTrip, TheShippedSkinsAndTheirCompanionsBuildDumpAndBuildAgainToTheSameBytes) {
  // The first parent is the folder of the manifest, the second the one that holds both skin and
  // skin-night.
  const fs::path product = kProductManifest.parent_path().parent_path();
  const fs::path shipped = fs::path(KUC_SHIPPED_SKIN).parent_path();
  struct Case {
    fs::path manifest;
    const char* file;
    // Decides what the dump must show: the doubled background and the Scale line, or neither.
    bool companion;
  };
  const Case cases[] = {{product / "skin" / "manifest.txt", "default.kcs", false},
                        {product / "skin" / "manifest@2x.txt", "default@2x.kcs", true},
                        {product / "skin-night" / "manifest.txt", "night.kcs", false},
                        {product / "skin-night" / "manifest@2x.txt", "night@2x.kcs", true}};
  for (const Case& c : cases) {
    // The checks below are the same for all four skins, so a failure has to say which file it was
    // about.
    SCOPED_TRACE(c.file);
    const auto built = BuildSkin(c.manifest);
    ASSERT_TRUE(built.has_value()) << built.error();
    // Equality with the file made during the build needs the builder to be deterministic: no time,
    // path or unset byte may enter the output.
    EXPECT_EQ(*built, test::ReadBytes(shipped / c.file));  // the build's own file

    // Made anew for each skin, so files dumped from one cannot satisfy the checks of the next. The
    // dumped folder in it does not exist yet; DumpSkin creates it.
    TemporaryFolder folder;
    const auto report = DumpSkin(*built, folder.Path() / "dumped");
    ASSERT_TRUE(report.has_value()) << report.error();
    EXPECT_TRUE(report->warnings.empty());
    EXPECT_EQ(report->files.size(), 23u);  // 22 pictures and the manifest
    for (const std::string& name : report->files) EXPECT_TRUE(fs::exists(folder.Path() / "dumped" / name)) << name;
    EXPECT_TRUE(fs::exists(folder.Path() / "dumped" / "output-ListLab1.png"));
    EXPECT_FALSE(fs::exists(folder.Path() / "dumped" / "output-QButton.png"));  // borrowed
    const QImage background(QString::fromStdString((folder.Path() / "dumped" / "input-Image1.png").string()));
    EXPECT_EQ(background.size(), c.companion ? QSize(526, 166) : QSize(263, 83));
    const std::string text = test::ReadText(folder.Path() / "dumped" / kDumpManifestName);
    ASSERT_FALSE(text.empty());
    // The spaces are those of the writer's value column, and the leading newline ties the key to
    // the start of a line. The comparison works both ways: a skin of normal size must not have the
    // line.
    EXPECT_EQ(text.find("\nScale             2\n") != std::string::npos, c.companion) << text;

    const auto again = BuildSkin(folder.Path() / "dumped" / kDumpManifestName);
    ASSERT_TRUE(again.has_value()) << again.error();
    EXPECT_EQ(*again, *built);
  }
}

// A skin whose pictures kcs build would not write: an 8-bit bitmap and a 24-bit one with other header
// values, and a reserved byte that is not zero.
TEST(KcsRoundTrip, ForeignBitmapsAreDumpedAsTheyAreAndOtherBytesAreWarnedOf) {
  // A valid product skin is the base, so the two replaced bitmaps are all that sets it apart from
  // what the build writes.
  TemporaryFolder folder;
  const auto product = BuildSkin(kProductManifest);
  ASSERT_TRUE(product.has_value()) << product.error();
  auto skin = skins::DecodeSkin(files::MemorySource(*product));
  ASSERT_TRUE(skin.has_value());
  // An indexed image is saved by Qt with a palette and one byte per pixel, a format that a 24-bit
  // conversion could not give back byte for byte.
  QImage indexed(20, 13, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  indexed.fill(1);
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(indexed.save(&buffer, "BMP"));
  std::vector<std::byte> paletted(static_cast<std::size_t>(data.size()));
  std::memcpy(paletted.data(), data.constData(), paletted.size());
  skin->Section(SkinWindow::Input)[1].bmp = paletted;
  // Byte 38 is the low byte of the horizontal resolution, 14 bytes of file header plus offset 24.
  // The pixels stay the same, but a PNG converted back would lose this value, so the picture must
  // be dumped as a BMP.
  skin->Section(SkinWindow::Input)[2].bmp[38] = std::byte{0x12};  // another resolution in the header
  auto bytes = skins::EncodeSkin(*skin);
  ASSERT_TRUE(bytes.has_value());

  const auto report = DumpSkin(*bytes, folder.Path());
  ASSERT_TRUE(report.has_value()) << report.error();
  EXPECT_TRUE(report->warnings.empty());
  EXPECT_EQ(test::ReadBytes(folder.Path() / "input-QButton.bmp"), paletted);
  EXPECT_TRUE(fs::exists(folder.Path() / "input-MinButton.bmp"));
  // CButton was left alone and still goes out as a PNG, so the choice is made per picture.
  EXPECT_TRUE(fs::exists(folder.Path() / "input-CButton.png"));
  const auto again = BuildSkin(folder.Path() / kDumpManifestName);
  ASSERT_TRUE(again.has_value()) << again.error();
  EXPECT_EQ(*again, *bytes);

  (*bytes)[400] = std::byte{1};  // reserved
  // The changed byte gives a warning and not an error, and the dump still succeeds. The rebuild
  // was compared before this change, because a manifest has no place to keep such a byte.
  const auto warned = DumpSkin(*bytes, folder.Path() / "reserved");
  ASSERT_TRUE(warned.has_value());
  ASSERT_EQ(warned->warnings.size(), 1u);
}

TEST(KcsRoundTrip, DamagedFilesAreNotDumped) {
  TemporaryFolder folder;
  auto bytes = BuildSkin(kProductManifest);
  ASSERT_TRUE(bytes.has_value());
  // Detect's picture is the last in the file, so cutting 10 bytes off the end damages that one,
  // and the message has to name it.
  bytes->resize(bytes->size() - 10);
  const auto report = DumpSkin(*bytes, folder.Path());
  ASSERT_FALSE(report.has_value());
  EXPECT_NE(report.error().find("the preferences window's Detect"), std::string::npos) << report.error();
}

// Exit status 2 stands for a file that cannot be used and 1 for a wrong command line, which also
// prints the usage.
TEST(KcsProgram, BuildsDumpsAndReportsAsAProgram) {
  TemporaryFolder folder;
  const std::string kcs = KUC_KCS;
  const std::string skin = (folder.Path() / "default.kcs").string();
  const test::ProcessResult build = test::RunProcess(kcs, {"build", kProductManifest.string(), "-o", skin});
  ASSERT_EQ(build.status, 0) << build.err;
  const test::ProcessResult dump = test::RunProcess(kcs, {"dump", skin, (folder.Path() / "out").string()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  const std::string again = (folder.Path() / "again.kcs").string();
  const test::ProcessResult rebuild =
      test::RunProcess(kcs, {"build", (folder.Path() / "out" / kDumpManifestName).string(), "-o", again});
  ASSERT_EQ(rebuild.status, 0) << rebuild.err;
  EXPECT_EQ(test::ReadBytes(again), test::ReadBytes(skin));

  // Eight bytes are far too few for a skin.
  test::WriteText(folder.Path() / "short.kcs", "KucSkn1b");
  const test::ProcessResult damaged =
      test::RunProcess(kcs, {"dump", (folder.Path() / "short.kcs").string(), (folder.Path() / "x").string()});
  EXPECT_EQ(damaged.status, 2);
  EXPECT_NE(damaged.err.find("short.kcs: The skin file is damaged"), std::string::npos) << damaged.err;

  // No command, a build without -o, a dump without a folder, and an unknown command.
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{}, {"build", "m.txt"}, {"dump", skin}, {"pack"}}) {
    const test::ProcessResult usage = test::RunProcess(kcs, wrong);
    EXPECT_EQ(usage.status, 1);
    EXPECT_NE(usage.err.find("usage: kcs build MANIFEST -o FILE"), std::string::npos);
  }
}

TEST(KcsProgram, PreviewsEachWindowPaintedWithTheSkin) {
  TemporaryFolder folder;
  const std::string kcs = KUC_KCS;
  // The picture the skin was built from, so the preview is compared with the source and not with
  // another decoding of the skin.
  const QImage background(QString::fromStdString((kProductManifest.parent_path() / "preferences-Image1.png").string()));
  ASSERT_FALSE(background.isNull());
  for (const auto& [window, size] : {std::pair{"input", QSize(263, 83)}, std::pair{"output", QSize(263, 229)},
                                     std::pair{"preferences", QSize(344, 233)}}) {
    const std::string picture = (folder.Path() / (std::string(window) + ".png")).string();
    // The offscreen platform lets Qt paint without a display, as on a build machine.
    const test::ProcessResult preview = test::RunProcess(
        kcs, {"preview", KUC_SHIPPED_SKIN, "--window", window, "-o", picture}, {}, {{"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_EQ(preview.status, 0) << window << ": " << preview.err;
    const QImage shown(QString::fromStdString(picture));
    EXPECT_EQ(shown.size(), size) << window;
    // Made a std::string because comparing the two char pointers would compare addresses and not
    // text.
    if (std::string(window) == "preferences") {
      // Below the notebook and left of the buttons, the window shows its own background.
      EXPECT_EQ(shown.pixel(4, 215), background.pixel(4, 215));
    }
  }
  const test::ProcessResult usage = test::RunProcess(
      kcs, {"preview", KUC_SHIPPED_SKIN, "--window", "about", "-o", (folder.Path() / "x.png").string()});
  EXPECT_EQ(usage.status, 1);
  EXPECT_NE(usage.err.find("--window input|output|preferences"), std::string::npos);
}

}  // namespace
}  // namespace kuc::kcs
