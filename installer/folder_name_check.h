// The folder-name check of the Folder page: the text of the path field made into the full name of the
// destination folder, or refused with the message the user sees. It works against the folder list's
// drive and folder, which it may move (a drive letter switches the drive, a leading backslash goes to its
// root, an existing destination becomes the list's folder), as the window's folder list moves.
//
//   folder list at C:\Program Files:   "..\Tools" -> C:\Tools     "Sub" -> C:\Program Files\Sub
//   "c:\Program Files\Kavrin_UC"       -> C:\Program Files\Kavrin_UC (the drive letter made a capital)
//   "C:\Data\.\New" -> C:\Data\New;  "C:\A\B\.." -> C:\A\ (with its trailing backslash)
//   "C:/Temp"                          -> refused: The specied folder is invalid as the character / ...
//
// The steps, in order: the allowed characters; the drive prefix; the root prefix; the join with the
// list's folder; backslash runs collapsed; "\.\" dropped; a trailing ".." closed with a backslash; each
// "\..\" removed with the folder name before it; the length rules; existence.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kuc::installer {

// At most this many characters of the path field are considered.
inline constexpr std::size_t kMaxPathFieldLength = 255;
// A destination longer than this is refused.
inline constexpr std::size_t kMaxDestinationLength = 240;

// The 82 characters a destination may hold.
inline constexpr std::string_view kAllowedFolderCharacters =
    " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_$!%-@'^~#&{}`().:\\";

// Where the folder list stands: its drive (a capital) and its folder ("C:\Program Files").
struct FolderListPlace {
  char drive = 'C';
  std::string folder = "C:\\";

  bool operator==(const FolderListPlace&) const = default;
};

// How a refusal is shown: an error box with OK, or a plain message box.
enum class RefusalBox { Error, Plain };

struct FolderRefusal {
  std::string message;
  RefusalBox box;
};

struct FolderCheck {
  FolderListPlace place;                 // where the folder list stands after the check
  std::optional<FolderRefusal> refusal;  // the message when the name is refused
  std::string candidate;                 // the normalised destination (when not refused)
  bool exists = false;                   // it names an existing folder or is a drive root
};

// The characters of text outside the allowed set, each once, in the order of their first appearance.
std::string DisallowedCharacters(std::string_view text);

// The message for those characters: one ("... the character / is not allowed.") or several, the last
// two joined by " and ", the others by ", ".
std::string DisallowedMessage(std::string_view characters);

// Steps 1 to 10 of the check on the path field's text, from the folder list's place. A drive's current
// folder comes from files::CurrentFolderOn; drive types and existence are asked of the drive mapping.
// A text that begins with two backslashes (a network path) is refused as an invalid directory name: the
// collapse would otherwise turn "\\server\share" into a folder of the current drive. So is a name in which
// ".exe" is followed by a blank ("C:\Tools.exe old"): the unquoted uninstall command would then start
// another program.
FolderCheck CheckFolderName(std::string_view pathField, const FolderListPlace& start);

// Whether the folder-name length rules hold: no name segment so long that the counter (0 at a
// backslash, 5 at a full stop, then one more for every character) reaches 120, and at most 240 characters.
bool LengthRulesHold(std::string_view candidate);

// The free-space rule: the shortfall in kilobytes (rounded to the nearest) when fewer bytes are free than
// the installation needs; unreadable free space counts as none (1660 kilobytes for the least it needs).
// Nothing when there is room.
inline constexpr std::uint64_t kNeededBytes = 1'700'000;
std::optional<std::uint64_t> FreeSpaceShortfall(std::optional<std::uint64_t> freeBytes,
                                                std::uint64_t neededBytes = kNeededBytes);

// What the installation needs: the expanded sizes of the medium's files together (a file that cannot be
// read counts as none), but never less than 1,700,000 bytes. So a medium of 2,000,000 expanded bytes asks
// for 2,000,000 and is refused on a drive with 1,800,000 free before a file is copied.
std::uint64_t BytesNeeded(std::span<const std::optional<std::uint64_t>> expandedSizes);

// The warning that names the shortfall.
std::string FreeSpaceMessage(std::uint64_t shortfallKilobytes);

}  // namespace kuc::installer
