#pragma once
// What the purchasing reports share: the module instance with its strings,
// their form library and the statistics currency.
#include <string>

#include "AuftragReport/report_frame.h"
#include "win/types.h"

namespace bestellreport {

HINSTANCE Instance();
// A string of BestellReport ("" when it has none).
std::string Text(UINT id);

// The form library of the purchasing lists.
inline constexpr char kFormLibrary[] = "bestellreport.frf";

// The result of a list's print step: 1 printed, 3 nothing selected, 0 a
// failure, 2 nothing output otherwise (the form missing, the job stopped).
LONG ResultCode(auftragreport::Result result);

// Tells the user what a list's result means (0 a failure, 3 nothing
// selected); true when the list was printed.
bool AnswerListResult(HWND mainWindow, LONG result);

// The statistics currency of the order-processing constants; -1 without.
int StatisticsCurrency(HWND mainWindow);

}  // namespace bestellreport
