#pragma once

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace support {

// One caption a form shows, and where it stands.
struct ShownCaption {
    std::string where;  // "form / widget"
    QString text;
    bool button = false;  // a button's caption, which may be a glyph such as "+" or "<>"
};

// A name as the windows show it (names are kept in Windows-1252).
QString ShownName(const std::string& text);

// Appends the shown text of a member of every record: "every unit's name".
template <typename Records, typename Member>
void AddNames(std::vector<QString>& names, const Records& records, Member member) {
    for (const auto& record : records) {
        names.push_back(ShownName(record.*member));
    }
}

// Appends every text of a list of strings.
template <typename Texts>
void AddNames(std::vector<QString>& names, const Texts& texts) {
    for (const std::string& text : texts) {
        names.push_back(ShownName(text));
    }
}

// Whether a terrain symbol's name belongs to a place (its category is not 09 marks, 10 markers,
// 13 caltrops or 99 unused): the names of places need no explaining, the marks do.
bool NamesAPlace(const std::string& symbolName);

// The captions of the form as its user sees them: the window title, labels, buttons (a button
// without a caption by its tip), check boxes, radio buttons, group titles, tabs, menus and their
// visible items, combo box items, and the header captions and fixed cells of tables. Widgets the
// form keeps hidden are left out.
std::vector<ShownCaption> CaptionsOf(QWidget* form, const std::string& formName);

// The caption without accelerator marks, trailing dots or colons and trailing figures, its
// spaces made single; the names given (the battle's own names: sides, units, groups, ...) are
// cut out first, longest first: at either end they are dropped, between other words a mark
// stands for them that matches any words of the guide ("The Westmarch Army is Victorious!"
// explains "The Eastholt Army is Victorious!"). Empty when nothing but names and figures is
// left, or for other than a button nothing but marks.
QString PlainCaption(const QString& caption, const std::vector<QString>& names,
                     bool button = false);

// The abbreviations and words of a panel text such as "STR: 85%  CLS: Veteran" or
// "AMMO: HI-R": every token between spaces and colons that is not a figure, a suffix such as
// "-R" standing on its own; the names given are cut out first.
std::vector<QString> PanelTerms(const QString& text, const std::vector<QString>& names);

// What a user guide written in Markdown explains: the terms it writes in bold or puts in a
// table cell.
class GuideTerms {
public:
    explicit GuideTerms(const std::string& markdownPath);

    bool loaded() const { return m_loaded; }
    // True when the term stands, whole and case for case, inside one bold span or one table
    // cell; a run of digits matches any other run of digits, a name mark any words.
    bool explains(const QString& term) const;
    // True when the text stands exactly so, digits too, inside one bold span or table cell.
    bool shows(const QString& text) const;

private:
    bool m_loaded = false;
    std::vector<QString> m_raw;    // as written, marks removed
    std::vector<QString> m_spans;  // compared: digit runs one mark, spaces single
};

// The captions and panel terms a guide leaves unexplained, one line each ("form / widget:
// "text""), each term reported once.
class GuideCheck {
public:
    GuideCheck(const GuideTerms& guide, const std::vector<QString>& names);

    void captions(const std::vector<ShownCaption>& shown);
    void caption(const std::string& where, const QString& text, bool button = false);
    void panel(const std::string& where, const QString& text);

    const std::vector<std::string>& unexplained() const { return m_unexplained; }
    // The unexplained ones, counted, one to a line.
    std::string report() const;
    int checked() const { return static_cast<int>(m_seen.size()); }

private:
    void term(const std::string& where, const QString& term);

    const GuideTerms& m_guide;
    std::vector<QString> m_names;  // trimmed, each once, longest first
    std::vector<QString> m_seen;
    std::vector<std::string> m_unexplained;
};

}  // namespace support
