// One-call postings (one debit and one credit account, optional tax and open
// item) and the small maintenance and look-up operations of the engine on
// stored postings and on its own records.
#include <array>

#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/queries.h"
#include "KtMain1/collection.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktfibu {

namespace f = ids::KtFibu;

namespace {

// Invoice-like open-item kinds: they create items.
bool IsInvoiceKind(int opArt) { return opArt == 1 || opArt == 3 || opArt == 6 || opArt == 7 || opArt == 8; }

// Lets callers leave out texts and account names; header[0] can then be read below even when no
// account was passed.
const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

// Books the two lines through BeginBuchung, AddZeile, optionally AddOP, and EndBuchung, in that
// order. A failing step returns 0 at once without reaching EndBuchung, so the posting is then
// still not ended.
DWORD CBuchungsAutomat::MyBuchungsSatz(DWORD buchFlag, int waehrung, PERIODE periode, const char* belegNr,
                                       tagKDATE belegDatum, int generalUmkehr, int svBuchung, const char* text,
                                       const char* memo, const char* sollKonto, const char* habenKonto, Currency brutto,
                                       char stArt, char stSeite, int stSchl, Currency steuer, int opArt,
                                       const char* opNummer, const char* refNr, Currency skonto, int inkassoIdx,
                                       const DWORD* inkassoFlags, const char* kartenNr, const PERIODE* gueltigBis,
                                       DWORD paramEx)
{
    // The credit account carries the posting when it is a person account or
    // the tax lies on the debit side.
    const bool headerIsDebit = !(IsPersonKonto(habenKonto) || stSeite == 'S');
    // The posting's header account, which is also the account any open item belongs to; the other
    // account gets the line with the tax key.
    const char* header = OrEmpty(headerIsDebit ? sollKonto : habenKonto);
    const char* other = OrEmpty(headerIsDebit ? habenKonto : sollKonto);
    const Currency none;

    if (!BeginBuchung(periode, opArt, header, belegNr, belegDatum, text, stArt, stSeite, buchFlag, waehrung,
                      generalUmkehr != 0, svBuchung, paramEx))
        return 0;
    // The header account's line carries the gross with tax key 0 and no tax, on the side
    // headerIsDebit selects; the opposite side is passed as zero.
    if (!AddZeile(header, other, headerIsDebit ? brutto : none, headerIsDebit ? none : brutto, 0, none, buchFlag))
        return 0;
    const Currency netto = brutto - steuer;
    // The counter line takes the net, the tax key and the tax, so both sides balance: a gross of
    // 119 with 19 tax gives 119 on the header line and 100 plus 19 tax here.
    if (!AddZeile(other, header, headerIsDebit ? none : netto, headerIsDebit ? netto : none, stSchl, steuer, buchFlag))
        return 0;
    if (memo) SetMemo(memo);

    if (opArt != 0) {
        SetFieldValue(bOpoMain_, f::OpMainKonto, header);
        SetFieldValue(bOpoMain_, f::OpMainNummer, OrEmpty(opNummer));
        // Decides between creating and settling: AddOP gets the create switch only when the
        // account has no item of this number, because settling a missing item fails.
        const bool exists = dbKeyFind(bOpoMain_, f::OpMainMainIndex) != 0;

        // Open items keep receivables and payables positive.
        Currency betrag = brutto;
        Currency discount = skonto;
        const bool customer = header[0] == 'D';
        const bool supplier = header[0] == 'K';
        // Without a reversal, a customer invoice with the header on the debit side counts two
        // changes (customer on debit, invoice kind) and stays positive; a customer payment on the
        // credit side counts none and stays positive too.
        const int signChanges = (generalUmkehr != 0) + (customer && headerIsDebit) + (supplier && !headerIsDebit) +
                                (!generalUmkehr && IsInvoiceKind(opArt));
        // Amount and discount turn together, since AddOP adds them up when it reduces an item's
        // rest.
        if (signChanges % 2 != 0) {
            betrag = -betrag;
            discount = -discount;
        }

        // AddOP is handed these flags in every case, so its own look-up by collection index is not
        // reached from here.
        DWORD flags = 0;
        if (inkassoFlags) {
            flags = *inkassoFlags;
        } else {
            CInkasso inkasso(window_);
            inkasso.GetInfo(inkassoIdx, nullptr, &flags);
        }
        // No payment terms: AddOP reads exactly three day counts and two rates from these arrays,
        // so the sizes must match.
        const std::array<int, 3> tage{};
        const std::array<Currency, 2> saetze{};
        // Must follow both AddZeile calls: an invoice item takes its gross per tax key from the
        // posting's pots, and AddOP rounds those pots for good the first time it runs.
        if (!AddOP(!exists, 0, opNummer, refNr, betrag, &discount, 0, 0, tage.data(), saetze.data(), nullptr, nullptr,
                   inkassoIdx, &flags, kartenNr, gueltigBis, 0, 0, nullptr, nullptr, nullptr))
            return 0;
    }
    return EndBuchung();
}

DWORD CBuchungsAutomat::BuchungsSatz(DWORD buchFlag, int waehrung, PERIODE periode, const char* belegNr,
                                     tagKDATE belegDatum, const char* text, const char* memo, const char* sollKonto,
                                     const char* habenKonto, Currency netto, char stArt, char stSeite, int stSchl,
                                     const Currency* steuer, int opArt, const char* opNummer, const Currency* skonto,
                                     const char* refNr, int inkassoIdx, const DWORD* inkassoFlags, const char* kartenNr,
                                     const PERIODE* gueltigBis, DWORD paramEx)
{
    // A missing tax counts as zero. The net is raised to the gross that MyBuchungsSatz expects and
    // splits again: 100 net and 19 tax are passed on as 119 and 19.
    const Currency tax = steuer ? *steuer : Currency();
    return MyBuchungsSatz(buchFlag, waehrung, periode, belegNr, belegDatum, 0, 0, text, memo, sollKonto, habenKonto,
                          netto + tax, stArt, stSeite, stSchl, tax, opArt, opNummer, refNr,
                          skonto ? *skonto : Currency(), inkassoIdx, inkassoFlags, kartenNr, gueltigBis, paramEx);
}

DWORD CBuchungsAutomat::BuchungsSatzDATEV(PERIODE periode, const char* belegNr, tagKDATE belegDatum, const char* text,
                                          const char* sollKonto, const char* habenKonto, Currency brutto,
                                          Currency steuer, Currency skonto, char stArt, char stSeite, int stSchl,
                                          int generalUmkehr, int svBuchung, int opArt, const char* opNummer,
                                          int waehrung)
{
    // Here the amount is already gross and goes through unchanged. Collection index 0 with null
    // flags means that an open item gets the flags looked up for index 0.
    return MyBuchungsSatz(kSubFlagDatev, waehrung, periode, belegNr, belegDatum, generalUmkehr, svBuchung, text,
                          nullptr, sollKonto, habenKonto, brutto, stArt, stSeite, stSchl, steuer, opArt, opNummer,
                          nullptr, skonto, 0, nullptr, nullptr, nullptr, 0);
}

// Loads the stored header into bBuchung_, replacing what the record held, so call it only while no
// posting is open and the record exists.
bool CBuchungsAutomat::FindHeader(DWORD buchungsNr)
{
    SetFieldValue(bBuchung_, f::BuchBuchungsNr, &buchungsNr);
    return dbFind(bBuchung_, f::BuchBuchungsNr) != 0;
}

// Changes only descriptive header fields of a stored posting; its amounts, accounts and period
// stay untouched.
bool CBuchungsAutomat::ChangeBuchung(DWORD buchungsNr, const char* belegNr, tagKDATE belegDatum, const char* text,
                                     const char* memo, DWORD paramEx)
{
    // The header record holds the open posting's header until it ends; a
    // refused change leaves that posting as it is.
    if (!idle_) return false;
    // The record is tested first because FindHeader writes the number into it. On success it holds
    // the stored header, which the following checks and the update work on.
    if (!bBuchung_ || !FindHeader(buchungsNr)) {
        SetError(kErrChangeNotFound);
        return false;
    }
    // Either print mark alone is enough to refuse the change.
    if (qvx::LongField(bBuchung_, f::BuchJouIsGedruckt) || qvx::LongField(bBuchung_, f::BuchKtoIsGedruckt)) {
        SetError(kErrChangePrinted);
        return false;
    }
    // A null voucher number or text empties the field, while a null memo further down keeps the
    // stored one.
    SetFieldValue(bBuchung_, f::BuchBelegNr, OrEmpty(belegNr));
    SetFieldValue(bBuchung_, f::BuchBelegDatum, &belegDatum);
    SetFieldValue(bBuchung_, f::BuchBuchungsText, OrEmpty(text));
    SetFieldValue(bBuchung_, f::BuchParamEx, &paramEx);
    if (memo && !SetFieldValue(bBuchung_, f::BuchBuchungsMemo, &memo)) {
        SetError(kErrChangeMemo);
        return false;
    }
    // Updates by the posting number, which FindHeader set and the assignments above leave alone,
    // so the row that was found is the one rewritten.
    if (!dbUpdate(bBuchung_, f::BuchBuchungsNr)) {
        SetError(kErrChangeStore);
        return false;
    }
    return true;
}

tagWUXRECORD* CBuchungsAutomat::GetRecord(const char* name) const
{
    if (!name) return nullptr;
    // Each slot pairs a name with a pointer to a member, so the result is the engine's current
    // record pointer, and null if that member is null.
    for (const RecordSlot& slot : kRecordSlots)
        if (qvx::compareNoCase(slot.name, name) == 0) return this->*slot.record;
    return nullptr;
}

bool CBuchungsAutomat::ExistsBuchung(DWORD buchungsNr)
{
    if (!bBuchung_) return false;
    // While a posting is open its header stays in the record (in the
    // engine's own transaction it is stored when the posting ends).
    if (!idle_)
        return buchungsNr == static_cast<DWORD>(qvx::LongField(bBuchung_, f::BuchBuchungsNr)) ||
               dbGetNumberFromSQL(window_, sql::kBuchungVorhanden, {qvx::SqlValue(buchungsNr)}) > 0;
    // Only an idle engine may search through bBuchung_; the branch above counts by SQL instead,
    // which leaves the open header in place.
    return FindHeader(buchungsNr);
}

}  // namespace ktfibu
