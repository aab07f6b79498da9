#pragma once

namespace yrk {

// What a file keeps for one battle outside the battle's records (queues, pending looks, kept
// answers and caches, plans, buffers): each such piece is declared with how it is forgotten, and
// ForgetBattleState forgets every one of them, so that no battle inherits anything of the one
// before. Declared at namespace scope beside the state it forgets.
class ForgottenWithBattle {
public:
    using Forget = void (*)();
    explicit ForgottenWithBattle(Forget forget);
    ForgottenWithBattle(const ForgottenWithBattle&) = delete;
    ForgottenWithBattle& operator=(const ForgottenWithBattle&) = delete;
};

// Forgets every piece declared so; called whenever the battle is cleared or replaced (cleared,
// a scenario loaded, a saved game restored).
void ForgetBattleState();

}  // namespace yrk
