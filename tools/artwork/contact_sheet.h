// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A review sheet of the generated artwork, enlarged, on several backgrounds.
#pragma once

#include <QImage>
#include <QString>

namespace tovrate::artwork {

// Reads the files that the generator wrote into `folder` back (the ICO
// through Qt's reader, so it also checks that the file decodes) and lays
// them out enlarged with nearest-neighbour scaling. Throws tovrate::Exception
// when a file cannot be read.
QImage PaintContactSheet(const QString& folder);

}  // namespace tovrate::artwork
