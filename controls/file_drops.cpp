// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/file_drops.h"

#include <QChildEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <optional>
#include <utility>

#include "controls/queued_handler.h"

namespace tovrate::controls {

namespace {

// The path of the one local file that `data` carries; none when it carries
// several, or a URL that is no local file.
std::optional<std::string> OneLocalFile(const QMimeData& data) {
  const QList<QUrl> urls = data.urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) {
    return std::nullopt;
  }
  return urls.front().toLocalFile().toStdString();
}

// Watches the window and every control in it: the platform delivers a drag
// to the control under it that accepts drops of its own, and an edit box
// takes a file manager's drag as text before the window could see it.
class FileDropFilter : public QObject {
 public:
  FileDropFilter(QWidget& window, TFileDropEvent on_drop)
      : QObject(&window), on_drop_(std::move(on_drop)) {
    window.setAcceptDrops(true);
    Watch(window);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ChildAdded:
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) {
          Watch(*static_cast<QWidget*>(child));
        }
        return false;
      case QEvent::DragEnter:
      case QEvent::DragMove:
        if (!CarriesUrls(*static_cast<QDropEvent*>(event))) {
          return false;
        }
        (void)Offered(*static_cast<QDropEvent*>(event));
        return true;
      case QEvent::Drop:
        if (!CarriesUrls(*static_cast<QDropEvent*>(event))) {
          return false;
        }
        Dropped(*static_cast<QWidget*>(watched), *static_cast<QDropEvent*>(event));
        return true;
      default:
        return false;
    }
  }

 private:
  void Watch(QWidget& widget) {
    widget.installEventFilter(this);
    for (QWidget* child : widget.findChildren<QWidget*>()) {
      child->installEventFilter(this);
    }
  }

  static bool CarriesUrls(const QDropEvent& event) {
    return event.mimeData() != nullptr && event.mimeData()->hasUrls();
  }

  // Accepts a drag of one local file as a copy and refuses any other drag
  // of URLs; the file's path when it is accepted.
  [[nodiscard]] static std::optional<std::string> Offered(QDropEvent& event) {
    std::optional<std::string> path = OneLocalFile(*event.mimeData());
    if (path && (event.possibleActions() & Qt::CopyAction) != 0) {
      event.setDropAction(Qt::CopyAction);
      event.accept();
      return path;
    }
    event.ignore();
    return std::nullopt;
  }

  // Queues the drop's handler with the control under the drop point.
  void Dropped(QWidget& receiver, QDropEvent& event) {
    const std::optional<std::string> path = Offered(event);
    if (!path) {
      return;
    }
    QWidget* onto = receiver.childAt(event.position().toPoint());
    const QPointer<QWidget> target(onto != nullptr ? onto : &receiver);
    QueueHandler(*this, [this, target, path = *path] {
      if (target) {
        on_drop_(path, *target);
      }
    });
  }

  TFileDropEvent on_drop_;
};

}  // namespace

void AcceptFileDrops(QWidget& window, TFileDropEvent on_drop) {
  new FileDropFilter(window, std::move(on_drop));
}

}  // namespace tovrate::controls
