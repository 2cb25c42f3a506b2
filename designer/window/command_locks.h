#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Which of the designer's commands are on when its window is shown. The answer depends only
// on whether the window is the first instance (on the whole template) or runs on one
// prepared page, on DesignLockFlags, and on the designer component's HideDisabledButtons.
namespace vl {

// One command and the controls that run it (toolbar buttons and menu items by name).
struct TvlCommandLockRule {
    std::vector<std::string> Controls;
    bool FirstInstanceOnly;
    uint16_t Lock;  // 0: no lock bit gates it
};

const std::vector<TvlCommandLockRule> &CommandLockRules();

bool CommandEnabledAtShow(const TvlCommandLockRule &rule, bool firstInstance, uint16_t lockFlags);

// How the designer component's setting reaches the controls.
enum class TvlLockDisplay { NoComponent, HideDisabled, DisableOnly };

// What a control shows: a menu item is only ever enabled or disabled; a toolbar button is
// hidden instead while the component hides disabled buttons. `Visible` and `Enabled` name the
// property the rule sets; the other keeps its value.
struct TvlControlLook {
    bool SetsVisible = false;
    bool Value = true;
};

TvlControlLook DesignLockLook(bool menuItem, bool enabled, TvlLockDisplay display);

// The whole table: every control of every rule with the property it gets.
struct TvlCommandAtShow {
    std::string Control;
    TvlControlLook Look;
};
std::vector<TvlCommandAtShow> CommandsAtShow(bool firstInstance, uint16_t lockFlags, TvlLockDisplay display);

// Menu items are named N<number>; everything else is a toolbar button.
bool IsMenuItemName(const std::string &control);

}  // namespace vl
