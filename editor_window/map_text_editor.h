#pragma once

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class UpDown;
enum class UpDownButton;
}  // namespace platform

namespace cwr {

// The map text dialog: creates, edits and removes the text of one hex. Stays on top; every
// change is stored into the text at once and the map redrawn.
class TAddLocation : public QDialog {
    Q_OBJECT

public:
    explicit TAddLocation(QWidget* parent = nullptr);
    ~TAddLocation() override;

    // Prepares the dialog for the hex, creating a text there when it has none; below 0 the
    // controls are disabled.
    void OpenMapTextEditor(int hex);
    // Hides the window and lets go of its map text.
    void ReleaseRecord();
    void CreateMapText();
    void LoadMapText();
    void StoreMapText();
    // Marks the level's panel (1..3) and binds its arrows; unless loading, the main map shows
    // that zoom level centred on the text's hex.
    void SelectTextZoomLevel(int level);
    void ShowTextSizes();
    void EnableMapTextControls(bool enabled);
    void ToggleTextStyle(int style);

    void FormCreate();
    void LocTextChange();
    void FntBoxChange(int row);
    void cpanClick();
    void TxtBldClick();
    void TxtItlClick();
    void TxtUndClick();
    void FSzePanClick(int level);
    void UpDownClick(int level, platform::UpDownButton button);
    void RemveBtnClick();
    void ExitBtnClick();

    int dialogHex = -1;
    int editedText = -1;
    std::string text;
    std::string fontName;
    std::array<int, 3> sizes{};
    // Bold, italic, underline.
    std::array<int, 3> styleFlags{};
    int styleByte = 0;
    int colour = 0;
    bool loading = false;

    QGroupBox* gbFont;
    QComboBox* FntBox;
    QFrame* cpan;
    QCheckBox* TxtBld;
    QCheckBox* TxtItl;
    QCheckBox* TxtUnd;
    QGroupBox* gbText;
    QLineEdit* LocText;
    QGroupBox* gbSize;
    std::array<QFrame*, 3> FSzePan{};
    std::array<platform::UpDown*, 3> UpDown{};
    std::array<QLabel*, 3> TSze{};
    QPushButton* RemveBtn;
    QPushButton* ExitBtn;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showColour();
    bool hasText() const;
};

// The dialog created at start-up.
extern TAddLocation* AddLocation;

// Prepares the map text dialog for the hex and shows it (not modal).
void ShowMapTextEditor(int hex);

}  // namespace cwr
