// Fuzz target: a question as kuc reads it from its command line, standard input or the prompt, over the
// shipped data: the arithmetic of its quantity, its units found by name, its answer worked out, and the
// prompt's completion of it. Each ends in a refusal (a column inside the question, when it has one) or
// in an answer with a line for the unit to show; nothing else happens.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "converter/data/data_file_reader.h"
#include "platform/files/byte_source.h"
#include "tools/kuc/answer.h"
#include "tools/kuc/completion.h"
#include "tools/kuc/listing.h"
#include "tools/kuc/quantity_expression.h"
#include "tools/kuc/question.h"
#include "tools/kuc/unit_index.h"

namespace {

struct Shipped {
  std::string bytes;
  kuc::data::Catalog catalog;
  std::vector<std::string> unitNames;
  std::vector<std::string> categoryNames;
  std::unique_ptr<kuc::tool::UnitIndex> index;
};

const Shipped& ShippedData() {
  static const Shipped* shipped = [] {
    auto* data = new Shipped;
    std::ifstream in(KUC_FUZZ_DATA_FILE, std::ios::binary);
    data->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto catalog = kuc::data::ReadCatalog(std::as_bytes(std::span(data->bytes.data(), data->bytes.size())));
    if (!catalog) std::abort();  // the shipped file is whole
    data->catalog = std::move(*catalog);
    data->unitNames = kuc::tool::ListNames(data->catalog);
    for (const std::string_view name : data->catalog.categories) data->categoryNames.emplace_back(name);
    data->index = std::make_unique<kuc::tool::UnitIndex>(data->catalog, kuc::tool::ShippedAliases());
    return data;
  }();
  return *shipped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Shipped& shipped = ShippedData();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char separator : {'.', ','}) {
    const auto quantity = kuc::tool::ReadQuantity(text, 0, separator);
    if (quantity && quantity->end > text.size()) std::abort();
    if (!quantity && (quantity.error().column == 0 || quantity.error().column > text.size() + 1)) std::abort();
  }
  const auto question = kuc::tool::ReadQuestion(text, *shipped.index, kuc::tool::ShippedReciprocals(), '.');
  if (!question) {
    const auto& column = question.error().column;
    if (question.error().message.empty() || (column && (*column == 0 || *column > text.size() + 1))) std::abort();
  } else {
    if (question->parts.empty()) std::abort();
    const kuc::files::MemorySource file(shipped.bytes.data(), shipped.bytes.size());
    const auto answer = kuc::tool::AnswerQuestion(file, kuc::tool::ConversionOf(*question, shipped.catalog), '.');
    if (answer && question->target && answer->results.size() != 1) std::abort();
    if (answer && answer->results.empty()) std::abort();
  }
  const kuc::tool::Completion completion = kuc::tool::CompleteLine(text, shipped.unitNames, shipped.categoryNames, '.');
  if (!completion.names.empty() && completion.from > text.size()) std::abort();
  return 0;
}
