#pragma once

#include <QDialog>

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {
class UpDown;
enum class UpDownButton;
}  // namespace platform

namespace cwr {

// The terrain objective dialog: places, moves, edits and removes the battle's one terrain
// objective. Stays on top; every change is written into the objective at once.
class TAddVHex : public QDialog {
    Q_OBJECT

public:
    explicit TAddVHex(QWidget* parent = nullptr);
    ~TAddVHex() override;

    // Puts the objective on the hex (moving it, or creating it when there is none); below 0
    // the controls are disabled.
    void OpenObjectiveEditor(int hex);
    // The rows follow a new terrain set; the objective keeps its marker.
    void TerrainSetReplaced();
    // Hides the window and lets go of its objective.
    void ReleaseRecord();
    void CreateTerrainObjective();
    void ShowObjective();
    void EnableObjectiveControls(bool enabled);
    void ShowVictoryPoints(int points);
    void DrawObjectiveSymbol(int symbol);

    void lbSymsClick(int row);
    void SymNameChange();
    void VpUDClick(platform::UpDownButton button);
    void RemBtnClick();
    void DoneClick();

    int dialogHex = -1;
    int editedObjective = -1;
    std::vector<int> objectiveRowSymbols;

    QGroupBox* gbSymbol;
    QLabel* Image1;
    QLabel* SymNamPan;
    QListWidget* lbSyms;
    QGroupBox* gbName;
    QLineEdit* SymName;
    QGroupBox* gbValue;
    platform::UpDown* VpUD;
    QLabel* VptLbl;
    QLabel* Label1;
    // What the window waits for while it edits no objective.
    QLabel* lblHint;
    QPushButton* RemBtn;
    QPushButton* Done;

protected:
    // The close box and Escape leave the objective mode, as "Done" does.
    void reject() override;

private:
    bool hasObjective() const;
    void selectMarkerRow(int symbol);
};

// The dialog created at start-up.
extern TAddVHex* AddVHex;

// Puts the objective on the hex with the objective dialog and shows it (not modal).
void ShowObjectiveEditor(int hex);

}  // namespace cwr
