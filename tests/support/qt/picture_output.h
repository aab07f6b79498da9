#pragma once

#include <QString>

class QImage;

namespace support {

// Writes a picture for a person to look at as a PNG: to a new file renamed over the old one, so
// that two test processes writing the same picture never leave a torn file.
bool SavePicture(const QImage& image, const QString& path);

}  // namespace support
