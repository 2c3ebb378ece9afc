// The program groups as the desktop's own tools see them: desktop-file-validate, python3-xdg's menu
// parser, and GLib's launcher (gio launch), which starts an entry as a desktop's menu does.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codepage/cp1252.h"
#include "platform/dde/dde_client.h"
#include "platform/files/paths.h"
#include "platform/menu/menu_names.h"
#include "tests/platform/dde/menu_sandbox.h"
#include "tests/support/file_contents.h"
#include "tests/support/process.h"
#include "tests/support/program_group_block.h"
#include "tests/support/wait_for.h"

namespace kuc::dde {
namespace {

using test::InstallerBlock;

namespace fs = std::filesystem;

const std::string kGroup = "Kavrin Unit Converter v1.5";

// The sandbox is declared first, so it is there before the client is built and is destroyed after
// it. The client talks to the system's own PROGMAN service, so the macros write real menu files.
struct MenuPeers : ::testing::Test {
  test::MenuSandbox sandbox;
  TDdeClientConv DdeClient;

  void SetUp() override { ASSERT_TRUE(DdeClient.SetLink("PROGMAN", "")); }

  // The product's files, as the installer leaves them (file names in the installer's case).
  void MakeProductFolder(const std::string& belowDriveC) {
    // The contents don't matter, but the spelling does: entries carry the name found on disk. The
    // parser test expects Kavrin_UC.hlp from here, while the launch test copies kavrin_uc.hlp and
    // expects that.
    for (const char* file : {"Kavrin_UC.exe", "Breva_reg.exe", "Kavrin_UC.hlp", "License.txt"}) {
      sandbox.MakeFile(belowDriveC + "/" + file, "x");
    }
  }

  std::vector<std::string> MenuFilePaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, text] : sandbox.MenuFiles()) paths.push_back(sandbox.Root() + "/" + path);
    return paths;
  }

  // The line ends on both sides make the whole line match, so "Kavrin Unit Converter" does not
  // find a name that goes on with " v1.5". The suffix keeps out the group's folder file, which can
  // have a name line as well. The result is empty when no entry matches.
  std::string EntryOf(const std::string& itemName) const {
    for (const std::string& path : MenuFilePaths()) {
      if (path.ends_with(".desktop") && test::ReadText(path).find("\nName=" + itemName + "\n") != std::string::npos) {
        return path;
      }
    }
    return {};
  }
};

TEST_F(MenuPeers, EveryFileOfTheInstallersGroupPassesDesktopFileValidate) {
  MakeProductFolder("Program Files/Kavrin_UC");
  ASSERT_TRUE(DdeClient.ExecuteMacro(InstallerBlock(kGroup, "C:\\Program Files\\Kavrin_UC"), true));
  std::vector<std::string> entries;
  for (const std::string& path : MenuFilePaths()) {
    // The validator reads the key file format of entries and folders; a .menu file is XML.
    if (!path.ends_with(".menu")) entries.push_back(path);
  }
  ASSERT_EQ(entries.size(), 5u);  // four items and the folder
  const test::ProcessResult validated = test::RunProcess("/usr/bin/desktop-file-validate", entries);
  EXPECT_EQ(validated.status, 0) << validated.out << validated.err;
  // Warnings and hints can leave the status at 0, so the output must be empty as well.
  EXPECT_EQ(validated.out + validated.err, "");
}

TEST_F(MenuPeers, TheMenuParserShowsTheGroupWithItsFourItems) {
  MakeProductFolder("Program Files/Kavrin_UC");
  ASSERT_TRUE(DdeClient.ExecuteMacro(InstallerBlock(kGroup, "C:\\Program Files\\Kavrin_UC"), true));
  // A second group shows that each group keeps its own items. Its item has no working folder,
  // which gives the empty last column below.
  ASSERT_TRUE(
      DdeClient.ExecuteMacro("[CreateGroup(\"Other\", 0)]\r\n[AddItem(\"C:\\x.exe\",\"X\",,,,,\"\")]\r\n", true));
  // A root menu of the test's own, which merges the user's merged menus.
  const std::string configDirs = sandbox.Root() + "/xdg-config-dirs";
  fs::create_directories(configDirs + "/menus");
  // The unnamed stream closes at the end of this statement, so the file is complete before Python
  // reads it.
  std::ofstream(configDirs + "/menus/applications.menu")
      << "<Menu><Name>Applications</Name><DefaultAppDirs/><DefaultDirectoryDirs/><DefaultMergeDirs/></Menu>\n";
  // Prints a line for each group and for each item in it. Anything placed directly in the root
  // menu is printed as "other", so an entry that slipped out of its group spoils the comparison.
  const std::string script =
      "import xdg.Menu\n"
      "for sub in xdg.Menu.parse().getEntries():\n"
      "    if isinstance(sub, xdg.Menu.Menu):\n"
      "        print('menu', sub.getName())\n"
      "        for e in sub.getEntries():\n"
      "            if isinstance(e, xdg.Menu.MenuEntry):\n"
      "                print('item', e.DesktopEntry.getName(), '|', e.DesktopEntry.getExec(), '|',\n"
      "                      e.DesktopEntry.getPath())\n"
      "    else:\n"
      "        print('other', sub)\n";
  // The data folder named here is never made, so the applications installed on the machine don't
  // show up in the output.
  const test::ProcessResult parsed =
      test::RunProcess("/usr/bin/python3", {"-c", script}, {},
                       {{"XDG_CONFIG_DIRS", configDirs}, {"XDG_DATA_DIRS", sandbox.Root() + "/no-system-data"}});
  ASSERT_EQ(parsed.status, 0) << parsed.err;
  const std::string folder = sandbox.DriveC() + "/Program Files/Kavrin_UC";
  // KUC_PREFIX must be set in this process, since a std::string cannot be built from a null
  // pointer.
  const std::string env = "\"env\" \"KUC_PREFIX=" + std::string(std::getenv("KUC_PREFIX")) + "\" ";
  // The items are expected in the order of their names. Programs start directly, the help file
  // through the converter with --help-file, and the text file through xdg-open.
  EXPECT_EQ(parsed.out,
            "menu Kavrin Unit Converter v1.5\n"
            "item Kavrin UC Help | " +
                env + "\"" + folder + "/Kavrin_UC.exe\" \"--help-file\" \"" + folder + "/Kavrin_UC.hlp\" | " + folder +
                "\n"
                "item Kavrin Unit Converter | " +
                env + "\"" + folder + "/Kavrin_UC.exe\" | " + folder +
                "\n"
                "item Program License | " +
                env + "\"xdg-open\" \"" + folder + "/License.txt\" | " + folder +
                "\n"
                "item Register | " +
                env + "\"" + folder + "/Breva_reg.exe\" | " + folder +
                "\n"
                "menu Other\n"
                "item X | " +
                env + "\"" + sandbox.DriveC() + "/x.exe\" | \n");
}

// A process running the program at a Linux path, or 0 while there is none.
pid_t ProcessOf(const std::string& program) {
  // Processes come and go during the walk, so errors are taken as codes and not as exceptions; an
  // error in the listing itself ends the search.
  std::error_code error;
  for (fs::directory_iterator it("/proc", error), last; !error && it != last; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Only folders named with digits alone are processes, which also makes the std::stoi below fit
    // for the name.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code unreadable;
    // A link that cannot be read, as with another user's process, gives an empty path and so no
    // match. For a script the link names the interpreter, so this search finds compiled programs
    // only.
    if (fs::read_symlink(it->path() / "exe", unreadable) == fs::path(program)) return std::stoi(name);
  }
  return 0;
}

// The process running the program at a Linux path, or 0 once the time is up.
pid_t WaitForProcessOf(const std::string& program, std::chrono::seconds limit) {
  pid_t found = 0;
  // The lambda stores what each try found, so the last result is still there after the wait; it is
  // 0 if the time ran out.
  test::WaitFor([&] { return (found = ProcessOf(program)) != 0; }, limit);
  return found;
}

// Whether the process has ended: gone, or a zombie that nobody reaps (the machine's init does not).
bool Ended(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string fields;
  // The stat file goes away with the process.
  if (!std::getline(stat, fields)) return true;
  // The program's name stands in parentheses and may hold one itself, so the search runs from the
  // end: in "12 (a) b) Z 1" the state follows the second closing one.
  const std::size_t close = fields.rfind(')');
  return close == std::string::npos || fields.compare(close + 1, 2, " Z") == 0;
}

// The kernel ends each argument with a zero byte, the last one too, so "a", "b" becomes "a b "
// with a blank at the end. The expected texts in the launch test have that blank.
std::string CommandLineOf(pid_t process) {
  std::string text = test::ReadText("/proc/" + std::to_string(process) + "/cmdline");
  for (char& c : text) c = c == '\0' ? ' ' : c;
  return text;
}

TEST_F(MenuPeers, GioLaunchOfTheConvertersEntryStartsTheConverter) {
  const fs::path folder = fs::path(sandbox.DriveC()) / "Program Files" / "Kavrin_UC";
  fs::create_directories(folder);
  // The program is copied and not linked: /proc would show a symbolic link's target, and the
  // search by this folder's path would not find the process.
  for (const char* file : {"Kavrin_UC.exe", "datafile.kcd", "default.kcs", "kavrin_uc.hlp"}) {
    fs::copy_file(fs::path(KUC_TEST_PROGRAM_DIR) / file, folder / file);
  }
  ASSERT_TRUE(DdeClient.ExecuteMacro(InstallerBlock(kGroup, "C:\\Program Files\\Kavrin_UC"), true));
  const std::string converter = (folder / "Kavrin_UC.exe").string();

  // One item starts the converter bare, the other with an argument. The entry's path reaches sh as
  // $0 and is not part of the script text, so its signs are not read as shell syntax.
  for (const std::string item : {"Kavrin Unit Converter", "Kavrin UC Help"}) {
    // The converter keeps running, so it must not hold the pipes that the test reads gio's output from.
    const test::ProcessResult launched =
        test::RunProcess("/bin/sh", {"-c", "exec /usr/bin/gio launch \"$0\" </dev/null >/dev/null 2>&1", EntryOf(item)},
                         {}, {{"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_EQ(launched.status, 0) << item << ": " << launched.err;
    // The success of gio says only that the launch was made; the process may appear a little
    // later, so it is waited for.
    const pid_t started = WaitForProcessOf(converter, std::chrono::seconds(20));
    ASSERT_NE(started, 0) << item << " did not start the converter";
    // Must be read before the kill, because an ended process no longer shows its arguments.
    const std::string commandLine = CommandLineOf(started);
    ::kill(started, SIGKILL);
    if (item == "Kavrin UC Help") {
      EXPECT_EQ(commandLine, converter + " --help-file " + (folder / "kavrin_uc.hlp").string() + " ");
    } else {
      EXPECT_EQ(commandLine, converter + " ");
    }
    // The next launch looks for a new process of the program: this one must have ended first.
    ASSERT_TRUE(test::WaitFor([&] { return Ended(started); }, std::chrono::seconds(10))) << "the converter did not end";
  }
}

// A line end at the very end of the text adds no empty line, so a record's lines compare directly
// with the expected list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A folder that cannot be opened gives false, the same as one without the file.
bool AnyFileNamed(const std::string& folder, const std::string& name) {
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().filename() == name) return true;
  }
  return false;
}

// Sets the execute permission on every file it makes, which the recorder scripts need in order to
// start; for the text and help files it has no use.
void MakeFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  fs::permissions(path, fs::perms::owner_all);
}

// Folder and item names with every sign a folder name may hold, and some it may not: each entry must
// start its own program with its own path, in its own folder, and nothing else. Once in a prefix of
// the test's own (the entries pass KUC_PREFIX on through env), once in the default prefix (the
// entries start the program itself).
class HostileNames : public MenuPeers, public ::testing::WithParamInterface<bool> {};

// With true the sandbox's own prefix is used. With false KUC_PREFIX is emptied, and drive C is
// then expected below the user's data folder.
TEST_P(HostileNames, RunTheIntendedProgramAndNothingElse) {
  if (!GetParam()) sandbox.Set("KUC_PREFIX", "");
  const std::string driveC = GetParam() ? sandbox.DriveC() : sandbox.Data() + "/kavrin/drive_c";
  const std::string record = sandbox.Root() + "/record";
  // Writes the program's path, each argument and the working folder on lines of their own. The
  // record is written under another name and then renamed, so the waiting test cannot see half of
  // it.
  const std::string recorder = "#!/bin/sh\n{ printf '%s\\n' \"$0\" \"$@\"; pwd; } > '" + record + ".new' && mv '" +
                               record + ".new' '" + record + "'\n";
  const std::string bin = sandbox.Root() + "/bin";
  fs::create_directories(bin);
  // A recording xdg-open, put first on the PATH below, so that text items leave a record and open
  // no real viewer.
  std::ofstream(bin + "/xdg-open") << recorder;
  fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  const std::map<std::string, std::string> environment = {{"PATH", bin + ":" + (path ? path : "/usr/bin:/bin")}};

  // Each name aims at a different reader of the entry: command substitution, quotes and variables
  // at a shell, percent signs at the field codes of Exec, a leading dash at option parsing, and
  // backslash sequences at the key file's escapes.
  const std::vector<std::string> folders = {
      "Program Files",
      "$(touch pwned)",
      "`touch pwned`",
      "a'b' & touch pwned & (x)",
      "100%u %f %% %i %c %k %",
      "~#{}^@!",
      "$HOME ${PATH} $0",
      ";touch pwned;",
      "-x",
      "a\\b",
      "trailing space ",
      " leading space",
      "caf\xE9 \\\\ \\n \\s \\t",
  };
  const std::vector<std::string> names = {
      "Kavrin $(touch pwned)", "`touch pwned`", "%f %u %%", "a'b & c", "x\\ny", " lead", "caf\xE9"};
  // The 13 folders take the 7 item names in turn: folder 7 starts again with name 0, and folder 12
  // gets name 5.
  for (std::size_t n = 0; n < folders.size(); ++n) {
    const std::string& windowsFolder = folders[n];
    // Blocks are in Windows-1252 but the files on disk have UTF-8 names, so the byte E9 becomes C3
    // A9. Backslashes part folders: "a\b" is b inside a, and doubled separators fold into one.
    std::string linuxBelowC = codepage::Cp1252ToUtf8(windowsFolder);
    for (char& c : linuxBelowC) c = c == '\\' ? '/' : c;
    const std::string linuxFolder = driveC + "/" + fs::path(linuxBelowC).lexically_normal().string();
    MakeFile(linuxFolder + "/Prog.exe", recorder);
    // The help item is expected to start the converter that lies beside the help file, so each
    // folder needs one.
    MakeFile(linuxFolder + "/Kavrin_UC.exe", recorder);
    MakeFile(linuxFolder + "/notes.txt", "notes");
    MakeFile(linuxFolder + "/guide.hlp", "help");

    // The number keeps the groups apart, and the command in the name tests group names along with
    // the folders.
    const std::string group = "G" + std::to_string(n) + " " + windowsFolder + " $(touch pwned)";
    const std::string folder = "C:\\" + windowsFolder;
    const std::string name = names[n % names.size()];
    const std::string block = "[CreateGroup(\"" + group + "\", 0)]\r\n" + "[AddItem(\"" + folder + "\\Prog.exe\",\"" +
                              name + " exe\",,,,,\"" + folder + "\")]\r\n" + "[AddItem(\"" + folder +
                              "\\notes.txt\",\"" + name + " txt\",,,,,\"" + folder + "\")]\r\n" + "[AddItem(\"" +
                              folder + "\\guide.hlp\",\"" + name + " hlp\",,,,,\"" + folder + "\")]\r\n";
    ASSERT_TRUE(DdeClient.ExecuteMacro(block, true)) << windowsFolder;

    // The expected lines follow the recorder's order, so the working folder comes last.
    struct Launch {
      std::string item;
      std::vector<std::string> expected;  // the program, its arguments, its working folder
    };
    const std::vector<Launch> launches = {
        {name + " exe", {linuxFolder + "/Prog.exe", linuxFolder}},
        {name + " txt", {bin + "/xdg-open", linuxFolder + "/notes.txt", linuxFolder}},
        {name + " hlp", {linuxFolder + "/Kavrin_UC.exe", "--help-file", linuxFolder + "/guide.hlp", linuxFolder}},
    };
    for (const Launch& launch : launches) {
      // The path is worked out from the menu's naming functions. A search for the name line would
      // miss names that are escaped in the file, such as one with a backslash.
      const std::string entry =
          sandbox.Data() + "/applications/" + menu::ItemFileName(menu::GroupStem(group), launch.item);
      const test::ProcessResult validated = test::RunProcess("/usr/bin/desktop-file-validate", {entry});
      EXPECT_EQ(validated.status, 0) << windowsFolder << ": " << validated.out << validated.err;
      // The record of the launch before must go first, or the wait below would end at once on old
      // data.
      fs::remove(record);
      // The output needs no redirecting here as it does for the converter, since the recorder ends
      // by itself and lets go of the pipes.
      const test::ProcessResult launched = test::RunProcess("/usr/bin/gio", {"launch", entry}, {}, environment);
      ASSERT_EQ(launched.status, 0) << windowsFolder << ": " << launched.err;
      EXPECT_TRUE(test::WaitFor([&] { return fs::exists(record); }, std::chrono::seconds(10)))
          << windowsFolder << " / " << launch.item << ": the program wrote no record";
      // Whole lists are compared, so an argument that was split, dropped or added shows up.
      EXPECT_EQ(Lines(test::ReadText(record)), launch.expected) << windowsFolder << " / " << launch.item;
    }
  }
  // A command that did run would leave its file in its own working folder, so the sandbox, drive C
  // and the test's current folder are all searched.
  EXPECT_FALSE(AnyFileNamed(sandbox.Root(), "pwned"));
  EXPECT_FALSE(AnyFileNamed(driveC, "pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
}

INSTANTIATE_TEST_SUITE_P(MenuPeers, HostileNames, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           // These become part of the test names, where GoogleTest takes only
                           // letters, digits and underscores.
                           return param.param ? "InATestPrefix" : "InTheDefaultPrefix";
                         });

}  // namespace
}  // namespace kuc::dde
