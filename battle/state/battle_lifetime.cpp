#include "battle/state/battle_lifetime.h"

#include <vector>

namespace yrk {
namespace {

// Built on first use, so that a declaration in any file finds it whatever the order in which
// the files' globals are built.
std::vector<ForgottenWithBattle::Forget>& Forgetters() {
    static std::vector<ForgottenWithBattle::Forget> forgetters;
    return forgetters;
}

}  // namespace

ForgottenWithBattle::ForgottenWithBattle(Forget forget) {
    Forgetters().push_back(forget);
}

void ForgetBattleState() {
    for (ForgottenWithBattle::Forget forget : Forgetters()) {
        forget();
    }
}

}  // namespace yrk
