// The installer's own texts, word for word as the product shows them (typos included: they are what
// the users of this version have always seen).
#pragma once

#include <string_view>

namespace kuc::installer::texts {

inline constexpr std::string_view kApplicationTitle = "Kavrin UC Installer for Windows 95/98/NT";
inline constexpr std::string_view kWizardCaption = "Kavrin Unit Converter v1.5 Installer";

// Folder page.
inline constexpr std::string_view kOneCharacterNotAllowed = "The specied folder is invalid as the character ";
inline constexpr std::string_view kOneCharacterNotAllowedEnd = " is not allowed.";
inline constexpr std::string_view kCharactersNotAllowed = "The specified folder is invalid as the characters ";
inline constexpr std::string_view kCharactersNotAllowedEnd = " are not allowed.";
inline constexpr std::string_view kInvalidDrive =
    "Invalid drive name.  The specified drive either does not exist or is of an unrecognised type.";
inline constexpr std::string_view kInvalidDirectory = "The specified directory name is invalid.";
inline constexpr std::string_view kFreeSpaceStart =
    "The specified drive does not have enough free space for Kavrin Unit Convertor!  An extra ";
inline constexpr std::string_view kFreeSpaceEnd = " kilobytes need to be freed up.  Do";
inline constexpr std::string_view kFreeSpaceQuestion = " you wish to install here anyway?";
inline constexpr std::string_view kFolderExists =
    "The specified directory already exists.  Are you sure you want to install here?";

// Icons page.
inline constexpr std::string_view kGroupNameMissing =
    "You must specify a folder name if you wish to create icons.  Otherwise, make sure that the 'Create "
    "Icons' option is not selected.";
// A group name that the program group's commands could not carry (a quote or square bracket would end
// the command early, a slash or backslash would name a folder of the menu).
inline constexpr std::string_view kGroupCharacterNotAllowed = "The specified group name is invalid as the character ";
inline constexpr std::string_view kGroupControlCharacter =
    "The specified group name is invalid as it holds a control character.";

// Summary page.
inline constexpr std::string_view kSummaryFolderHeading = "~Installation Directory";
inline constexpr std::string_view kSummaryIconsHeading = "~Program Manager Icons";
inline constexpr std::string_view kSummaryFolderName = "Folder Name : ";
inline constexpr std::string_view kSummaryNoIcons = "No icons added";

// Installation run.
inline constexpr std::string_view kStepFolder = "Creating Destination Folder";
inline constexpr std::string_view kStepFiles = "Installing Files";
inline constexpr std::string_view kStepConfiguring = "Configuring Application";
inline constexpr std::string_view kStepIcons = "Creating Icons";
inline constexpr std::string_view kFolderNotCreated =
    "There was an error creating the program folder.  Installation cannot continue.";
inline constexpr std::string_view kAborted = "Installation has been aborted.";

// Complete page: the run as it went. A complete run says what it always said; a run that skipped files
// (Ignore in the missing-file or write-error boxes) names them, and one whose icons failed says so.
inline constexpr std::string_view kCompleteStart =
    "Congratulations!  You have successfully installed Kavrin Unit Converter v1.5 to your hard drive.";
inline constexpr std::string_view kCompleteIcons = "  Icons for the program should be found on the Start Menu.";
inline constexpr std::string_view kCompleteNoIcons =
    "  The icons for the program could not be added to the Start Menu.";
inline constexpr std::string_view kPartialStart = "Kavrin Unit Converter v1.5 was installed to your hard drive, but ";
inline constexpr std::string_view kPartialOneFile = "the file ";
inline constexpr std::string_view kPartialOneFileEnd = " was not installed.  Run the installation again to install it.";
inline constexpr std::string_view kPartialFiles = "the files ";
inline constexpr std::string_view kPartialFilesEnd =
    " were not installed.  Run the installation again to install them.";
inline constexpr std::string_view kOpenError = "There was an error opening the file ";
inline constexpr std::string_view kOpenForInput = " for input.  Installation is unable";
inline constexpr std::string_view kOpenForOutput = " for output.  Installation is unable";
inline constexpr std::string_view kOpenErrorEnd = " to continue.";
inline constexpr std::string_view kDone = "Done";

// Program group.
inline constexpr std::string_view kIconsNotCreated =
    "There was an error creating the program icons.  You will need to do this manually, or use the Run "
    "option from the Program Manager File menu.";

// Missing-file dialog.
inline constexpr std::string_view kMissingFileCaption = "File Not Found";
inline constexpr std::string_view kMissingFileText =
    "The following file could not be found.  Either locate the file manually, click ignore or click abort.";

}  // namespace kuc::installer::texts
