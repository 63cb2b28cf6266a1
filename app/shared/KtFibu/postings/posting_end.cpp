// Ending a posting: the pots rounded and stored in the header, the automatic
// tax, cash-discount, currency-difference and rounding lines, the header
// completed and the person account's own balance booked. Also the engine's
// tax-key look-up, the automatic transfer postings a tax key asks for, and
// the move of cash-basis tax from the not-due to the due account when an
// open item is paid.
#include "KtFibu/postings/posting_engine.h"

#include <utility>

#include "KtFibu/open_items/op_assignment.h"
#include "KtFibu/postings/balances.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/records_p.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktfibu {

namespace f = ids::KtFibu;

namespace {

Currency RoundedToCents(Currency value)
{
    value.Round(2, 0, 1);
    return value;
}

using detail::SetMoney;

// Open-item kinds whose tax follows the payment under cash-basis taxation
// (every kind but none and the cash discount).
bool KindDefersTax(int opKind) { return opKind >= 1 && opKind <= 9 && opKind != 5; }

}  // namespace

DWORD CBuchungsAutomat::EndBuchung()
{
    if (idle_ || !bBuchung_) return 0;
    // A step of this posting failed already (a line, an open item, a
    // transfer posting): such a posting is never completed, so that closing
    // the engine rolls it back whole.
    if (errorCode_ != kErrNone) return 0;

    if (!potsRounded_) {
        DoRunden(taxPots_, taxTotal_);
        DoRunden(voucherTaxPots_, voucherTaxTotal_);
        DoRunden(netPots_, netTotal_);
    }
    if (voucherDebitTotal_ != voucherCreditTotal_) {
        SetError(kErrNotBalanced);
        return 0;
    }
    SetMoney(bBuchung_, f::BuchBelegBrutto, voucherDebitTotal_);

    const Currency sideTotal = headerSideDebit_ ? debitTotal_ : creditTotal_;
    SetMoney(bBuchung_, f::BuchSollBetrag, headerSideDebit_ ? sideTotal : Currency());
    SetMoney(bBuchung_, f::BuchHabenBetrag, headerSideDebit_ ? Currency() : sideTotal);
    SetMoney(bBuchung_, f::BuchBruttoBetrag, sideTotal);
    if (opKind_ != 0) SetMoney(bBuchung_, f::BuchOPBetrag, reversal_ ? -sideTotal : sideTotal);

    bool potsStored = true;
    ForEachPotKey([&](int key) {
        if (!potsStored || netPots_[key] == Currency()) return;
        potsStored = SetTopfWert(bBuchung_, f::BuchNettoTopf, f::BuchTopfIdx, key, netPots_[key]) &&
                     SetTopfWert(bBuchung_, f::BuchSteuerTopf, f::BuchTopfIdx, key, taxPots_[key]);
    });
    if (!potsStored) {
        SetError(kErrTooManyNetKeys);
        return 0;
    }

    if (!WriteAutoSaetze()) return 0;

    SetMoney(bBuchung_, f::BuchStSumme, taxTotal_);
    SetMoney(bBuchung_, f::BuchSollSumme, writtenDebitTotal_);
    SetMoney(bBuchung_, f::BuchHabenSumme, writtenCreditTotal_);
    SetMoney(bBuchung_, f::BuchSkontoSumme, discountTotal_);
    const LONG sollKz = headerSideDebit_ ? 1 : 0;
    SetFieldValue(bBuchung_, f::BuchKontoSollKz, &sollKz);
    SetFieldValue(bBuchung_, f::BuchGegenKonto, counterAccount_.c_str());
    SetMoney(bBuchung_, f::BuchWhrgDiffBetrag, currencyDiff_);
    if (!(foreignRecords_ ? dbUpdate(bBuchung_, f::BuchBuchungsNr) : dbStore(bBuchung_, f::BuchBuchungsNr))) {
        SetError(kErrHeaderUpdate);
        return 0;
    }

    // A person account has no sub-lines of its own (they go to its
    // collective account): this is its only balance booking.
    if (IsPersonKonto(headerAccount_.c_str())) {
        const Currency amount = sideTotal + (reversal_ ? -discountTotal_ : discountTotal_) - currencyDiff_;
        const tagCY none{};
        const tagCY soll = headerSideDebit_ ? amount.Cy() : none;
        const tagCY haben = headerSideDebit_ ? none : amount.Cy();
        if (!BookBalance(headerAccount_.c_str(), soll, haben)) {
            SetError(headerSideDebit_ ? kErrHeaderBalanceDebit : kErrHeaderBalanceCredit, headerAccount_.c_str());
            return 0;
        }
    }

    idle_ = true;
    return static_cast<DWORD>(qvx::LongField(bBuchung_, f::BuchBuchungsNr));
}

void CBuchungsAutomat::DoRunden(Currency* toepfe, Currency summe)
{
    Currency sum;
    int target = 0;  // the first pot with the greatest value above zero, else key 0
    ForEachPotKey([&](int key) {
        if (toepfe[key] == Currency()) return;
        toepfe[key].Round(2, 0, 1);
        sum += toepfe[key];
        if (toepfe[key] > Currency() && toepfe[key] > toepfe[target]) target = key;
    });
    if (sum != summe) {
        UsePotKey(target);
        toepfe[target] += summe - sum;
    }
}

bool CBuchungsAutomat::GetStTab(char stArt, int stSchl, tagKDATE datum, Currency* satz, std::string* steuerKonto,
                                std::string* skontoKonto, std::string* sammelKonto, std::string* statistikKonto,
                                std::string* akontoKonto)
{
    const TaxKeyEntry* key = lookups_.taxKey(sStTab_, stArt, stSchl, datum);
    if (!key) return false;
    const LONG notDue = cashBasis_ && KindDefersTax(opKind_) ? 1 : 0;
    PutTaxKeyValues(*key, satz, nullptr, steuerKonto, nullptr, skontoKonto, sammelKonto, statistikKonto, akontoKonto,
                    notDue);
    return true;
}

bool CBuchungsAutomat::WriteTaxLine(int key, const std::string& taxAccount)
{
    if (WriteNebenSatz(taxAccount.c_str(), collectiveAccount_.c_str(), voucherTaxPots_[key], taxSide_ == 'S', 0,
                       Currency(), voucherCurrency_, kSubFlagAuto, true))
        return true;
    SetError(kErrAutoTaxLine);
    return false;
}

bool CBuchungsAutomat::WriteDiscountLines(int key, const Currency& rate, const std::string& taxAccount,
                                          const std::string& discountAccount)
{
    Currency gross = Converted(discountPots_[key], ledgerCurrency_, postingCurrency_);
    Currency net = gross;
    if (rate != Currency())
        net = RoundedToCents(Converted(discountPots_[key] * 100, ledgerCurrency_, postingCurrency_) /
                             (Currency(100) + rate));
    Currency tax = gross - net;
    if (reversal_) {
        gross = -gross;
        net = -net;
        tax = -tax;
    }
    // Under cash-basis taxation the tax correction goes to the not-due
    // account: the tax of the invoice is still there.
    std::string discountTaxAccount = taxAccount;
    if (cashBasis_) {
        if (const TaxKeyEntry* entry = lookups_.taxKey(sStTab_, autoTaxKind_, key, taxDate_))
            discountTaxAccount = entry->taxAccountNotDue;
    }
    const bool debit = (autoTaxSide_ == 'S') != (reversal_ != 0);
    const char* collective = collectiveAccount_.c_str();

    if (!WriteNebenSatz(collective, discountAccount.c_str(), gross, debit, key, Currency(), postingCurrency_,
                        kSubFlagAuto, false)) {
        SetError(kErrAutoDiscountGross);
        return false;
    }
    if (!WriteNebenSatz(discountAccount.c_str(), collective, net, !debit, key, tax, postingCurrency_, kSubFlagAuto,
                        false)) {
        SetError(kErrAutoDiscountNet);
        return false;
    }
    if (!WriteAutoUmbuch(discountAccount.c_str(), collective, debit ? Currency() : net, debit ? net : Currency(), key,
                         tax, postingCurrency_) &&
        errorCode_ != kErrNone)
        return false;
    if (rate > Currency() && !WriteNebenSatz(discountTaxAccount.c_str(), collective, tax, !debit, 0, Currency(),
                                             postingCurrency_, kSubFlagAuto, false)) {
        SetError(kErrAutoDiscountTax);
        return false;
    }
    return true;
}

bool CBuchungsAutomat::WriteRoundingLine(const std::string& konto, const std::string& gegenKonto, const Currency& exact)
{
    // Lines hold cents: a difference below half a cent writes nothing (the
    // difference of the written totals is booked after it).
    const Currency value = RoundedToCents(exact);
    if (value == Currency()) return true;
    // Credit when the value and the header side agree in sign.
    const bool credit = headerSideDebit_ ? value > Currency() : value < Currency();
    if (WriteNebenSatz(konto.c_str(), gegenKonto.c_str(), value.Abs(), !credit, 0, Currency(), postingCurrency_,
                       kSubFlagRounding, false))
        return true;
    SetError(kErrRoundingLine);
    return false;
}

bool CBuchungsAutomat::WriteAutoSaetze()
{
    const bool customer = headerAccount_.starts_with('D');
    const bool supplier = headerAccount_.starts_with('K');
    const bool taxLinesAllowed = !carryForward_ || (customer && cashBasisOutput_) || (supplier && cashBasisInput_);

    const bool written = ForEachPotKey([&](int key) {
        const bool taxLine = (options_ & kBuchAutoSteuer) && taxPots_[key] != Currency() && taxLinesAllowed;
        const bool discountLines = discountPresent_ && discountPots_[key] != Currency();
        if (!taxLine && !discountLines) return true;
        Currency rate;
        std::string taxAccount, discountAccount;
        if (!GetStTab(autoTaxKind_, key, taxDate_, &rate, &taxAccount, &discountAccount, nullptr, nullptr, nullptr)) {
            SetError(kErrAutoTaxKey);
            return false;
        }
        return (!taxLine || WriteTaxLine(key, taxAccount)) &&
               (!discountLines || WriteDiscountLines(key, rate, taxAccount, discountAccount));
    });
    if (!written) return false;

    // The currency difference: what the header side carries beyond the
    // settled open items (in the posting currency).
    Currency opConverted = Converted(opTotal_, voucherCurrency_, postingCurrency_);
    if (reversal_) opConverted = -opConverted;
    discountTotal_.Convert(ledgerCurrency_, postingCurrency_);
    const Currency sideTotal = (headerSideDebit_ ? debitTotal_ : creditTotal_) +
                               (reversal_ ? -discountTotal_ : discountTotal_);
    currencyDiff_ = opCount_ != 0 ? sideTotal - opConverted - exchangeDiffSum_ : Currency();

    if (currencyDiff_ == Currency() && debitTotal_ == creditTotal_ && writtenDebitTotal_ == writtenCreditTotal_)
        return true;
    if (voucherDebitTotal_ != voucherCreditTotal_) return true;
    if (roundingAccount_.empty()) {
        SetError(kErrNoRoundingAccount);
        return false;
    }
    if (!WriteRoundingLine(collectiveAccount_, roundingAccount_, currencyDiff_)) return false;
    const Currency remaining = (headerSideDebit_ ? debitTotal_ - creditTotal_ : creditTotal_ - debitTotal_) -
                               currencyDiff_;
    if (!WriteRoundingLine(roundingAccount_, collectiveAccount_, remaining)) return false;
    if (voucherCurrency_ != postingCurrency_) {
        const Currency written = headerSideDebit_ ? writtenDebitTotal_ - writtenCreditTotal_
                                                  : writtenCreditTotal_ - writtenDebitTotal_;
        if (!WriteRoundingLine(roundingAccount_, collectiveAccount_, written)) return false;
    }
    return true;
}

bool CBuchungsAutomat::WriteAutoUmbuch(const char* konto, const char* gegenKonto, Currency soll, Currency haben,
                                       int stSchl, Currency steuer, int waehrung)
{
    (void)gegenKonto;  // the transfer posting names its own accounts
    if (carryForward_) return false;
    if (taxKind_ != kInputTax && !discountPresent_) return false;
    if (IsPersonKonto(konto)) {
        SetError(kErrPersonSubLine, konto);
        return false;
    }
    if (!ExistsKonto(konto)) {
        SetError(konto && *konto ? kErrAccountNotFound : kErrNoAccount, konto);
        return false;
    }
    const TaxKeyEntry* key = lookups_.taxKey(sStTab_, autoTaxKind_, stSchl, taxDate_);
    if (!key) return false;
    if (!key->autoPosting) return true;
    const LONG function = key->transferKind;
    const std::string& transferAccount = key->transferAccount;
    const std::string& taxAccount = key->taxAccount;
    const Currency& share = key->transferShare;
    if (soll != Currency() && haben != Currency()) return false;
    const bool debitLine = soll != Currency();
    const Currency amount = debitLine ? soll : haben;
    auto part = [&share](const Currency& x) { return RoundedToCents(x.GetPercent(share, 1)); };

    struct Transfer {
        Currency amount;
        std::string debit, credit;
        char stArt = '-', stSeite = '-';
        int key = 0;
        Currency tax;
        DWORD options = 0;
    } t;
    const char none = '-';
    switch (function) {
    case kTransferFromTotal:
        t = {part(amount),          transferAccount, konto,        kInputTax,
             debitLine ? 'H' : 'S', stSchl,          part(steuer), kBuchAutoSteuer};
        break;
    case kTransferFromTax: t = {part(steuer), konto, taxAccount, none, none, stSchl, Currency(), 0}; break;
    case kTransferEuTax: t = {part(amount), taxAccount, transferAccount, none, none, 0, Currency(), 0}; break;
    default: return true;
    }
    if (!debitLine) std::swap(t.debit, t.credit);

    // A posting of its own through a second engine on the same window: its
    // transaction nests in this one, so it stands or falls with the outer
    // posting. A transfer that cannot be posted fails this posting too
    // instead of leaving the books without it.
    const std::string belegNr = qvx::TextField(bBuchung_, f::BuchBelegNr);
    CBuchungsAutomat transfer;
    bool posted = transfer.Open(window_, t.options);
    if (posted) {
        posted = transfer.BuchungsSatz(kSubFlagAutoTransfer, waehrung, period_, belegNr.c_str(), voucherDate_,
                                       "AutomatikUmbuchung", nullptr, t.debit.c_str(), t.credit.c_str(), t.amount,
                                       t.stArt, t.stSeite, t.key, &t.tax, 0, nullptr, nullptr, nullptr, 0, nullptr,
                                       nullptr, nullptr, 0) != 0;
        posted = transfer.Close(posted) && posted;
    }
    if (!posted) {
        SetError(kErrAutoTransfer);
        return false;
    }
    return true;
}

bool CBuchungsAutomat::UmbuchungSteuer(Currency betrag)
{
    if (!bOpoMain_) return false;
    const char stArt = qvx::CharField(bOpoMain_, f::OpMainBuchStArt);
    tagKDATE datum{};
    GetFieldValue(bOpoMain_, f::OpMainRgDatum, &datum);
    const Currency gross = detail::MoneyOf(bOpoMain_, f::OpMainBuchBruttoSumme);
    if (gross == Currency()) return false;
    const Currency percent = betrag * 100 / gross;  // share of the item that is paid, in per cent

    for (const LONG key : PotKeys(bOpoMain_, f::OpMainBuchBruttoTopfIdx, kTaxKeyCount)) {
        Currency pot;
        GetTopfWert(bOpoMain_, f::OpMainBuchBruttoTopf, f::OpMainBuchBruttoTopfIdx, key, &pot);
        const Currency paid = pot * percent;
        Currency transferred;
        // A key without its entry cannot move its tax: rather than leave it
        // on the not-due account unnoticed, the posting fails.
        const TaxKeyEntry* entry = lookups_.taxKey(sStTab_, stArt, key, datum);
        if (!entry) {
            SetError(kErrAutoTaxKey);
            return false;
        }
        const Currency& rate = entry->rate;
        const std::string& dueAccount = entry->taxAccount;
        const std::string& notDueAccount = entry->taxAccountNotDue;
        if (!GetTopfWert(bOpoMain_, f::OpMainIstSteuerTopf, f::OpMainBuchBruttoTopfIdx, key, &transferred))
            return false;
        // The tax contained in the paid part of the key's gross amount.
        const Currency taxShare = RoundedToCents(paid.GetPercent(rate, 0) / 100);
        if (qvx::compareNoCase(dueAccount, notDueAccount) == 0 || taxShare == Currency()) continue;

        const Currency amount = Converted(taxShare.Abs(), ledgerCurrency_, postingCurrency_);
        const bool notDueDebit = (stArt == kOutputTax) == (taxShare > Currency());
        if (!WriteNebenSatz(notDueAccount.c_str(), dueAccount.c_str(), amount, notDueDebit, 0, Currency(),
                            postingCurrency_, kSubFlagAuto, false) ||
            !WriteNebenSatz(dueAccount.c_str(), notDueAccount.c_str(), amount, !notDueDebit, 0, Currency(),
                            postingCurrency_, kSubFlagAuto, false))
            return false;
        // Ex: a pot that comes back to zero is written too.
        if (!SetTopfWertEx(bOpoMain_, f::OpMainIstSteuerTopf, f::OpMainBuchBruttoTopfIdx, key,
                           transferred + taxShare)) {
            SetError(kErrOpTooManyTaxKeys, qvx::TextField(bOpoMain_, f::OpMainNummer).c_str());
            return false;
        }
    }
    return true;
}

}  // namespace ktfibu
