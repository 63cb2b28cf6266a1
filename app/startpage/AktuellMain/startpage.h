#pragma once
// The start page: one HTML page (Start.html of the page folder) that greets
// the user with the open company, the participant, the date and the to-do
// entries that are due, and whose links start program functions
// (KtUtils/html_pages.h). It is shown in the HTML view's browser of the
// page folder (host/html_view.h). The page file holds the marks {{FIRMA}},
// {{PRODUKT}}, {{TEILNEHMER}}, {{DATUM}} and {{AUFGABEN}}; their values are
// escaped, so a company name cannot add markup to the page. The product
// and its version are asked of the application as a page's script would,
// through the page scripting object (QVXCOM/ktr_object.h).
#include <string>
#include <utility>
#include <vector>

#include "win/types.h"

namespace aktuell {

// The page text with every mark replaced by its (already HTML) value.
std::string FillMarks(std::string page, const std::vector<std::pair<std::string, std::string>>& marks);
// The HTML of the start page for the main window's company and participant.
std::string StartPageHtml(HWND mainWindow);
// A page text of the start page's folder with its marks filled.
std::string FillStartPage(HWND mainWindow, std::string html);

// Makes the page the main view of the start-page application; 1, or 0 when
// the view cannot be made.
LONG OpenStartPage(HWND mainWindow);
LONG CloseStartPage(HWND mainWindow);
HWND StartPageView();

// A link of the page.
void StartPageLink(HWND mainWindow, const std::string& address);
// Sets up the application's menu by the participant's rights; 1.
LONG InitMenu(HWND mainWindow);

}  // namespace aktuell
