#pragma once

#include "platform/core/raster.h"
#include "symbol_editor/sheet_import.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace platform {
class UpDown;
}

namespace cwr {

class PictureBox;

// Cuts a picture sheet laid out on a grid into new unit symbols of the current unit set.
class TYrkImportImgSheet : public QDialog {
    Q_OBJECT

public:
    explicit TYrkImportImgSheet(QWidget* parent = nullptr);

    void FormCreate();
    void FormShow();
    void Button2Click();
    void edtSymWdChange();
    void edtSymHtChange();
    void edtRegionXChange();
    void edtRegionYChange();
    void edtGrdColsChange();
    void edtGrdRowsChange();
    void symBoxImgClick();
    void regBoxImgClick();
    void cbGridClick();
    void btnZmInClick();
    void btnZmOutClick();
    void btnImportClick();
    void Button3Click();

    void RefreshSheetPreview();
    void UpdateGridExtent();
    void ClampGridToSheet();
    void DrawCellBox();
    void DrawSheetGrid();

    // The sheet picture; none until a file is selected, empty for a file of another kind.
    std::optional<platform::Raster> sheet;
    float previewZoom = 1.0f;
    ImportGrid grid;
    int gridRight = 100;
    int gridBottom = 100;
    platform::Colour cellBoxColour = 0x0000FF;
    platform::Colour gridColour = 0x0000FF;
    // The zoomed sheet with the grid drawn over it, as imgSheet shows it.
    platform::Raster preview;

    PictureBox* imgSheet;
    PictureBox* symImg;
    QFrame* pnlControls;
    QLineEdit* edtSymWd;
    platform::UpDown* udSymWd;
    QLineEdit* edtSymHt;
    platform::UpDown* udSymHt;
    QLineEdit* edtRegionX;
    platform::UpDown* udRegionX;
    QLineEdit* edtRegionY;
    platform::UpDown* udRegionY;
    QLineEdit* edtGrdCols;
    platform::UpDown* udGrdCols;
    QLineEdit* edtGrdRows;
    platform::UpDown* udGrdRows;
    PictureBox* symBoxImg;
    PictureBox* regBoxImg;
    QCheckBox* cbGrid;
    QCheckBox* cbXTrns;
    QLineEdit* Edit1;
    QPushButton* btnImport;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* btnZmIn;
    QPushButton* btnZmOut;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The edit's number kept in its up-down's range, or the fallback for a text that is none.
    int editValue(QLineEdit* edit, const platform::UpDown* upDown, int fallback);
    void editChanged();
    bool askColour(platform::Colour& colour, PictureBox* swatch);
    void showGridValues();
};

}  // namespace cwr
