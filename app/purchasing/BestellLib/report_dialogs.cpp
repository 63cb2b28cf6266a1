#include "BestellLib/report_dialogs.h"

#include <string>

#include "KtAbf/article_browse.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtrWin.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace bestelllib {

namespace k = ids::KtrWin;

void FillPostingYearCurrency(HWND mainWindow, HWND dialog, WORD item)
{
    tagKDATE posting{};
    LONG currency = -1;
    if (!FibuGetBuchDatum(mainWindow, &posting) ||
        !FibuGetInfo(mainWindow, posting.year, ktutils::kInfoYearCurrency, &currency))
        currency = -1;
    FillComboWaehrung(mainWindow, dialog, item, int(currency), FALSE, nullptr);
}

void LookUpSupplier(HWND mainWindow, HWND dialog, WORD item)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (r && BrowsePersKto(mainWindow, r.get(), ktutils::ItemText(dialog, item).c_str(), 'K') == 1)
        DlgSetItemValue(dialog, item, QVT_TEXT, qvx::TextField(r.get(), k::PersKtoNummer).c_str());
}

void LookUpArticle(HWND mainWindow, HWND dialog, WORD item)
{
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktutils::kOpenRead));
    if (r && BrowseArtikel(mainWindow, r.get(), k::ArtNr, ktutils::ItemText(dialog, item).c_str(), FALSE, FALSE, FALSE))
        DlgSetItemValue(dialog, item, QVT_TEXT, qvx::TextField(r.get(), k::ArtNr).c_str());
}

std::optional<tagKDATE> ItemDate(HWND dialog, WORD item)
{
    tagKDATE date{};
    if (ktutils::ItemText(dialog, item).empty() || !DlgGetItemValue(dialog, item, QVT_DATE, &date) ||
        !DateIsValid(&date))
        return std::nullopt;
    return date;
}

}  // namespace bestelllib
