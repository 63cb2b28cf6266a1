// What the assignment dialogs read of an item beyond the look-ups: the
// conversions behind it, for a settlement with a rounding difference.
#include "KtFibu/open_items/op_assignment_dialog_p.h"
#include "KtFibu/records_p.h"
#include "wux/field_values.h"

namespace f = ids::KtFibu;

namespace ktfibu {

int CurrencySteps(HWND mainWindow, const std::string& konto, const std::string& nummer, int postingCurrency)
{
    const qvx::RecordPtr head = detail::FindOpoItem(mainWindow, konto.c_str(), nummer.c_str());
    if (!head) return -1;
    const LONG itemCurrency = detail::ValueOf<LONG>(head.get(), f::OpMainWaehrung);
    int steps = itemCurrency != postingCurrency ? 1 : 0;
    // The conversion of the item itself is already known here, so movements that cannot be opened
    // leave that count standing. The result is not -1, which is kept for a missing item.
    qvx::RecordPtr movement = detail::OpenForReading(mainWindow, "$bOpoSub");
    if (!movement) return steps;
    SetFieldValue(movement.get(), f::OpSubKonto, konto.c_str());
    SetFieldValue(movement.get(), f::OpSubNummer, nummer.c_str());
    const LONG first = 0;
    SetFieldValue(movement.get(), f::OpSubLfdNr, &first);
    // Starting at running number 0, the search lands on the item's first movement and then follows
    // the index.
    for (BOOL ok = dbFindGreaterEq(movement.get(), f::OpSubMainIndex); ok;
         ok = dbGetNext(movement.get(), f::OpSubMainIndex)) {
        // The index runs on into the next item, so the first foreign key ends the loop.
        if (qvx::TextField(movement.get(), f::OpSubKonto) != konto ||
            qvx::TextField(movement.get(), f::OpSubNummer) != nummer)
            break;
        // Example: posting currency 1, item currency 2 and movements in 2, 1 and 1 give 1 + 0 + 1
        // + 1 = 3.
        if (detail::ValueOf<LONG>(movement.get(), f::OpSubWaehrung) != itemCurrency) ++steps;
    }
    return steps;
}

}  // namespace ktfibu
