#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace cwr {

// The map size dialog: grows or trims the map at its four edges, keeping what stands on it.
// Modal; every button applies at once.
class TMapInfo : public QDialog {
    Q_OBJECT

public:
    explicit TMapInfo(QWidget* parent = nullptr);
    ~TMapInfo() override;

    void FormActivate();
    void ShowMapCounts();
    void ATRClick();
    void XTRClick();
    void ABRClick();
    void XBRClick();
    void ALCClick();
    void XLCClick();
    void ARCClick();
    void XRCClick();
    void Button1Click();
    // The common end of every button: border, map buffers, terrain variants, redraw.
    void FinishMapResize();

    QPushButton* ATR;
    QPushButton* XTR;
    QPushButton* ABR;
    QPushButton* XBR;
    QPushButton* ALC;
    QPushButton* XLC;
    QPushButton* ARC;
    QPushButton* XRC;
    QPushButton* Button1;
    QLabel* lblHexes;
    QLabel* lblRows;
    QLabel* lblColumns;
    QLabel* lblUnits;
    QLabel* lblStructures;
    QLabel* lblObjectives;
    QLabel* lblTexts;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The size counters and which buttons keep the map within 9..90 rows and 16..160 columns.
    void showSizeCounts();
};

}  // namespace cwr
