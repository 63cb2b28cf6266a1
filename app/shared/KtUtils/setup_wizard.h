#pragma once
// The company set-up wizard: name and file (the data on this machine or on
// a database server: its host, port, database and user), country and currency, address,
// tax adviser, tax office, taxation and profit method, chart of accounts and
// the first fiscal year, a summary, and then the company file
// (company_setup.h). Nothing is written before "Fertig stellen"; a refused
// page change returns to the page the user came from.
#include <string>

#include "win/types.h"

namespace ktutils {

// Pages of the wizard, in order.
enum SetupPage : int {
    kWizStart,
    kWizName,
    kWizAddress,
    kWizAdviser,
    kWizTaxOffice,
    kWizTaxation,
    kWizChart,
    kWizYear,
    kWizSummary
};

// Runs the wizard: true with the new company file's path when it was
// created, false when the user cancelled.
bool RunSetupWizard(HWND mainWindow, std::string& path);

}  // namespace ktutils

// The same for callers with a path buffer of 260 bytes: 1 created, 0 not.
BOOL KtCreateMandant(HWND mainWindow, char* path);
