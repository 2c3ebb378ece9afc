/*
 * Gives each read error the text its user sees, and chooses the paths for reading and writing the
 * data file. The overloads without a folder pass on the running program's folder. Reading takes
 * the user's copy whenever there is one, while writing follows DataFileToWrite, so the two paths
 * can differ.
 */
#include "converter/data/data_file.h"

#include "converter/data/data_file_place.h"
#include "kuc/maker.h"
#include "platform/files/paths.h"

namespace kuc::data {

DataFileError MakeError(ReadError kind, std::string_view systemMessage) {
  switch (kind) {
    case ReadError::NoDataFile:
      return {kind,
              "No data file can be found for Kavrin Unit Converter.  You will need to download a new one "
              "via the Preferences dialog box, or contact Brevane New Media."};
    case ReadError::OpenFailed: return {kind, std::string(systemMessage)};
    // These three share one text; a caller that must tell them apart has to look at kind.
    case ReadError::BadMagic:
    case ReadError::Truncated:
    case ReadError::InvalidNumber: return {kind, "Invalid data file.  Please download an update."};
    case ReadError::LaterVersion:
      return {kind, std::string("The current data file is intended for a later release of Kavrin Unit Convertor "
                                "Skin file.  Download the newest version at '") +
                        maker::kWebSiteUrl + "'."};
    case ReadError::TooFewCategories:
      return {kind, "The data file is invalid or corrupted.  Not enough categories in the file."};
  }
  // Reached only by a value outside the enumeration. With no default case above, a compiler can
  // warn when a new ReadError has no text.
  return {kind, std::string(systemMessage)};
}

std::string DataFilePath() { return DataFilePath(files::FolderOf(files::ProgramPath())); }

std::string DataFilePath(std::string_view programFolder) {
  if (HasUserDataFile()) return files::ToWindowsPath(UserDataFile());
  return files::AppendFileName(programFolder, kDataFileName);
}

std::string DataFileWritePath() { return DataFileWritePath(files::FolderOf(files::ProgramPath())); }

std::string DataFileWritePath(std::string_view programFolder) {
  const std::optional<std::string> linuxFolder = files::ToLinuxPath(programFolder);
  if (!linuxFolder) return files::AppendFileName(programFolder, kDataFileName);  // the write says why not
  const std::string chosen = DataFileToWrite(*linuxFolder);
  // The chosen path is only compared with the user's copy. Otherwise the result is built from
  // programFolder as it was given, not translated back from its Linux form.
  return chosen == UserDataFile() ? files::ToWindowsPath(chosen) : files::AppendFileName(programFolder, kDataFileName);
}

}  // namespace kuc::data
