// Editing an open item: its details dialog, then the changed values with a
// new due date stored in one transaction (with the account's last-dunning
// date when the dunning level was lowered).
#include <optional>
#include <string>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/op_details.h"
#include "KtFibu/open_items/open_item_browse.h"
#include "KtFibu/open_items/payment_terms.h"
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

// The item's values as the details dialog takes them.
OpoDetailValues ReadEditedItem(const tagWUXRECORD* r)
{
    const OpoDetails d = ReadOpoDetails(r);
    OpoDetailValues v;
    v.rgDatum = d.rgDatum;
    v.waehrung = static_cast<int>(d.waehrung);
    v.mahnKz = d.mahnKz;
    // The dialog gets the open rest in the item's own currency, not the gross amount and not the
    // ledger currency. WriteEditedItem stores neither this amount nor the currency back.
    v.betrag = d.waehrungRest;
    v.terms = OpoDetailTerms{d.zkd, d.terms, OpoInkasso{d.inkassoFlags, d.kredKart, d.validThru}, d.inkassoIdx};
    v.vertreter = d.vertreter;
    v.provision = d.provision;
    v.refNr = d.refNr;
    // Reduced to 0 or 1; EditOpo keeps this value as the state before editing.
    v.zediert = d.zediert ? 1 : 0;
    v.zessionDate = d.zessionDate;
    v.zessionPart = d.zessionPart;
    return v;
}

using detail::SetMoney;

// The edited values into the record; the assignment mode follows a changed
// mark, the due date the invoice date and terms.
void WriteEditedItem(HWND mainWindow, tagWUXRECORD* r, const OpoDetailValues& e, int zediertBefore,
                     const std::optional<tagKDATE>& lastDunning)
{
    SetFieldValue(r, f::OpMainRgDatum, &e.rgDatum);
    qvx::SetLongField(r, f::OpMainMahnKz, e.mahnKz);
    qvx::SetLongField(r, f::OpMainZKD, e.terms.zkd);
    // The fields stand in the order of the days array, so index 0 goes to OpMainZKDSktTage1 and
    // index 2 to OpMainZKDSktTage3.
    const WORD dayFields[3] = {f::OpMainZKDSktTage1, f::OpMainZKDSktTage2, f::OpMainZKDSktTage3};
    for (size_t i = 0; i < 3; ++i) qvx::SetLongField(r, dayFields[i], e.terms.terms.days[i]);
    SetMoney(r, f::OpMainZKDSktSatz1, e.terms.terms.rates[0]);
    SetMoney(r, f::OpMainZKDSktSatz2, e.terms.terms.rates[1]);
    SetFieldValue(r, f::OpMainInkassoFlags, &e.terms.inkasso.flags);
    SetFieldValue(r, f::OpMainKredKart, e.terms.inkasso.kredKart.c_str());
    SetFieldValue(r, f::OpMainValidThru, &e.terms.inkasso.validThru);
    qvx::SetLongField(r, f::OpMainInkassoIdx, e.terms.inkassoIdx);
    SetFieldValue(r, f::OpMainRefNr, e.refNr.c_str());
    qvx::SetLongField(r, f::OpMainZediert, e.zediert ? 1 : 0);
    SetFieldValue(r, f::OpMainZessionDate, &e.zessionDate);
    SetFieldValue(r, f::OpMainZessionPart, e.zessionPart.c_str());
    // Without a new date the stored one stays; an empty optional means no change, not an empty
    // date.
    if (lastDunning) SetFieldValue(r, f::OpLastMahnung, &*lastDunning);
    // Compared as truth values, so only a real switch counts. From 0 to 1, or back, the ledger's
    // present mode is stored; from 1 to 1 the item keeps the mode it had, even if the ledger's has
    // changed since.
    if ((e.zediert != 0) != (zediertBefore != 0)) {
        qvx::SetLongField(r, f::OpMainZession, ReceivablesAssignmentMode(mainWindow));
    }
    tagKDATE due{};
    // When no due date can be worked out, the item keeps its old one.
    if (OpoCalcFaelligDatum(&e.rgDatum, &e.terms.terms.days, &due)) SetFieldValue(r, f::OpMainFaelligDatum, &due);
}

}  // namespace

bool EditedOpoValues(HWND mainWindow, const char* konto, const char* nummer, OpoDetailValues* values)
{
    qvx::RecordPtr item(dbCreateOpenRecord(mainWindow, Instance(), "$bOpoMain", ktutils::kOpenRead));
    // On each false return *values is untouched, so the caller's defaults remain.
    if (!item || !konto || !nummer) return false;
    SetFieldValue(item.get(), f::OpMainKonto, konto);
    SetFieldValue(item.get(), f::OpMainNummer, nummer);
    if (!dbFind(item.get(), f::OpMainMainIndex)) return false;
    *values = ReadEditedItem(item.get());
    return true;
}

bool StoreEditedOpo(HWND mainWindow, const char* konto, const char* nummer, const OpoDetailValues& values,
                    int zediertBefore, const std::optional<tagKDATE>& lastDunning)
{
    qvx::RecordPtr item(dbCreateOpenRecord(mainWindow, Instance(), "$bOpoMain", ktutils::kOpenReadWrite));
    // Nothing has been begun when this returns, so there is nothing to abort. From here on each
    // path must end or abort the transaction.
    if (!item || !dbBeginTrans(mainWindow)) return false;
    SetFieldValue(item.get(), f::OpMainKonto, konto);
    SetFieldValue(item.get(), f::OpMainNummer, nummer);
    // The item is read again inside the transaction, so fields the dialog does not change keep
    // their stored values. If it has gone in the meantime, the transaction is aborted.
    bool ok = dbFind(item.get(), f::OpMainMainIndex) != 0;
    if (ok) {
        WriteEditedItem(mainWindow, item.get(), values, zediertBefore, lastDunning);
        ok = dbUpdate(item.get(), f::OpMainMainIndex) != 0;
    }
    // A lowered dunning level moved the account's last dunning too.
    if (ok && lastDunning) ok = StoreLastDunningDate(mainWindow, konto, *lastDunning);
    // A failed commit falls through to the abort, like any failed step before it.
    if (ok && dbEndTrans(mainWindow)) return true;
    dbAbortTrans(mainWindow);
    return false;
}

}  // namespace ktfibu

LONG EditOpo(HWND mainWindow, const char* konto, const char* nummer)
{
    using namespace ktfibu;
    if (!konto || !nummer) return 0;
    // Asked before the dialog opens, because without the right the item can still be viewed.
    const bool mayChange = ktmain1::MayEditMasterData(mainWindow);
    OpoDetailValues e;
    if (!EditedOpoValues(mainWindow, konto, nummer, &e)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sOpoNichtGefunden, nummer, konto);
        return 0;
    }
    // Must be saved before the dialog runs, since the dialog changes e in place and the old mark
    // would be lost.
    const int zediertBefore = e.zediert;
    std::optional<tagKDATE> lastDunning;
    // Without the right to change, the result is 0 and nothing is stored, however the dialog was
    // closed.
    if (!RunOpoDetails(mainWindow, konto, nummer, TRUE, mayChange, &e, &lastDunning) || !mayChange) return 0;
    return StoreEditedOpo(mainWindow, konto, nummer, e, zediertBefore, lastDunning) ? 1 : 0;
}
