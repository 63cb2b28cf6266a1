#include "KtFibu2/datev_records.h"

#include <cstdio>

#include "KtFibu2/module_instance.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu2.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu2;

namespace ktfibu2::datev {
namespace {

// The text cut to the field's characters (size with the terminating zero).
void SetText(tagWUXRECORD* r, WORD id, const std::string& text, std::size_t size)
{
    SetFieldValue(r, id, std::string(qvx::utf8Left(text, size - 1)).c_str());
}

}  // namespace

std::string ProgressText(unsigned record, const std::string& what)
{
    char text[96];
    std::snprintf(text, sizeof text, Text(f::sDatevVerarbeiteSatz).c_str(), record, what.c_str());
    return text;
}

std::string StatusText(Status status)
{
    switch (status) {
    case Status::Ok: return "Ok";
    case Status::Warnung: return Text(f::sDatevWarnung);
    case Status::Fehler: break;
    }
    return Text(f::sDatevFehler);
}

bool RunProgress::open(HWND main, LONG kind, bool trial, bool exportDirection)
{
    // Trial, export and import titles of labels, movements, turnovers, balances.
    static const UINT kTitles[4][3] = {
        {f::sDatevProbeBeschriftungen, f::sDatevUebergabeBeschriftungen, f::sDatevUebernahmeBeschriftungen},
        {f::sDatevProbeBewegungen, f::sDatevUebergabeBewegungen, f::sDatevUebernahmeBewegungen},
        {f::sDatevProbeUmsaetze, f::sDatevUebergabeUmsaetze, f::sDatevUebergabeUmsaetze},
        {f::sDatevProbeSalden, f::sDatevUebergabeSalden, f::sDatevUebergabeSalden}};
    const std::size_t k = kind >= 0 && kind <= 3 ? static_cast<std::size_t>(kind) : 3;
    const UINT title = kTitles[k][trial ? 0 : exportDirection ? 1 : 2];
    handle_ = DlgCompOpen(main, 3, Text(title).c_str(), 0, 0);
    main_ = main;
    return handle_ && DlgCompUpdateText(handle_, Text(f::sDatevBitteWarten).c_str());
}

bool RunProgress::show(const std::string& text)
{
    if (!handle_ || DlgCompUpdateText(handle_, text.c_str())) return true;
    close();
    DLLMsgBox(Instance(), ktutils::kInfoBox, main_, f::sDatevAbgebrochen);
    return false;
}

void RunProgress::close()
{
    if (handle_) DlgCompClose(handle_);
    handle_ = nullptr;
}

bool ProtocolTable::open(HWND main, bool labels)
{
    record_.reset(dbCreateOpenRecord(main, Instance(), labels ? "$sBeschr" : "$sBuch", ktutils::kOpenReadWrite));
    return record_ != nullptr;
}

bool ProtocolTable::store(const Record& rec, unsigned number)
{
    tagWUXRECORD* r = record_.get();
    if (!r) return false;
    ClearRecord(r);
    qvx::SetLongField(r, f::BuchVorlNr, rec.batchNr);
    qvx::SetLongField(r, f::BuchSatzNr, static_cast<LONG>(number));
    SetText(r, f::BuchBuchNr, rec.postingNr, 8);
    SetText(r, f::BuchUmsatz, rec.amount, 12);
    SetText(r, f::BuchKTRGgKonto, rec.ownContra, 9);
    SetText(r, f::BuchDATEVGegenKonto, rec.datevContraField, 8);
    SetText(r, f::BuchBeleg1, rec.file.document1, 7);
    SetText(r, f::BuchBeleg2, rec.file.document2, 7);
    SetText(r, f::BuchDatumS4, rec.file.date, 5);
    SetText(r, f::BuchKTRKonto, rec.ownAccount, 9);
    SetText(r, f::BuchDATEVKonto, rec.datevAccount, 6);
    SetText(r, f::BuchSkonto, rec.file.discount, 8);
    SetText(r, f::BuchBuchText, rec.file.text, 31);
    SetText(r, f::BuchEGUStIdNr, rec.file.euVatId, 16);
    SetText(r, f::BuchStSatz, rec.file.euRate, 5);
    SetText(r, f::BuchStatus, StatusText(rec.status), 9);
    SetText(r, f::BuchInfo, rec.info, 51);
    SetText(r, f::BuchDatevWaehrKz, rec.file.currency, 4);
    SetText(r, f::BuchJahr, rec.file.year, 5);
    return dbStore(r, f::BuchSchluessel1) != FALSE;
}

bool ProtocolTable::store(const LabelRecord& rec, unsigned number)
{
    tagWUXRECORD* r = record_.get();
    if (!r) return false;
    ClearRecord(r);
    qvx::SetLongField(r, f::BeschrVorlNr, rec.batchNr);
    qvx::SetLongField(r, f::BeschrSatzNr, static_cast<LONG>(number));
    SetText(r, f::BeschrKTRKto, rec.own, 9);
    SetText(r, f::BeschrDATEVKto, rec.datev, 6);
    SetText(r, f::BeschrKtoBez, rec.name, 42);
    SetText(r, f::BeschrStatus, StatusText(rec.status), 9);
    SetText(r, f::BeschrInfo, rec.info, 51);
    return dbStore(r, f::BeschrSchluessel1) != FALSE;
}

}  // namespace ktfibu2::datev
