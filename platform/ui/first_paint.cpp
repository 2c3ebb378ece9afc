#include "platform/ui/first_paint.h"

#include <QEvent>
#include <QTimer>

#include "platform/ui/application.h"

namespace kuc::ui {
namespace {

constexpr int kLongestWaitMs = 500;
constexpr int kQuietMs = 30;

// Watches its window for the first paint, then for its repaints (each one a paint of the window or an
// update request for a control of it) until none has come for kQuietMs. It lives on the window, so work
// for a window already gone never runs.
class FirstPaintWatch final : public QObject {
 public:
  FirstPaintWatch(QWidget& window, std::function<void()> work) : QObject(&window), work_(std::move(work)) {
    window.installEventFilter(this);
    quiet_.setSingleShot(true);
    connect(&quiet_, &QTimer::timeout, this, [this] { Run(); });
    QTimer::singleShot(kLongestWaitMs, this, [this] {
      if (!painted_) Run();
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent()) return false;
    const bool paint = event->type() == QEvent::Paint;
    if (paint) painted_ = true;
    if (painted_ && (paint || event->type() == QEvent::UpdateRequest)) quiet_.start(kQuietMs);
    return false;
  }

 private:
  void Run() {
    if (!work_) return;
    const std::function<void()> work = std::move(work_);
    work_ = nullptr;
    quiet_.stop();
    parent()->removeEventFilter(this);
    deleteLater();
    Application().Guarded(work);
  }

  std::function<void()> work_;
  QTimer quiet_;
  bool painted_ = false;
};

}  // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> work) { new FirstPaintWatch(window, std::move(work)); }

}  // namespace kuc::ui
