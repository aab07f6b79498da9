#pragma once

#include <string>
#include <vector>

class QWidget;

namespace support {

// Every shown label, button, check box, radio button, group title, combo box and grid cell of the
// form whose text does not fit its box, as "form / widget: "text" needs W x H, has w x h", and
// every label, check box or radio button whose text runs into (or touches) a control or text
// beside it, and every button, check box, radio button or combo box its parent's edge cuts.
// A grid cell cut with an ellipsis and given whole as its tip counts as fitting unless cut cells
// are refused.
enum class CutCells { TippedAllowed, Refused };
std::vector<std::string> TextsThatDoNotFit(QWidget* form, const std::string& formName,
                                           CutCells cutCells = CutCells::TippedAllowed);

// Every label, check box or radio button of the form whose text comes nearer than two blanks of
// its font to a control or text beside it, as "... runs into ...".
std::vector<std::string> TextsCrowdingTheirNeighbours(QWidget* form, const std::string& formName);

// Every shown text of the form that stands out from its background by less than 4.5:1, and every
// check box or radio button whose mark stands out by less than 3:1, as seen in the form's picture.
std::vector<std::string> TextsHardToRead(QWidget* form, const std::string& formName);

// The form's picture as build/test-output/windows/<name>.png; false when it cannot be written.
bool SaveWindowPicture(QWidget* form, const std::string& name);

// Contrast ratio of two colours given as 0xRRGGBB (1 to 21).
double ContrastRatio(unsigned rgb1, unsigned rgb2);

}  // namespace support
