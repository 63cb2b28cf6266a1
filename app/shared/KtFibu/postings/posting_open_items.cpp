// Open items inside a posting: AddOP creates or settles one item of the
// posting's header account and writes one movement for it. It also keeps
// the per-posting totals from which EndBuchung books the discount lines
// with their tax correction and the currency difference.
//
// Everything is written inside the engine's transaction; a failing call
// stores the engine's first error (detail: the open-item number) and
// returns false at once, and the caller then closes without commit.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "KtFibu/open_items/open_items.h"
#include "KtFibu/open_items/payment_terms.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/records_p.h"
#include "KtMain1/collection.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktfibu {

namespace {

namespace f = ids::KtFibu;
using detail::MoneyOf;
using detail::ValueOf;

// The arguments of one AddOP call.
struct OpenItemCall {
    bool anlegen = false;
    bool ausgleich = false;
    std::string nummer;
    const char* refNr = nullptr;
    Currency betrag;
    const Currency* skonto = nullptr;
    int mahnKz = 0;
    int zkd = 0;
    const int* tage = nullptr;
    const Currency* saetze = nullptr;
    const char* vertreter = nullptr;
    const Currency* provision = nullptr;
    int inkassoIdx = 0;
    const DWORD* inkassoFlags = nullptr;
    const char* kartenNr = nullptr;
    const PERIODE* gueltigBis = nullptr;
    DWORD opFlags = 0;
    int zediert = 0;
    const tagKDATE* zessionsDatum = nullptr;
    const char* zessionar = nullptr;
    const int* zessionsArt = nullptr;
};

// Payments of these kinds split their discount over the item's tax keys.
bool SplitsDiscount(int opArt) { return opArt == kOpArtZA || opArt == kOpArtZE || opArt == kOpArtZahlung; }

// The value in currency `to`: a kept counter-value is swapped back, else it
// is converted at the current rate and rounded to cents, as the posting's
// lines are. False when there is no rate.
bool ConvertInto(Currency& value, int from, int to)
{
    if (from == to || (value.IsConversionValid() && value.ValueCurrency() == from && value.ConvertedCurrency() == to))
        return value.Convert(from, to);
    return value.DoConvert(from, to) && value.Round(2, 0, 1);
}

using detail::SetMoney;
void SetChar(tagWUXRECORD* r, WORD id, char value) { SetFieldValue(r, id, &value); }

// The assignment mode of a new item: the caller's override, else the
// company's setting (none when the company has no such setting).
LONG ZessionsArt(PostingLookups& lookups, HWND window, const int* override)
{
    if (override) return *override == 1 || *override == 2 ? *override : 0;
    return lookups.assignmentMode(window);
}

}  // namespace

// The engine's totals that an AddOP call changes (the pots that it rounds
// stay rounded: rounding does not change their sum).
struct OpenItemTotals {
    int opCount, opMovementCounter, subLineCounter;
    Currency opTotal, opTotalConverted, exchangeDiffSum, writtenDebitTotal, writtenCreditTotal;
    char autoTaxKind, autoTaxSide;
    tagKDATE taxDate;

    static OpenItemTotals Of(const CBuchungsAutomat& e)
    {
        return {e.opCount_,         e.opMovementCounter_, e.subLineCounter_,     e.opTotal_,     e.opTotalConverted_,
                e.exchangeDiffSum_, e.writtenDebitTotal_, e.writtenCreditTotal_, e.autoTaxKind_, e.autoTaxSide_,
                e.taxDate_};
    }
    void restore(CBuchungsAutomat& e) const
    {
        e.opCount_ = opCount;
        e.opMovementCounter_ = opMovementCounter;
        e.subLineCounter_ = subLineCounter;
        e.opTotal_ = opTotal;
        e.opTotalConverted_ = opTotalConverted;
        e.exchangeDiffSum_ = exchangeDiffSum;
        e.writtenDebitTotal_ = writtenDebitTotal;
        e.writtenCreditTotal_ = writtenCreditTotal;
        e.autoTaxKind_ = autoTaxKind;
        e.autoTaxSide_ = autoTaxSide;
        e.taxDate_ = taxDate;
    }
};

// One AddOP call, step by step, on the engine's records and state.
class OpenItemMovement {
public:
    OpenItemMovement(CBuchungsAutomat& engine, const OpenItemCall& call)
        : e_(engine), c_(call), skonto_(call.skonto ? *call.skonto : Currency())
    {
    }

    bool run()
    {
        zession_ = ZessionsArt(e_.lookups_, e_.window_, c_.zessionsArt);
        ++e_.opCount_;
        if (!ledgerAmounts()) return fail(kErrOpMovement);
        if (e_.opKind_ == 0) return fail(kErrOpNoKind);
        opFlags_ = c_.opFlags;
        if (e_.opKind_ == kOpArtREA || e_.opKind_ == kOpArtRAA) opFlags_ |= kOpFlagAnzahlung;
        roundPotsOnce();
        konto_ = qvx::TextField(e_.bBuchung_, f::BuchKonto);
        GetFieldValue(e_.bBuchung_, f::BuchBelegDatum, &rgDatum_);
        bool created = false;
        if (!createOrSettle(created)) return false;
        if (!writeMovement(created)) return false;
        return splitDiscount();
    }

private:
    bool fail(int code, const char* detail = nullptr)
    {
        e_.SetError(code, detail ? detail : c_.nummer.c_str());
        return false;
    }

    // The amounts in the ledger currency. The open-item totals of the
    // posting are kept in both currencies, and the conversion's rounding is
    // put into this movement, so that the ledger amounts of all movements of
    // one posting add up to the conversion of their voucher-currency total.
    bool ledgerAmounts()
    {
        const int from = e_.voucherCurrency_, to = e_.ledgerCurrency_;
        betragL_ = c_.betrag;
        skontoL_ = skonto_;
        if (!ConvertInto(betragL_, from, to) || !ConvertInto(skontoL_, from, to)) return false;
        e_.opTotal_ += c_.betrag + skonto_;
        e_.opTotalConverted_ += betragL_ + skontoL_;
        Currency total = e_.opTotal_;
        if (!ConvertInto(total, from, to)) return false;
        if (total != e_.opTotalConverted_) {
            betragL_ += total - e_.opTotalConverted_;
            e_.opTotalConverted_ = total;
        }
        return true;
    }

    // The pots are final once an item takes its share of them: EndBuchung
    // leaves them as they are.
    void roundPotsOnce()
    {
        if (e_.potsRounded_) return;
        e_.DoRunden(e_.taxPots_, e_.taxTotal_);
        e_.DoRunden(e_.voucherTaxPots_, e_.voucherTaxTotal_);
        e_.DoRunden(e_.netPots_, e_.netTotal_);
        e_.potsRounded_ = true;
    }

    void clearItem()
    {
        tagWUXRECORD* item = e_.bOpoMain_;
        ClearRecord(item);
        SetFieldValue(item, f::OpMainKonto, konto_.c_str());
        SetFieldValue(item, f::OpMainNummer, c_.nummer.c_str());
    }

    // Without the create switch the item is settled. With it, an item is
    // created, unless the engine looks the number up first and finds it:
    // then an invoice refreshes the item's terms before it adds to it.
    bool createOrSettle(bool& created)
    {
        if (!c_.anlegen) return settleItem();
        clearItem();
        if ((e_.options_ & kBuchOpSuchen) && dbFind(e_.bOpoMain_, f::OpMainMainIndex)) {
            if (OpArtCreatesItem(e_.opKind_)) {
                writeTerms();
                if (!dbUpdate(e_.bOpoMain_, f::OpMainMainIndex)) return fail(kErrOpUpdate);
            }
            return settleItem();
        }
        clearItem();
        created = true;
        return createItem();
    }

    // Invoice date, due date, dunning mark and terms, collection data and
    // the item's flags.
    void writeTerms()
    {
        tagWUXRECORD* item = e_.bOpoMain_;
        std::array<LONG, 3> days{};
        if (c_.tage) days = {c_.tage[0], c_.tage[1], c_.tage[2]};
        tagKDATE due = rgDatum_;
        OpoCalcFaelligDatum(&rgDatum_, &days, &due);
        SetFieldValue(item, f::OpMainRgDatum, &rgDatum_);
        SetFieldValue(item, f::OpMainFaelligDatum, &due);
        qvx::SetLongField(item, f::OpMainMahnKz, c_.mahnKz);
        qvx::SetLongField(item, f::OpMainZKD, c_.zkd);
        qvx::SetLongField(item, f::OpMainZKDSktTage1, days[0]);
        qvx::SetLongField(item, f::OpMainZKDSktTage2, days[1]);
        qvx::SetLongField(item, f::OpMainZKDSktTage3, days[2]);
        if (c_.saetze) {
            SetMoney(item, f::OpMainZKDSktSatz1, c_.saetze[0]);
            SetMoney(item, f::OpMainZKDSktSatz2, c_.saetze[1]);
        }
        if (c_.vertreter) SetFieldValue(item, f::OpMainVertreter, c_.vertreter);
        if (c_.provision) SetMoney(item, f::OpMainProvision, *c_.provision);
        if (c_.kartenNr) SetFieldValue(item, f::OpMainKredKart, c_.kartenNr);
        qvx::SetLongField(item, f::OpMainInkassoIdx, c_.inkassoIdx);
        // Without flags of its own the item takes its procedure's; an
        // unknown procedure leaves the flags as they were.
        DWORD flags = ValueOf<DWORD>(item, f::OpMainInkassoFlags);
        if (c_.inkassoFlags)
            flags = *c_.inkassoFlags;
        else
            CInkasso(e_.window_).GetInfo(c_.inkassoIdx, nullptr, &flags);
        SetFieldValue(item, f::OpMainInkassoFlags, &flags);
        if (c_.gueltigBis) SetFieldValue(item, f::OpMainValidThru, c_.gueltigBis);
        qvx::SetLongField(item, f::OPMainFlags, static_cast<LONG>(opFlags_));
    }

    // Mark, date, assignee and mode together, or none of them.
    void writeAssignment()
    {
        tagWUXRECORD* item = e_.bOpoMain_;
        if (c_.zediert && c_.zessionsDatum && c_.zessionar && zession_ != 0) {
            qvx::SetLongField(item, f::OpMainZediert, c_.zediert);
            SetFieldValue(item, f::OpMainZessionDate, c_.zessionsDatum);
            SetFieldValue(item, f::OpMainZessionPart, c_.zessionar);
            qvx::SetLongField(item, f::OpMainZession, zession_);
        } else {
            for (WORD id : {f::OpMainZediert, f::OpMainZessionDate, f::OpMainZessionPart, f::OpMainZession})
                FieldValueSetNull(item, id);
        }
    }

    // A payment that creates an item leaves a negative rest; it may carry no
    // discount, since nothing is known to split it over.
    bool createPaymentItem()
    {
        tagWUXRECORD* item = e_.bOpoMain_;
        if (skontoL_ != Currency()) return fail(kErrDownPaymentDiscount);
        Currency rest = c_.betrag;
        if (!ConvertInto(rest, e_.voucherCurrency_, e_.ledgerCurrency_)) return fail(kErrOpMovement);
        SetMoney(item, f::OpMainWaehrungRest, -c_.betrag);
        SetMoney(item, f::OpMainRestBetrag, -rest);
        SetMoney(item, f::OpMainSkontoBetrag, skontoL_);
        const bool incoming = e_.opKind_ == kOpArtZE;
        e_.autoTaxKind_ = incoming ? 'U' : 'V';
        e_.autoTaxSide_ = incoming ? 'H' : 'S';
        SetChar(item, f::OpMainBuchStArt, e_.autoTaxKind_);
        SetChar(item, f::OpMainBuchStSeite, e_.autoTaxSide_);
        return true;
    }

    // The gross of one tax key in this posting, negated for a reversal.
    Currency keyGross(int key) const
    {
        const Currency gross = e_.taxPots_[key] + e_.netPots_[key];
        return e_.reversal_ ? -gross : gross;
    }

    Currency signedDebitTotal() const { return e_.reversal_ ? -e_.debitTotal_ : e_.debitTotal_; }

    bool createInvoiceItem()
    {
        tagWUXRECORD* item = e_.bOpoMain_;
        SetMoney(item, f::OpMainWaehrungBrutto, c_.betrag);
        SetMoney(item, f::OpMainWaehrungRest, c_.betrag);
        SetMoney(item, f::OpMainBruttoBetrag, betragL_);
        SetMoney(item, f::OpMainRestBetrag, betragL_);
        SetMoney(item, f::OpMainBuchBruttoSumme, signedDebitTotal());
        bool anyPot = false;
        const bool potsSet = e_.ForEachPotKey([&](int key) {
            const Currency gross = keyGross(key);
            if (gross == Currency()) return true;
            anyPot = true;
            return SetTopfWertEx(item, f::OpMainBuchBruttoTopf, f::OpMainBuchBruttoTopfIdx, key, gross) != 0;
        });
        if (!potsSet || !anyPot) return fail(kErrOpTooManyTaxKinds);
        // A reversal books the item on the other side. Taken from the
        // header's side, so that every item of the posting gets the same.
        if (e_.reversal_) e_.autoTaxSide_ = e_.taxSide_ == 'H' ? 'S' : 'H';
        SetChar(item, f::OpMainBuchStArt, e_.autoTaxKind_);
        SetChar(item, f::OpMainBuchStSeite, e_.autoTaxSide_);
        return true;
    }

    bool createItem()
    {
        tagWUXRECORD* item = e_.bOpoMain_;
        writeTerms();
        qvx::SetLongField(item, f::OpMainAnzNeben, 1);
        if (c_.refNr) SetFieldValue(item, f::OpMainRefNr, c_.refNr);
        writeAssignment();
        // The pots' vectors (kOpPotCount elements each) set whole.
        LONG freeSlots[kOpPotCount];
        std::fill(std::begin(freeSlots), std::end(freeSlots), kPotFree);
        const tagCY zeros[kOpPotCount]{};
        SetFieldValue(item, f::OpMainBuchBruttoTopfIdx, freeSlots);
        SetFieldValue(item, f::OpMainBuchBruttoTopf, zeros);
        SetFieldValue(item, f::OpMainIstSteuerTopf, zeros);
        qvx::SetLongField(item, f::OpMainAusgleich, 0);
        qvx::SetLongField(item, f::OpMainWaehrung, e_.voucherCurrency_);
        const bool ok = OpArtCreatesItem(e_.opKind_) ? createInvoiceItem() : createPaymentItem();
        if (!ok) return false;
        // Also where the table's key admits duplicates, a second item of the
        // number is refused.
        if (!dbStoreNew(item, f::OpMainMainIndex)) return fail(kErrOpNumberTaken);
        betragC_ = c_.betrag;
        skontoC_ = skonto_;
        return true;
    }

    // A payment reduces the rest; when it settles the item, the ledger rest
    // left over is an exchange difference that this movement takes up.
    void settlePayment(bool& settled)
    {
        tagWUXRECORD* item = e_.bOpoMain_;
        Currency waehrungRest = MoneyOf(item, f::OpMainWaehrungRest);
        if (c_.ausgleich) {
            skontoC_ = waehrungRest - betragC_;
            ClearField(item, f::OpMainWaehrungRest);
            settled = true;
        } else {
            waehrungRest -= betragC_ + skontoC_;
            SetMoney(item, f::OpMainWaehrungRest, waehrungRest);
            settled = waehrungRest == Currency();
        }
        Currency rest = MoneyOf(item, f::OpMainRestBetrag) - (betragL_ + skontoL_);
        if (settled) {
            betragL_ += rest;
            e_.exchangeDiffSum_ += e_.reversal_ ? -rest : rest;
            rest = Currency();
        }
        SetMoney(item, f::OpMainRestBetrag, rest);
        qvx::SetLongField(item, f::OpMainAusgleich, settled || rest == Currency());
        SetMoney(item, f::OpMainSkontoBetrag, MoneyOf(item, f::OpMainSkontoBetrag) + skontoL_);
        takeItemTax();
        GetFieldValue(item, f::OpMainRgDatum, &e_.taxDate_);
        const char stArt = e_.autoTaxKind_;
        const bool cashBasis = (stArt == 'U' && e_.cashBasisOutput_) || (stArt == 'V' && e_.cashBasisInput_);
        if (cashBasis && e_.opKind_ != kOpArtRechnung && e_.opKind_ != kOpArtZahlung) e_.UmbuchungSteuer(betragL_);
    }

    // An invoice or credit note added to an existing item; its gross is
    // added to the item's pots.
    bool addInvoice(bool& settled)
    {
        tagWUXRECORD* item = e_.bOpoMain_;
        if (c_.ausgleich) betragC_ = -MoneyOf(item, f::OpMainWaehrungRest);
        const Currency waehrungRest = MoneyOf(item, f::OpMainWaehrungRest) + betragC_;
        SetMoney(item, f::OpMainWaehrungBrutto, MoneyOf(item, f::OpMainWaehrungBrutto) + betragC_);
        SetMoney(item, f::OpMainWaehrungRest, waehrungRest);
        settled = waehrungRest == Currency();
        Currency rest = MoneyOf(item, f::OpMainRestBetrag) + betragL_;
        if (settled) {
            e_.exchangeDiffSum_ += rest;
            betragL_ -= rest;
            rest = Currency();
        }
        settled = settled || rest == Currency();
        SetMoney(item, f::OpMainRestBetrag, rest);
        SetMoney(item, f::OpMainBruttoBetrag, MoneyOf(item, f::OpMainBruttoBetrag) + betragL_);
        qvx::SetLongField(item, f::OpMainAusgleich, settled);
        SetMoney(item, f::OpMainBuchBruttoSumme, MoneyOf(item, f::OpMainBuchBruttoSumme) + signedDebitTotal());
        for (int key = 0; key < kTaxKeyCount; ++key) {
            Currency pot;
            GetTopfWert(item, f::OpMainBuchBruttoTopf, f::OpMainBuchBruttoTopfIdx, key, &pot);
            if (!SetTopfWertEx(item, f::OpMainBuchBruttoTopf, f::OpMainBuchBruttoTopfIdx, key, pot + keyGross(key)))
                return fail(kErrOpTooManyTaxKeys);
        }
        takeItemTax();
        return true;
    }

    // The automatic lines take the tax kind and side of the settled item.
    void takeItemTax()
    {
        e_.autoTaxKind_ = qvx::CharField(e_.bOpoMain_, f::OpMainBuchStArt);
        e_.autoTaxSide_ = qvx::CharField(e_.bOpoMain_, f::OpMainBuchStSeite);
    }

    bool settleItem()
    {
        tagWUXRECORD* item = e_.bOpoMain_;
        clearItem();
        if (!dbFind(item, f::OpMainMainIndex)) return fail(kErrOpNotFound);
        const int itemCurrency = static_cast<int>(qvx::LongField(item, f::OpMainWaehrung));
        betragC_ = c_.betrag;
        skontoC_ = skonto_;
        if (!ConvertInto(betragC_, e_.voucherCurrency_, itemCurrency) ||
            !ConvertInto(skontoC_, e_.voucherCurrency_, itemCurrency))
            return fail(kErrOpMovement);
        qvx::SetLongField(item, f::OpMainAnzNeben, qvx::LongField(item, f::OpMainAnzNeben) + 1);
        qvx::SetLongField(item, f::OpMainMahnKz, c_.mahnKz);
        bool settled = false;
        if (OpArtCreatesItem(e_.opKind_)) {
            if (!addInvoice(settled)) return false;
        } else {
            settlePayment(settled);
        }
        if (!dbUpdate(item, f::OpMainMainIndex)) return fail(kErrOpUpdate);
        return true;
    }

    // Movement 1 of a new item; else the first running number not taken.
    LONG movementNumber(bool created)
    {
        if (created) return 1;
        tagWUXRECORD* sub = e_.bOpoSub_;
        LONG number = 1;
        for (;; ++number) {
            ClearRecord(sub);
            SetFieldValue(sub, f::OpSubKonto, konto_.c_str());
            SetFieldValue(sub, f::OpSubNummer, c_.nummer.c_str());
            qvx::SetLongField(sub, f::OpSubLfdNr, number);
            if (!dbKeyFind(sub, f::OpSubMainIndex)) return number;
        }
    }

    bool writeMovement(bool created)
    {
        tagWUXRECORD* sub = e_.bOpoSub_;
        const LONG number = movementNumber(created);
        e_.opMovementCounter_ = static_cast<int>(number);
        ClearRecord(sub);
        SetFieldValue(sub, f::OpSubKonto, konto_.c_str());
        SetFieldValue(sub, f::OpSubNummer, c_.nummer.c_str());
        qvx::SetLongField(sub, f::OpSubLfdNr, number);
        SetFieldValue(sub, f::OpSubPeriode, &e_.period_);
        const DWORD buchungsNr = ValueOf<DWORD>(e_.bBuchung_, f::BuchBuchungsNr);
        SetFieldValue(sub, f::OpSubBuchungsNr, &buchungsNr);
        qvx::SetLongField(sub, f::OpSubOpArt, e_.opKind_);
        SetMoney(sub, f::OpSubBetrag, betragL_);
        SetMoney(sub, f::OpSubSkontoBetrag, skontoL_);
        qvx::SetLongField(sub, f::OpSubWaehrung, e_.voucherCurrency_);
        SetMoney(sub, f::OpSubWaehrungBetrag, c_.betrag);
        if (c_.skonto) SetMoney(sub, f::OpSubWaehrungSkontoBetrag, *c_.skonto);
        SetMoney(sub, f::OpSubOPWaehrungBetrag, betragC_);
        SetMoney(sub, f::OpSubOPWaehrungSkontoBetrag, skontoC_);
        if (!dbStoreNew(sub, f::OpSubMainIndex)) return fail(kErrOpMovement);
        return true;
    }

    // The discount of a payment, split over the item's tax keys in the
    // shares of their gross pots; EndBuchung books it from these pots.
    bool splitDiscount()
    {
        if (!SplitsDiscount(e_.opKind_) || skontoL_ == Currency()) return true;
        tagWUXRECORD* item = e_.bOpoMain_;
        const Currency bruttoSumme = MoneyOf(item, f::OpMainBuchBruttoSumme);
        if (bruttoSumme == Currency()) return fail(kErrDownPaymentDiscount, "");
        for (const LONG key : PotKeys(item, f::OpMainBuchBruttoTopfIdx, kTaxKeyCount)) {
            Currency pot;
            GetTopfWert(item, f::OpMainBuchBruttoTopf, f::OpMainBuchBruttoTopfIdx, key, &pot);
            e_.UsePotKey(static_cast<int>(key));
            e_.discountPots_[key] += pot * skontoL_ / bruttoSumme;
        }
        e_.discountTotal_ += skontoL_;
        e_.DoRunden(e_.discountPots_, e_.discountTotal_);
        e_.discountPresent_ = 1;
        return true;
    }

    CBuchungsAutomat& e_;
    const OpenItemCall& c_;
    const Currency skonto_;  // as passed, in the voucher currency
    LONG zession_ = 0;
    DWORD opFlags_ = 0;
    std::string konto_;
    tagKDATE rgDatum_{};
    Currency betragL_, skontoL_;  // ledger currency
    Currency betragC_, skontoC_;  // the item's currency
};

bool CBuchungsAutomat::AddOP(int anlegen, int ausgleich, const char* opNummer, const char* refNr, Currency betrag,
                             const Currency* skonto, int mahnKz, int zkd, const int* tage, const Currency* saetze,
                             const char* vertreter, const Currency* provision, int inkassoIdx,
                             const DWORD* inkassoFlags, const char* kartenNr, const PERIODE* gueltigBis, DWORD opFlags,
                             int zediert, const tagKDATE* zessionsDatum, const char* zessionar, const int* zessionsArt)
{
    OpenItemCall call;
    call.anlegen = anlegen != 0;
    call.ausgleich = ausgleich != 0;
    call.nummer = opNummer ? opNummer : "";
    call.refNr = refNr;
    call.betrag = betrag;
    call.skonto = skonto;
    call.mahnKz = mahnKz;
    call.zkd = zkd;
    call.tage = tage;
    call.saetze = saetze;
    call.vertreter = vertreter;
    call.provision = provision;
    call.inkassoIdx = inkassoIdx;
    call.inkassoFlags = inkassoFlags;
    call.kartenNr = kartenNr;
    call.gueltigBis = gueltigBis;
    call.opFlags = opFlags;
    call.zediert = zediert;
    call.zessionsDatum = zessionsDatum;
    call.zessionar = zessionar;
    call.zessionsArt = zessionsArt;
    // A failing call takes back the totals it changed and, on records a
    // caller gives the engine, what it wrote (a savepoint inside the
    // caller's transaction), so that nothing of it remains even when the
    // caller goes on. In the engine's own transaction a failed call keeps
    // the posting from being ended, and closing the engine rolls the
    // posting back whole: a savepoint would only cost its statements.
    // Only between BeginBuchung and EndBuchung: without an open posting
    // there is no header and no open-item kind.
    const bool open = bBuchung_ && bOpoMain_ && bOpoSub_ && !idle_;
    const OpenItemTotals before = OpenItemTotals::Of(*this);
    const bool savepoint = foreignRecords_;
    if (!open || (savepoint && !dbBeginTrans(window_))) {
        SetError(open ? kErrOpMovement : kErrOpNoKind, call.nummer.c_str());
        return false;
    }
    if (OpenItemMovement(*this, call).run()) return !savepoint || dbEndTrans(window_) != FALSE;
    if (savepoint) dbAbortTrans(window_);
    before.restore(*this);
    return false;
}

}  // namespace ktfibu
