#pragma once
// The company constants dialog of the open company (address, fiscal years,
// tax adviser, tax office, mail texts, payment defaults) and what it shares
// with the company set-up wizard: the country and currency lists and the
// tax-number check on the tax-office page.
//
// Every refusal is a German message box; the dialog then stays open on the
// page of the field and nothing is stored.
#include <string>
#include <vector>

#include "KtUtils/company_setup.h"
#include "win/types.h"

struct tagWUXRECORD;

// Opens the dialog in edit mode: its end code (1 saved, 0 cancelled), 0 at
// once without the right 2 of the system module.
int KtEditMandant(HWND mainWindow);

namespace ktutils {

// Prints the company constants of the record (form "Firmenkonstanten" of
// KtUtils' form library): 1 when printed, 0 when the form cannot be opened
// or printed.
int PrintCompanyConstants(HWND mainWindow, tagWUXRECORD* konst);

// The company constants command of the applications' menus (a command route's
// action).
LONG EditMandantCommand(HWND mainWindow, UINT commandId);

// Pages of the edit mode, in order.
enum EditPage : int { kPageEdit, kPageBuJahr, kPageSteuer, kPageFinanz, kPageMailText, kPageZvk };

// The German federal states in the order of FKonstBundeslandD (data: the
// index).
void FillFederalStates(HWND page, WORD item);
// The countries with their names (data: the code), the code selected.
void FillCountryList(HWND page, WORD item, const std::vector<Country>& countries, LONG selected);
// The ledger currencies of a new company of the country (data 0 national,
// 1 euro): the euro selected unless the country is 41 or the year is before
// 2002; the list can be changed only in 1999 to 2001.
void FillSetupCurrencies(HWND page, WORD item, LONG country, LONG year);
// Item values as the set-up and start wizards read and set them.
std::string ItemText(HWND dialog, WORD item);
// The data word of the selected entry, none when nothing is selected.
LONG SelectedData(HWND dialog, WORD item, LONG none);
// Selects the entry with the data word (none when there is no such entry).
void SelectData(HWND dialog, WORD item, LONG data);
bool IsChecked(HWND dialog, WORD item);
void SetChecked(HWND dialog, WORD item, bool on);
// The text of the selected entry ("" when none).
std::string SelectedText(HWND page, WORD item);
// The table grid of the dialog that shows the field as a column, or null
// when the control is an item of the dialog itself.
HWND TableWithColumn(HWND dialog, WORD field);

// While the short name is empty and name and town are filled: "name - town".
void ProposeShortName(HWND namePage, HWND addressPage);
// A VAT id of fewer than three characters becomes the country's EU code.
void ProposeVatId(HWND mainWindow, HWND page, LONG country);

// The tax-number check on the tax-office page of the frame: a refusal shows
// 9390 or 9384, brings the page to the front and focuses the number.
bool AcceptTaxNumber(HWND frame, int financePage, LONG country);

}  // namespace ktutils
