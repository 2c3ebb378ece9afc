// kcd: compiles the readable conversion data source into datafile.kcd, and prints a data file back as
// source text.
//
//   kcd build SRC -o FILE
//   kcd dump FILE
//   kcd aliases SRC -o FILE
//   kcd currencies SRC -o FILE
//   kcd reciprocals SRC -o FILE
//   kcd rates RATES.xml --data FILE -o OUT [--source SRC]
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "converter/data/convertible_data.h"
#include "converter/data/data_file_image.h"
#include "platform/codepage/cp1252.h"
#include "platform/files/byte_source.h"
#include "platform/files/whole_file.h"
#include "product/product_description.h"
#include "tools/kcd/alias_table.h"
#include "tools/kcd/rates_command.h"
#include "tools/kcd/source_text.h"

namespace {

constexpr const char* kUsage =
    "usage: kcd build SRC -o FILE   compile a conversion data source into a data file\n"
    "       kcd dump FILE           print a data file as source text\n"
    "       kcd aliases SRC -o FILE the units' aliases of a source as C++ initializers (for kuc)\n"
    "       kcd currencies SRC -o FILE\n"
    "                               the currencies' codes of a source as C++ initializers (for kuc\n"
    "                               and the converter's exchange-rate update)\n"
    "       kcd reciprocals SRC -o FILE\n"
    "                               the source's reciprocal categories as C++ initializers (for kuc)\n"
    "       kcd rates RATES.xml --data FILE -o OUT [--source SRC]\n"
    "                               the data file with a day's euro reference rates (codes from SRC)\n";

int Build(const std::string& sourcePath, const std::string& outputPath) {
  const std::optional<std::string> text = kuc::files::ReadWholeFile(sourcePath);
  if (!text) {
    std::cerr << "kcd: cannot read " << sourcePath << "\n";
    return 2;
  }
  const kuc::Result<kuc::kcd::DataSource, std::string> source = kuc::kcd::ParseSource(*text, sourcePath);
  if (!source) {
    std::cerr << source.error() << "\n";
    return 1;
  }
  const kuc::data::DataFileImage image = kuc::kcd::ToImage(*source);
  // The same check every converter's update applies to a downloaded file: a file built here is one the
  // converter can convert with.
  if (const auto convertible = kuc::data::CheckConvertible(image); !convertible) {
    std::cerr << sourcePath << ": " << kuc::codepage::Cp1252ToUtf8(convertible.error()) << "\n";
    return 1;
  }
  const auto bytes = kuc::data::EncodeDataFile(image);
  if (!bytes) {
    std::cerr << sourcePath << ": " << bytes.error() << "\n";
    return 1;
  }
  if (kuc::files::WriteWholeFile(outputPath, *bytes) != 0) {  // a failed build never leaves half a file
    std::cerr << "kcd: cannot write " << outputPath << "\n";
    return 2;
  }
  return 0;
}

// The table made by table(source) from the source at sourcePath, written to outputPath as C++ initializers
// (aliases, currency codes, reciprocal categories).
int Table(const std::string& sourcePath, const std::string& outputPath,
          std::string (*table)(const kuc::kcd::DataSource&)) {
  const std::optional<std::string> text = kuc::files::ReadWholeFile(sourcePath);
  if (!text) {
    std::cerr << "kcd: cannot read " << sourcePath << "\n";
    return 2;
  }
  const kuc::Result<kuc::kcd::DataSource, std::string> source = kuc::kcd::ParseSource(*text, sourcePath);
  if (!source) {
    std::cerr << source.error() << "\n";
    return 1;
  }
  if (kuc::files::WriteWholeFile(outputPath, table(*source)) != 0) {
    std::cerr << "kcd: cannot write " << outputPath << "\n";
    return 2;
  }
  return 0;
}

int Dump(const std::string& path) {
  const std::optional<std::string> contents = kuc::files::ReadWholeFile(path);
  if (!contents) {
    std::cerr << "kcd: cannot read " << path << "\n";
    return 2;
  }
  const kuc::files::MemorySource file(contents->data(), contents->size());
  const auto image = kuc::data::DecodeDataFile(file);
  if (!image) {
    std::cerr << "kcd: " << path << ": " << image.error().message << "\n";
    return 2;
  }
  std::cout << kuc::kcd::DumpSource(*image);
  return std::cout.flush() ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "build" && args[2] == "-o") return Build(args[1], args[3]);
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  if (args.size() == 4 && args[0] == "aliases" && args[2] == "-o") {
    return Table(args[1], args[3], kuc::kcd::AliasTable);
  }
  if (args.size() == 4 && args[0] == "currencies" && args[2] == "-o") {
    return Table(args[1], args[3], kuc::kcd::CurrencyCodeTable);
  }
  if (args.size() == 4 && args[0] == "reciprocals" && args[2] == "-o") {
    return Table(args[1], args[3], kuc::kcd::ReciprocalTable);
  }
  if (!args.empty() && args[0] == "rates") return kuc::kcd::RatesCommand({args.begin() + 1, args.end()});
  std::cerr << kUsage;
  return 1;
}
