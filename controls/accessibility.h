// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What screen readers learn of the controls beyond Qt's own view: the form
// is a frame, a spin edit a spin button with a value and a text, a track
// bar a slider whose value is what its position stands for; and
// notifications that are spoken wherever the focus is.
#pragma once

#include <functional>

class QAccessibleEvent;
class QString;
class QWidget;

namespace tovrate::controls {

// Installs the accessible interfaces of the control kinds above; calling it
// again does nothing.
void InstallAccessibility();

// Whether anyone hears announcements: a screen reader through Qt, or a
// watcher. A control builds its events only then.
bool AnnouncementsHeard();
// Hands `event` to the watcher and to Qt's accessibility layer, which passes
// it on while a screen reader listens.
void Announce(QAccessibleEvent& event);
// Tells screen readers `text` at once, wherever the focus is: a notification
// named `name`, holding a label with `text`, appears inside `owner`. Orca
// speaks such an object as it appears, where it drops text changes away
// from the focus. The last one stays until the next, so that a screen
// reader can still read it.
void AnnounceNotification(QWidget& owner, const QString& name, const QString& text);
// Tests watch the announcements here: Qt drops them where no screen reader
// can listen, as on the offscreen platform. An empty watcher removes it.
void SetAnnouncementWatcher(std::function<void(const QAccessibleEvent&)> watcher);

}  // namespace tovrate::controls
