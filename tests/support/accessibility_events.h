// The accessibility events the programs send, as a screen reader would receive them, caught offscreen:
// while one of these lives, accessibility is on (as when a screen reader listens) and every event is kept (with the
// name its object had when the event was sent) instead of going to a bus.
#pragma once

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QObject>
#include <QString>
#include <vector>

namespace kuc::test {

struct AccessibilityEvent {
  QObject* object;
  QAccessible::Event type;
  QString name;              // the object's accessible name when the event was sent
  QAccessible::State state;  // the object's states when the event was sent
};

class AccessibilityEvents {
 public:
  AccessibilityEvents() {
    current_ = this;
    previous_ = QAccessible::installUpdateHandler(&Keep);
    SetActive(true);
  }
  ~AccessibilityEvents() {
    SetActive(false);
    QAccessible::installUpdateHandler(previous_);
    current_ = nullptr;
  }
  AccessibilityEvents(const AccessibilityEvents&) = delete;
  AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

  // The events of one object and type, in the order sent.
  std::vector<AccessibilityEvent> Of(const QObject* object, QAccessible::Event type) const {
    std::vector<AccessibilityEvent> found;
    for (const AccessibilityEvent& event : events) {
      if (event.object == object && event.type == type) found.push_back(event);
    }
    return found;
  }

  std::vector<AccessibilityEvent> events;

 private:
  static void SetActive(bool active) {
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility()) {
      platform->setActive(active);
    }
  }
  static void Keep(QAccessibleEvent* event) {
    if (!current_) return;
    AccessibilityEvent kept{event->object(), event->type(), {}, {}};
    if (QAccessibleInterface* made = event->accessibleInterface()) {
      if (!kept.object) kept.object = made->object();
      kept.name = made->text(QAccessible::Name);
      kept.state = made->state();
    }
    current_->events.push_back(kept);
  }

  static inline AccessibilityEvents* current_ = nullptr;
  QAccessible::UpdateHandler previous_ = nullptr;
};

}  // namespace kuc::test
