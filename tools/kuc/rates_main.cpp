// kuc-rates: the program kuc hands "kuc rates update" to (rates_handoff.h), beside it in its folder.
//
//   kuc-rates [--data FILE] rates update [--from URL] [--ca-file FILE]
//
// Without --data, the data file in use is read and the rates are written where the Download would write
// them: the same file, or the user's own copy when the program folder is not the user's to write.
#include <filesystem>
#include <string>
#include <vector>

#include "converter/data/data_file_place.h"
#include "platform/files/paths.h"
#include "product/product_description.h"
#include "tools/kuc/rates_update_command.h"

int main(int argc, char** argv) {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string folder = std::filesystem::path(kuc::files::ProgramLinuxPath()).parent_path().string();
  return kuc::tool::RatesCommand(args, {kuc::data::DataFileInUse(folder), kuc::data::DataFileToWrite(folder)});
}
