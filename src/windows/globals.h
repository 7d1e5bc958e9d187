#pragma once
// The little state the program keeps between events. Each global owns its
// value; storing a new value releases the one it replaces.

#include <string>
#include <vector>

namespace qv::windows {

// The class names read from the class list file at start.
extern std::vector<std::string> ClassNames;
// The text of the last number drawn: the key under which the name is looked up.
extern std::string CurrentNumberText;
// The roster of the last save with its TABs turned into "=".
extern std::string RosterText;
// The whole class-file text of the last save.
extern std::string ClassFileText;

// Makes ClassNames an empty list; the three texts stay empty.
void InitGlobals();

// The exit routine: releases the number text, the class names, the roster
// text and the class-file text, in this order.
void FreeGlobals();

}  // namespace qv::windows
