#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cwr {

// The small name dialog of the symbol editor.
class TYrkGetText : public QDialog {
    Q_OBJECT

public:
    explicit TYrkGetText(QWidget* parent = nullptr);

    // Closes with OK only when every character of the name may stand in a file name.
    void okBtnClick();
    void cancelBtnClick();

    QLabel* label1;
    QLineEdit* SNam;
    QPushButton* okBtn;
    QPushButton* cancelBtn;
};

// Mode 1: caption "New Terrain Set" and the text "newYrkTerSet".
void PresetGetText(TYrkGetText& dialog, int mode);

// True when no character of the name is one a file name cannot hold (wildcards, separators,
// quotes, redirections, control characters).
bool IsFileNameText(const QString& name);

}  // namespace cwr
