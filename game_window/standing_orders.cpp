/*
 * Edits the standing orders of the side on the move, held as words 0 to 10. Each showing copies
 * the words into the controls through FormActivate, and OkClick writes them all back. Words 0 and
 * 1 are three-way choices kept by rows of radio buttons; words 2 to 10 are yes/no flags found
 * through wordBox. Both directions look up ActiveSide when they run, so it must not change while
 * the form is open, or one side's orders would land in the other's.
 */
#include "game_window/standing_orders.h"

#include "battle/state/game_state.h"
#include "game_window/form_parts.h"
#include "game_window/sounds.h"
#include "platform/qt/checked.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace yrk {

namespace {

// The colour of the panels' labels, 0x00BBGGRR.
constexpr unsigned kLabelColour = 1885661;

// Returns a reference, so OkClick writes straight into the stored orders. An ActiveSide outside
// the table throws from at().
standingOrders_t& ActiveOrders() {
    return StandingOrders.at(static_cast<std::size_t>(ActiveSide));
}

QWidget* OrdersPanel(QWidget* parent, const char* name, const QRect& place, const QString& title) {
    // The label colour 1885661 is 0x1CC5DD, which in this byte order means red 221, green 197,
    // blue 28.
    QWidget* panel = FormPanel(parent, name, place, Qt::black);
    FormLabel(panel, "", QRect(8, 2, 0, 0), PixelFont("Arial", 11), FormColour(kLabelColour),
              title);
    return panel;
}

// Three radio buttons "Always", "If Favorable", "Never" side by side in their own group.
std::array<QRadioButton*, 3> ChoiceRow(QWidget* panel, const char* prefix) {
    const std::array<const char*, 3> captions{"Always", "If Favorable", "Never"};
    const std::array<int, 3> xs{8, 72, 160};
    // The group keeps one button of the row checked at a time, and belongs to the panel, which
    // deletes it.
    auto* group = new QButtonGroup(panel);
    std::array<QRadioButton*, 3> buttons{};
    for (std::size_t i = 0; i < 3; ++i) {
        const QByteArray name = QByteArray(prefix) + QByteArray::number(int(i) + 1);
        // The widths fill the gaps between the positions: 8 + 64 = 72 and 72 + 88 = 160, the
        // middle caption being the longest.
        buttons[i] = FormRadioButton(panel, name.constData(), captions[i],
                                     QRect(xs[i], 20, i == 1 ? 88 : 64, 17), PixelFont("Arial", 11),
                                     Qt::white);
        group->addButton(buttons[i]);
    }
    return buttons;
}

// The word of a choice row: 1 or 2 for the first two buttons, else 3.
int ChoiceWord(QRadioButton* first, QRadioButton* second) {
    // The third button needs no test, so a row with nothing checked also counts as 3.
    return first->isChecked() ? 1 : second->isChecked() ? 2 : 3;
}

}  // namespace

// The customised frame asks for a title bar only, without a close button, in keeping with the
// empty reject().
TStandingOrders::TStandingOrders(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("StandingOrders");
    setFixedSize(341, 432);
    setWindowOpacity(225.0 / 255.0);
    const QFont boxFont = PixelFont("Arial", 11);

    Panel5 = FormPanel(this, "Panel5", QRect(0, 0, 341, 432), kFormGrey);
    Label1 = FormLabel(Panel5, "Label1", QRect(40, 15, 290, 30), PixelFont("Kelt", 21), Qt::white);

    QWidget* panel4 = OrdersPanel(Panel5, "Panel4", QRect(8, 74, 281, 85), "Reaction Missle Fire");
    XMSWBox = FormCheckBox(panel4, "XMSWBox", "Exclude Non Multi-Shot Weapons",
                           QRect(8, 18, 270, 16), boxFont, Qt::white);
    XDstBox = FormCheckBox(panel4, "XDstBox", "Exclude If Distance Exceeds Effective Range",
                           QRect(8, 34, 270, 16), boxFont, Qt::white);
    XLABox = FormCheckBox(panel4, "XLABox", "Exclude Low Ammo Units", QRect(8, 50, 270, 16),
                          boxFont, Qt::white);
    XAllBox = FormCheckBox(panel4, "XAllBox", "Exclude All Units", QRect(8, 66, 270, 16), boxFont,
                           Qt::white);

    QWidget* panel2 = OrdersPanel(Panel5, "Panel2", QRect(8, 165, 281, 41), "Counter Attack");
    // This row stands above the evasion row, but the words run the other way: counter attack is
    // word 1 and evasion word 0.
    const auto counter = ChoiceRow(panel2, "CABtn");
    CABtn1 = counter[0];
    CABtn2 = counter[1];
    CABtn3 = counter[2];
    QWidget* panel1 = OrdersPanel(Panel5, "Panel1", QRect(8, 212, 281, 41), "Attack Evasion");
    const auto evasion = ChoiceRow(panel1, "CEBtn");
    CEBtn1 = evasion[0];
    CEBtn2 = evasion[1];
    CEBtn3 = evasion[2];

    // Every group of orders in a black box of one width, Rally's too.
    QWidget* rally = OrdersPanel(Panel5, "RallyPanel", QRect(8, 259, 281, 41), "Rally");
    cbAutoRally = FormCheckBox(rally, "cbAutoRally", "Auto rally individual routed units",
                               QRect(8, 20, 270, 16), boxFont, Qt::white);

    QWidget* panel3 = OrdersPanel(Panel5, "Panel3", QRect(8, 306, 281, 85), "Exclusions");
    LdrEva = FormCheckBox(panel3, "LdrEva", "Leaders: Attempt Evasion of All Enemy Attacks",
                          QRect(8, 18, 270, 16), boxFont, Qt::white);
    LdrCA = FormCheckBox(panel3, "LdrCA", "Leaders: Do Not Counter Attack", QRect(8, 34, 270, 16),
                         boxFont, Qt::white);
    cbLdrXCom = FormCheckBox(panel3, "cbLdrXCom", "Leaders: Avoid Combat", QRect(8, 50, 270, 16),
                             boxFont, Qt::white);
    cbNoTBEvade = FormCheckBox(panel3, "cbNoTBEvade", "Terrain Objective: Never Evade if Defending",
                               QRect(8, 66, 270, 16), boxFont, Qt::white);

    Ok = FormButton(Panel5, "Ok", "Done", QRect(254, 398, 75, 25), PixelFont("Kelt", 16));
    connect(Ok, &QPushButton::clicked, this, &TStandingOrders::OkClick);
}

// The array order is the layout of the stored orders, not the order on screen: XMSWBox comes first
// on its panel but is word 7, at index 7 - 2 = 5. Changing the order would give stored flags
// another meaning. Words below 2 wrap to a huge index, so they throw from at() just as words above
// 10 do.
QCheckBox* TStandingOrders::wordBox(int word) const {
    const std::array<QCheckBox*, 9> boxes{LdrEva,  LdrCA,       XLABox,      XDstBox,  XAllBox,
                                          XMSWBox, cbNoTBEvade, cbAutoRally, cbLdrXCom};
    return boxes.at(static_cast<std::size_t>(word - 2));
}

void TStandingOrders::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TStandingOrders::FormActivate() {
    // The names are indexed only for sides 1 and 2; for another side the title carries no faction
    // name.
    const std::string faction = ActiveSide == 1 || ActiveSide == 2
                                    ? factionNames[static_cast<std::size_t>(ActiveSide)]
                                    : "";
    SetFittedText(Label1, Text(faction + " Standing Orders"));
    const standingOrders_t& orders = ActiveOrders();
    // A word other than 1 or 2 shows as the third button, so a stored 0 comes back from OkClick as
    // 3.
    platform::SetCheckedAndRun(orders[0] == 1 ? CEBtn1 : orders[0] == 2 ? CEBtn2 : CEBtn3, true);
    platform::SetCheckedAndRun(orders[1] == 1 ? CABtn1 : orders[1] == 2 ? CABtn2 : CABtn3, true);
    // Any value but 0 ticks the box, and OkClick stores it as 1. The bounds must match those in
    // OkClick and wordBox, or a flag would be shown but not saved.
    for (int word = 2; word <= 10; ++word) {
        platform::SetCheckedAndRun(wordBox(word), orders[static_cast<std::size_t>(word)] != 0);
    }
}

void TStandingOrders::OkClick() {
    standingOrders_t& orders = ActiveOrders();
    orders[0] = ChoiceWord(CEBtn1, CEBtn2);
    orders[1] = ChoiceWord(CABtn1, CABtn2);
    for (int word = 2; word <= 10; ++word) {
        orders[static_cast<std::size_t>(word)] = wordBox(word)->isChecked() ? 1 : 0;
    }
    PlaySoundEffect(kClickSound, 1);
    // Closes through done(), because reject() does nothing in this dialog.
    done(1);
}

}  // namespace yrk
