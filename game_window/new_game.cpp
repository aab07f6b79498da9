/*
 * Runs the dialog in which a battle and its options are chosen. The constructor builds the
 * controls once; each show then goes through FormActivate, which rescans the scenarios folder,
 * sets the options from the game settings or to defaults, and shows the preview of the selected
 * battle. Picking another row reads that scenario's header and overwrites the weather, break
 * points and leader boxes with its values. The option handlers change just the controls and the
 * dialog's own fields; BeginGmeClick copies them into gameSettings, netPlay and scenarioFileName.
 * List row, battleFiles and battleYearKeys share one index, so they must be filled and sorted
 * together.
 */
#include "game_window/new_game.h"

#include "battle/state/battle_records.h"
#include "battle/state/game_state.h"
#include "battle/state/net_play_records.h"
#include "battle/state/window_services.h"
#include "display/bitmap_helpers.h"
#include "game_window/game_globals.h"
#include "platform/qt/raster_image.h"
#include "game_window/sounds.h"
#include "platform/core/images.h"
#include "platform/core/paths.h"
#include "platform/qt/checked.h"
#include "platform/qt/text_1252.h"
#include "platform/qt/up_down.h"
#include "scenario/binary_io.h"
#include "scenario/scenario_file.h"
#include "game_window/form_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace yrk {

int selectedBattleIndex;  // put by StartWindowFlags

namespace {

constexpr int kWeatherCount = 6;
// The position in this table is the weather number, both as read from a scenario and as Begin
// stores it, so the order must stay: number 3 shows "Fog".
const char* const kWeatherItems[kWeatherCount] = {"Clear   ", "Rain    ", "Hvy Rain",
                                                  "Fog     ", "Snow    ", "Hvy Snow"};

QGroupBox* Box(QWidget* parent, const char* name, const QString& title, const QRect& place) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setGeometry(place);
    return box;
}

// Radio buttons made with the same parent exclude each other, so the group box passed here decides
// which choices belong together.
template <typename Button>
Button* Choice(QWidget* parent, const char* name, const QString& caption, int x, int y,
               int width = 110) {
    auto* button = new Button(caption, parent);
    button->setObjectName(name);
    button->setGeometry(x, y, width, 17);
    return button;
}

// Plain text is forced because Qt would otherwise guess the format, and a name from a scenario
// that looks like markup would be rendered instead of shown as written.
QLabel* Caption(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

// Compares the last four characters in lower case, so "A.YRK" passes too. The length test comes
// first because size() - 4 would wrap around for a shorter name.
bool EndsWithYrk(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    std::string ending = name.substr(name.size() - 4);
    // The character goes in as unsigned char because tolower is undefined for negative values,
    // which accented letters can have as plain char.
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending == ".yrk";
}

// The breaking point after one arrow press: up only below 70, down only above 1.
int SteppedBreakPoint(int value, platform::UpDownButton button) {
    // A scenario may start at 0: one press up makes it 1, and from there no press leads back to 0.
    if (button == platform::UpDownButton::Next) {
        return value < 70 ? value + 1 : value;
    }
    return value > 1 ? value - 1 : value;
}

}  // namespace

// For "Ford1777.yrk" the dot is at 8, so characters 4 to 7 give 1777. "1777.yrk" has its dot at 4
// and gets 9999, which sorts it behind the dated battles.
int BattleYearKey(const std::string& fileName) {
    const std::size_t dot = fileName.find('.');
    if (dot == std::string::npos || dot < 6) {
        return 9999;
    }
    int value = 0;
    bool kept = false;
    // The start cannot wrap below zero, as the dot is at 6 or later here.
    for (std::size_t i = dot - 4; i < dot; ++i) {
        // Other characters are skipped without ending the number, so "1a77" counts as 177.
        if (std::isdigit(static_cast<unsigned char>(fileName[i])) != 0) {
            value = value * 10 + (fileName[i] - '0');
            kept = true;
        }
    }
    // Four zeros count as no year and also give 9999.
    return kept && value != 0 ? value : 9999;
}

// The length of keys drives both loops, so files must hold at least as many entries. Ties can
// change order: files b, a, c with keys 5, 5, 3 become c, a, b, because the first swap moves b to
// the end.
void SortBattleFiles(std::vector<std::string>& files, std::vector<int>& keys) {
    for (std::size_t p = 0; p < keys.size(); ++p) {
        std::size_t smallest = p;
        for (std::size_t i = p + 1; i < keys.size(); ++i) {
            if (keys[i] < keys[smallest]) {
                smallest = i;
            }
        }
        std::swap(keys[p], keys[smallest]);
        std::swap(files[p], files[smallest]);
    }
}

// The header has no index, so the fields must be read in exactly this order, and the values that
// are not needed must still be read to reach those behind them.
bool ReadBattlePreview(const std::string& path, BattlePreview& out) {
    scenario::BinaryReader in;
    if (!in.open(path, cwr::largestScenarioFileBytes)) {
        return false;
    }
    BattlePreview p;
    scenario::ReadWord16BE(in);
    scenario::ReadWord16BE(in);
    p.battleName = scenario::ReadCString(in, 255);
    p.iconName = scenario::ReadCString(in, 2047);
    for (int skipped = 0; skipped < 5; ++skipped) {
        scenario::ReadWord16BE(in);
    }
    p.weather = scenario::ReadWord16BE(in);
    // Both break points are brought into range at once: -1 in the file becomes 30 and 85 becomes
    // 70, so the arrows and Begin work from 0 to 70.
    p.westBreakPoint = ArmyBreakPointInRange(scenario::ReadInt16(in));
    p.eastBreakPoint = ArmyBreakPointInRange(scenario::ReadInt16(in));
    p.westLeader = scenario::ReadWord16BE(in);
    p.eastLeader = scenario::ReadWord16BE(in);
    p.westName = scenario::ReadCString(in, 2047);
    p.eastName = scenario::ReadCString(in, 2047);
    for (std::string& line : p.history) {
        line = scenario::ReadCString(in, 99);
    }
    // Tested before out is assigned, so a file that is cut short leaves the caller's preview as it
    // was.
    if (in.failed()) {
        return false;
    }
    out = std::move(p);
    return true;
}

int ArmyBreakPointInRange(int value) {
    return value < 0 ? 30 : std::min(value, 70);
}

// Groups are reached through their units, so a group may be visited many times; taking the maximum
// makes the repeats harmless. With value 40, a group at 25 rises to 40 and one at 55 stays at 55.
void ApplyArmyBreakingPoint(int side, int value) {
    value = ArmyBreakPointInRange(value);
    for (const unit_struct& u : unitList) {
        if (u.side == side && IsValidGroup(u.battleGroup)) {
            btlgroups_struct& g = GroupAt(u.battleGroup);
            g.breakPoint = std::max(g.breakPoint, value);
        }
    }
}

// The size is fixed because the controls are placed at absolute positions and would not follow a
// resize.
TNewGame::TNewGame(QWidget* parent) : QDialog(parent) {
    setObjectName("NewGame");
    setWindowTitle("Begin Battle");
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(953, 515);
    setWindowOpacity(250.0 / 255.0);
    setStyleSheet("QDialog { background: rgb(40, 40, 40); }");
    buildControls();
}

// Creates the controls, places them and connects their handlers last. The Qt parents own the
// widgets, so the member pointers are not deleted here. Captions left empty are the ones
// ShowBattlePreview fills with the faction names.
void TNewGame::buildControls() {
    Panel9 = new QWidget(this);
    Panel9->setObjectName("Panel9");
    Panel9->setGeometry(0, 0, 953, 515);
    Panel9->setAutoFillBackground(true);
    // The background rule names Panel9 alone, while the white text reaches the widgets inside it.
    // That is why the list and the history, with their light backgrounds, set a black text colour
    // of their own.
    Panel9->setStyleSheet(
        "#Panel9 { background: rgb(64, 64, 64); } QWidget { color: white; } "
        "QWidget:disabled { color: rgb(150, 150, 150); }");
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    Panel9->setFont(font);

    Label14 = Caption(Panel9, "Label14", "Yarrowick", QRect(8, 4, 300, 44));
    QFont title("Kelt");
    title.setPixelSize(35);
    title.setBold(true);
    Label14->setFont(title);
    Label14->setStyleSheet("color: silver;");
    Label1 = Caption(Panel9, "Label1", "Begin New Battle", QRect(8, 50, 300, 22));
    QFont subtitle("Galant");
    subtitle.setPixelSize(16);
    subtitle.setBold(true);
    Label1->setFont(subtitle);
    Label1->setStyleSheet("color: silver;");
    Image1 = Caption(Panel9, "Image1", "", QRect(8, 76, 937, 6));
    Image1->setStyleSheet("background: #5a4a2a;");

    QFont listFont("Arial");
    listFont.setPixelSize(13);
    GroupBox2 = Box(Panel9, "GroupBox2", "Battles", QRect(8, 88, 169, 417));
    btlLst = new QListWidget(GroupBox2);
    btlLst->setObjectName("btlLst");
    btlLst->setGeometry(8, 18, 154, 393);
    btlLst->setFont(listFont);
    btlLst->setFrameShape(QFrame::NoFrame);
    btlLst->setStyleSheet("QListWidget { background: rgb(250, 250, 250); color: black; }");

    GroupBox1 = Box(Panel9, "GroupBox1", "History", QRect(183, 86, 402, 419));
    // The size matches the 120 by 120 that LoadBattleIcon scales a battle's icon to.
    imgIcn = Caption(GroupBox1, "imgIcn", "", QRect(8, 20, 120, 120));
    History = new QPlainTextEdit(GroupBox1);
    History->setObjectName("History");
    History->setGeometry(8, 146, 385, 270);
    History->setReadOnly(true);
    History->setFont(listFont);
    History->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    History->setStyleSheet("QPlainTextEdit { background: white; color: black; }");

    GroupBox3 = Box(Panel9, "GroupBox3", "Computer Is", QRect(591, 88, 353, 59));
    // The factions' names have the first row to themselves, half the box each: the longest
    // names a battle gives them keep clear of each other and of the boxes below.
    CmpSideA = Choice<QRadioButton>(GroupBox3, "CmpSideA", "", 6, 18, 168);
    CmpSideB = Choice<QRadioButton>(GroupBox3, "CmpSideB", "", 180, 18, 168);
    CmpNone = Choice<QRadioButton>(GroupBox3, "CmpNone", "Neither", 6, 36, 80);
    CmpBoth = Choice<QRadioButton>(GroupBox3, "CmpBoth", "Both", 90, 36, 80);
    PBEMBox = Choice<QCheckBox>(GroupBox3, "PBEMBox", "PBEM", 180, 36, 62);
    NetworkHostBox = Choice<QCheckBox>(GroupBox3, "NetworkHostBox", "Network Host", 246, 36, 104);

    GroupBox5 = Box(Panel9, "GroupBox5", "AI Style", QRect(591, 153, 353, 45));
    AIBal = Choice<QRadioButton>(GroupBox5, "AIBal", "Balanced", 6, 20, 82);
    AIAgr = Choice<QRadioButton>(GroupBox5, "AIAgr", "Aggressive", 90, 20, 90);
    AIDef = Choice<QRadioButton>(GroupBox5, "AIDef", "Cautious", 184, 20, 82);
    AIRnd = Choice<QRadioButton>(GroupBox5, "AIRnd", "Chaotic", 270, 20, 80);

    GroupBox6 = Box(Panel9, "GroupBox6", "Fog of War", QRect(591, 204, 353, 45));
    FogOn = Choice<QRadioButton>(GroupBox6, "FogOn", "On", 6, 20);
    FogOff = Choice<QRadioButton>(GroupBox6, "FogOff", "Off", 123, 20);

    GroupBox7 = Box(Panel9, "GroupBox7", "Visibility", QRect(591, 255, 353, 45));
    S2A = Choice<QRadioButton>(GroupBox7, "S2A", "Always", 6, 20);
    S2D = Choice<QRadioButton>(GroupBox7, "S2D", "Upon Detection", 123, 20, 130);

    GroupBox8 = Box(Panel9, "GroupBox8", "Weather", QRect(591, 306, 353, 45));
    WthrGrp = new QComboBox(GroupBox8);
    WthrGrp->setObjectName("WthrGrp");
    WthrGrp->setGeometry(8, 18, 225, 21);

    GroupBox9 = Box(Panel9, "GroupBox9", "Leader Replacement", QRect(591, 357, 353, 54));
    cbLdrA = Choice<QCheckBox>(GroupBox9, "cbLdrA", "", 8, 21, 190);
    cbLdrB = Choice<QCheckBox>(GroupBox9, "cbLdrB", "", 208, 21, 140);

    GroupBox4 = Box(Panel9, "GroupBox4", "Army Morale Breaking Point", QRect(591, 417, 353, 57));
    udSrndrW = new platform::UpDown(GroupBox4);
    udSrndrW->setObjectName("udSrndrW");
    udSrndrW->setGeometry(18, 22, 16, 25);
    WSrndrLbl = Caption(GroupBox4, "WSrndrLbl", "", QRect(40, 22, 120, 14));
    WPrcnt = Caption(GroupBox4, "WPrcnt", "", QRect(40, 37, 60, 14));
    udSrndrE = new platform::UpDown(GroupBox4);
    udSrndrE->setObjectName("udSrndrE");
    udSrndrE->setGeometry(208, 22, 16, 25);
    ESrndrLbl = Caption(GroupBox4, "ESrndrLbl", "", QRect(230, 22, 120, 14));
    EPrcnt = Caption(GroupBox4, "EPrcnt", "", QRect(230, 37, 60, 14));
    // The range only gives the arrows room to move; the break points themselves are kept in
    // westBreakPoint and eastBreakPoint.
    for (platform::UpDown* upDown : {udSrndrW, udSrndrE}) {
        upDown->setRange(0, 32767);
    }

    QFont buttonFont("Kelt");
    buttonFont.setPixelSize(19);
    CancelGme = new QPushButton("Cancel ", Panel9);
    CancelGme->setObjectName("CancelGme");
    CancelGme->setGeometry(591, 480, 177, 25);
    BeginGme = new QPushButton("Begin", Panel9);
    BeginGme->setObjectName("BeginGme");
    BeginGme->setGeometry(784, 480, 160, 25);
    for (QPushButton* button : {CancelGme, BeginGme}) {
        button->setFont(buttonFont);
        // Without this, QDialog would let the Enter key press one of these buttons by itself.
        button->setAutoDefault(false);
        // Light text: the described black is lost on the dark button face.
        button->setStyleSheet("QPushButton { color: white; }");
    }

    // This signal also comes when code changes the row, unlike the clicked signals below, so
    // FormActivate has to block it while it refills the list.
    connect(btlLst, &QListWidget::currentRowChanged, this, &TNewGame::btlLstClick);
    connect(BeginGme, &QPushButton::clicked, this, &TNewGame::BeginGmeClick);
    connect(CancelGme, &QPushButton::clicked, this, &TNewGame::CancelGmeClick);
    connect(CmpSideA, &QRadioButton::clicked, this, &TNewGame::CmpSideAClick);
    connect(CmpSideB, &QRadioButton::clicked, this, &TNewGame::CmpSideBClick);
    connect(CmpNone, &QRadioButton::clicked, this, &TNewGame::CmpNoneClick);
    connect(CmpBoth, &QRadioButton::clicked, this, &TNewGame::CmpBothClick);
    connect(PBEMBox, &QCheckBox::clicked, this, &TNewGame::PBEMBoxClick);
    connect(NetworkHostBox, &QCheckBox::clicked, this, &TNewGame::NetworkHostBoxClick);
    connect(udSrndrW, &platform::UpDown::clicked, this, &TNewGame::udSrndrWClick);
    connect(udSrndrE, &platform::UpDown::clicked, this, &TNewGame::udSrndrEClick);
}

void TNewGame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// Brings the whole dialog up to date for one showing. The order matters: the list must be filled
// before a row is selected, and the side buttons must be set before a ticked PBEM or Network Host
// box reinterprets them.
void TNewGame::FormActivate() {
    updating = 0;
    // Half of the range of 32767, so that both arrows can be pressed many times before the control
    // reaches an end.
    udSrndrW->setPosition(16383);
    udSrndrE->setPosition(16383);

    // The dialog can be shown again, and without clearing the items would pile up.
    WthrGrp->clear();
    for (const char* item : kWeatherItems) {
        WthrGrp->addItem(item);
    }

    // Clearing the list changes its current row, and btlLstClick would then overwrite
    // selectedBattleIndex and lose the last choice. The block lasts to the end of the method,
    // which is why the preview is shown by a direct call there.
    const QSignalBlocker blockList(btlLst);
    btlLst->clear();
    battleFiles.clear();
    battleYearKeys.clear();
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(scenariosFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && EndsWithYrk(name)) {
            battleFiles.push_back(name);
            battleYearKeys.push_back(BattleYearKey(name));
        }
    }
    SortBattleFiles(battleFiles, battleYearKeys);
    for (const std::string& file : battleFiles) {
        // A file that cannot be opened still gets a row, with an empty name, so the row numbers
        // stay in step with battleFiles.
        btlLst->addItem(Text(ReadBattleName(file)));
    }

    if (gameSettings.BattleState != 0) {
        QRadioButton* const computer[] = {CmpSideA, CmpSideB, CmpNone, CmpBoth};
        QRadioButton* const style[] = {AIBal, AIAgr, AIDef, AIRnd};
        // The settings count from 1 and the arrays from 0. A value outside 1 to 4 leaves the
        // buttons as they were.
        if (gameSettings.ComputerSides >= 1 && gameSettings.ComputerSides <= 4) {
            platform::SetCheckedAndRun(computer[gameSettings.ComputerSides - 1], true);
        }
        if (gameSettings.AIStyle >= 1 && gameSettings.AIStyle <= 4) {
            platform::SetCheckedAndRun(style[gameSettings.AIStyle - 1], true);
        }
        platform::SetCheckedAndRun(gameSettings.fogOfWar != 0 ? FogOn : FogOff, true);
        platform::SetCheckedAndRun(gameSettings.visibilityAlways == 1 ? S2A : S2D, true);
    } else {
        selectedBattleIndex = 0;
        for (QRadioButton* button : {CmpNone, FogOn, AIBal, S2D}) {
            platform::SetCheckedAndRun(button, true);
        }
    }

    // Kept for CancelGmeClick, since each click in the list changes selectedBattleIndex at once.
    openSelection = selectedBattleIndex;
    btlLst->setCurrentRow(selectedBattleIndex);

    PBEMBox->setEnabled(true);
    NetworkHostBox->setEnabled(true);
    // A box kept ticked from the last game shows what Begin will take from it: the player's side,
    // the one the battle shown leaves the player, else the one the last such game had.
    if (PBEMBox->isChecked() || NetworkHostBox->isChecked()) {
        // Keeps the click handlers quiet while the buttons are rearranged; CmpBothClick, for one,
        // would untick the very boxes being shown.
        updating = 1;
        const bool computerSideShown =
            gameSettings.BattleState != 0 &&
            (gameSettings.ComputerSides == 1 || gameSettings.ComputerSides == 2);
        // The buttons above were set to the computer's side. With ComputerSides 1, CmpSideA is
        // checked, and the swap checks CmpSideB as the player's side.
        if (computerSideShown) {
            SwapCheckedSide();
        } else {
            // Begin stores ComputerSides 3 for these games, which names no side, so the player's
            // side comes from the field that Begin filled for the ticked box. Anything but 2
            // selects CmpSideA.
            const int side =
                NetworkHostBox->isChecked() ? netPlay.ownSide : gameSettings.pbemFirstSide;
            platform::SetCheckedAndRun(side == 2 ? CmpSideB : CmpSideA, true);
        }
        ShowSideChoice();
        updating = 0;
    }
    ShowBattlePreview();
}

// The name stands behind two words, as in ReadBattlePreview, so both methods must follow the same
// layout. On a failed open the player is warned and the name is empty.
std::string TNewGame::ReadBattleName(const std::string& fileName) {
    scenario::BinaryReader in;
    if (!in.open(scenariosFolder + fileName, cwr::largestScenarioFileBytes)) {
        GameWindow().ShowWarning("Could not open default file.");
        return {};
    }
    scenario::ReadWord16BE(in);
    scenario::ReadWord16BE(in);
    return scenario::ReadCString(in, 255);
}

// An index outside the list, as with an empty folder, changes nothing. If the file cannot be read,
// the controls keep the values of the battle shown before.
void TNewGame::ShowBattlePreview() {
    if (selectedBattleIndex < 0 || selectedBattleIndex >= static_cast<int>(battleFiles.size())) {
        return;
    }
    BattlePreview p;
    const std::string& file = battleFiles[static_cast<std::size_t>(selectedBattleIndex)];
    if (!ReadBattlePreview(scenariosFolder + file, p)) {
        GameWindow().ShowWarning("Could not open battle file.");
        return;
    }
    for (QAbstractButton* control : std::initializer_list<QAbstractButton*>{CmpSideA, cbLdrA}) {
        control->setText(Text(p.westName));
    }
    WSrndrLbl->setText(Text(p.westName));
    for (QAbstractButton* control : std::initializer_list<QAbstractButton*>{CmpSideB, cbLdrB}) {
        control->setText(Text(p.eastName));
    }
    ESrndrLbl->setText(Text(p.eastName));

    // A weather number beyond the table selects no item, and Begin then leaves the stored weather
    // alone.
    WthrGrp->setCurrentIndex(p.weather < kWeatherCount ? p.weather : -1);
    westBreakPoint = p.westBreakPoint;
    eastBreakPoint = p.eastBreakPoint;
    ShowBreakingPoint(1);
    ShowBreakingPoint(2);
    westLeaderDefault = p.westLeader;
    eastLeaderDefault = p.eastLeader;
    // A leader value other than 0 in the scenario ticks the box; the player may still change it
    // before Begin.
    platform::SetCheckedAndRun(cbLdrA, westLeaderDefault != 0);
    platform::SetCheckedAndRun(cbLdrB, eastLeaderDefault != 0);

    LoadBattleIcon(p.iconName);

    History->hide();
    History->clear();
    QStringList lines;
    for (const std::string& line : p.history) {
        lines << Text(line);
    }
    History->setPlainText(lines.join('\n'));
    // The cursor and the scroll bar both go to the top, so a long history opens at its first line.
    History->moveCursor(QTextCursor::Start);
    History->verticalScrollBar()->setValue(0);
    History->show();
}

void TNewGame::ShowBreakingPoint(int side) {
    if (side == 1) {
        WPrcnt->setText(QString::number(westBreakPoint));
    } else {
        EPrcnt->setText(QString::number(eastBreakPoint));
    }
}

// The name comes from the scenario file, so just a bare file name is joined to the icon folder.
// When there is none or its image does not load, sword.bmp is shown unscaled, and when that fails
// too the picture is cleared.
void TNewGame::LoadBattleIcon(const std::string& iconName) {
    platform::Raster icon;
    const std::optional<std::string> bare = platform::BareFileName(iconName);
    if (bare && platform::LoadImageFile(platform::ProgramPath("icons/battle/" + *bare), icon)) {
        icon = display::ScaleBitmapToFit(icon, 120, 120);
    } else if (!platform::LoadImageFile(platform::ProgramPath("icons/battle/sword.bmp"), icon)) {
        imgIcn->clear();
        return;
    }
    // The copy holds its own pixels, independent of the local icon that ends with this method.
    imgIcn->setPixmap(QPixmap::fromImage(platform::ImageOver(icon).copy()));
}

// The row is -1 when nothing is current; the preview then stays, and Begin refuses to start.
void TNewGame::btlLstClick() {
    selectedBattleIndex = btlLst->currentRow();
    ShowBattlePreview();
}

// The computer-side buttons change the battle only through Begin, which reads them.
void TNewGame::CmpSideAClick() {}

void TNewGame::CmpSideBClick() {}

void TNewGame::CmpNoneClick() {
    if (updating == 0) {
        PBEMBox->setEnabled(true);
        NetworkHostBox->setEnabled(true);
    }
}

// With the computer on both sides no player is left, so PBEM and Network Host are both unticked.
// The updating test keeps this from happening while NetModeClick or FormActivate sets the buttons.
void TNewGame::CmpBothClick() {
    if (updating == 0) {
        platform::SetCheckedAndRun(PBEMBox, false);
        platform::SetCheckedAndRun(NetworkHostBox, false);
    }
}

void TNewGame::PBEMBoxClick() {
    NetModeClick(PBEMBox, NetworkHostBox);
}

void TNewGame::NetworkHostBoxClick() {
    NetModeClick(NetworkHostBox, PBEMBox);
}

// Runs after the box has changed, so the former meaning of the side buttons is worked out from the
// new state. Ticking PBEM with CmpSideA as the computer checks CmpSideB as the player; unticking
// it swaps back. Going from PBEM to Network Host swaps nothing, as the buttons named the player
// before and after.
void TNewGame::NetModeClick(QCheckBox* box, QCheckBox* other) {
    if (updating != 0) {
        return;  // the other box unchecked from here: its own handler would uncheck this one
    }
    updating = 1;
    // Must be read before the other box is unticked below. A box that is now unticked was ticked a
    // moment ago, so the buttons named the player then.
    const bool namedPlayer = !box->isChecked() || other->isChecked();
    if (other->isChecked()) {
        platform::SetCheckedAndRun(other, false);
    }
    if (box->isChecked() != namedPlayer) {
        SwapCheckedSide();
    }
    ShowSideChoice();
    updating = 0;
}

void TNewGame::SwapCheckedSide() {
    if (CmpSideA->isChecked()) {
        platform::SetCheckedAndRun(CmpSideB, true);
    } else if (CmpSideB->isChecked()) {
        platform::SetCheckedAndRun(CmpSideA, true);
    }
}

void TNewGame::ShowSideChoice() {
    const bool player = PBEMBox->isChecked() || NetworkHostBox->isChecked();
    GroupBox3->setTitle(player ? "You are" : "Computer Is");
    for (QRadioButton* button : {CmpBoth, CmpNone}) {
        button->setEnabled(!player);
        if (player) {
            platform::SetCheckedAndRun(button, false);
        }
    }
    // A player needs a side, so if "Neither" or "Both" was chosen before, CmpSideA is taken; the
    // buttons being exclusive, this also clears the earlier choice.
    if (player && !CmpSideA->isChecked() && !CmpSideB->isChecked()) {
        platform::SetCheckedAndRun(CmpSideA, true);
    }
    if (!player) {
        PBEMBox->setEnabled(true);
    }
}

void TNewGame::udSrndrWClick(platform::UpDownButton button) {
    westBreakPoint = SteppedBreakPoint(westBreakPoint, button);
    ShowBreakingPoint(1);
}

void TNewGame::udSrndrEClick(platform::UpDownButton button) {
    eastBreakPoint = SteppedBreakPoint(eastBreakPoint, button);
    ShowBreakingPoint(2);
}

// Stores the options and closes with 1. Without a valid row, for example in an empty list, it
// plays a sound and leaves the dialog open with nothing stored.
void TNewGame::BeginGmeClick() {
    if (selectedBattleIndex < 0 || selectedBattleIndex >= static_cast<int>(battleFiles.size())) {
        PlaySoundEffect(13, 1);
        return;
    }
    scenarioFileName = battleFiles[static_cast<std::size_t>(selectedBattleIndex)];
    QRadioButton* const computer[] = {CmpSideA, CmpSideB, CmpNone, CmpBoth};
    // The array order sets the stored number: 1 and 2 for one side, 3 for neither, 4 for both.
    // FormActivate uses the same order to read it back.
    for (int i = 0; i < 4; ++i) {
        if (computer[i]->isChecked()) {
            gameSettings.ComputerSides = i + 1;
            break;
        }
    }
    gameSettings.fogOfWar = FogOn->isChecked() ? 1 : 0;
    QRadioButton* const style[] = {AIBal, AIAgr, AIDef, AIRnd};
    for (int i = 0; i < 4; ++i) {
        if (style[i]->isChecked()) {
            gameSettings.AIStyle = i + 1;
            break;
        }
    }
    gameSettings.visibilityAlways = S2A->isChecked() ? 1 : 0;
    // Must follow the loop above. With PBEM ticked the side buttons name the player, so the number
    // just stored would hand that side to the computer; 3 replaces it.
    if (PBEMBox->isChecked()) {
        gameSettings.pbemGame = 1;
        gameSettings.ComputerSides = 3;
        gameSettings.pbemFirstSide = CmpSideA->isChecked() ? 1 : 2;
    } else {
        gameSettings.pbemGame = 0;
    }
    gameSettings.reservedBlock[1] = 1;
    // Index 1 is the west and 2 the east, here and for the leader replacement.
    gameSettings.breakPoint[1] = westBreakPoint;
    gameSettings.breakPoint[2] = eastBreakPoint;
    gameSettings.leaderReplacement[1] = cbLdrA->isChecked() ? 1 : 0;
    gameSettings.leaderReplacement[2] = cbLdrB->isChecked() ? 1 : 0;
    if (WthrGrp->currentIndex() >= 0) {
        gameSettings.weather = WthrGrp->currentIndex();
    }
    // Replaces ComputerSides for the same reason as PBEM does, and keeps the side chosen in
    // netPlay.
    if (NetworkHostBox->isChecked()) {
        gameSettings.ComputerSides = 3;
        netPlay.ownSide = CmpSideA->isChecked() ? 1 : 2;
        netPlay.isHost = 1;
        netPlay.NetState = 1;
    }
    PlaySoundEffect(10, 2);
    done(1);
}

// Puts back the selection from when the dialog opened, so that rows looked at before cancelling do
// not count as chosen.
void TNewGame::CancelGmeClick() {
    selectedBattleIndex = openSelection;
    done(2);
}

void TNewGame::CloseNewGameOk() {
    done(1);
}

}  // namespace yrk
