// The menu as one table: each button's text, the screen it runs and the
// results it needs before it responds. The menu column, its hit test and
// enable rule, and the dispatch loop all read it; a new screen is one entry
// here and its procedure.
#pragma once

#include <span>
#include <string_view>

#include "screen/lab.h"

// What a button needs from the evaluations before it responds.
enum class MenuNeeds {
    Nothing,
    NoLoadCurve,       // a passing no-load test, or the impedance
    ShortCircuitLine,  // a passing short-circuit test, or the impedance
    Impedance,         // both tests passed with the same nameplate
};

struct MenuEntry {
    std::string_view text;        // UTF-8
    void (*screen)(Lab& lab);     // nullptr: the entry that ends the program
    MenuNeeds needs;
};

// The buttons from the top; choice n is entry n − 1.
std::span<const MenuEntry> menuEntries();

bool needsMet(MenuNeeds needs, const ComputedResults& results);
