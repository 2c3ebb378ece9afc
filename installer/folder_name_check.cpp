/*
 * Takes the text typed as a destination and either turns it into one full folder name or refuses
 * it, and works out whether a drive has room. CheckFolderName works on a copy of the folder list's
 * place, so the caller learns of a move only from the result. The helpers keep no state, but their
 * order matters, as later steps rely on the form the earlier ones left.
 */
#include "installer/folder_name_check.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "installer/installer_texts.h"
#include "installer/replace_text.h"
#include "platform/files/case_fold.h"
#include "platform/files/file_system.h"
#include "platform/files/folder_listing.h"

namespace kuc::installer {
namespace {

char Capital(char letter) { return static_cast<char>(std::toupper(static_cast<unsigned char>(letter))); }

// The candidate stays empty and exists stays false, so a caller must look at refusal before using
// either.
FolderCheck Refuse(FolderListPlace place, std::string_view message, RefusalBox box) {
  FolderCheck check;
  check.place = std::move(place);
  check.refusal = FolderRefusal{std::string(message), box};
  return check;
}

// Every "\..\" taken out with the folder name in front of it: "a\b\..\c" gives "a\c". Directly below a
// drive's root ("C:\..\X") there is no name to take, and the step is dropped, as Windows drops it: "C:\X".
std::string RemoveParentSteps(std::string candidate) {
  // The search starts again from the front after each removal, since one removal can bring the
  // next step against a new name: "a\b\c\..\..\d" becomes "a\b\..\d" and then "a\d". Each pass
  // shortens the text, so the loop ends.
  for (std::size_t at = candidate.find("\\..\\"); at != std::string::npos; at = candidate.find("\\..\\")) {
    // At position 0, at - 1 would wrap round and rfind would search the whole text from its end.
    const std::size_t name = at == 0 ? std::string::npos : candidate.rfind('\\', at - 1);
    if (name == std::string::npos) {
      candidate.erase(at, 3);
    } else {
      candidate.erase(name, at + 3 - name);
    }
  }
  return candidate;
}

// The uninstall command names the uninstaller without quotes ("C:\Program Files\Kavrin_UC\Remover.exe
// "Group""), and the system's list of programs takes the program to end at the first ".exe" followed by
// a blank: a folder such as "C:\Tools.exe old" would make it run C:\Tools.exe instead.
bool SplitsTheUninstallCommand(std::string_view candidate) {
  const std::string folded = files::FoldCase(candidate);
  for (std::size_t at = folded.find(".EXE"); at != std::string::npos; at = folded.find(".EXE", at + 1)) {
    // Only a blank or tab right after ".exe" counts, so "C:\Tools.exe.old" and a name that ends in
    // ".exe" pass.
    if (at + 4 < folded.size() && (folded[at + 4] == ' ' || folded[at + 4] == '\t')) return true;
  }
  return false;
}

bool IsDriveRoot(std::string_view candidate) {
  return candidate.size() == 3 && std::isalpha(static_cast<unsigned char>(candidate[0])) && candidate[1] == ':' &&
         candidate[2] == '\\';
}

}  // namespace

std::string DisallowedCharacters(std::string_view text) {
  std::string found;
  for (const char c : text) {
    if (kAllowedFolderCharacters.find(c) == std::string_view::npos && found.find(c) == std::string::npos) found += c;
  }
  return found;
}

std::string DisallowedMessage(std::string_view characters) {
  if (characters.size() == 1) {
    return std::string(texts::kOneCharacterNotAllowed) + characters[0] + std::string(texts::kOneCharacterNotAllowedEnd);
  }
  std::string list;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (i > 0) list += i + 1 == characters.size() ? " and " : ", ";
    list += characters[i];
  }
  return std::string(texts::kCharactersNotAllowed) + list + std::string(texts::kCharactersNotAllowedEnd);
}

// A backslash itself counts as 1, so 118 characters without a full stop may follow it; the 119th
// brings the counter to 120. A full stop counts as 6 and leaves room for 113 more.
bool LengthRulesHold(std::string_view candidate) {
  if (candidate.size() > kMaxDestinationLength) return false;
  int counter = 0;
  for (const char c : candidate) {
    if (c == '\\') counter = 0;
    if (c == '.') counter = 5;
    if (++counter == 120) return false;
  }
  return true;
}

FolderCheck CheckFolderName(std::string_view pathField, const FolderListPlace& start) {
  std::string text(pathField.substr(0, kMaxPathFieldLength));
  FolderListPlace place = start;

  if (const std::string disallowed = DisallowedCharacters(text); !disallowed.empty()) {
    return Refuse(place, DisallowedMessage(disallowed), RefusalBox::Error);
  }
  if (text.starts_with("\\\\")) return Refuse(place, texts::kInvalidDirectory, RefusalBox::Plain);

  if (text.size() >= 2 && text[1] == ':') {
    const std::string root = std::string(1, text[0]) + ":\\";
    const files::DriveType type = files::DriveTypeOf(root);
    if (type == files::DriveType::Unknown || type == files::DriveType::NoRootDir) {
      return Refuse(place, texts::kInvalidDrive, RefusalBox::Plain);
    }
    place.drive = Capital(text[0]);
    place.folder = files::CurrentFolderOn(place.drive);
    text.erase(0, 2);
  }
  if (text.starts_with('\\')) {
    place.folder = std::string(1, place.drive) + ":\\";
    text.erase(0, 1);
  }

  std::string candidate = JoinPath(place.folder, std::string_view(text).substr(0, kMaxPathFieldLength));
  // This must come before the parent steps: in "C:\A\.\..\B" the "." would otherwise be taken as
  // the folder name, giving "C:\A\B" where "C:\B" is meant.
  ReplaceText("\\.\\", "\\", candidate, candidate);
  if (candidate.ends_with("..")) candidate += '\\';
  candidate = RemoveParentSteps(std::move(candidate));

  if (!LengthRulesHold(candidate) || SplitsTheUninstallCommand(candidate)) {
    return Refuse(place, texts::kInvalidDirectory, RefusalBox::Plain);
  }

  FolderCheck check;
  check.exists = IsDriveRoot(candidate) || files::FolderExists(candidate);
  // A folder still to be made leaves the list at the folder the name was joined to. This copy has
  // to precede the move of candidate below.
  if (check.exists) place.folder = candidate;
  check.place = std::move(place);
  check.candidate = std::move(candidate);
  return check;
}

// An empty result means enough room, a zero does not: 400 bytes short gives (400 + 512) / 1024 =
// 0, which is still a shortfall. The comparison comes first so that the unsigned subtraction
// cannot wrap.
std::optional<std::uint64_t> FreeSpaceShortfall(std::optional<std::uint64_t> freeBytes, std::uint64_t neededBytes) {
  const std::uint64_t free = freeBytes.value_or(0);
  if (free >= neededBytes) return std::nullopt;
  return ((neededBytes - free) + 512) / 1024;  // to the nearest kilobyte, a half rounded up
}

std::uint64_t BytesNeeded(std::span<const std::optional<std::uint64_t>> expandedSizes) {
  std::uint64_t total = 0;
  for (const std::optional<std::uint64_t>& size : expandedSizes) total += size.value_or(0);
  return std::max(total, kNeededBytes);
}

std::string FreeSpaceMessage(std::uint64_t shortfallKilobytes) {
  return std::string(texts::kFreeSpaceStart) + std::to_string(shortfallKilobytes) + std::string(texts::kFreeSpaceEnd) +
         std::string(texts::kFreeSpaceQuestion);
}

}  // namespace kuc::installer
