// THelpWindow: the help viewer's window, in place of the system's help viewer. Unlike a skinned window
// it has a system frame and can be resized. It shows one help file (HTML, help_text.h) in a
// text browser, at a topic's anchor, with three buttons: Contents, Back to the topic shown before, and
// Close (Escape too), so that it can be closed on a desktop without a window manager. It opens at most
// as large as the screen leaves room for (at a scale factor of 2 a 1080-pixel screen holds it whole),
// and beside, never over, the message box whose Help opened it.
// Links inside the file go to their topic; links to web addresses open in the browser through the shell;
// the file's pictures or style sheets are never fetched (the file has none).
#pragma once

#include <QHash>
#include <QPushButton>
#include <QString>
#include <QTextBrowser>
#include <string>
#include <vector>

#include "platform/help/help_browser.h"
#include "platform/ui/form.h"

namespace kuc::help {

class THelpWindow : public ui::TForm {
 public:
  THelpWindow();

  // Takes the page of the help file at windowsPath (UTF-8 HTML), unless it is the one shown already;
  // a new page starts with an empty history.
  void SetPage(const std::string& windowsPath, const std::string& utf8Html);
  // Shows the window, raised, at the topic of anchor, with the keyboard in the page.
  void ShowTopic(const std::string& anchor);
  // Moves to the topic of anchor (the contents topic when the page has no such anchor); the topic shown
  // before goes on the history. The topic's title (its heading) names the window and the page, and the
  // caret, where a screen reader reads from, stands at the topic.
  void GoTo(const std::string& anchor);
  void Back();
  void Contents();

  const std::string& CurrentTopic() const { return current_; }
  bool HasTopic(const std::string& anchor) const;
  HelpBrowser& Browser() { return *browser_; }
  QPushButton& BackButton() { return *back_; }
  QPushButton& ContentsButton() { return *contents_; }
  QPushButton& CloseButton() { return *close_; }

 protected:
  // Escape closes the window, as its Close button does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LinkClicked(const QUrl& link);
  void FollowModalWindow();
  // The window's size within the screen's free area, its place on it, and out of the way of the modal
  // window (a message box) that asked for it.
  void FitOnScreen();
  void StandBeside(const QWidget& modal);
  void ScrollTo(const std::string& anchor);
  void ShowTitle(const QString& topicTitle);

  HelpBrowser* browser_ = nullptr;
  QPushButton* contents_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* close_ = nullptr;
  std::string path_;
  std::string html_;
  QHash<QString, int> anchorPlaces_;  // each anchor name's place in the page
  std::string current_;
  std::vector<std::string> history_;
  bool placed_ = false;
  QMetaObject::Connection modalHidden_;
};

}  // namespace kuc::help
