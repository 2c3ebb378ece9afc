// HelpBrowser: the help window's page, a text browser that loads nothing from outside the page, read by a
// screen reader as a document: its text with the caret (at the topic shown), named by the topic's title,
// its links as the document's children, each announced as the keyboard reaches it (Tab and Shift+Tab go
// from link to link, Return follows the one with the keyboard, as in the browser itself).
#pragma once

#include <QString>
#include <QTextBrowser>
#include <vector>

#include "platform/ui/accessible.h"

namespace kuc::help {

// A link of the page: its characters' place in the document and where it leads.
struct HelpLink {
  int start = 0;
  int end = 0;  // one past its last character
  QString href;
  QString text;
};

class HelpBrowser : public QTextBrowser, public ui::TAccessibleSource {
 public:
  explicit HelpBrowser(QWidget* parent);

  // Shows a page (HTML) and finds its links.
  void ShowPage(const QString& html);
  // Puts the caret (and with it a screen reader's reading) at a document position, and the view there.
  void PutCaretAt(int position);
  const std::vector<HelpLink>& Links() const { return links_; }
  // The link the keyboard is on (the caret's selection is the link's text), or -1.
  int FocusedLink() const;
  // Gives the keyboard to a link, as Tab would.
  void FocusLink(int index);
  void FollowLink(int index);

  QVariant loadResource(int type, const QUrl& name) override;
  QAccessibleInterface* CreateAccessible() override;

 protected:
  bool focusNextPrevChild(bool next) override;

 private:
  void SelectLink(int index);
  void AnnounceFocusedLink();

  std::vector<HelpLink> links_;
  int announced_ = -1;
};

// Every link of a document (an anchor with an address), in document order; adjoining pieces of one
// link in different styles are one link.
std::vector<HelpLink> LinksOf(const QTextDocument& document);

}  // namespace kuc::help
