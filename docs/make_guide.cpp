// Lays a Markdown guide out as a PDF with Qt's own writer, its pictures taken from a folder:
// make_guide <guide.md> <picture folder> <out.pdf>.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QGuiApplication>
#include <QImageReader>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <cstdio>
#include <vector>

namespace {

// The widest a picture is laid out, in the document's pixels: the text width of an A4 page
// within the margins of two centimetres that printing keeps.
constexpr int kTextWidth = 620;

// Gives every picture the width it is laid out in (its own, or the text width when wider); false
// when a picture named by the guide is not in the folder.
bool FitPictures(QTextDocument& document, const QString& source, const QString& folder) {
    struct Picture {
        int position;
        QTextImageFormat format;
    };
    std::vector<Picture> pictures;
    bool found = true;
    QStringList laidOut;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) {
                continue;
            }
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            laidOut << image.name();
            const QString path = folder + "/" + image.name();
            const QSize size = QImageReader(path).size();
            if (!size.isValid()) {
                std::fprintf(stderr, "make_guide: no picture %s\n", qPrintable(path));
                found = false;
                continue;
            }
            // Named by its whole path and held by the document: printing lays out a copy of the
            // document, which does not look pictures up beside the guide.
            const QUrl url = QUrl::fromLocalFile(path);
            image.setName(url.toString());
            document.addResource(QTextDocument::ImageResource, url, QImage(path));
            image.setWidth(qMin(size.width(), kTextWidth));
            image.setHeight(size.height() * image.width() / size.width());
            // Each picture is one character of its fragment.
            for (int i = 0; i < fragment.length(); ++i) {
                pictures.push_back({fragment.position() + i, image});
            }
        }
    }
    // A picture the Markdown reader did not take for one (an empty caption, say) is missing too.
    static const QRegularExpression named("!\\[[^\\]]*\\]\\(([^)\\s]+)\\)");
    for (auto it = named.globalMatch(source); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!laidOut.contains(name)) {
            std::fprintf(stderr, "make_guide: picture %s is not laid out (give it a caption)\n",
                         qPrintable(name));
            found = false;
        }
    }
    for (const Picture& picture : pictures) {
        QTextCursor cursor(&document);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
    return found;
}

// Thin ruled tables with some room in their cells.
void RuleTables(QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setBorder(1);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderBrush(QColor(120, 120, 120));
            format.setCellSpacing(0);
            format.setCellPadding(3);
            format.setBorderCollapse(true);
            table->setFormat(format);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_guide <guide.md> <picture folder> <out.pdf>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_guide: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString pictures = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(pictures + "/"));
    document.setDefaultFont(QFont("DejaVu Sans", 10));
    const QString markdown = QString::fromUtf8(source.readAll());
    document.setMarkdown(markdown);
    if (!FitPictures(document, markdown, pictures)) {
        return 1;
    }
    RuleTables(document);
    document.setMetaInformation(QTextDocument::DocumentTitle, document.begin().text());
    const QString target = QString::fromLocal8Bit(argv[3]);
    const QString partial = target + ".part";
    {
        QPdfWriter writer(partial);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        document.print(&writer);
    }
    QFile written(partial);
    if (written.size() == 0) {
        std::fprintf(stderr, "make_guide: nothing was written to %s\n", argv[3]);
        written.remove();
        return 1;
    }
    QFile::remove(target);
    if (!written.rename(target)) {
        std::fprintf(stderr, "make_guide: cannot write %s\n", argv[3]);
        written.remove();
        return 1;
    }
    return 0;
}
