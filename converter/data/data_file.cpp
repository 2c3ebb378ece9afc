/*
 * Turns each kind of read failure into the text the user sees, and builds the data file's path in
 * the running program's folder or in one the caller names.
 */
#include "data/data_file.h"

#include "files/paths.h"
#include "kuc/maker.h"

namespace kuc::data {

DataFileError MakeError(ReadError kind, std::string_view systemMessage) {
  // There is no default label, so a compiler can warn when a kind is added without a text; a value
  // outside the enumeration reaches the last return.
  switch (kind) {
    case ReadError::NoDataFile:
      return {kind,
              "No data file can be found for Kavrin Unit Converter.  You will need to download a new one "
              "via the Preferences dialog box, or contact Brevane New Media."};
    case ReadError::OpenFailed: return {kind, std::string(systemMessage)};
    // These three share one text, so a caller has to look at kind to tell them apart.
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
  return {kind, std::string(systemMessage)};
}

std::string DataFilePath() { return files::InProgramFolder("datafile.kcd"); }

std::string DataFilePath(std::string_view programFolder) {
  return files::AppendFileName(programFolder, "datafile.kcd");
}

}  // namespace kuc::data
