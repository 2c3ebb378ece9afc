// The whole data-file update as one process, for the benchmark against curl: the settings key's
// "Download1" names the site, the data file given (a Linux path) is replaced. The view shows nothing; the
// exit status says whether the update replaced the data file (0) or not (1, with what it would have shown).
// With a public key (a Linux path) the update takes only files whose signature verifies with it, as a
// converter with update.pub in its folder does; without one it takes unsigned files.
//
//   update_probe /tmp/bench/Kavrin/datafile.kcd [/tmp/bench/Kavrin/update.pub]
#include <iostream>

#include "converter/update/data_file_update.h"
#include "platform/codepage/cp1252.h"
#include "platform/files/paths.h"

namespace {

class SilentView final : public kuc::update::UpdateView {
 public:
  void ShowProgressPanel() override {}
  void ShowProgress(const std::string&, const std::string&) override {}
  void HideProgressPanel() override {}
  void ShowMessage(const std::string& text) override { Say("message", text); }
  void ShowErrorBox(const std::string& text) override { Say("error box", text); }
  void ShowRaisedError(const std::string& message) override { Say("error", message); }
  void ReadDate() override { updated = true; }
  std::string CurrentProxy() const override { return {}; }
  void KeepPainted() override {}

  bool updated = false;

 private:
  static void Say(const char* what, const std::string& text) {
    std::cerr << "update_probe: " << what << ": " << kuc::codepage::Cp1252ToUtf8(text) << "\n";
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: update_probe DATAFILE [PUBLIC_KEY]\n";
    return 2;
  }
  kuc::update::UpdatePlaces places = kuc::update::DefaultUpdatePlaces();
  places.dataFilePath = kuc::files::ToWindowsPath(argv[1]);
  places.publicKeyPath = argc == 3 ? kuc::files::ToWindowsPath(argv[2]) : std::string();
  SilentView view;
  kuc::update::RunDataFileUpdate(view, places);
  return view.updated ? 0 : 1;
}
