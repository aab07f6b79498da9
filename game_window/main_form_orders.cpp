#include "game_window/main_form.h"

#include "battle/rules/unit_action_lists.h"
#include "battle/rules/battle_look.h"
#include "battle/state/battle_records.h"
#include "battle/rules/close_combat.h"
#include "battle/rules/combat_effects.h"
#include "battle/state/combat_data.h"
#include "battle/orders/fire_orders.h"
#include "battle/rules/display_texts.h"
#include "battle/state/equipment_tables.h"
#include "battle/state/game_state.h"
#include "battle/state/hex_geometry.h"
#include "battle/rules/formation_orders.h"
#include "battle/rules/group_eligibility.h"
#include "battle/orders/group_orders.h"
#include "battle/rules/group_rout.h"
#include "battle/state/int_lists.h"
#include "battle/state/map_display.h"
#include "battle/orders/melee_orders.h"
#include "battle/rules/missile_fire.h"
#include "battle/rules/movement_range.h"
#include "battle/state/net_play_records.h"
#include "battle/state/scoped_flag.h"
#include "battle/rules/sight.h"
#include "battle/state/terrain.h"
#include "battle/orders/unit_movement.h"
#include "battle/orders/unit_orders.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "game_window/game_globals.h"
#include "game_window/map_drawing.h"
#include "game_window/map_geometry.h"
#include "game_window/map_view.h"
#include "game_window/screen_cursor.h"
#include "platform/core/random.h"
#include "turns/segment_replay.h"
#include "turns/turn_cycle.h"
#include "turns/turn_flags.h"
#include "game_window/form_parts.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <string>

namespace yrk {
namespace {

// The unit on the hex as the player sees it: -1 for none, one not yet arrived or not visible.
int VisibleUnitOn(int hex) {
    const int unit = HexAt(hex).unitIndex;
    if (!IsValidUnit(unit) || UnitAt(unit).status < 0 || UnitAt(unit).visible == 0) {
        return -1;
    }
    return unit;
}

bool HasSelectedUnit() {
    return IsValidUnit(SelectedUnit);
}

bool SelectedIsLeader() {
    return HasSelectedUnit() && UnitAt(SelectedUnit).isGroupLeader != 0;
}

int SelectedGroup() {
    return HasSelectedUnit() ? UnitAt(SelectedUnit).battleGroup : -1;
}

// The map takes no orders while another side moves, a replay runs or an order is carried out,
// nor once the battle is over or suspended.
bool MapOrdersLocked() {
    return gameSettings.BattleState != 1 || inputEnabled == 0 || aiTurnState.aiRunning != 0 ||
           IsOpponentNetSegment() || (netPlay.NetState != 0 && netPlay.waitingForOpponent != 0) ||
           replayRunning || groupActionInProgress || movementInProgress || selectionInProgress ||
           orderInProgress != 0 || segmentEnding != 0;
}

enum class MapTargetKind { None, Fire, Attack, Charge };

// What a click on the unit would order the selected unit to do, and from which hex.
struct MapTarget {
    MapTargetKind kind = MapTargetKind::None;
    int fromHex = -1;  // attack: -1 from the attacker's own hex; charge: the last path hex
};

// The hex next to the target where the selected unit's charge path ends; -1 when none.
int ChargeContactHex(int target) {
    bool behind = false;
    std::vector<move_path_struct> path;
    if (FindChargePath(SelectedUnit, target, behind, path) <= 0 || path.empty()) {
        return -1;
    }
    return path.back().hexIndex;
}

MapTarget TargetOf(int u) {
    MapTarget t;
    if (!HasSelectedUnit() || u < 0) {
        return t;
    }
    const unit_struct& target = UnitAt(u);
    const unit_struct& selected = UnitAt(SelectedUnit);
    if (target.chargeTarget != 0) {
        t.kind = MapTargetKind::Charge;  // a charge that stopped short goes on
        t.fromHex = ChargeContactHex(u);
    } else if (target.fireTarget != 0) {
        t.kind = MapTargetKind::Fire;
    } else if (target.meleeTargetMark != 0 && IndexOfInt(u, selected.adjacentEnemies) >= 0) {
        t.kind = MapTargetKind::Attack;
    } else if (IndexOfInt(u, selected.chargeTargets) >= 0) {
        // The selection lists whom the unit may charge; a click charges rather than walks up.
        t.fromHex = ChargeContactHex(u);
        t.kind = t.fromHex >= 0 ? MapTargetKind::Charge : MapTargetKind::None;
    } else if (target.meleeTargetMark != 0) {
        const int k = IndexOfInt(u, selected.attackCandidates);
        if (k >= 0 && static_cast<std::size_t>(k) < selected.attackHexes.size()) {
            t.kind = MapTargetKind::Attack;
            t.fromHex = selected.attackHexes[static_cast<std::size_t>(k)];
        }
    }
    return t;
}

// Why a unit takes no orders at all; empty when it is in command.
std::string OutOfCommandReason(int unit) {
    const unit_struct& u = UnitAt(unit);
    const std::string who = UnitTitle(unit);
    if (u.status == statusRouted) {
        return who + " is routed and takes no orders.";
    }
    if (u.status == statusBroken) {
        return who + " is broken and takes no orders.";
    }
    if (u.berserkTurns != 0) {
        return who + " is berserk and takes no orders.";
    }
    if (u.commandingLeader == -1) {
        return who + " is out of command and takes no orders.";
    }
    return "";
}

// Why the unit in command may not attack the enemy next to it, by CanUnitAttack's refusal.
std::string AttackRefusalReason(int unit, int target) {
    const std::string who = UnitTitle(unit);
    const std::string name = UnitTitle(target);
    switch (CanUnitAttack(unit)) {
        case -1:
            return who + " has already fought this segment and cannot attack " + name + ".";
        case -2:
            return who + " cannot attack " + name + " in skirmish order.";
        case -3:
            return who + " cannot attack " + name + " from a " +
                   (UnitAt(unit).formation == formationSquare ? "square." : "shieldwall.");
        case -5:
            return who + " carries a pavise and cannot attack " + name + ".";
        case -6:
            return who + " is a heavy gun and cannot attack " + name + ".";
        case -7:
            return who + " is a supply wagon and cannot attack " + name + ".";
        case -8:
            return who + "'s battle group holds: it cannot attack " + name + ".";
        case -9:
            return who + " is too tired to attack " + name + ".";
        default:
            return who + " cannot attack " + name + " now.";
    }
}

// Why the unit in command may not shoot at the enemy, by the tests of its fire targets.
std::string FireRefusalReason(int unit, int target) {
    const unit_struct& u = UnitAt(unit);
    const unit_struct& t = UnitAt(target);
    const std::string who = UnitTitle(unit);
    const std::string name = UnitTitle(target);
    if (u.missileWeapon > 0 && u.missileAmmo == 0) {
        return who + " has no ammunition left.";
    }
    if (u.missileWeapon <= 0 || ComputeFireColumn(unit, 0, true) < 1) {
        return name + " is out of reach: not next to it, and no charge can get there.";
    }
    if (u.formation == formationShieldwall) {
        return who + " cannot shoot from a shieldwall.";
    }
    if ((IsHeavyGunUnit(unit) || IsGunpowderUnit(unit)) && u.status != statusReady) {
        return who + " shoots only when ready.";
    }
    if (u.shotsThisSegment >= GetMissileShotsPerTurn(unit)) {
        return who + " has no shots left this turn.";
    }
    if (HexCombatTerrainModifier(u.hexIndex) < -2) {
        return who + " cannot shoot from broken ground.";
    }
    const int d = GetHexRange(u.hexIndex, t.hexIndex);
    const int range = MissileRangeInWeather(unit);
    if (d > range) {
        return name + " is out of range: " + std::to_string(d) + " hexes, range " +
               std::to_string(std::max(range, 0)) + ".";
    }
    if (IsHeavyGunUnit(unit) && FindAdjacentFriendlyUnit(t.hexIndex, u.side) >= 0) {
        return who + " does not shoot at " + name + " next to its own troops.";
    }
    int screen = -1;
    if (!HasLineOfSight(unit, target, -1, screen)) {
        return "No line of sight to " + name + ".";
    }
    if (screen >= 0) {
        return "Troops stand between " + who + " and " + name + ".";
    }
    return who + " cannot fire at " + name + " now.";
}

// Why a click on the enemy orders the selected unit to do nothing, for the status line.
std::string NoTargetReason(int selected, int target) {
    if (std::string reason = OutOfCommandReason(selected); !reason.empty()) {
        return reason;
    }
    if (AreHexesAdjacent(UnitAt(selected).hexIndex, UnitAt(target).hexIndex)) {
        return AttackRefusalReason(selected, target);  // an attack next door needs no points
    }
    if (UnitAt(selected).actionPointsLeft == 0) {
        return UnitTitle(selected) + " has no action points left.";
    }
    return FireRefusalReason(selected, target);
}

// What End Turn waits for while the rules are at work: the move of the side on the move when the
// computer or the net opponent plays it, in the checks that open and end its segment too; in the
// player's end-of-segment checks, the other side's move when it is made elsewhere or by the
// computer; else the checks.
std::string EndTurnAwaits() {
    if (aiTurnState.aiRunning != 0) {
        return factionNames.at(static_cast<std::size_t>(aiTurnState.aiSide)) + " has moved";
    }
    if (ComputerPlaysSide(ActiveSide) || IsOpponentNetSegment()) {
        return factionNames.at(static_cast<std::size_t>(ActiveSide)) + " has moved";
    }
    if (segmentEnding != 0) {
        const int next = ActiveSide == 1 ? 2 : 1;
        const std::string name = factionNames.at(static_cast<std::size_t>(next));
        if (gameSettings.pbemGame == 1) {
            return "the battle is saved and " + name + " has moved by e-mail";
        }
        if (netPlay.NetState != 0 || ComputerPlaysSide(next)) {
            return name + " has moved";
        }
    }
    return "the segment's checks are done";
}

}  // namespace

void TMainForm::connectOrderCommands() {
    connect(SB_Facing, &QToolButton::clicked, this, &TMainForm::SB_FacingClick);
    connect(SB_Missle, &QToolButton::clicked, this, &TMainForm::SB_MissleClick);
    connect(SB_Charge, &QToolButton::clicked, this, &TMainForm::SB_ChargeClick);
    connect(SB_Supply, &QToolButton::clicked, this, &TMainForm::SB_SupplyClick);
    connect(SB_Rally, &QToolButton::clicked, this, &TMainForm::SB_RallyClick);
    connect(SB_NxtUnt, &QToolButton::clicked, this, &TMainForm::SB_NxtUntClick);
    connect(SB_WngAdv, &QPushButton::clicked, this, &TMainForm::SB_WngAdvClick);
    connect(SB_WngRet, &QPushButton::clicked, this, &TMainForm::SB_WngRetClick);
    connect(SB_WngFir, &QPushButton::clicked, this, &TMainForm::SB_WngFirClick);
    connect(SB_WngAtk, &QPushButton::clicked, this, &TMainForm::SB_WngAtkClick);
    connect(SB_WngChrg, &QPushButton::clicked, this, &TMainForm::SB_WngChrgClick);
    connect(SB_ReGroup, &QPushButton::clicked, this, &TMainForm::SB_ReGroupClick);
    connect(SB_WngRally, &QPushButton::clicked, this, &TMainForm::SB_WngRallyClick);
    connect(SB_WngHold, &QPushButton::clicked, this, &TMainForm::SB_WngHoldClick);
    connect(SB_NxtWng, &QPushButton::clicked, this, &TMainForm::SB_NxtWngClick);
    connect(Pop_Terrain, &QAction::triggered, this, &TMainForm::Pop_TerrainClick);
    connect(SB_EndTrn, &QPushButton::clicked, this, &TMainForm::SB_EndTrnClick);
    connect(MM_EndTrn, &QAction::triggered, this, &TMainForm::SB_EndTrnClick);
    connect(SB_Replay, &QPushButton::clicked, this, &TMainForm::SB_ReplayClick);
    connect(MM_Replay, &QAction::triggered, this, &TMainForm::SB_ReplayClick);
}

void TMainForm::MapWinMouseMove(int x, int y) {
    if (mapDisplay.mapLoaded == 0) {
        return;
    }
    mousePosX = x;
    mousePosY = y;
    const int hex = PixelToHex(x, y);
    if (hex < 0) {
        return;
    }
    const bool inEdgeBand = (x >= 0 && x <= 9) || (x >= 0 && y < 10) || x > MapWin->width() - 10 ||
                            y > MapWin->height() - 10;
    if (inEdgeBand && !ScrollTimer->isActive()) {
        ScrollTimer->start();
    }
    if (hex >= mapDisplay.hexCount) {
        return;
    }
    ShowHexInfo(hex);
    if (netPlay.NetState == 1) {
        return;
    }
    const int u = VisibleUnitOn(hex);
    const int shown = u >= 0 ? u : (HasSelectedUnit() ? SelectedUnit : -1);
    MapTargetKind kind = MapTargetKind::None;
    {
        // What the pointer shows is a look: the figures of the unit box's group, the preview's
        // searches and draws leave the battle as it was.
        std::optional<BattleLook> look;
        if (shown >= 0) {
            look.emplace();
            ShowUnitInfo(shown);
        }
        const MapTarget target = TargetOf(u);
        kind = target.kind;
        switch (target.kind) {
            case MapTargetKind::Fire:
                MapWin->setCursor(Qt::CrossCursor);
                ResolveMissileFire(false, SelectedUnit, u);
                FireResultText(*this, 0, SelectedUnit, u);
                break;
            case MapTargetKind::Attack:
            case MapTargetKind::Charge: {
                MapWin->setCursor(CursorOf(ScreenCursor::Attack));
                const bool charge = target.kind == MapTargetKind::Charge;
                const int direction =
                    ResolveCloseCombat(false, SelectedUnit, u, charge, target.fromHex);
                CombatResultText(*this, 0, SelectedUnit, u, direction);
                break;
            }
            case MapTargetKind::None:
                MapWin->setCursor(CursorOf(ScreenCursor::ArrowHead));
                break;
        }
    }
    hoverTargetHex = kind == MapTargetKind::None ? -1 : hex;
}

void TMainForm::MapWinMouseDown(Qt::MouseButton button, int x, int y) {
    if (mapDisplay.mapLoaded == 0 && netPlay.NetState == 0) {
        BeginNewBattle();
        return;
    }
    if (mapDisplay.mapLoaded == 0 || MapOrdersLocked()) {
        return;
    }
    mousePosX = x;
    mousePosY = y;
    const int hex = PixelToHex(x, y);
    if (hex < 0 || hex >= mapDisplay.hexCount) {
        return;
    }
    const int u = HexAt(hex).unitIndex;
    const int structure = HexAt(hex).structureIndex;
    if (button == Qt::RightButton) {
        popupHex = hex;
        Pop_Terrain->setEnabled(CanOrderGroupMove());
        PopMap->popup(MapWin->mapToGlobal(QPoint(x, y)));
        return;
    }
    if (button != Qt::LeftButton) {
        return;
    }
    const MapTarget target = TargetOf(VisibleUnitOn(hex));
    if (target.kind != MapTargetKind::None) {
        {
            const ScopedFlag ordering(orderInProgress);
            if (target.kind == MapTargetKind::Charge) {
                ChargeTarget(*this, SelectedUnit, u, 1);
            } else if (target.kind == MapTargetKind::Fire) {
                FireMissile(*this, SelectedUnit, u);
            } else {
                AttackTarget(*this, SelectedUnit, u);
            }
        }
        RedrawMap();
        return;
    }
    if (IsValidUnit(u)) {
        if (UnitAt(u).side != ActiveSide) {
            if (HasSelectedUnit() && VisibleUnitOn(hex) == u) {
                ShowStatusMessage(NoTargetReason(SelectedUnit, u), 0, 0, 2);
            }
            return;
        }
        if (u != SelectedUnit) {
            PlaySoundEffect(11, 1);
            LookAtUnit(*this, u, 1);
            selectedStructure = structure >= 0 ? structure : -1;
        } else {
            mapDisplay.showCommandRadius = mapDisplay.showCommandRadius != 0 ? 0 : 1;
            RedrawMap();
        }
        return;
    }
    // Only onto the move range the map shows: a unit out of command has none.
    if (!HasSelectedUnit() || IsHexInMoveRange(hex) == 0) {
        return;
    }
    if (HexAt(hex).reinforcementMarker >= 0) {
        PlaySoundEffect(kRefusalSound, 1);
        return;
    }
    {
        const ScopedFlag ordering(orderInProgress);
        MoveUnit(*this, SelectedUnit, hex, 1, 1, 0);
    }
    RedrawMap();
}

bool TMainForm::CanOrderGroupMove() const {
    if (!SelectedIsLeader() || MapOrdersLocked() || !IsUnitInCommand(SelectedUnit)) {
        return false;
    }
    const int group = SelectedGroup();
    return IsValidGroup(group) && GroupAt(group).holding == 0 && !IsGroupAllHeavyGuns(group);
}

void TMainForm::Pop_TerrainClick() {
    if (!CanOrderGroupMove() || !IsValidHex(popupHex)) {
        return;
    }
    const int leader = SelectedUnit;
    const int side = UnitAt(leader).side;
    GroupAdvance(*this, UnitAt(leader).battleGroup, popupHex, 1);
    FaceAllUnitsOfSide(*this, side);
    // The facing turns select each unit turned: the leader is selected again at the end.
    SelectUnit(*this, UnitAt(leader).status >= 1 ? leader : SelectedUnit, 1);
}

bool TMainForm::OrderOpen(BattleButton button) {
    if (mapDisplay.mapLoaded == 0 || MapOrdersLocked()) {
        return false;
    }
    return IsOrderOpenAfresh(button, SelectedUnit);
}

void TMainForm::SB_FacingClick() {
    if (!OrderOpen(BattleButton::SB_Facing)) {
        return;
    }
    PlaySoundEffect(kClickSound, 1);
    const int unit = SelectedUnit;
    const int facing = UnitAt(unit).facing;
    FlipFacingAndSelect(*this, unit);
    // The rules log the order without a text; the player still sees it in the log.
    if (UnitAt(unit).facing != facing) {
        AppendActionLogLine(UnitTitle(unit) + " Changes Facing");
    }
}

void TMainForm::SB_MissleClick() {
    if (!OrderOpen(BattleButton::SB_Missle)) {
        return;
    }
    PlaySoundEffect(kClickSound, 1);
    FireAtBestTarget(*this, SelectedUnit);
}

void TMainForm::SB_ChargeClick() {
    if (!OrderOpen(BattleButton::SB_Charge)) {
        return;
    }
    PlaySoundEffect(kClickSound, 1);
    const int unit = SelectedUnit;
    ChargeBestTarget(*this, unit);
    // An attacker that fell leaves the selection where the fight put it.
    SelectUnit(*this, UnitAt(unit).status >= 1 ? unit : SelectedUnit, 1);
}

void TMainForm::SB_SupplyClick() {
    if (!OrderOpen(BattleButton::SB_Supply)) {
        return;
    }
    PlaySoundEffect(kClickSound, 1);
    const int unit = SelectedUnit;
    ExecuteResupplyOrder(*this, unit);
    SelectUnit(*this, unit, 1);
}

void TMainForm::SB_RallyClick() {
    if (!OrderOpen(BattleButton::SB_Rally)) {
        return;
    }
    PlaySoundEffect(kClickSound, 1);
    const int unit = SelectedUnit;
    RallyUnit(*this, unit, true);
    SelectUnit(*this, unit, 1);
}

void TMainForm::SB_NxtUntClick() {
    SelectNextUnit(false);
}

void TMainForm::SB_NxtWngClick() {
    SelectNextUnit(true);
}

// The next unit of the selected one's group (or with leadersOnly the next leader), else the
// first leader of the side on the move; the refusal sound when there is none.
void TMainForm::SelectNextUnit(bool leadersOnly) {
    PlaySoundEffect(kClickSound, 1);
    int candidate = FindNextUnit(SelectedUnit, leadersOnly);
    if (candidate < 0) {
        candidate = FindNextUnit(-1, true);
    }
    if (candidate < 0) {
        PlaySoundEffect(kRefusalSound, 1);
        return;
    }
    PlaySoundEffect(kClickSound, 1);
    LookAtUnit(*this, candidate, 1);
}

void TMainForm::SB_WngAdvClick() {
    if (OrderOpen(BattleButton::SB_WngAdv)) {
        GroupAdvance(*this, SelectedGroup(), -1, 1);
    }
}

void TMainForm::SB_WngRetClick() {
    if (!OrderOpen(BattleButton::SB_WngRet)) {
        return;
    }
    const ScopedFlag acting(groupActionInProgress);  // no group marks while the group falls back
    const BusyCursorScope busy;
    GroupFallBack(*this, SelectedGroup(), 1);
}

void TMainForm::SB_WngFirClick() {
    if (!OrderOpen(BattleButton::SB_WngFir)) {
        return;
    }
    PlaySoundEffect(kClickSound, 1);
    const BusyCursorScope busy;
    BattleGroupFire(*this);
}

void TMainForm::SB_WngAtkClick() {
    if (OrderOpen(BattleButton::SB_WngAtk)) {
        BattleGroupAttack(*this, SelectedGroup(), 0, 0, -1);
    }
}

void TMainForm::SB_WngChrgClick() {
    if (!OrderOpen(BattleButton::SB_WngChrg)) {
        return;
    }
    const BusyCursorScope busy;
    BattleGroupAttack(*this, SelectedGroup(), 1, 0, -1);
}

void TMainForm::SB_ReGroupClick() {
    if (OrderOpen(BattleButton::SB_ReGroup)) {
        RegroupBattleGroup(*this, SelectedGroup());
    }
}

void TMainForm::SB_WngRallyClick() {
    if (!OrderOpen(BattleButton::SB_WngRally)) {
        return;
    }
    RallyBattleGroup(*this, SelectedGroup());
    // The rally spends the group's move points after selecting its leader.
    SelectUnit(*this, SelectedUnit, 1);
    SB_WngRally->setEnabled(false);
}

void TMainForm::SB_WngHoldClick() {
    if (!HasSelectedUnit() || MapOrdersLocked()) {
        return;
    }
    const int unit = SelectedUnit;
    if (OrderOpen(BattleButton::SB_WngHold)) {
        GroupHold(UnitAt(unit).battleGroup);
    }
    // A press for a unit that does not lead a group that may hold only selects it again.
    SelectUnit(*this, unit, 1);
}

void TMainForm::SB_EndTrnClick() {
    ClearDevInfo();
    EndTurnSegment(*this);
}

void TMainForm::pressedWhileBusy(QWidget* pressed) {
    if (pressed != SB_EndTrn || mapDisplay.mapLoaded == 0) {
        return;
    }
    // On the terrain line until the window takes input again; what the rules write there
    // meanwhile waits behind it.
    if (!m_terrainLineBehindAnswer) {
        m_terrainLineBehindAnswer = TerPnl->text();
    }
    TerPnl->setText(Text("End Turn can be pressed once " + EndTurnAwaits() + "."));
    ShowStatusMessage("", kRefusalSound, 0, 3);
    m_endTurnPressedWhileBusy = true;
}

bool TMainForm::ReplayActs() const {
    return mapDisplay.mapLoaded != 0 && !m_rulesAtWork && !replayRunning && !eventList.empty() &&
           !IsOpponentNetSegment() && !(netPlay.NetState != 0 && netPlay.waitingForOpponent != 0);
}

void TMainForm::SB_ReplayClick() {
    if (ReplayActs()) {
        ReplayTurnSegment(*this);
    }
}

}  // namespace yrk
