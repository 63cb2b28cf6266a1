#include "BuchhaltMain/posting_exchange.h"

#include <string>

#include "BuchhaltMain/module_instance.h"
#include "KtFibu/postings/booking_file.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/pending.h"
#include "ids/BuchhaltMain.h"
#include "ids/Zavi.h"
#include "utils/files.h"

namespace buchhaltmain {
namespace {

namespace m = ids::BuchhaltMain;

std::string text(UINT id) { return ktutils::LoadText(id, Instance()); }

// The booking text file the user chooses (flags DOF_SAVE to write one);
// "" when the choice is cancelled.
std::string chooseBookingFile(HWND owner, UINT title, int flags)
{
    std::string name = text(m::sBuchungsDatei);
    if (!DlgOpenFile(owner, text(title).c_str(), text(m::sBuchungsDateiFilter).c_str(), name, flags)) return {};
    return name;
}

}  // namespace

LONG Export(HWND mainWindow) { return KtNotIncluded(mainWindow, ids::Zavi::cmdExport); }

LONG Import(HWND mainWindow)
{
    const std::string file = chooseBookingFile(mainWindow, m::sImportTitel, 0);
    if (file.empty()) return 0;
    return FibuImportBuchungen(mainWindow, file.c_str());
}

}  // namespace buchhaltmain
