// The preferences window's side of the data-file update: the progress panel and its labels, and the boxes.
#include "converter/windows/preferences_update_view.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ui/message_box.h"

namespace kuc::windows {
namespace {

// Calls the view directly on a bare panel and two labels, with counting or fixed callbacks in
// place of the window, then reads back the widgets and the recorded boxes.
TEST(PrefUpdateView, ShowsTheSiteInTheProgressPanelAndHidesItAgain) {
  QWidget window;
  window.resize(330, 220);
  ui::TPanel panel(&window);
  panel.SetBounds(80, 78, 185, 59);
  // Starts hidden and disabled, so that ShowProgressPanel has both states to change.
  panel.SetVisible(false);
  panel.SetEnabled(false);
  ui::TLabel label6(&panel);
  ui::TLabel label7(&panel);
  window.show();
  int dates = 0;
  // The first callback answers ReadDate, the second CurrentProxy; the leading space in its text
  // must come back untrimmed.
  TPrefUpdateView view(panel, label6, label7, {[&] { ++dates; }, [] { return std::string(" proxy:1"); }});

  view.ShowProgressPanel();
  EXPECT_TRUE(panel.isVisible());
  EXPECT_TRUE(panel.Enabled());
  view.ShowProgress("Checking for Data File", "(Site 2 of 3)");
  EXPECT_EQ(label6.Caption(), "Checking for Data File");
  EXPECT_TRUE(label6.Font().bold);
  EXPECT_EQ(label7.Caption(), "(Site 2 of 3)");
  EXPECT_FALSE(label7.Font().bold);
  view.HideProgressPanel();
  EXPECT_FALSE(panel.isVisible());
  EXPECT_FALSE(panel.Enabled());
  view.ReadDate();
  EXPECT_EQ(dates, 1);
  EXPECT_EQ(view.CurrentProxy(), " proxy:1");

  // Made before the three calls below, so that their boxes are recorded in order: notice, error
  // with help, raised error.
  ui::MessageBoxRecorder boxes;
  view.ShowMessage("notice");
  view.ShowErrorBox("failed");
  view.ShowRaisedError("Not Found");
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(boxes.boxes[0].type, ui::TMsgDlgType::Plain);
  // The failure box offers Help with context 4, while the raised error below has OK alone.
  EXPECT_EQ(boxes.boxes[1].buttons, ui::mbOK | ui::mbHelp);
  EXPECT_EQ(boxes.boxes[1].helpContext, 4);
  EXPECT_EQ(boxes.boxes[2].text, "Not Found");
  EXPECT_EQ(boxes.boxes[2].type, ui::TMsgDlgType::Error);
  EXPECT_EQ(boxes.boxes[2].buttons, ui::mbOK);
}

}  // namespace
}  // namespace kuc::windows
