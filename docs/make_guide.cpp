// Lays a Markdown guide out as a PDF with Qt's own writer: make_guide <guide.md> <out.pdf>.
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_guide <guide.md> <out.pdf>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_guide: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    const QString target = QString::fromLocal8Bit(argv[2]);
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
        std::fprintf(stderr, "make_guide: nothing was written to %s\n", argv[2]);
        written.remove();
        return 1;
    }
    QFile::remove(target);
    if (!written.rename(target)) {
        std::fprintf(stderr, "make_guide: cannot write %s\n", argv[2]);
        written.remove();
        return 1;
    }
    return 0;
}
