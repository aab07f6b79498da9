#include "turns/segment_replay.h"

#include "battle/state/battle_lifetime.h"
#include "battle/state/battle_records.h"
#include "battle/state/combat_data.h"
#include "battle/state/event_log.h"
#include "battle/state/game_state.h"
#include "battle/state/los_marks.h"
#include "battle/state/map_display.h"
#include "battle/rules/movement_range.h"
#include "battle/rules/movement.h"
#include "battle/state/net_play_records.h"
#include "battle/files/saved_game.h"
#include "battle/state/scoped_flag.h"
#include "battle/state/segment_snapshot.h"
#include "battle/rules/sight.h"
#include "battle/orders/unit_movement.h"
#include "battle/orders/unit_orders.h"
#include "battle/state/unit_queries.h"
#include "battle/orders/unit_selection.h"
#include "battle/state/window_services.h"
#include "platform/core/paths.h"
#include "turns/segment_checks.h"
#include "turns/turn_flags.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace yrk {

int eliminationMarkerSymbol = 20;
int selectedStructure = -1;

namespace {

// The parameters an event type reads as units (u) and hexes (h), in parameter order; "" for
// the types that read none.
const char* ParameterKinds(int eventType) {
    switch (static_cast<EventType>(eventType)) {
        case EventType::UnitMoved:
        case EventType::UnitDestroyed:
        case EventType::AttackEvaded:
            return "uh";
        case EventType::MissileFire:
            return "uhuh";
        case EventType::CloseCombat:
            return "uu";
        case EventType::RallyAttempt:
        case EventType::FormationChange:
        case EventType::FacingChange:
        case EventType::Caltrops:
        case EventType::Reinforcements:
        case EventType::Panic:
        case EventType::Surrender:
            return "u";
        default:
            return "";
    }
}

bool ParametersInRange(int eventType, const std::array<int, 6>& params) {
    const char* kinds = ParameterKinds(eventType);
    for (std::size_t i = 0; kinds[i] != '\0'; ++i) {
        const bool valid = kinds[i] == 'u' ? IsValidUnit(params[i]) : IsValidHex(params[i]);
        if (!valid) {
            return false;
        }
    }
    return true;
}

// While a replay runs: the units that arrived in the segment, taken back to their arrival hexes
// off the map by the roll-back until the replay reaches their arrival.
std::vector<int> replayedArrivals;
const ForgottenWithBattle forgetReplay{[] {
    replayedArrivals.clear();
    selectedStructure = -1;
}};
bool replayingSegment = false;

// The units that arrive with the logged one: in a replay those of the segment, when the
// opponent's segment is mirrored the waiting units of the side whose turn has come.
void BringOnArrivals() {
    if (replayingSegment) {
        for (int unit : replayedArrivals) {
            if (UnitAt(unit).status == statusNotArrived) {
                ArriveOnFreeHex(unit);
            }
        }
        return;
    }
    for (int unit = 0; unit < static_cast<int>(unitList.size()); ++unit) {
        if (IsReinforcementDue(unit)) {
            ArriveOnFreeHex(unit);
        }
    }
}

void RollBackToSnapshot() {
    const std::size_t count = std::min(segmentSnapshot.size(), hexList.size());
    for (std::size_t hex = 0; hex < count; ++hex) {
        const hexSnapshot_struct& s = segmentSnapshot[hex];
        hextype_struct& h = hexList[hex];
        h.unitIndex = s[0];
        h.wreckSymbol = s[1];
        h.caltropsSymbol = s[2];
        if (IsValidUnit(s[0])) {
            unit_struct& u = UnitAt(s[0]);
            u.hexIndex = static_cast<int>(hex);
            u.symbolIndex = s[4];
            u.status = s[5];
            u.facing = s[6];
        }
    }
    replayedArrivals.clear();
    for (int unit = 0; unit < static_cast<int>(unitList.size()); ++unit) {
        unit_struct& u = UnitAt(unit);
        if (IsOnMap(u) && (!IsValidHex(u.hexIndex) || HexAt(u.hexIndex).unitIndex != unit)) {
            u.status = statusNotArrived;
            if (IsValidHex(u.segmentStartHex)) {
                u.hexIndex = u.segmentStartHex;  // its arrival hex
            }
            replayedArrivals.push_back(unit);
        }
    }
}

// Each unit's spotted and visible flags.
std::vector<std::pair<int, int>> SightingOfUnits() {
    std::vector<std::pair<int, int>> flags;
    for (const unit_struct& u : unitList) {
        flags.emplace_back(u.spotted, u.visible);
    }
    return flags;
}

// The battle as it stood before a replay: put back after it, also what its file does not carry
// (the marks on the map, the units' target lists and marks). Unless the replay got as far as the
// restore, it is put back from here when it ends, as the restore would have put it back.
struct BattleBeforeReplay {
    std::vector<unit_struct> units = unitList;
    std::vector<hextype_struct> hexes = hexList;
    std::vector<btlgroups_struct> groups = battleGroupList;
    std::vector<base_struct> structures = structureList;
    std::vector<VPts_struct> objectives = objectiveList;
    std::vector<replay_info_struct> events = eventList;
    std::vector<hexSnapshot_struct> snapshot = segmentSnapshot;
    lossTable turn = turnStats;
    lossTable battle = battleStats;
    lossTable opposition = oppositionTurnStats;
    std::array<int, 3> points = victoryPoints;
    game_settings_struct settings = gameSettings;
    std::array<standingOrders_t, 3> orders = StandingOrders;
    std::array<int, 10> words{CurrentTurn,  TurnSegment, LastTurn,     FirstSide,  ActiveSide,
                              battleResult, markedHex,   SelectedUnit, ViewOrigin, ZoomLevel};
    // What the battle keeps beside its records and the restore forgets with what the replay left.
    combatData_struct combat = combatData;
    std::vector<advMve_struct> advance = advanceMoveList;
    int advanceTarget = advanceTargetHex;
    int hoverTarget = hoverTargetHex;
    std::vector<std::pair<int, int>> sighting = SightingOfUnits();
    PendingSelectionLook look = TakeSelectionLook();
    bool restored = false;

    BattleBeforeReplay() = default;
    BattleBeforeReplay(const BattleBeforeReplay&) = delete;
    BattleBeforeReplay& operator=(const BattleBeforeReplay&) = delete;
    ~BattleBeforeReplay() {
        if (!restored) {
            putBack();
            ForgetBattleState();  // what the replay left beside the records
            putBackBesideTheRecords();
        }
    }

    void putBack() const {
        unitList = units;
        hexList = hexes;
        battleGroupList = groups;
        structureList = structures;
        objectiveList = objectives;
        eventList = events;
        segmentSnapshot = snapshot;
        turnStats = turn;
        battleStats = battle;
        oppositionTurnStats = opposition;
        victoryPoints = points;
        gameSettings = settings;
        StandingOrders = orders;
        CurrentTurn = words[0];
        TurnSegment = words[1];
        LastTurn = words[2];
        FirstSide = words[3];
        ActiveSide = words[4];
        battleResult = words[5];
        markedHex = words[6];
        SelectedUnit = words[7];
        ViewOrigin = words[8];
        ZoomLevel = words[9];
        RescanLosMarks();
        ForgetMarkedSearchHexes();
        mapDisplay.zoomBitmapsValid = 0;  // wrecks the replay laid are gone again
    }

    // After the restore: the last combat and the advance it may offer, what was spotted (what
    // contact revealed in the segment is no line of sight) and the pending look at a unit, as
    // before Replay Turn.
    void putBackBesideTheRecords() const {
        combatData = combat;
        advanceMoveList = advance;
        advanceTargetHex = advanceTarget;
        hoverTargetHex = hoverTarget;
        for (std::size_t i = 0; i < std::min(sighting.size(), unitList.size()); ++i) {
            unitList[i].spotted = sighting[i].first;
            unitList[i].visible = sighting[i].second;
        }
        PutBackSelectionLook(look);
    }
};

}  // namespace

void TakeSegmentSnapshot(WindowServices& form) {
    form.SetTerrainLineCaption(3, "");
    SelectedUnit = -1;
    markedHex = -1;
    groupActionInProgress = false;
    movementInProgress = false;
    selectedStructure = -1;
    eventList.clear();
    segmentSnapshot.resize(hexList.size());
    for (std::size_t hex = 0; hex < hexList.size(); ++hex) {
        hextype_struct& h = hexList[hex];
        hexSnapshot_struct record{h.unitIndex, h.wreckSymbol, h.caltropsSymbol, 0, 0, 0, 0, 0, 0};
        if (IsValidUnit(h.unitIndex)) {
            const unit_struct& u = UnitAt(h.unitIndex);
            record[4] = u.symbolIndex;
            record[5] = u.status;
            record[6] = u.facing;
        }
        segmentSnapshot[hex] = record;
        h.displayMark = 0;
    }
    ClearUnitMapFlags();
    ClearPathMarks();
}

void ReplayTurnSegment(WindowServices& form) {
    if (eventList.empty()) {
        return;
    }
    const std::string restorePath = platform::ProgramPath("saved games/yrkRestore.yrpl");
    if (!SaveGameFile(restorePath)) {
        return;
    }
    const int selected = SelectedUnit;
    {
        BattleBeforeReplay before;
        // Given back however the replay ends.
        const ScopedFlag running(replayRunning);
        const ScopedFlag noInput(inputEnabled, 0);
        markedHex = -1;
        RollBackToSnapshot();
        UpdateSpottingFlags();
        form.ClearInfoBar();
        form.ClearActionLog();
        form.RedrawMap();
        form.PlaySoundEffect(6, 1);
        const std::vector<replay_info_struct> events = eventList;
        {
            const ScopedFlag replaying(replayingSegment);
            for (const replay_info_struct& e : events) {
                PlayReplayEvent(form, e.eventType, e.params, e.text, e.soundId, e.delay,
                                e.infoLine);
            }
        }
        replayedArrivals.clear();
        // The file is read over the battle as it stood, so that nothing the replay left stays.
        before.putBack();
        {
            const ScopedFlag<std::string> replayFile(currentGamePath, restorePath);
            if (!RestoreGameFile(savedGameReplay)) {
                // The refusal has been reported; the battle is as it stood.
                form.ShowPlainMessage("The replay could not be undone from " +
                                      platform::PathAsWindows1252(restorePath) +
                                      "; the battle stays as it was before Replay Turn.");
            }
        }
        before.putBackBesideTheRecords();
        before.restored = true;
    }
    if (IsValidUnit(selected) && IsOnMap(UnitAt(selected))) {
        LookAtUnit(form, selected, 1);
        return;
    }
    SelectedUnit = -1;
    markedHex = -1;
    form.RedrawMap();
}

int PlayReplayEvent(WindowServices& form, int eventType, const std::array<int, 6>& params,
                    const std::string& text, int soundId, int delay, int infoLine) {
    if (!ParametersInRange(eventType, params)) {
        return 0;
    }
    if (!text.empty()) {
        if (netPlay.NetState != 0) {
            form.AppendNetMessageLine(text);
        } else {
            form.AppendActionLogLine(text);
        }
    }
    const auto message = [&](int sound) { form.ShowStatusMessage(text, sound, delay, infoLine); };
    switch (static_cast<EventType>(eventType)) {
        case EventType::Message:
        case EventType::Desertion:
        case EventType::RoutedUnitBreaks:
            message(soundId);
            return 1;
        case EventType::Reinforcements:
            BringOnArrivals();
            [[fallthrough]];
        case EventType::RallyAttempt:
        case EventType::FormationChange:
        case EventType::Caltrops:
        case EventType::Panic:
            SelectUnit(form, params[0], 1);
            message(soundId);
            return 1;
        case EventType::UnitMoved:
            markedHex = -1;
            form.PlayUnitMoveSound(params[0], params[1]);
            PlaceUnit(form, params[0], params[1], 1);
            return 1;
        case EventType::MissileFire: {
            SelectUnit(form, params[0], 1);
            UnitAt(params[2]).defenderMark = 1;
            form.AnimateMissileFire(params[0], params[2], params[1], params[3]);
            message(0);
            UnitAt(params[2]).defenderMark = 0;
            return 1;
        }
        case EventType::CloseCombat:
            SelectUnit(form, params[0], 1);
            UnitAt(params[1]).defenderMark = 1;
            form.RedrawMap();
            message(soundId);
            UnitAt(params[1]).defenderMark = 0;
            return 1;
        case EventType::UnitDestroyed: {
            UnitAt(params[0]).status = statusEliminated;
            hextype_struct& h = HexAt(params[1]);
            h.unitIndex = -1;
            h.wreckSymbol = eliminationMarkerSymbol;
            form.RedrawMap();
            form.PlaySoundEffect(soundId, 2);
            return 1;
        }
        case EventType::FacingChange:
            FlipFacingAndSelect(form, params[0]);
            return 1;
        case EventType::Surrender:
            SelectUnit(form, params[0], 1);
            message(soundId);
            UnitAt(params[0]).status = statusEliminated;
            return 1;
        case EventType::AttackEvaded:
            form.PlayUnitMoveSound(params[0], params[1]);
            PlaceUnit(form, params[0], params[1], 1);
            message(soundId);
            return 1;
        case EventType::GroupMorale:
        case EventType::GroupRouts:
        case EventType::GroupBreaks:
            message(soundId);
            return 0;
        case EventType::SoundOnly:
            form.PlaySoundEffect(soundId, 2);
            return 1;
        default:
            return 0;
    }
}

}  // namespace yrk
