#pragma once

#include "platform/core/raster.h"

#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPixmap;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace platform {
class UpDown;
enum class UpDownButton;
}  // namespace platform

namespace cwr {

// Controls of the editor's dialogs, named and placed as designed; texts are plain text.
QLabel* DialogLabel(QWidget* parent, const char* name, const QString& text, QRect geometry);
QPushButton* DialogButton(QWidget* parent, const char* name, const QString& caption,
                          QRect geometry);
QGroupBox* DialogGroup(QWidget* parent, const char* name, const QString& caption, QRect geometry);
QRadioButton* DialogRadio(QWidget* parent, const char* name, const QString& caption,
                          QRect geometry);
QCheckBox* DialogCheck(QWidget* parent, const char* name, const QString& caption, QRect geometry);
QComboBox* DialogCombo(QWidget* parent, const char* name, QRect geometry);
// A horizontal up-down control (the right arrow steps up) with its own position range.
platform::UpDown* DialogUpDown(QWidget* parent, const char* name, QRect geometry, int min, int max,
                               int increment);
// One arrow press on a field kept within min..max: the field moves by step, and a field outside
// the range (as a file or another battle gave it) comes back to the range's nearer end.
int SteppedWithin(int field, platform::UpDownButton button, int step, int min, int max);
// The same for a field whose up-down keeps a position of its own, which then shows the field.
void StepShownField(platform::UpDown* upDown, platform::UpDownButton button, int& field, int step,
                    int min, int max);

// A picture control that stretches what it shows to its size; onClick, when given, runs on a
// mouse click on it.
QLabel* DialogPicture(QWidget* parent, const char* name, QRect geometry,
                      std::function<void()> onClick = {});

// Puts the text in a label of fixed size: wrapped at blanks when the label is high enough for
// that, else (or when even that does not hold it) cut with an ellipsis and shown whole in the
// label's tooltip.
void SetFittedText(QLabel* label, const QString& text);

// Shows a record's text in an edit whole: an edit whose typing limit is shorter than the text
// takes the text's length as its limit until a shorter text is shown, so that showing a text (and
// storing it back untouched) never cuts it; the text is kept whole, control characters and all.
void SetWholeText(QLineEdit* edit, const QString& text);

// Widens each column of the grid to hold its widest text, cells and caption alike (never
// narrower than it was); returns the width all columns then take.
int WidenGridColumns(QTableWidget* grid);

// Shows a copy of the raster in a picture control; an empty raster clears it.
void ShowPicture(QLabel* picture, const platform::Raster& raster);

// A symbol's inclusive cell rectangle on a sheet stretched onto a new width x height picture
// (black where the rectangle leaves the sheet).
platform::Raster StretchedSheetCell(const platform::Raster& sheet, int left, int top, int right,
                                    int bottom, int width, int height);

// A width x height picture, transparent but for the sheet's rectangle at its top left, copied
// where the mask is 0 (255 marks the sheet's transparent pixels).
QPixmap MaskedSheetCell(const platform::Raster& sheet, const platform::Mask& mask,
                        const platform::Rect& from, int width, int height);

// The terrain symbols of a category ("10", "11"...) in the terrain display order.
std::vector<int> TerrainSymbolsOfCategory(const char* category);
// The list refilled with the display names of those symbols; the symbol of each row.
std::vector<int> FillTerrainSymbolRows(QListWidget& list, const char* category);
// The row of a value (a symbol, a record) among a list's rows; -1, no row selected, for one none
// of them shows.
int RowOf(const std::vector<int>& rows, int value);
// A terrain symbol's zoom-2 cell drawn masked at the top left of a width x height picture filled
// with the brown RGB (152, 107, 46); only the brown for a symbol outside the set.
platform::Raster TerrainSymbolOnBrown(int symbol, int width, int height);

// A unit's strength as the dialogs show it: "Full" (20), "Reduced" (15), "Partial" (10), else
// "Low".
QString UnitStrengthText(int strength);

// After a dialog changed the battle: redraws the editor's map when the widget belongs to the main
// window, where the battle then counts as modified if it no longer holds what its file holds.
void RedrawEditorMap(QWidget* widget);

// Leaves the click mode as a tool window closes: editorMode 0, no hex selected and "Battle
// Active." in the main window's status line.
void LeaveClickMode(QWidget* widget);
// The same when the window's own click mode is the one in force (a window closed by its close box
// or Escape leaves no other mode).
void LeaveOwnClickMode(QWidget* widget, int mode);

// The editor's message box owned by the widget's window; 1 Yes or Ok, 7 No, 2 Cancel.
int DialogMessageBox(QWidget* owner, const char* caption, const char* message, int kind);

}  // namespace cwr
