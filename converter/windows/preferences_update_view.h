// What the data-file update (update/data_file_update.h) touches in the preferences window: the progress
// panel Panel1 with its labels Label6 and Label7, the message boxes, the date label (ReadDate) and the
// proxy text in effect.
#pragma once

#include <functional>
#include <string>

#include "converter/update/data_file_update.h"
#include "platform/ui/containers.h"
#include "platform/ui/label.h"

namespace kuc::windows {

class TPrefUpdateView final : public update::UpdateView {
 public:
  struct Hooks {
    std::function<void()> readDate;             // the window's ReadDate
    std::function<std::string()> currentProxy;  // CurrentProxy
  };

  TPrefUpdateView(ui::TPanel& panel, ui::TLabel& heading, ui::TLabel& site, Hooks hooks)
      : panel_(panel), heading_(heading), site_(site), hooks_(std::move(hooks)) {}

  void ShowProgressPanel() override;
  // The blocking update gives the event loop no turn, so the panel is painted here and now.
  void ShowProgress(const std::string& heading, const std::string& site) override;
  void HideProgressPanel() override;
  void ShowMessage(const std::string& text) override;
  void ShowErrorBox(const std::string& text) override;
  void ShowRaisedError(const std::string& message) override;
  void ReadDate() override { hooks_.readDate(); }
  std::string CurrentProxy() const override { return hooks_.currentProxy(); }
  // Paint and window-system events only: the window repaints while a slow site holds the update.
  void KeepPainted() override;

 private:
  ui::TPanel& panel_;
  ui::TLabel& heading_;
  ui::TLabel& site_;
  Hooks hooks_;
};

}  // namespace kuc::windows
