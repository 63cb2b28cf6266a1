// The special-depreciation types offered to an asset.
#include "BuchhaltMain/special_depreciation_choice.h"

#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace {

constexpr char kNoSpecial[] = "keine SonderAfA";

}  // namespace

LONG FillComboSonder(HWND mainWindow, HWND page, LONG year)
{
    // Cleared before the tables are opened, so a failure leaves an empty list and not the types of
    // another year.
    DlgListClear(page, m::itSonderTyp);
    qvx::RecordPtr rates(dbCreateOpenRecord(mainWindow, nullptr, "*SJAfA", ktutils::kOpenRead));
    if (!rates) return 0;
    qvx::RecordPtr type(dbCreateOpenRecord(mainWindow, nullptr, "*SAfATab", ktutils::kOpenRead));
    if (!type) return 0;
    DlgListAddString(page, m::itSonderTyp, kNoSpecial, 0);
    LONG added = 0;
    ClearRecord(rates.get());
    qvx::SetLongField(rates.get(), k::SJAfAJahr, year);
    // The index runs by year and then type: the search begins at the year's lowest type, and the
    // first row of another year ends the loop.
    for (bool found = dbFindGreaterEq(rates.get(), k::SJAfAJahrTyp);
         found && qvx::LongField(rates.get(), k::SJAfAJahr) == year; found = dbGetNext(rates.get(), k::SJAfAJahrTyp)) {
        ClearRecord(type.get());
        qvx::SetLongField(type.get(), k::SAfATyp, qvx::LongField(rates.get(), k::SJAfATyp));
        // Rates whose type is no longer stored are passed over, as there is no name to show.
        if (!dbFind(type.get(), k::SAfATyp)) continue;
        // Serves as the entry's value and as the sign that something was added; 0 is taken by the
        // entry without special depreciation.
        added = qvx::LongField(type.get(), k::SAfATyp);
        DlgListAddString(page, m::itSonderTyp, qvx::TextField(type.get(), k::SAfABez).c_str(), added);
    }
    return added != 0 ? 1 : 0;
}

namespace buchhaltmain {

// Also false when the table cannot be opened.
bool SpecialTypeExists(HWND mainWindow, LONG type)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*SAfATab", ktutils::kOpenRead));
    if (!r) return false;
    qvx::SetLongField(r.get(), k::SAfATyp, type);
    return dbFind(r.get(), k::SAfATyp) != 0;
}

}  // namespace buchhaltmain
