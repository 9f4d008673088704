// What screen readers learn of the controls beyond Qt's own view: the form
// is a frame, a spin edit a spin button with a value, a track bar a slider
// that speaks its position as the text its owner gives.
#pragma once

#include <functional>

class QAccessibleEvent;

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
// Tests watch the announcements here: Qt drops them where no screen reader
// can listen, as on the offscreen platform. An empty watcher removes it.
void SetAnnouncementWatcher(std::function<void(const QAccessibleEvent&)> watcher);

}  // namespace tovrate::controls
