#pragma once
// The to-do entries of the open company that are due: active, their next
// date today or before, not deactivated, and listed for this installation
// (an entry restricted by its show flag must carry the value-2 bit). The
// system module shows them after the start and the start page lists them;
// marking them done belongs to the to-do list itself.
#include <string>
#include <vector>

#include "utils/date.h"
#include "win/types.h"

namespace ktutils {

struct DueToDo {
    LONG number = 0;
    tagKDATE date{};
    std::string name;
    std::string action;  // "(Funktion)", else the person account with its short name
};

// The due entries, the latest first; empty when the company has none or
// the table cannot be read.
std::vector<DueToDo> DueToDos(HWND mainWindow, const tagKDATE& today);

// One line of an entry: "13.12.2026  Name  (action)".
std::string DueToDoLine(const DueToDo& entry);

}  // namespace ktutils
