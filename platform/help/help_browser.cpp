/*
 * Shows a help page and offers its links to the keyboard and to a screen reader. ShowPage sets the
 * HTML and rebuilds links_, whose indices are also the row numbers of the accessible document, so
 * an index holds only until the next page. The link with the keyboard is not stored: it is the one
 * whose text the cursor's selection covers exactly, so selecting a link's text is what marks it.
 * Changes of the cursor lead to AnnounceFocusedLink, where announced_ keeps the same link from
 * being announced twice in a row.
 */
#include "platform/help/help_browser.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>

#include "platform/ui/accessible_text_cursor.h"

namespace kuc::help {
namespace {

// The page's links as a screen reader's rows: links, each focusable, the one the keyboard is on focused,
// followed by their default action.
ui::TAccessibleRows LinkRows(HelpBrowser* browser) {
  // The callbacks ask the browser for its links at each call, so they follow a new page without
  // being rebuilt.
  ui::TAccessibleRows rows;
  rows.count = [browser] { return static_cast<int>(browser->Links().size()); };
  rows.text = [browser](int index) { return browser->Links().at(static_cast<std::size_t>(index)).text; };
  rows.rect = [browser](int index) {
    const HelpLink& link = browser->Links().at(static_cast<std::size_t>(index));
    QTextCursor at(browser->document());
    at.setPosition(link.start);
    QRect box = browser->cursorRect(at);
    at.setPosition(link.end);
    // Joins the caret's places at the link's start and end: on one line that is the link's extent,
    // and for a link that wraps it is a box round both places.
    return ui::RowInControl(*browser, box.united(browser->cursorRect(at)));
  };
  rows.selected = [browser] { return browser->FocusedLink(); };
  rows.select = [browser](int index) { browser->FocusLink(index); };
  rows.activate = [browser](int index) { browser->FollowLink(index); };
  rows.activateDescription = QStringLiteral("Follows the link");
  rows.rowRole = QAccessible::Link;
  rows.selectable = false;
  return rows;
}

// The page as a document: its text, with the caret and the selection of the browser's cursor; named by
// the topic shown (the window names it); its links its children.
class THelpDocumentAccessible : public ui::TAccessibleRowList, public ui::TAccessibleTextCursor<HelpBrowser> {
 public:
  explicit THelpDocumentAccessible(HelpBrowser* browser)
      : ui::TAccessibleRowList(browser, QAccessible::Document, LinkRows(browser)),
        ui::TAccessibleTextCursor<HelpBrowser>(browser) {}

  using ui::TAccessibleRowList::text;
  QAccessible::State state() const override {
    QAccessible::State state = ui::TAccessibleRowList::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The caller gets a bare pointer and takes it for the text interface, so the cast must be made
    // here: the text interface is a different base from the row list and may lie at another
    // address.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return ui::TAccessibleRowList::interface_cast(type);
  }

  void setCursorPosition(int position) override { Browser()->PutCaretAt(Clamped(position)); }
  QString text(int startOffset, int endOffset) const override {
    QTextCursor cursor(Browser()->document());
    cursor.setPosition(Clamped(startOffset));
    // An end before the start gives an empty text: offsets 5 and 2 both become 5.
    cursor.setPosition(std::max(Clamped(endOffset), Clamped(startOffset)), QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    // Qt marks paragraph and line ends with its own separator characters. Each is replaced by
    // exactly one character, so offsets in the text still match document positions.
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::Nbsp, u' ');
    return text;
  }
  // Qt counts the final paragraph's end as a character: a page holding "abc" counts 4 and gives 3
  // here.
  int characterCount() const override { return std::max(0, Browser()->document()->characterCount() - 1); }
  QRect characterRect(int offset) const override {
    QTextCursor at(Browser()->document());
    at.setPosition(Clamped(offset));
    QRect box = Browser()->cursorRect(at);
    if (offset < characterCount()) {
      at.setPosition(Clamped(offset + 1));
      const QRect next = Browser()->cursorRect(at);
      // cursorRect gives only the thin caret, so the character's width comes from the next caret:
      // carets at 10 and 18 put the right edge at 17. At the end of a line the next caret is on
      // another line, and the box stays as thin as the caret.
      if (next.top() == box.top() && next.left() > box.left()) box.setRight(next.left() - 1);
    }
    // cursorRect counts from the viewport's corner, while accessibility wants screen coordinates.
    return QRect(Browser()->viewport()->mapToGlobal(box.topLeft()), box.size());
  }
  void scrollToSubstring(int startIndex, int) override {
    QTextCursor at(Browser()->document());
    at.setPosition(Clamped(startIndex));
    const QRect box = Browser()->cursorRect(at);
    QScrollBar* bar = Browser()->verticalScrollBar();
    bar->setValue(bar->value() + box.top());
  }

 private:
  // The cast holds because the constructor accepts nothing but a HelpBrowser.
  HelpBrowser* Browser() const { return static_cast<HelpBrowser*>(widget()); }
};

}  // namespace

std::vector<HelpLink> LinksOf(const QTextDocument& document) {
  std::vector<HelpLink> links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
      const int start = fragment.position();
      const int end = start + fragment.length();
      // A link with a bold part comes as several fragments: "one " at 0 to 4 and "two" at 4 to 7
      // with the same address become one link from 0 to 7. Two separate links that touch and share
      // an address are joined as well.
      if (!links.empty() && links.back().end == start && links.back().href == format.anchorHref()) {
        links.back().end = end;
        links.back().text += fragment.text();
        continue;
      }
      links.push_back({start, end, format.anchorHref(), fragment.text()});
    }
  }
  return links;
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
  // The keyboard on a link selects the link's text: announced as the link taking it.
  connect(this, &QTextEdit::cursorPositionChanged, this, [this] { AnnounceFocusedLink(); });
}

QVariant HelpBrowser::loadResource(int, const QUrl&) { return {}; }

// Tab and Shift+Tab move the keyboard between the links (the browser sends no notice of it). From the
// caret, where no link has the keyboard yet (the topic just shown), the next link is the one after it,
// not the page's first.
bool HelpBrowser::focusNextPrevChild(bool next) {
  // With a selection, such as a link already reached, the base class carries on from there.
  if (!textCursor().hasSelection()) {
    const int caret = textCursor().position();
    int target = -1;
    // Forwards, the first link at or after the caret ends the search; backwards, target is
    // overwritten until the last link that ends by the caret remains. With links at 5 to 9 and 20
    // to 26 and the caret at 12, Tab takes the second and Shift+Tab the first. If none is found,
    // the base class decides.
    for (int i = 0; i < static_cast<int>(links_.size()); ++i) {
      const HelpLink& link = links_[static_cast<std::size_t>(i)];
      if (next && link.start >= caret) {
        target = i;
        break;
      }
      if (!next && link.end <= caret) target = i;
    }
    if (target >= 0) {
      SelectLink(target);
      return true;
    }
  }
  const bool moved = QTextBrowser::focusNextPrevChild(next);
  AnnounceFocusedLink();
  return moved;
}

QAccessibleInterface* HelpBrowser::CreateAccessible() { return new THelpDocumentAccessible(this); }

void HelpBrowser::ShowPage(const QString& html) {
  setHtml(html);
  // Must follow setHtml, since the links are read from the new document, and come before the rows'
  // notice, which may have them read.
  links_ = LinksOf(*document());
  // The old number belongs to the old page: without the reset, link 0 of the new page could pass
  // for a link 0 already announced.
  announced_ = -1;
  ui::NotifyRowsChanged(this);
}

void HelpBrowser::PutCaretAt(int position) {
  QTextCursor cursor(document());
  // The inner max keeps the upper bound from falling below 0, which clamp does not allow.
  cursor.setPosition(std::clamp(position, 0, std::max(0, document()->characterCount() - 1)));
  setTextCursor(cursor);
}

int HelpBrowser::FocusedLink() const {
  const QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) return -1;
  for (std::size_t i = 0; i < links_.size(); ++i) {
    // Only an exact match counts, so a selection dragged over part of a link, or past it, is not
    // the keyboard's link.
    if (links_[i].start == cursor.selectionStart() && links_[i].end == cursor.selectionEnd()) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void HelpBrowser::FocusLink(int index) {
  if (index < 0 || index >= static_cast<int>(links_.size())) return;
  // Focus comes first: AnnounceFocusedLink notes the link as announced even when the page lacks
  // focus, so in the other order the reader would not be told.
  setFocus(Qt::TabFocusReason);
  SelectLink(index);
}

// The index must be in range; FocusLink checks it and focusNextPrevChild takes it from its own
// search.
void HelpBrowser::SelectLink(int index) {
  QTextCursor cursor(document());
  cursor.setPosition(links_[static_cast<std::size_t>(index)].start);
  cursor.setPosition(links_[static_cast<std::size_t>(index)].end, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  AnnounceFocusedLink();
}

void HelpBrowser::FollowLink(int index) {
  if (index < 0 || index >= static_cast<int>(links_.size())) return;
  // Only sends the signal; showing the link's target is up to whoever is connected to it.
  emit anchorClicked(QUrl(links_[static_cast<std::size_t>(index)].href));
}

void HelpBrowser::AnnounceFocusedLink() {
  const int link = FocusedLink();
  if (link == announced_) return;
  // Noted before the checks below, and also when it is -1, so that leaving a link and coming back
  // to it announces it again.
  announced_ = link;
  if (link < 0 || !hasFocus() || !QAccessible::isActive()) return;
  auto* reader = dynamic_cast<ui::TAccessibleRowList*>(QAccessible::queryAccessibleInterface(this));
  // Without a row list behind the interface there is no row to report as focused.
  if (!reader) return;
  if (QAccessibleInterface* row = reader->Row(link)) {
    QAccessibleEvent focus(row, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

}  // namespace kuc::help
