#pragma once
// The euro conversion wizard: ten pages (welcome, checks before the run,
// variant, the copy of variant 1, the safety copy of variant 2, the years
// of variant 1, the collected open items, the master data before 2002, the
// euro year of variant 2, the summary). Next stays off while a page is not
// valid; the preconditions are checked when the copy's page and the year
// pages are left, and a failed check ends the wizard with one message.
// "Fertig stellen" starts the run (euro_conversion_run.h).
//
// A variant whose ledger function this build lacks is not offered.
#include <string>

#include "KtUtils/euro_conversion.h"

namespace ktutils {

// Pages in the order of the wizard.
enum EuroPage : int {
    kEuroWelcome,
    kEuroChecks,
    kEuroVariant,
    kEuroCopy,
    kEuroSafetyCopy,
    kEuroYears,
    kEuroItems,
    kEuroMasterData,
    kEuroYear2,
    kEuroSummary
};

// The proposed name of a copy: prefix + name; a name that begins with the
// prefix gets "(2)" after it, or its number in brackets raised by one.
std::string MakeCopyName(const std::string& name, const std::string& prefix);

// The page Next leads to from page, and the page Back leads to (the
// master-data page is offered only before 2002).
int EuroPageAfter(int page, int variant, bool after2001);
int EuroPageBefore(int page, int variant, bool after2001);

// The text of the summary page.
std::string EuroSummary(const EuroRun& run, bool after2001);

// The problems that keep the company from being converted, one text per
// problem ("" when none); checkFile asks about an existing copy's file.
std::string EuroPreconditionProblems(const EuroRun& run, bool checkFile);

// Runs the wizard; true when the company was converted. inCompany: started
// for the open company only (the new-company variant is not offered).
bool RunEuroCnvWizard(HWND mainWindow, bool inCompany);
// Started by the year-end closing: the euro year is the closing's, only the
// existing company is converted and no backup is offered; closingData is
// handed to the ledger side.
bool RunEuroCnvWizard(HWND mainWindow, bool inCompany, LONG closingYear, void* closingData);
// Started by the period closing of the year before closingYear: as from the
// year-end closing, and the ledger side creates the euro year with the
// closing's taxation and closes the last national year with its values.
bool RunEuroCnvWizard(HWND mainWindow, LONG closingYear, const EuroPeriodClosing& closing);

}  // namespace ktutils

// The exports of the system commands EuroCnvWizard and
// EuroCnvWizardInMandant: 1 when converted, else 0.
LONG EuroCnvWizard(HWND mainWindow);
LONG EuroCnvWizardInMandant(HWND mainWindow);
// The export of the year-end closing: 1 when converted, else 0.
LONG EuroCnvMitAbschluss(HWND mainWindow, LONG year, void* closingData);
// The export of the period closing: 1 when converted, else 0.
LONG EuroCnvMitPeriodenAbschluss(HWND mainWindow, LONG year, const ktutils::EuroPeriodClosing& closing);
