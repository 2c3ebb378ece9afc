// THelpWindow: the help viewer's window, in place of the system's help viewer. Unlike the converter's
// own windows it has a system frame and can be resized. It shows one help file (HTML, help_text.h) in a
// text browser, at a topic's anchor, with three buttons: Contents, Back to the topic shown before, and
// Close (Escape too), so that it can be closed on a desktop without a window manager. It opens at most
// as large as the screen leaves room for (at a scale factor of 2 a 1080-pixel screen holds it whole),
// and beside, never over, the message box whose Help opened it.
// Links inside the file go to their topic; links to web addresses open in the browser through the shell;
// the file's pictures or style sheets are never fetched (the file has none).
#pragma once

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <string>
#include <vector>

#include "ui/form.h"

namespace kuc::help {

// The window's title when the help file gives none.
inline constexpr const char* kDefaultHelpTitle = "Kavrin Unit Converter Help";

// A text browser that loads nothing from outside the page.
class HelpBrowser : public QTextBrowser {
 public:
  explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}
  QVariant loadResource(int type, const QUrl& name) override;
};

class THelpWindow : public ui::TForm {
 public:
  THelpWindow();

  // Takes the page of the help file at windowsPath (UTF-8 HTML), unless it is the one shown already;
  // a new page starts with an empty history.
  void SetPage(const std::string& windowsPath, const std::string& utf8Html);
  // Shows the window, raised, at the topic of anchor.
  void ShowTopic(const std::string& anchor);
  // Moves to the topic of anchor (the contents topic when the page has no such anchor); the topic shown
  // before goes on the history.
  void GoTo(const std::string& anchor);
  void Back();
  void Contents();

  const std::string& CurrentTopic() const { return current_; }
  bool HasTopic(const std::string& anchor) const;
  QTextBrowser& Browser() { return *browser_; }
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

  HelpBrowser* browser_ = nullptr;
  QPushButton* contents_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* close_ = nullptr;
  std::string path_;
  std::string html_;
  QStringList anchors_;
  std::string current_;
  std::vector<std::string> history_;
  bool placed_ = false;
  QMetaObject::Connection modalHidden_;
};

}  // namespace kuc::help
