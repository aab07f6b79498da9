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
    // Liberation Sans and Sans Narrow share the widths of Arial and Arial Narrow; the other
    // names take the family nearest in width, the decorative ones a serif.
    static const QList<Substitute> table = {
        {"Kelt", {"Liberation Serif", "DejaVu Serif Condensed", "DejaVu Serif", "FreeSerif"}},
        {"Galant", {"Liberation Serif", "DejaVu Serif Condensed", "DejaVu Serif", "FreeSerif"}},
        {"Viking", {"Liberation Serif", "DejaVu Serif Condensed", "DejaVu Serif", "FreeSerif"}},
        {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans Condensed", "DejaVu Sans", "FreeSans"}},
        {"Arial", {"Liberation Sans", "DejaVu Sans Condensed", "DejaVu Sans", "FreeSans"}},
        {"Arial Narrow",
         {"Liberation Sans Narrow", "DejaVu Sans Condensed", "DejaVu Sans", "FreeSans"}},
        {"Tahoma", {"Liberation Sans", "DejaVu Sans Condensed", "DejaVu Sans", "FreeSans"}},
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
