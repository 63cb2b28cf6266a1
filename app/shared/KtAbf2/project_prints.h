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

struct tagWUXRECORD;

namespace ktabf2::projects {

enum PrintResult : LONG { kPrintFailed = 0, kPrinted = 1, kNoForm = 2, kNoData = 3 };

// What the overview lists per project: its documents and its work reports,
// its documents, or its work reports. Work reports are not kept by this
// system, so the last lists only the projects' headers.
enum OverviewOption : LONG { kDocumentsAndReports = 0, kDocumentsOnly = 1, kReportsOnly = 2 };

// The prints' amounts are figured in the statistics currency of order
// processing and printed in `currency` (-1: that currency).
// Prints the status of the projects and customers in range.
LONG PrintProjectStatus(HWND mainWindow, const Range& projects, const Range& customers, bool details,
                        int currency = -1);
// Prints the overview of the projects and customers in range; an unknown
// option finds no data.
LONG PrintProjectOverview(HWND mainWindow, const Range& projects, const Range& customers,
                          LONG option = kDocumentsAndReports, int currency = -1);
// Prints the history rows of the project by date ("Projekthistorie").
LONG PrintProjectHistory(HWND mainWindow, const std::string& project, const std::vector<HistoryRow>& rows);

// The list of the project browse list: sort order and range chosen in the
// selection prompt, then printed ("Projektliste") or exported. 0 when the
// print failed (after the message), else 1.
int PrintProjectList(HWND mainWindow, tagWUXRECORD* listRecord);

}  // namespace ktabf2::projects

// The selection dialogs of the project overview and the project status:
// each "&Druck..." prints the range chosen and reports an empty range or a
// failed print; the dialog stays open until it is cancelled. 1.
LONG ProjListe(HWND mainWindow);
LONG ProjStatus(HWND mainWindow);
