#include "platform/registry/hive_reports.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace kuc::registry {
namespace {

std::mutex reportsMutex;
std::vector<std::string>& Reports() {
  static std::vector<std::string> reports;
  return reports;
}

}  // namespace

void ReportHiveProblem(const std::string& text) {
  const std::lock_guard<std::mutex> lock(reportsMutex);
  std::vector<std::string>& reports = Reports();
  if (std::find(reports.begin(), reports.end(), text) == reports.end()) reports.push_back(text);
}

std::vector<std::string> TakeHiveReports() {
  const std::lock_guard<std::mutex> lock(reportsMutex);
  // Leaves an empty list behind, so a text already taken can be added again.
  return std::exchange(Reports(), {});
}

}  // namespace kuc::registry
