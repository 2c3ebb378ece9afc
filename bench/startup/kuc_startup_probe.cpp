// The converter's start-up as the program makes it, ending as soon as both windows are painted and the
// category list is filled: for timing the whole process. It prints the peak resident memory.
//
//   kuc_startup_probe [PROGRAM_FOLDER [PICTURES_PREFIX]]
//
// With a pictures prefix it also converts 34 in the first unit and saves both windows as PNG files
// and the About window as PNG files (PREFIX-input.png, PREFIX-output.png, PREFIX-about.png), to look at.
#include <QApplication>
#include <QImage>
#include <cstdio>
#include <fstream>
#include <string>

#include "files/paths.h"
#include "locale/decimal_separator.h"
#include "ui/application.h"
#include "windows/converter_windows.h"

namespace {

std::string PeakResidentMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return line;
  }
  return "VmHWM: unknown";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kuc;
  ui::TApplication::Initialise();
  ui::Application().SetTitle("Kavrin Unit Converter");
  windows::ConverterState state;
  // The program folder: the one given, else this program's own.
  state.programFolder = argc > 1 ? files::ToWindowsPath(argv[1]) : files::FolderOf(files::ProgramPath());
  state.decimalSeparator = locale::DecimalSeparator();
  windows::ConverterWindows windows(state);
  windows.Create();
  windows::TInForm& input = windows.input;
  windows::TOutForm& output = windows.output;
  input.Show();
  QApplication::processEvents();
  const QImage inputPicture = input.grab().toImage();
  const QImage outputPicture = output.grab().toImage();
  if (inputPicture.isNull() || outputPicture.isNull() || input.CatList.Count() == 0) return 1;
  if (argc > 2) {
    inputPicture.save(QString(argv[2]) + "-input.png");
    input.FSpinEdit1.SetValue(34);
    input.Button1Click();
    QApplication::processEvents();
    output.grab().toImage().save(QString(argv[2]) + "-output.png");
    windows.about.grab().toImage().save(QString(argv[2]) + "-about.png");
  }
  std::printf("%s\n", PeakResidentMemory().c_str());
  return 0;
}
