#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <string>

namespace guide {

// The folder the guides' pictures are written to: each picture a PNG named by the guide's
// Markdown, and "pictures.stamp" once every picture is written.
class PictureFolder {
public:
    explicit PictureFolder(const std::string& folder) : m_folder(QString::fromStdString(folder)) {
        QDir().mkpath(m_folder);
        QFile::remove(stamp());
    }

    // The widget as it is drawn now.
    void save(QWidget* widget, const std::string& name) {
        saveImage(widget->grab().toImage(), name, 1);
    }

    // A part of the widget, enlarged by a whole factor without smoothing.
    void savePart(QWidget* widget, const QRect& part, const std::string& name, int scale) {
        saveImage(widget->grab(part).toImage(), name, scale);
    }

    void saveImage(const QImage& image, const std::string& name, int scale) {
        const QImage shown = scale == 1 ? image
                                        : image.scaled(image.size() * scale, Qt::IgnoreAspectRatio,
                                                       Qt::FastTransformation);
        const QString path = m_folder + "/" + QString::fromStdString(name) + ".png";
        if (shown.isNull() || !shown.save(path, "PNG")) {
            fail("cannot write " + path.toStdString());
        }
    }

    void fail(const std::string& why) {
        std::fprintf(stderr, "guide pictures: %s\n", why.c_str());
        m_failed = true;
    }

    // 0 and the stamp when every picture was written, else 1.
    int finish() {
        if (m_failed) {
            return 1;
        }
        QFile done(stamp());
        return done.open(QIODevice::WriteOnly) ? 0 : 1;
    }

private:
    QString stamp() const { return m_folder + "/pictures.stamp"; }

    QString m_folder;
    bool m_failed = false;
};

}  // namespace guide
