#include "help/help_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWindow>

#include "help/help_text.h"
#include "shell/shell_open.h"
#include "ui/text.h"

namespace kuc::help {
namespace {

// Every anchor name the page defines, in document order.
QStringList AnchorsOf(const QTextDocument& document) {
  QStringList anchors;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      anchors += it.fragment().charFormat().anchorNames();
    }
  }
  return anchors;
}

}  // namespace

QVariant HelpBrowser::loadResource(int, const QUrl&) { return {}; }

THelpWindow::THelpWindow() : ui::TForm(false) {
  SetCaption(kDefaultHelpTitle);
  setMinimumSize(320, 240);
  resize(620, 560);

  contents_ = new QPushButton("&Contents", this);
  back_ = new QPushButton("&Back", this);
  browser_ = new HelpBrowser(this);
  for (QWidget* child : std::initializer_list<QWidget*>{contents_, back_, browser_}) child->setFont(QApplication::font());
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  back_->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents_);
  buttons->addWidget(back_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);

  QObject::connect(contents_, &QPushButton::clicked, [this] { Contents(); });
  QObject::connect(back_, &QPushButton::clicked, [this] { Back(); });
  QObject::connect(browser_, &QTextBrowser::anchorClicked, [this](const QUrl& link) { LinkClicked(link); });
}

void THelpWindow::SetPage(const std::string& windowsPath, const std::string& utf8Html) {
  if (windowsPath == path_ && utf8Html == html_) return;
  path_ = windowsPath;
  html_ = utf8Html;
  browser_->setHtml(QString::fromUtf8(utf8Html.data(), static_cast<qsizetype>(utf8Html.size())));
  anchors_ = AnchorsOf(*browser_->document());
  const QString title = browser_->documentTitle().trimmed();
  setWindowTitle(title.isEmpty() ? QString::fromLatin1(kDefaultHelpTitle) : title);
  current_.clear();
  history_.clear();
  back_->setEnabled(false);
}

bool THelpWindow::HasTopic(const std::string& anchor) const {
  return anchors_.contains(QString::fromStdString(anchor));
}

void THelpWindow::ShowTopic(const std::string& anchor) {
  FollowModalWindow();
  if (!placed_) {
    CentreOnScreen();
    placed_ = true;
  }
  if (isMinimized()) showNormal();
  Show();
  GoTo(anchor);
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
    if (!visible) QMetaObject::invokeMethod(this, [this] { FollowModalWindow(); }, Qt::QueuedConnection);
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
  if (HasTopic(anchor)) {
    browser_->scrollToAnchor(QString::fromStdString(anchor));
  } else {
    browser_->moveCursor(QTextCursor::Start);
    browser_->ensureCursorVisible();
  }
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
