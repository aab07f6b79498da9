/*
 * Finds out which words shown by a Qt form are missing from a Markdown guide. One half walks the
 * widgets and menus and yields captions with the place they came from; the other reads the guide's
 * bold spans and table cells into a list of texts. In between, a caption is cut down: known names
 * become a mark, closing figures go, and the rest is looked up whole or term by term. Digit runs
 * become "#" on both sides, so captions that differ just in their numbers meet the same guide
 * text. Misses gather in the checker until its report is read.
 */
#include "tests/support/qt/guide_terms.h"

#include "platform/qt/text_1252.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <set>

namespace support {

namespace {

QString WidgetName(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

class CaptionWalk {
public:
    CaptionWalk(QWidget* form, const std::string& formName) : m_form(form), m_formName(formName) {}

    // Blank texts are dropped here, so callers may pass an empty title or tool tip. The text is
    // stored untrimmed, with its "&" marks; cleaning is left to PlainOrderedCaption.
    void add(const QWidget* w, const QString& text, bool button = false) {
        if (!text.trimmed().isEmpty()) {
            m_out.push_back({m_formName + " / " + WidgetName(w).toStdString(), text, button});
        }
    }

    void menu(const QWidget* owner, QMenu* menu) {
        // A menu can be reached from the bar, from a parent menu and again from the popup loop in
        // run(); the set lists it once and also ends the recursion if menus lead back to each
        // other.
        if (menu == nullptr || !m_menus.insert(menu).second) {
            return;
        }
        add(owner, menu->title());
        actions(menu, menu->actions());
    }

    void actions(const QWidget* owner, const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (action->isSeparator() || !action->isVisible()) {
                continue;
            }
            // A submenu's entry gives its menu's title through menu(), so the action's own text is
            // not added as well.
            if (action->menu() != nullptr) {
                menu(owner, action->menu());
            } else {
                add(owner, action->text());
            }
        }
    }

    void table(const QTableWidget* t) {
        if (!t->horizontalHeader()->isHidden()) {
            for (int c = 0; c < t->columnCount(); ++c) {
                // Header and cell items are null until one is set, hence the tests here and below.
                if (const QTableWidgetItem* item = t->horizontalHeaderItem(c)) {
                    add(t, item->text());
                }
            }
        }
        for (int r = 0; r < t->rowCount(); ++r) {
            for (int c = 0; c < t->columnCount(); ++c) {
                const QTableWidgetItem* item = t->item(r, c);
                // A cell that cannot be selected is taken for a caption; selectable cells are left
                // out as data.
                if (item != nullptr && !(item->flags() & Qt::ItemIsSelectable)) {
                    add(t, item->text());
                }
            }
        }
    }

    void widget(QWidget* w) {
        if (const auto* label = qobject_cast<QLabel*>(w)) {
            add(w, label->text());
        } else if (const auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A button without text is known by its tool tip. Check boxes and radio buttons come
            // through here too, and the flag lets one- or two-sign captions such as "+" count
            // later.
            add(w, button->text().isEmpty() ? button->toolTip() : button->text(), true);
        } else if (const auto* box = qobject_cast<QGroupBox*>(w)) {
            add(w, box->title());
        } else if (const auto* tabs = qobject_cast<QTabWidget*>(w)) {
            // The tab widget's inner bar is a child of its own and gives the same texts again;
            // GuideCheck::term drops the repeats.
            for (int i = 0; i < tabs->count(); ++i) {
                add(w, tabs->tabText(i));
            }
        } else if (const auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i) {
                add(w, bar->tabText(i));
            }
        } else if (const auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i) {
                add(w, combo->itemText(i));
            }
        } else if (const auto* t = qobject_cast<QTableWidget*>(w)) {
            table(t);
        } else if (auto* menuBar = qobject_cast<QMenuBar*>(w)) {
            actions(w, menuBar->actions());
        }
    }

    // To be called once per walk, as the result is moved out at the end.
    std::vector<ShownCaption> run() {
        add(m_form, m_form->windowTitle());
        for (QWidget* w : m_form->findChildren<QWidget*>()) {
            // isVisibleTo asks whether the widget would show if the form did, so the form need not
            // be on screen. Menus are skipped as they are hidden until opened, and have their own
            // loop below.
            if (qobject_cast<QMenu*>(w) != nullptr || !w->isVisibleTo(m_form)) {
                continue;
            }
            widget(w);
        }
        // The popup menus: hidden until they pop up; a menu whose item the form hides is left out.
        for (QMenu* popup : m_form->findChildren<QMenu*>()) {
            if (popup->menuAction()->isVisible()) {
                menu(m_form, popup);
            }
        }
        return std::move(m_out);
    }

private:
    QWidget* m_form;
    std::string m_formName;
    std::set<const QMenu*> m_menus;
    std::vector<ShownCaption> m_out;
};

// The names worth cutting out, once each: those with two letters or more, trimmed, longest
// first.
std::vector<QString> LongestFirst(const std::vector<QString>& names) {
    std::set<QString> kept;
    for (const QString& name : names) {
        const QString trimmed = name.trimmed();
        if (std::count_if(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isLetter(); }) >=
            2) {
            kept.insert(trimmed);
        }
    }
    // The set hands the names over in sorted order and the stable sort keeps it among equal
    // lengths, so the outcome does not hang on the order of the input. Length comes first so that
    // "North Gate" is cut before "North" could leave "Gate" behind.
    std::vector<QString> ordered(kept.begin(), kept.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return ordered;
}

// '#' counts as part of a word because Comparable puts it in place of digits: "F" must not be
// found in "F#".
bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == '#';
}

// Stands for a name cut out of a caption: the guide may write any name in its place.
const QChar kName(0x2);

// Puts the name mark in place of each name of a list already put longest first; marks at either
// end, and runs of them, are dropped.
QString WithoutOrderedNames(QString text, const std::vector<QString>& ordered) {
    // The blanks keep the words on either side apart; simplified() below takes out the surplus.
    const QString mark = QString(" ") + kName + " ";
    for (const QString& name : ordered) {
        // Whole words only: the group banner "boar" is no part of "Clipboard".
        for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at)) {
            const qsizetype end = at + name.size();
            // A border is needed just where the name itself begins or ends with a word character;
            // a name ending in ")" may be followed directly by a letter.
            const bool whole =
                (at == 0 || !IsWordChar(text[at - 1]) || !IsWordChar(name.front())) &&
                (end == text.size() || !IsWordChar(text[end]) || !IsWordChar(name.back()));
            if (whole) {
                text.replace(at, name.size(), mark);
                at += mark.size();
            } else {
                at += 1;
            }
        }
    }
    text = text.simplified();
    const QString twice = QString(kName) + " " + kName;
    // Repeated because one pass joins separate pairs: three marks become two, then one.
    while (text.contains(twice)) {
        text.replace(twice, kName);
    }
    // With the end marks gone, a caption made up of names alone comes out empty and is not
    // checked.
    while (text.startsWith(kName)) {
        text = text.mid(1).trimmed();
    }
    while (text.endsWith(kName)) {
        text = text.chopped(1).trimmed();
    }
    return text;
}

bool HasLetter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

bool HasDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Digit runs made one mark, spaces made single: the form both sides of a comparison take.
QString Comparable(QString text) {
    // "Tube 12" becomes "Tube #" and "1.5" becomes "#.#". A key such as "F5" is thus looked up as
    // "F#".
    static const QRegularExpression digits("\\d+");
    return text.replace(digits, "#").simplified();
}

// A Markdown span as read: escapes undone, emphasis and code marks removed.
QString Unmarked(QString text) {
    static const QRegularExpression escape("\\\\([!-/:-@\\[-`{-~])");
    text.replace(escape, "\\1");
    text.remove("**");
    text.remove('`');
    return text;
}

}  // namespace

QString ShownName(const std::string& text) {
    return platform::FromWindows1252(text);
}

// Goes by the first two characters alone: "0912" gives false, "0112" true. A shorter or empty
// string gives true, as substr takes what there is.
bool NamesAPlace(const std::string& symbolName) {
    const std::string category = symbolName.substr(0, 2);
    return category != "09" && category != "10" && category != "13" && category != "99";
}

std::vector<ShownCaption> CaptionsOf(QWidget* form, const std::string& formName) {
    return CaptionWalk(form, formName).run();
}

namespace {

// The names must come from LongestFirst. An empty result means there is nothing to check.
QString PlainOrderedCaption(const QString& caption, const std::vector<QString>& ordered,
                            bool button) {
    QString text = caption;
    // "&&" is a literal ampersand and a single "&" marks the shortcut letter, so the pairs are put
    // aside before the singles go: "Save && E&xit" becomes "Save & Exit". This precedes the name
    // cut, since a stray "&" inside a name would hide it.
    text.replace("&&", QString(QChar(1))).remove('&').replace(QChar(1), '&');
    text = WithoutOrderedNames(text, ordered).simplified();
    // Takes closing figures, colons and full stops in any mix: "Depth: 120" becomes "Depth". A
    // figure needs a blank before it, so "Mk48" stays whole.
    static const QRegularExpression trailing("(\\s+[-+~]?[\\d.,/%]*\\d[\\d.,/%]*|\\s*[:.])+$");
    text.remove(trailing);
    text = text.simplified();
    if (HasLetter(text)) {
        return text;
    }
    // A glyph button's caption ("+", "<>", "#") counts; a bare figure or dash of a value does not.
    return button && !HasDigit(text) && text.size() <= 2 ? text : QString();
}

std::vector<QString> OrderedPanelTerms(const QString& text, const std::vector<QString>& ordered) {
    // Taken out before the split, because "300 m" would leave "m" and "2x10" would pass as a term
    // by its letter. "5 min" is untouched, as "m" must end the word.
    static const QRegularExpression metres("[~<>+-]?\\d+(?:[.,]\\d+)?\\s?m\\b|\\d+x\\d+");
    static const QRegularExpression separators("[\\s:]+");
    // "F5-hold" is looked up as "F5" and "-hold". A token with two hyphens does not match and
    // stays in one piece.
    static const QRegularExpression suffix("^([A-Za-z0-9+]+)(-[A-Za-z]+)$");
    static const std::set<QString> small{"of",  "the",  "a",  "an", "and", "is", "in", "to",
                                         "for", "with", "at", "by", "on",  "or", "if", "as"};
    QString plain = WithoutOrderedNames(text, ordered);
    plain.replace(metres, " ");
    std::vector<QString> terms;
    for (QString token : plain.split(separators, Qt::SkipEmptyParts)) {
        while (!token.isEmpty() && QString("(,;!").contains(token.front())) {
            token.remove(0, 1);
        }
        while (!token.isEmpty() && QString("),;!.").contains(token.back())) {
            token.chop(1);
        }
        // A bracket belongs to the term only when it closes on the same term ("[F]").
        if (token.startsWith('[') && !token.endsWith(']')) {
            token.remove(0, 1);
        } else if (token.endsWith(']') && !token.startsWith('[')) {
            token.chop(1);
        }
        const QRegularExpressionMatch parts = suffix.match(token);
        const QStringList pieces = parts.hasMatch()
                                       ? QStringList{parts.captured(1), parts.captured(2)}
                                       : QStringList{token};
        for (const QString& piece : pieces) {
            // Bare figures and name marks have no letter and fall out here. The small words are
            // matched by case, so "The" remains a term.
            if (HasLetter(piece) && small.count(piece) == 0) {
                terms.push_back(piece);
            }
        }
    }
    return terms;
}

}  // namespace

// Sorts the names on every call; GuideCheck sorts them once and uses the ordered form directly.
QString PlainCaption(const QString& caption, const std::vector<QString>& names, bool button) {
    return PlainOrderedCaption(caption, LongestFirst(names), button);
}

std::vector<QString> PanelTerms(const QString& text, const std::vector<QString>& names) {
    return OrderedPanelTerms(text, LongestFirst(names));
}

// If the file cannot be opened, m_loaded stays unset and there are no spans, so any term that is
// not empty counts as unexplained.
GuideTerms::GuideTerms(const std::string& markdownPath) {
    QFile file(QString::fromStdString(markdownPath));
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    m_loaded = true;
    static const QRegularExpression bold("\\*\\*(.+?)\\*\\*");
    static const QRegularExpression ruler("^[\\s|:-]+$");
    // A bar behind a backslash is text inside a cell and does not split it.
    static const QRegularExpression cellBar("(?<!\\\\)\\|");
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // Bold spans are read a paragraph at a time, so that one may run over a line's end.
    QString paragraph;
    // Empties the paragraph after reading it, so a bold mark left open cannot pair with one in the
    // next paragraph or cell.
    const auto readBold = [&] {
        for (auto it = bold.globalMatch(paragraph); it.hasNext();) {
            m_raw.push_back(Unmarked(it.next().captured(1)).simplified());
        }
        paragraph.clear();
    };
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith('|')) {
            if (trimmed.isEmpty()) {
                readBold();
            } else {
                // Plain running text outside bold marks is never recorded. Lines are joined by a
                // blank, since "." in the pattern does not match a line break.
                paragraph += ' ' + trimmed;
            }
            continue;
        }
        readBold();
        if (ruler.match(trimmed).hasMatch()) {
            continue;
        }
        for (const QString& cell : trimmed.split(cellBar, Qt::SkipEmptyParts)) {
            // A cell counts twice over: "**Fire** the tube" records "Fire" and then "Fire the
            // tube".
            paragraph = cell;
            readBold();
            const QString plain = Unmarked(cell).simplified();
            if (!plain.isEmpty()) {
                m_raw.push_back(plain);
            }
        }
    }
    // The last paragraph may have no blank line after it.
    readBold();
    for (const QString& span : m_raw) {
        m_spans.push_back(Comparable(span));
    }
}

// Plain search in the unfolded text, by case and without word borders: "12" is also found in
// "120".
bool GuideTerms::shows(const QString& text) const {
    return std::any_of(m_raw.begin(), m_raw.end(),
                       [&](const QString& span) { return span.contains(text); });
}

bool GuideTerms::explains(const QString& term) const {
    const QString wanted = Comparable(term);
    if (wanted.isEmpty()) {
        return true;
    }
    if (wanted.contains(kName)) {
        // Any words of the guide's may stand where the caption had a name.
        QString pattern;
        // A caption "Open", mark, "now" gives a pattern that fits "Open the valve now" as well as
        // "Open now". Each part is escaped, so its signs are not read as pattern signs.
        for (const QString& part : wanted.split(kName)) {
            pattern += (pattern.isEmpty() ? QString() : QString("(?:\\s+.+?)?\\s*")) +
                       QRegularExpression::escape(part.trimmed());
        }
        const QRegularExpression around(
            (IsWordChar(wanted.front()) ? QString("(?<![\\w#])") : QString()) + pattern +
            (IsWordChar(wanted.back()) ? QString("(?![\\w#])") : QString()));
        return std::any_of(m_spans.begin(), m_spans.end(),
                           [&](const QString& span) { return around.match(span).hasMatch(); });
    }
    const bool wordStart = IsWordChar(wanted.front());
    const bool wordEnd = IsWordChar(wanted.back());
    for (const QString& span : m_spans) {
        // Goes on past a hit inside a longer word: in "Fireball or Fire" the second "Fire" counts.
        // A term such as "+" has no word border to keep and fits anywhere.
        for (qsizetype at = span.indexOf(wanted); at >= 0; at = span.indexOf(wanted, at + 1)) {
            const qsizetype end = at + wanted.size();
            const bool startOk = !wordStart || at == 0 || !IsWordChar(span[at - 1]);
            const bool endOk = !wordEnd || end == span.size() || !IsWordChar(span[end]);
            if (startOk && endOk) {
                return true;
            }
        }
    }
    return false;
}

GuideCheck::GuideCheck(const GuideTerms& guide, const std::vector<QString>& names)
    : m_guide(guide), m_names(LongestFirst(names)) {}

void GuideCheck::captions(const std::vector<ShownCaption>& shown) {
    for (const ShownCaption& c : shown) {
        caption(c.where, c.text, c.button);
    }
}

void GuideCheck::caption(const std::string& where, const QString& text, bool button) {
    const QString plain = PlainOrderedCaption(text, m_names, button);
    if (plain.isEmpty()) {
        return;
    }
    // "Name: value": the name is a caption, what follows it the terms of a panel.
    const qsizetype colon = HasLetter(plain) ? plain.indexOf(':') : -1;
    const QString head = colon < 0 ? plain : plain.left(colon).trimmed();
    if (colon >= 0) {
        panel(where, plain.mid(colon + 1));
    }
    // "Tube 5" goes through the panel split, which leaves "Tube" and drops the figure. A head
    // without digits is looked up as a whole phrase, its words in order.
    if (HasDigit(head)) {
        panel(where, head);
    } else if (!head.isEmpty()) {
        term(where, head);
    }
}

void GuideCheck::panel(const std::string& where, const QString& text) {
    for (const QString& t : OrderedPanelTerms(text, m_names)) {
        term(where, t);
    }
}

void GuideCheck::term(const std::string& where, const QString& t) {
    // A term is judged once, so a miss is reported with the first place that showed it.
    if (std::find(m_seen.begin(), m_seen.end(), t) != m_seen.end()) {
        return;
    }
    m_seen.push_back(t);
    if (!m_guide.explains(t)) {
        m_unexplained.push_back(where + ": \"" + t.toStdString() + "\"");
    }
}

std::string GuideCheck::report() const {
    std::string text = std::to_string(m_unexplained.size()) + " the guide does not explain:";
    for (const std::string& line : m_unexplained) {
        text += "\n  " + line;
    }
    return text;
}

}  // namespace support
