// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/atspi_bridge_front.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QLocale>
#include <QTimer>
#include <QWindow>

namespace tovrate::controls {

namespace {

// Stands in front of Qt's accessibility bridge on D-Bus and answers a few calls itself: the Locale
// property, and GetExtents and Contains in window coordinates. InstallBridgeFront watches for
// accessibility turning active; each activation queues Interpose, which registers a BridgeFront at
// the bridge's path. From then on messages reach handleMessage first, and whatever it does not
// answer goes on to the bridge.
constexpr QLatin1StringView kAccessiblePath("/org/a11y/atspi/accessible");
constexpr QLatin1StringView kAccessible("org.a11y.atspi.Accessible");
constexpr QLatin1StringView kComponent("org.a11y.atspi.Component");
constexpr QLatin1StringView kProperties("org.freedesktop.DBus.Properties");
constexpr uint kWindowCoordinates = 1;  // ATSPI_COORD_TYPE_WINDOW

QAccessibleInterface* InterfaceAt(const QString& path) {
  const QString id = path.section(QLatin1Char('/'), -1);
  // The last part of the path is "root" for the application or a decimal id from Qt's registry.
  // Other text fails toUInt and gives null, which leaves the call to the bridge.
  if (id == QLatin1String("root")) {
    return QAccessible::queryAccessibleInterface(qApp);
  }
  bool number = false;
  const uint value = id.toUInt(&number);
  return number ? QAccessible::accessibleInterface(value) : nullptr;
}

// Where the window of `accessible` starts on the screen: the frame the
// bridge measures from (the nearest ancestor with the window role), else
// the native window.
QPoint WindowCorner(QAccessibleInterface* accessible) {
  // The search starts at the object itself, so a window is measured from its own corner and its
  // extents begin at 0, 0.
  for (QAccessibleInterface* at = accessible; at != nullptr; at = at->parent()) {
    if (at->role() == QAccessible::Window) {
      return at->rect().topLeft();
    }
  }
  const QWindow* window = accessible->window();
  return window != nullptr ? window->geometry().topLeft() : QPoint();
}

class BridgeFront : public QDBusVirtualObject {
 public:
  // The bridge is also the QObject parent: the front is destroyed with it, so bridge_ stays valid
  // for the front's lifetime.
  explicit BridgeFront(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), bridge_(bridge) {}

  QString introspect(const QString& path) const override { return bridge_->introspect(path); }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() == QDBusMessage::MethodCallMessage && message.interface() == kProperties) {
      const QVariantList arguments = message.arguments();
      if (message.member() == QLatin1String("Get") && arguments.size() == 2 &&
          arguments[0].toString() == kAccessible &&
          arguments[1].toString() == QLatin1String("Locale") &&
          InterfaceAt(message.path()) != nullptr) {
        // Get returns a D-Bus variant, hence the QDBusVariant around the name; a bare string would
        // change the reply's signature.
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QLocale().name()))));
        return true;
      }
    }
    if (message.type() == QDBusMessage::MethodCallMessage && message.interface() == kComponent) {
      const QVariantList arguments = message.arguments();
      if (message.member() == QLatin1String("GetExtents") && arguments.size() == 1 &&
          arguments[0].toUInt() == kWindowCoordinates) {
        if (QAccessibleInterface* accessible = InterfaceAt(message.path())) {
          // Screen to window: a control at (130, 250) in a window at (100, 200) is reported at
          // (30, 50), its size unchanged.
          const QRect rect = accessible->rect().translated(-WindowCorner(accessible));
          QDBusArgument extents;
          // The structure makes the reply one argument of four integers instead of four separate
          // arguments.
          extents.beginStructure();
          extents << rect.x() << rect.y() << rect.width() << rect.height();
          extents.endStructure();
          connection.send(message.createReply(QVariant::fromValue(extents)));
          return true;
        }
      }
      if (message.member() == QLatin1String("Contains") && arguments.size() == 3 &&
          arguments[2].toUInt() == kWindowCoordinates) {
        if (QAccessibleInterface* accessible = InterfaceAt(message.path())) {
          const QPoint point(arguments[0].toInt(), arguments[1].toInt());
          // The opposite shift to GetExtents: the point (35, 55) becomes (135, 255) and is tested
          // against the screen rectangle.
          const bool inside = accessible->rect().contains(point + WindowCorner(accessible));
          connection.send(message.createReply(inside));
          return true;
        }
      }
    }
    return bridge_->handleMessage(message, connection);
  }

 private:
  QDBusVirtualObject* bridge_;
};

// Takes the bridge's place on its bus, once it has registered there.
void Interpose() {
  // This constructor looks up an existing connection by name and opens none, so without one by
  // that name it is not connected.
  QDBusConnection connection(QStringLiteral("a11y"));
  if (!connection.isConnected()) {
    return;
  }
  QObject* registered = connection.objectRegisteredAt(kAccessiblePath);
  auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
  // Accessibility can turn active more than once; without the second test a front would be wrapped
  // in another front.
  if (bridge == nullptr || dynamic_cast<BridgeFront*>(registered) != nullptr) {
    return;
  }
  auto* answer = new BridgeFront(bridge);
  // The path has to be free first, because registering on an occupied one fails.
  connection.unregisterObject(kAccessiblePath, QDBusConnection::UnregisterTree);
  if (!connection.registerVirtualObject(kAccessiblePath, answer, QDBusConnection::SubPath)) {
    // If the front can't register, the bridge gets its path back, so that accessibility goes on
    // without the front.
    connection.registerVirtualObject(kAccessiblePath, bridge, QDBusConnection::SubPath);
    delete answer;
  }
}

// The bridge turns active before it registers, so the swap waits for the
// event loop.
class ActivationWatch : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    if (active) {
      QTimer::singleShot(0, qApp, &Interpose);
    }
  }
};

}  // namespace

void InstallBridgeFront() {
  static const bool installed = [] {
    // Qt keeps the pointer to the observer, so the watch is static and outlives this call.
    static ActivationWatch watch;
    QAccessible::installActivationObserver(&watch);
    // The observer hears of changes only; an activation that came before it needs its own queued
    // swap.
    if (QAccessible::isActive()) {
      QTimer::singleShot(0, qApp, &Interpose);
    }
    return true;
  }();
  (void)installed;
}

}  // namespace tovrate::controls
