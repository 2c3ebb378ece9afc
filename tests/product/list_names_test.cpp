// Every unit name of the shipped data, singular and plural, fits in the output window's list before the
// value column, measured in the list's own font: a longer name would run under its value ("NZ dollars"
// rather than "New Zealand dollars164.21558"). The names are read from the data source, so units added to
// it later are measured too.
#include <gtest/gtest.h>

#include <QImage>

#include "converter/data/wording.h"
#include "converter/windows/converter_state.h"
#include "converter/windows/input_window.h"
#include "converter/windows/output_window.h"
#include "platform/ui/canvas.h"
#include "tests/support/file_contents.h"
#include "tools/kcd/source_text.h"

namespace kuc {
namespace {

constexpr int kSpareWidth = 4;  // pixels left between the longest name and its value

TEST(ShippedListNames, FitBeforeTheValueColumnInTheListsFont) {
  const Result<kcd::DataSource, std::string> source =
      kcd::ParseSource(test::ReadText(KUC_DATA_SOURCE), KUC_DATA_SOURCE);
  ASSERT_TRUE(source) << source.error();

  windows::ConverterState state;
  windows::TInForm input(state);
  windows::TOutForm output(state, input);
  QImage picture(output.ListLab1.Width(), output.ListLab1.Height(), QImage::Format_RGB32);
  ui::TCanvas canvas(picture);
  canvas.SetFont(output.ListLab1.Font());
  const int room = windows::TOutForm::kValueColumn - windows::TOutForm::kNameLeft - kSpareWidth;

  int measured = 0;
  for (const kcd::SourceCategory& category : source->categories) {
    for (const kcd::SourceUnit& unit : category.units) {
      for (const long double number : {1.0L, 2.0L}) {
        const std::string name = data::Plural(unit.record.name, number);
        const int width = canvas.TextWidth(name);
        EXPECT_LE(width, room) << category.name << ": \"" << name << "\" is " << width << " pixels wide";
        ++measured;
      }
    }
  }
  EXPECT_GE(measured, 2000);  // both forms of a thousand units and more
}

}  // namespace
}  // namespace kuc
