#pragma once
// The prints of projects (forms of KtAbf2): the project status, per
// project its orders with ordered, delivered and invoiced values and the
// shares delivered and invoiced, with details also per order line; the
// overview of their documents with running sums; and the history of one
// project.
#include <string>
#include <vector>

#include "KtAbf2/projects.h"
#include "win/types.h"

namespace ktabf2::projects {

enum PrintResult : LONG { kPrintFailed = 0, kPrinted = 1, kNoForm = 2, kNoData = 3 };

// Prints the status of the projects and customers in range.
LONG PrintProjectStatus(HWND mainWindow, const Range& projects, const Range& customers, bool details);
// Prints the overview of the projects and customers in range.
LONG PrintProjectOverview(HWND mainWindow, const Range& projects, const Range& customers);
// Prints the history rows of the project by date ("Projekthistorie").
LONG PrintProjectHistory(HWND mainWindow, const std::string& project, const std::vector<HistoryRow>& rows);

}  // namespace ktabf2::projects

// The selection dialogs of the project overview and the project status:
// each "&Druck..." prints the range chosen and reports an empty range or a
// failed print; the dialog stays open until it is cancelled. 1.
LONG ProjListe(HWND mainWindow);
LONG ProjStatus(HWND mainWindow);
