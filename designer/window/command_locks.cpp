/*
 * Works out, for each named toolbar button and menu item, whether it is on when the designer
 * window shows and how that is displayed. A fixed rule table pairs each command's controls with a
 * first-instance restriction and a lock bit; CommandsAtShow runs every rule through
 * CommandEnabledAtShow and DesignLockLook and flattens the result into one entry per control, in
 * table order.
 */
#include "designer/window/command_locks.h"

#include <cctype>

#include "designer/base/designer_globals.h"

namespace vl {

const std::vector<TvlCommandLockRule> &CommandLockRules() {
    // Built once on first call and shared by every caller; a rule with Lock 0 is gated only by
    // FirstInstanceOnly, as OB3 and OB5 are.
    static const std::vector<TvlCommandLockRule> rules = {
        {{"FileBtn1", "N23"}, true, dlNewReport},
        {{"FileBtn4", "N39"}, true, dlPreview},
        {{"OB3", "OB5"}, true, 0},
        {{"FileBtn2", "N19"}, true, dlOpen},
        // Save stays in a run on a prepared page: the page's changes can be kept as a file.
        {{"FileBtn3", "N17", "N20"}, false, dlSave},
        {{"PgB1", "N29", "N41"}, true, dlAddPage},
        {{"PgB2", "N30", "N43"}, true, dlDeletePage},
        {{"PgB3", "N25", "N44"}, true, dlPageOptions},
        {{"PgB4", "N15", "N45"}, true, dlAddPage},
        {{"N42"}, true, dlVariables},
        {{"N8"}, true, dlReportOptions},
    };
    return rules;
}

bool CommandEnabledAtShow(const TvlCommandLockRule &rule, bool firstInstance, uint16_t lockFlags) {
    // The first-instance check wins over the flags: a first-instance-only rule is off on a
    // prepared page even with lockFlags 0.
    if (rule.FirstInstanceOnly && !firstInstance) return false;
    // Any one set bit of the rule's Lock turns it off; Lock 0 gives 0 here whatever the flags are.
    return (lockFlags & rule.Lock) == 0;
}

TvlControlLook DesignLockLook(bool menuItem, bool enabled, TvlLockDisplay display) {
    // Only a toolbar button under HideDisabled sets visibility; NoComponent and DisableOnly both
    // fall through to setting Enabled.
    if (!menuItem && display == TvlLockDisplay::HideDisabled) return {true, enabled};
    return {false, enabled};
}

bool IsMenuItemName(const std::string &control) {
    // "N23" and "N5" pass; "N" alone, "NX" and "OB3" do not, so every name in the rule table
    // starting with a letter other than N counts as a button.
    return control.size() > 1 && control[0] == 'N' && std::isdigit(static_cast<unsigned char>(control[1]));
}

std::vector<TvlCommandAtShow> CommandsAtShow(bool firstInstance, uint16_t lockFlags, TvlLockDisplay display) {
    std::vector<TvlCommandAtShow> result;
    for (const TvlCommandLockRule &rule : CommandLockRules()) {
        const bool enabled = CommandEnabledAtShow(rule, firstInstance, lockFlags);
        for (const std::string &control : rule.Controls)
            result.push_back({control, DesignLockLook(IsMenuItemName(control), enabled, display)});
    }
    return result;
}

}  // namespace vl
