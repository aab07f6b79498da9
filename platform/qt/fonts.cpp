#include "platform/qt/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace platform {

namespace {

struct Substitute {
    const char* name;
    QStringList candidates;  // most alike first
};

const QList<Substitute>& Substitutes() {
    static const QList<Substitute> table = {
        {"Kelt", {"DejaVu Serif", "Liberation Serif", "FreeSerif"}},
        {"Galant", {"DejaVu Serif", "Liberation Serif", "FreeSerif"}},
        {"Viking", {"DejaVu Serif Condensed", "DejaVu Serif", "Liberation Serif", "FreeSerif"}},
        {"MS Sans Serif", {"DejaVu Sans", "Liberation Sans", "FreeSans"}},
        {"Arial", {"Liberation Sans", "DejaVu Sans", "FreeSans"}},
        {"Arial Narrow",
         {"Liberation Sans Narrow", "DejaVu Sans Condensed", "DejaVu Sans", "FreeSans"}},
        {"Tahoma", {"DejaVu Sans", "Liberation Sans", "FreeSans"}},
    };
    return table;
}

}  // namespace

void InstallFontSubstitutes() {
    const QStringList installed = QFontDatabase::families();
    for (const Substitute& s : Substitutes()) {
        if (installed.contains(s.name, Qt::CaseInsensitive)) {
            continue;
        }
        QStringList present;
        for (const QString& family : s.candidates) {
            if (installed.contains(family, Qt::CaseInsensitive)) {
                present.append(family);
            }
        }
        QFont::removeSubstitutions(s.name);
        QFont::insertSubstitutions(s.name, present);
    }
}

}  // namespace platform
