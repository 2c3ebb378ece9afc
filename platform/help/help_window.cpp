#include "platform/help/help_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/base/product.h"
#include "platform/help/help_text.h"
#include "platform/shell/shell_open.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"

namespace kuc::help {
namespace {

// The window's size when the screen has room for it; the share of the screen's free area it takes at
// most when it has not; and the least it shrinks to on the smallest screen.
constexpr int kWidth = 620, kHeight = 560;
constexpr double kScreenShare = 0.9;
constexpr int kSmallest = 160;
constexpr int kGap = 8;  // between the help and the message box beside it

// Every anchor name the page defines and its place in the page: the first, for a name defined twice.
QHash<QString, int> FindAnchors(const QTextDocument& document) {
  QHash<QString, int> places;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      for (const QString& name : it.fragment().charFormat().anchorNames()) {
        if (!places.contains(name)) places.insert(name, it.fragment().position());
      }
    }
  }
  return places;
}

}  // namespace

THelpWindow::THelpWindow() : ui::TForm(false) {
  SetCaption(Product().helpTitle);  // the product's, until a topic or the help file names the window
  setMinimumSize(320, 240);
  resize(kWidth, kHeight);

  contents_ = new QPushButton("&Contents", this);
  back_ = new QPushButton("&Back", this);
  close_ = new QPushButton("C&lose", this);
  browser_ = new HelpBrowser(this);
  for (QWidget* child : std::initializer_list<QWidget*>{contents_, back_, close_, browser_}) {
    child->setFont(ui::DesktopFont());
  }
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  back_->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents_);
  buttons->addWidget(back_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);

  QObject::connect(contents_, &QPushButton::clicked, [this] { Contents(); });
  QObject::connect(back_, &QPushButton::clicked, [this] { Back(); });
  QObject::connect(close_, &QPushButton::clicked, [this] { Hide(); });
  QObject::connect(browser_, &QTextBrowser::anchorClicked, [this](const QUrl& link) { LinkClicked(link); });
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    Hide();
    return;
  }
  ui::TForm::keyPressEvent(event);
}

void THelpWindow::SetPage(const std::string& windowsPath, const std::string& utf8Html) {
  if (windowsPath == path_ && utf8Html == html_) return;
  path_ = windowsPath;
  html_ = utf8Html;
  browser_->ShowPage(QString::fromUtf8(utf8Html.data(), static_cast<qsizetype>(utf8Html.size())));
  anchorPlaces_ = FindAnchors(*browser_->document());
  ShowTitle(QString());
  current_.clear();
  history_.clear();
  back_->setEnabled(false);
}

bool THelpWindow::HasTopic(const std::string& anchor) const {
  return anchorPlaces_.contains(QString::fromStdString(anchor));
}

void THelpWindow::ShowTopic(const std::string& anchor) {
  FollowModalWindow();
  if (!placed_) {
    FitOnScreen();
    CentreOnScreen();
    placed_ = true;
  }
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) StandBeside(*modal);
  if (isMinimized()) showNormal();
  Show();
  GoTo(anchor);
  browser_->setFocus(Qt::OtherFocusReason);
}

void THelpWindow::FitOnScreen() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  const QSize frame = frameGeometry().size() - geometry().size();  // the window manager's, once known
  const int width = std::clamp(static_cast<int>(free.width() * kScreenShare) - frame.width(), kSmallest, kWidth);
  const int height = std::clamp(static_cast<int>(free.height() * kScreenShare) - frame.height(), kSmallest, kHeight);
  setMinimumSize(std::min(minimumWidth(), width), std::min(minimumHeight(), height));
  resize(width, height);
}

// Beside the box, on the first side (right, left, below, above) where the screen has room for the whole
// window, so that the box's buttons stay in sight. When no side has, the window is made smaller to fit
// the side with the most room, if that leaves it at least its least size; else it stays where it is.
void THelpWindow::StandBeside(const QWidget& modal) {
  const QRect box = modal.frameGeometry();
  const QRect help = frameGeometry();
  if (!help.intersects(box)) return;
  const QScreen* screen = modal.screen() ? modal.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  const QSize frame = help.size() - geometry().size();
  const QRect sides[] = {QRect(QPoint(box.right() + 1 + kGap, free.top()), free.bottomRight()),
                         QRect(free.topLeft(), QPoint(box.left() - 1 - kGap, free.bottom())),
                         QRect(QPoint(free.left(), box.bottom() + 1 + kGap), free.bottomRight()),
                         QRect(free.topLeft(), QPoint(free.right(), box.top() - 1 - kGap))};
  // Where a window of that size stands in a side: against the box, level with it where it can be.
  const auto placeIn = [&](int side, QSize size) {
    const QRect& room = sides[side];
    const int top = std::clamp(box.top(), room.top(), std::max(room.top(), room.bottom() - size.height() + 1));
    const int left = std::clamp(box.left(), room.left(), std::max(room.left(), room.right() - size.width() + 1));
    switch (side) {
      case 0: return QPoint(room.left(), top);
      case 1: return QPoint(room.right() - size.width() + 1, top);
      case 2: return QPoint(left, room.top());
      default: return QPoint(left, room.bottom() - size.height() + 1);
    }
  };
  const QSize least = minimumSize() + frame;
  int best = -1;
  QSize bestSize;
  for (int side = 0; side < 4; ++side) {
    const QRect& room = sides[side];
    if (room.width() >= help.width() && room.height() >= help.height()) {
      move(placeIn(side, help.size()));
      return;
    }
    const QSize fitted = help.size().boundedTo(room.size());
    if (fitted.width() < least.width() || fitted.height() < least.height()) continue;
    if (best < 0 || fitted.width() * fitted.height() > bestSize.width() * bestSize.height()) {
      best = side;
      bestSize = fitted;
    }
  }
  if (best < 0) return;
  resize(bestSize - frame);
  move(placeIn(best, bestSize));
}

void THelpWindow::GoTo(const std::string& anchor) {
  const std::string topic = HasTopic(anchor) ? anchor : std::string(kContentsAnchor);
  if (!current_.empty() && current_ != topic) history_.push_back(current_);
  current_ = topic;
  back_->setEnabled(!history_.empty());
  ScrollTo(topic);
}

void THelpWindow::Contents() { GoTo(std::string(kContentsAnchor)); }

// While a modal window (a message box, the preferences window) is up, the help that it asked for must
// still take the user's input, as the system's help viewer, a program of its own, would: a window that
// belongs to the modal one is not blocked by it. When that window goes, the help belongs to the modal
// window under it, if any.
void THelpWindow::FollowModalWindow() {
  QObject::disconnect(modalHidden_);
  winId();  // makes the window's native handle, so that it can belong to another
  QWindow* handle = windowHandle();
  if (!handle) return;
  QWidget* modal = QApplication::activeModalWidget();
  QWindow* owner = modal && modal != this ? modal->windowHandle() : nullptr;
  handle->setTransientParent(owner);
  if (!owner) return;
  modalHidden_ = QObject::connect(owner, &QWindow::visibleChanged, this, [this](bool visible) {
    if (!visible)
      QMetaObject::invokeMethod(
          this, [this] { FollowModalWindow(); }, Qt::QueuedConnection);
  });
}

void THelpWindow::Back() {
  if (history_.empty()) return;
  current_ = history_.back();
  history_.pop_back();
  back_->setEnabled(!history_.empty());
  ScrollTo(current_);
}

void THelpWindow::ScrollTo(const std::string& anchor) {
  const QString name = QString::fromStdString(anchor);
  if (HasTopic(anchor)) {
    const int place = anchorPlaces_.value(name);
    browser_->PutCaretAt(place);
    browser_->scrollToAnchor(name);
    // A topic's title is its heading; an anchor within running text gives none.
    const QTextBlock block = browser_->document()->findBlock(place);
    ShowTitle(block.blockFormat().headingLevel() > 0 ? block.text().trimmed() : QString());
  } else {
    browser_->PutCaretAt(0);
    browser_->ensureCursorVisible();
    ShowTitle(QString());
  }
}

// The topic's title names the window (and the page, for a screen reader); the help file's title, or the
// product's help title, where the topic has none.
void THelpWindow::ShowTitle(const QString& topicTitle) {
  QString title = topicTitle;
  if (title.isEmpty()) title = browser_->documentTitle().trimmed();
  if (title.isEmpty()) title = QString::fromLatin1(Product().helpTitle.c_str());
  setWindowTitle(title);
  browser_->setAccessibleName(title);
}

void THelpWindow::LinkClicked(const QUrl& link) {
  const QString scheme = link.scheme().toLower();
  if (scheme.isEmpty() && link.path().isEmpty() && link.hasFragment()) {
    GoTo(link.fragment().toStdString());
  } else if (scheme == "http" || scheme == "https") {
    (void)shell::ShellOpen(ui::FromQt(link.toString()), "", "", shell::kShowNormal);
  }
}

}  // namespace kuc::help
