// Problems with a hive file that the user should hear about, above all a hive that could not be read and
// was moved aside. The registry calls themselves answer as the programs expect (a key that did not open, a
// value that is not there), so that start-up goes on with defaults; the reports wait here until a window
// or a tool takes them and shows them.
//
//   Registry registry;
//   if (registry.OpenKey(kSettingsKey, false)) ...
//   for (const std::string& report : TakeHiveReports()) ShowMessage(report);
#pragma once

#include <string>
#include <vector>

namespace kuc::registry {

// Adds a report, once: the same text reported again while it waits is not added twice.
void ReportHiveProblem(const std::string& text);

// The reports since the last call, oldest first, and forgets them.
std::vector<std::string> TakeHiveReports();

}  // namespace kuc::registry
