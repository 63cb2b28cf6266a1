// Editing an open item: its details dialog, then the changed values with a
// new due date stored in one transaction (with the account's last-dunning
// date when the dunning level was lowered).
#include <cstdio>
#include <string>

#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/op_details.h"
#include "KtFibu/open_items/open_item_browse.h"
#include "KtFibu/open_items/payment_terms.h"
#include "KtFibu/open_items/receivable_cession.h"
#include "KtFibu/records_p.h"
#include "KtMain1/module_instance.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

constexpr std::size_t kRefNrSize = 42;

// The item's values as the details dialog takes them.
struct EditedItem {
    tagKDATE rgDatum{};
    int waehrung = 0;
    int mahnKz = 0;
    Currency rest;
    OpoDetailTerms terms;
    std::string vertreter;
    Currency provision;
    char refNr[kRefNrSize] = "";
    BOOL zediert = FALSE;
    tagKDATE zessionDate{};
    char zessionPart[kZessionPartSize] = "";
    tagKDATE lastDunning{};
};

EditedItem ReadEditedItem(const tagWUXRECORD* r)
{
    EditedItem e;
    const OpoDetails d = ReadOpoDetails(r);
    e.rgDatum = d.rgDatum;
    e.waehrung = static_cast<int>(d.waehrung);
    e.mahnKz = static_cast<int>(d.mahnKz);
    e.rest = d.waehrungRest;
    e.terms = OpoDetailTerms{d.zkd, d.terms, OpoInkasso{d.inkassoFlags, d.kredKart, d.validThru}, d.inkassoIdx};
    e.vertreter = d.vertreter;
    e.provision = d.provision;
    std::snprintf(e.refNr, sizeof e.refNr, "%s", d.refNr.c_str());
    e.zediert = d.zediert;
    e.zessionDate = d.zessionDate;
    std::snprintf(e.zessionPart, sizeof e.zessionPart, "%s", d.zessionPart.c_str());
    e.lastDunning = detail::ValueOf<tagKDATE>(r, f::OpLastMahnung);
    return e;
}

void SetLong(tagWUXRECORD* r, WORD id, LONG value) { SetFieldValue(r, id, &value); }
void SetMoney(tagWUXRECORD* r, WORD id, const Currency& value) { SetFieldValue(r, id, &value.Cy()); }

// The edited values into the record; the assignment mode follows a changed
// mark, the due date the invoice date and terms.
void WriteEditedItem(HWND mainWindow, tagWUXRECORD* r, const EditedItem& e, BOOL zediertBefore)
{
    SetFieldValue(r, f::OpMainRgDatum, &e.rgDatum);
    SetLong(r, f::OpMainMahnKz, e.mahnKz);
    SetLong(r, f::OpMainZKD, e.terms.zkd);
    const WORD dayFields[3] = {f::OpMainZKDSktTage1, f::OpMainZKDSktTage2, f::OpMainZKDSktTage3};
    for (size_t i = 0; i < 3; ++i) SetLong(r, dayFields[i], e.terms.terms.days[i]);
    SetMoney(r, f::OpMainZKDSktSatz1, e.terms.terms.rates[0]);
    SetMoney(r, f::OpMainZKDSktSatz2, e.terms.terms.rates[1]);
    SetFieldValue(r, f::OpMainInkassoFlags, &e.terms.inkasso.flags);
    SetFieldValue(r, f::OpMainKredKart, e.terms.inkasso.kredKart.c_str());
    SetFieldValue(r, f::OpMainValidThru, &e.terms.inkasso.validThru);
    SetLong(r, f::OpMainInkassoIdx, e.terms.inkassoIdx);
    SetFieldValue(r, f::OpMainRefNr, e.refNr);
    SetLong(r, f::OpMainZediert, e.zediert ? 1 : 0);
    SetFieldValue(r, f::OpMainZessionDate, &e.zessionDate);
    SetFieldValue(r, f::OpMainZessionPart, e.zessionPart);
    SetFieldValue(r, f::OpLastMahnung, &e.lastDunning);
    if ((e.zediert != 0) != (zediertBefore != 0)) {
        LONG mode = 0;
        if (!FibuGetInfo(mainWindow, 0, ktutils::kInfoZession, &mode)) mode = 0;
        SetLong(r, f::OpMainZession, mode);
    }
    tagKDATE due{};
    if (OpoCalcFaelligDatum(&e.rgDatum, &e.terms.terms.days, &due)) SetFieldValue(r, f::OpMainFaelligDatum, &due);
}

}  // namespace

}  // namespace ktfibu

LONG EditOpo(HWND mainWindow, const char* konto, const char* nummer)
{
    using namespace ktfibu;
    if (!konto || !nummer) return 0;
    const bool mayChange = ktmain1::MayEditMasterData(mainWindow);
    qvx::RecordPtr item(dbCreateOpenRecord(mainWindow, Instance(), "$bOpoMain", ktutils::kOpenReadWrite));
    if (item) {
        SetFieldValue(item.get(), f::OpMainKonto, konto);
        SetFieldValue(item.get(), f::OpMainNummer, nummer);
    }
    if (!item || !dbFind(item.get(), f::OpMainMainIndex)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sOpoNichtGefunden, nummer, konto);
        return 0;
    }
    EditedItem e = ReadEditedItem(item.get());
    const BOOL zediertBefore = e.zediert;
    const tagKDATE dunningBefore = e.lastDunning;
    if (!OPDetails(mainWindow, konto, nummer, TRUE, &e.rgDatum, e.waehrung, &e.mahnKz, &e.rest, &e.terms,
                   e.vertreter.c_str(), &e.provision, e.refNr, &e.zediert, &e.zessionDate, e.zessionPart, mayChange,
                   &e.lastDunning) ||
        !mayChange)
        return 0;

    if (!dbBeginTrans(mainWindow)) return 0;
    SetFieldValue(item.get(), f::OpMainKonto, konto);
    SetFieldValue(item.get(), f::OpMainNummer, nummer);
    bool ok = dbFind(item.get(), f::OpMainMainIndex) != 0;
    if (ok) {
        WriteEditedItem(mainWindow, item.get(), e, zediertBefore);
        ok = dbUpdate(item.get(), f::OpMainMainIndex) != 0;
    }
    // A lowered dunning level moved the account's last dunning too.
    if (ok && DateCmp(&dunningBefore, &e.lastDunning) != 0)
        ok = StoreLastDunningDate(mainWindow, konto, e.lastDunning);
    if (ok && dbEndTrans(mainWindow)) return 1;
    dbAbortTrans(mainWindow);
    return 0;
}
