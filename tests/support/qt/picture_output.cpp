/*
 * Chains open, PNG encoding and commit, so a failing step returns false and leaves the old picture
 * in place.
 */
#include "tests/support/qt/picture_output.h"

#include <QImage>
#include <QSaveFile>

namespace support {

bool SavePicture(const QImage& image, const QString& path) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

}  // namespace support
