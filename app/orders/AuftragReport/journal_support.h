#pragma once
// What the journals and lists share: their form library, the rights of
// order processing they check, the print job of a list and the range rule.
#include <string>

#include "AuftragReport/report_frame.h"
#include "forms/qvxform.h"
#include "win/types.h"

namespace auftragreport {

// The form library of the order-processing reports.
inline constexpr char kFormLibrary[] = "auftragreport.frf";

// Rights of order processing (module 2 of the rights administration): the
// invoice-out journal, the purge of movement data.
inline constexpr int kOrderRights = 2;
inline constexpr DWORD kRightJournal = 8, kRightPurge = 32;

// The print job of a list: made with the module's title string, closed
// and freed when it goes, without output unless finished.
class ListForm {
public:
    ListForm() = default;
    ~ListForm();
    ListForm(const ListForm&) = delete;
    ListForm& operator=(const ListForm&) = delete;
    // FormInit with the title; the form, null on failure.
    HFORM init(HWND mainWindow, UINT title);
    // Closes the form and, with print set, outputs it; frees it. True when
    // it was output.
    bool finish(bool print);

private:
    HFORM form_ = nullptr;
};

// A value lies in a range when each bound is empty or holds on its side;
// texts compare without regard to case.
bool InTextRange(const std::string& value, const std::string& from, const std::string& to);

}  // namespace auftragreport
