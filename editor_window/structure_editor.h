#pragma once

#include <QDialog>

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace platform {
class UpDown;
enum class UpDownButton;
}  // namespace platform

namespace cwr {

struct base_struct;

// The structures dialog: creates, edits and removes the structure of one hex. A tool window that
// stays on top; every change is written into the structure at once.
class TAddBase : public QDialog {
    Q_OBJECT

public:
    explicit TAddBase(QWidget* parent = nullptr);
    ~TAddBase() override;

    // Prepares the dialog for the hex, creating a structure there when it has none; below 0 the
    // controls are disabled.
    void OpenStructureEditor(int hex);
    // Hides the window and lets go of its structure.
    void ReleaseRecord();
    void CreateStructure();
    void ShowStructure();
    // The rows follow a new terrain set; the structure keeps its symbol.
    void TerrainSetReplaced();
    void EnableStructureControls(bool enabled);
    void DrawStructureSymbol(int symbol);

    void lbSymsClick(int row);
    void SymNameChange();
    void ASideBtnClick();
    void BSideBtnClick();
    void CSideBtnClick();
    void DefUDClick(platform::UpDownButton button);
    void RSplUDClick(platform::UpDownButton button);
    void cpmUDClick(platform::UpDownButton button);
    void ElvUDClick(platform::UpDownButton button);
    void RemBtnClick();
    void ExitClick();

    int editedHex = -1;
    int editedStructure = -1;
    std::vector<int> structureRowSymbols;

    QGroupBox* gbSymbol;
    QLabel* Image1;
    QLabel* SymNamPan;
    QListWidget* lbSyms;
    QGroupBox* gbName;
    QLineEdit* SymName;
    QGroupBox* gbFaction;
    QRadioButton* ASideBtn;
    QRadioButton* BSideBtn;
    QRadioButton* CSideBtn;
    QGroupBox* gbStatistics;
    platform::UpDown* DefUD;
    QLabel* DefLbl;
    platform::UpDown* RSplUD;
    QLabel* RSplLbl;
    platform::UpDown* cpmUD;
    QLabel* cpmLbl;
    platform::UpDown* ElvUD;
    QLabel* ElvLbl;
    QPushButton* RemBtn;
    QPushButton* Exit;

protected:
    // The close box and Escape leave the structures mode, as "Done" does.
    void reject() override;

private:
    bool hasStructure() const;
    base_struct& structure();
    void setSide(int side);
    void showValues();
    // The side buttons as the unit on the edited hex allows.
    void enableSidesForUnit();
};

// The dialog created at start-up.
extern TAddBase* AddBase;

// Prepares the structures dialog for the hex and shows it (not modal).
void ShowStructureEditor(int hex);

}  // namespace cwr
