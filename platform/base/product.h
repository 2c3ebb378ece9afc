// The product the system layer serves, as each program describes it at start-up: the layer itself names
// no product. Its names reach the places where the system stores or shows them: the machine's prefix
// folder and the variable that moves it (files/paths.h), the names and keys of the menu's files and the
// program that shows a help file from the menu (menu/menu_entries.h), the HTTP client's User-Agent line
// (net/http_client.h), a print job's temporary file and document (printing/), the help window's title
// before a topic names it (help/help_window.h), and the application's name when the program's own path
// gives none (ui/application.h).
//
//   int main() {
//     kuc::IntroduceProduct(kuc::product::Description());  // before anything else of the system layer
//
// A program that reaches for the description before it has introduced its product stops at once and says
// so: no machine state is ever written under names that are not the product's.
#pragma once

#include <string>

namespace kuc {

struct ProductDescription {
  std::string name;                 // "Example Writer": the creator of a printed document
  std::string programName;          // "Writer": the application's name when the program's path gives none
  std::string helpTitle;            // "Example Writer Help": the help window's title until a topic names it
  std::string prefixVariable;       // "EXAMPLE_PREFIX": the environment variable that names the machine's prefix
  std::string prefixFolder;         // "example": the prefix's folder in the user's data folder otherwise
  std::string menuFilePrefix;       // "example-": the start of every menu file's name the program groups make
  std::string menuKeyPrefix;        // "X-Example-": the start of the desktop entries' own keys ("X-Example-Command")
  std::string helpViewer;           // "Writer.exe": the program beside a help file that shows it, started from the menu
  std::string helpViewerOption;     // "--help-file": the option that gives the help viewer the help file
  std::string temporaryFilePrefix;  // "example-": the start of the names of the system's temporary files
  std::string userAgent;            // "Example Writer": the HTTP client's "User-Agent: " line
};

// Hands the description to the system layer; a program does it once, first thing.
void IntroduceProduct(ProductDescription description);

// The description introduced. Before any, the program ends with a message that names the fault.
const ProductDescription& Product();

}  // namespace kuc
