#pragma once
// The company template of a chart of accounts: the company file a chart
// registered under "Kontenrahmen\<country>" names ("Directory" and
// "Datei _"), from which companies take their master tables. A template is
// only ever read, and only a plain file name inside the registered folder
// is accepted, so a changed setting cannot point the import elsewhere.
#include <string>

#include "win/types.h"

namespace ktfibu {

// The template file of the chart of the company's country. The path is
// empty when the chart is not registered or its file name is not a plain
// name; `shown` receives the path for the message either way.
std::string ChartTemplateFile(HWND mainWindow, char chart, std::string* shown);

// Empties the company's table and copies every row of the template's table
// into it (library null: the suite's dictionary, else the library's own
// "$" table). Inside the caller's transaction; false on the first failure.
bool ReplaceFromTemplate(HWND mainWindow, const std::string& templateFile, HINSTANCE library, const char* table);
// Adds the template's rows to the company's table; a row the table refuses
// (its key taken) is passed over. False when a table cannot be opened.
bool AppendFromTemplate(HWND mainWindow, const std::string& templateFile, HINSTANCE library, const char* table);

// The template of the company's own chart (its name in the company
// constants), else of the default chart of its country for its first
// year's accounting; "" after the message naming the path that was looked
// for.
std::string LocateCompanyTemplate(HWND mainWindow);

// Copies the template's business transactions numbered 1000 and up, in
// number order, into the company. With nextFree a number the company has
// taken gives the next free one above it, and a number above 9000 or a
// refused row ends the copy; without it a refused row is passed over.
void CopyTemplateBookingTypes(HWND mainWindow, const std::string& templateFile, bool nextFree);

}  // namespace ktfibu
