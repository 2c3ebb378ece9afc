// The converter's start-up as the program makes it (Kavrin_UC.exe's main), ending as soon as its first
// window is painted (first_paint.h): for timing the whole process from exec to that paint. It prints the
// peak resident memory.
//
//   kuc_startup_probe [PROGRAM_FOLDER [PICTURES_PREFIX]]
//
// With a pictures prefix it instead converts 34 in the first unit and saves both windows as PNG files
// and the About window as PNG files (PREFIX-input.png, PREFIX-output.png, PREFIX-about.png), to look at.
#include <QApplication>
#include <QImage>
#include <optional>
#include <string>

#include "bench/startup/first_paint.h"
#include "converter/windows/converter_windows.h"
#include "platform/files/paths.h"
#include "platform/locale/decimal_separator.h"
#include "platform/ui/application.h"
#include "platform/ui/first_paint.h"
#include "product/product_description.h"

namespace {

int SavePictures(kuc::windows::ConverterWindows& windows, const QString& prefix) {
  QApplication::processEvents();
  const QImage inputPicture = windows.input.grab().toImage();
  if (inputPicture.isNull() || windows.input.CatList.Count() == 0) return 1;
  inputPicture.save(prefix + "-input.png");
  windows.input.FSpinEdit1.SetValue(34);
  windows.input.Button1Click();
  QApplication::processEvents();
  windows.output.grab().toImage().save(prefix + "-output.png");
  windows.about.Show();  // its pictures are put on it at its first showing
  QApplication::processEvents();
  windows.about.grab().toImage().save(prefix + "-about.png");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  kuc::product::Introduce();
  using namespace kuc;
  ui::TApplication::Initialise();
  ui::Application().SetTitle("Kavrin Unit Converter");
  std::optional<bench::EndAfterFirstPaint> end;
  if (argc <= 2) end.emplace();
  windows::ConverterState state;
  // The program folder: the one given, else this program's own.
  state.programFolder = argc > 1 ? files::ToWindowsPath(argv[1]) : files::FolderOf(files::ProgramPath());
  state.decimalSeparator = locale::DecimalSeparator();
  windows::ConverterWindows windows(state);
  if (argc > 2) {
    windows.Create();
    windows.input.Show();
    return SavePictures(windows, argv[2]);
  }
  windows.CreateShownWindows();
  windows.input.Show();
  ui::AfterFirstPaint(windows.input, [&windows] { windows.CreateHiddenWindows(); });
  ui::Application().Run();
  return 0;
}
