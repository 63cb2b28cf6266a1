// The posting header and its lines: BeginBuchung fills the header and gives
// it its number, AddZeile keeps the running totals and tax pots and writes each line with
// its balance through WriteNebenSatz.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstdlib>

#include "KtFibu/postings/balances.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu/records_p.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/progress.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktfibu {

namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

// AddZeile writes this text when the caller names no counter account, and sets counterAccount_ to
// it once a second line lands on the side opposite the header.
constexpr char kSammelDiverse[] = "S DIV";  // counter account of several

using detail::SetMoney;

// The amount rounded to cents.
Currency Cents(Currency value)
{
    value.Round(2, 0, 1);
    return value;
}

// The amount converted into another currency (no date: today's rate) and
// rounded to cents; false when the currencies are not known.
bool ConvertedCents(Currency& value, int from, int to)
{
    // The rounding has to follow the conversion, because multiplying by a rate can bring back
    // fractions of a cent.
    if (!value.Convert(from, to)) return false;
    value.Round(2, 0, 1);
    return true;
}

}  // namespace

// The checks run before any row is written, and the first one that fails sets its error and
// returns false. Only after period, account and collective account are accepted are the totals
// reset, the header record filled and the number taken.
bool CBuchungsAutomat::BeginBuchung(PERIODE periode, int opArt, const char* konto, const char* belegNr,
                                    tagKDATE belegDatum, const char* text, char stArt, char stSeite, DWORD buchFlag,
                                    int waehrung, bool generalUmkehr, int svBuchung, DWORD paramEx)
{
    opCount_ = 0;
    errorCode_ = 0;
    errorDetail_.clear();
    if (!bBuchung_) {
        SetError(kErrHeaderStore);
        return false;
    }
    // A posting still open here failed or was never ended: whatever it wrote
    // must not become durable with the postings after it.
    if (!idle_) abandoned_ = true;

    // This has to come before the lookups below, since it may empty everything lookups_ holds,
    // including the year and the collective account they hand out.
    lookups_.beginPosting(window_, !foreignRecords_, {sPersKto_, sSachKto_, sSchlbez_});
    const LONG number = static_cast<LONG>(PeriodeGetPeriode(periode));
    const PostingYear* year = lookups_.year(window_, bFibuHd_, sFestKto_, static_cast<LONG>(PeriodeGetJahr(periode)));
    if (!year) {
        SetError(kErrYearMissing);
        return false;
    }
    // A closed period is itself locked, while a printed one still takes postings. With closedUpTo
    // 3, period 3 is refused and 4 accepted; with journalPrintedUpTo 3, period 3 still passes and
    // 2 is refused.
    if (year->closedUpTo >= number) {
        SetError(kErrPeriodClosed);
        return false;
    }
    if (year->journalPrintedUpTo > number) {
        SetError(kErrJournalPrinted);
        return false;
    }
    if (year->sheetsPrintedUpTo > number) {
        SetError(kErrSheetsPrinted);
        return false;
    }
    postingCurrency_ = year->currency;
    // A waehrung of -1 means the voucher is in the currency of the fiscal year, so later
    // conversions go from that currency to itself.
    voucherCurrency_ = waehrung == -1 ? postingCurrency_ : waehrung;
    roundingAccount_ = year->roundingAccount;

    taxKind_ = autoTaxKind_ = stArt;
    taxSide_ = autoTaxSide_ = stSeite;
    period_ = periode;
    // The value is kept as given and goes on to UpdateSaldo unchanged; the header field further
    // down stores only 0 or 1.
    carryForward_ = svBuchung;
    reversal_ = generalUmkehr ? 1 : 0;
    voucherDate_ = taxDate_ = belegDatum;
    opKind_ = opArt;
    headerAccount_ = konto ? konto : "";
    counterAccount_.clear();
    // Zero stands for credit until AddZeile meets the header line and sets the real side. Lines
    // added before that are compared with the credit side when counterAccount_ is worked out.
    headerSideDebit_ = 0;
    collectiveAccount_.clear();
    const bool person = IsPersonKonto(konto);
    // Only a person account without a kept collective account needs the full search. A general
    // account, or a person already known, just has to pass ExistsKonto.
    const std::string* known = person ? lookups_.collectiveAccount(headerAccount_) : nullptr;
    if (person && !known) {
        if (!FindCollectiveAccount()) return false;
    } else if (!ExistsKonto(konto)) {
        SetError(kErrPersonAccountMissing, headerAccount_.c_str());
        return false;
    }
    // For a general account both names are the same, so the swaps between header and collective
    // account in AddZeile change nothing. In the case not handled here, FindCollectiveAccount has
    // already filled the member.
    if (!person) collectiveAccount_ = headerAccount_;
    else if (known) collectiveAccount_ = *known;
    // An incomeSurplus year sets both flags. Otherwise cashBasis 0 sets neither, 1 sets only the
    // output flag and 2 sets both.
    cashBasisOutput_ = year->incomeSurplus || year->cashBasis != 0;
    cashBasisInput_ = year->incomeSurplus || year->cashBasis == 2;
    cashBasis_ = stArt == kInputTax ? cashBasisInput_ : cashBasisOutput_;

    // From here on the posting counts as open.
    subLineCounter_ = opMovementCounter_ = discountPresent_ = 0;
    potsRounded_ = false;
    idle_ = false;
    // Three sets of sums start at zero: those in posting currency, those in voucher currency, and
    // the written totals that WriteNebenSatz adds up from the rounded amounts it stored.
    debitTotal_ = creditTotal_ = taxTotal_ = Currency();
    voucherDebitTotal_ = voucherCreditTotal_ = voucherTaxTotal_ = Currency();
    netTotal_ = discountTotal_ = writtenDebitTotal_ = writtenCreditTotal_ = Currency();
    opTotal_ = opTotalConverted_ = exchangeDiffSum_ = Currency();

    ClearRecord(bBuchung_);
    SetFieldValue(bBuchung_, f::BuchPeriode, &periode);
    SetFieldValue(bBuchung_, f::BuchKonto, headerAccount_.c_str());
    qvx::SetLongField(bBuchung_, f::BuchOpArt, opArt);
    SetFieldValue(bBuchung_, f::BuchBelegNr, belegNr ? belegNr : "");
    SetFieldValue(bBuchung_, f::BuchBelegDatum, &belegDatum);
    SetFieldValue(bBuchung_, f::BuchBuchungsText, text ? text : "");
    SetFieldValue(bBuchung_, f::BuchStArt, &stArt);
    SetFieldValue(bBuchung_, f::BuchStSeite, &stSeite);
    qvx::SetLongField(bBuchung_, f::BuchGeneralUm, reversal_);
    qvx::SetLongField(bBuchung_, f::BuchSvBuchung, svBuchung ? 1 : 0);
    SetFieldValue(bBuchung_, f::BuchFlag, &buchFlag);
    LONG participant = 0;
    KtGetTlnNr(window_, &participant);
    qvx::SetLongField(bBuchung_, f::BuchTeilnehmer, participant);
    // The vector of kPotSlots elements set whole.
    LONG freeSlots[kPotSlots];
    std::fill(std::begin(freeSlots), std::end(freeSlots), LONG{-1});
    SetFieldValue(bBuchung_, f::BuchTopfIdx, freeSlots);
    SetFieldValue(bBuchung_, f::BuchParamEx, &paramEx);
    qvx::SetLongField(bBuchung_, f::BuchBelegWaehrung, voucherCurrency_);
    qvx::SetLongField(bBuchung_, f::BuchWaehrung, postingCurrency_);
    tagKDATE today{};
    GetCurDate(&today);
    SetFieldValue(bBuchung_, f::BuchDatum, &today);
    // In the engine's own transaction the header takes its number here, for
    // the lines, and is stored once, complete, when the posting ends (a
    // posting not ended rolls back with the transaction). On a caller's
    // records it is stored at once and completed at the end. The store
    // leaves the row current and the record as stored, with the number it
    // was given: nothing to read back.
    if (!(foreignRecords_ ? dbStore(bBuchung_, f::BuchBuchungsNr) : dbTakeNumbers(bBuchung_))) {
        // idle_ is already false here, so if it is still false at the next BeginBuchung, that call
        // marks the work as abandoned.
        SetError(kErrHeaderStore);
        return false;
    }
    // AddZeile only adds to the tax and net pots, so an amount left from the previous posting
    // would flow into the sums of this one.
    ForEachPotKey([this](int key) {
        taxPots_[key] = voucherTaxPots_[key] = netPots_[key] = discountPots_[key] = Currency();
    });
    potKeys_.reset();
    // The flag keeps a series of postings from calling MouseWait again while it is set.
    if (!waitCursor_) {
        MouseWait();
        waitCursor_ = true;
    }
    return true;
}

// The collective account of the header's person account, which the handle
// has not looked up yet: the row that gives the person's group also shows
// that the account exists; the group's collective account is kept for the
// other persons of the group. Sets the error of a missing person account or
// collective account.
bool CBuchungsAutomat::FindCollectiveAccount()
{
    const char* konto = headerAccount_.c_str();
    LONG group = 0;
    if (!FindPersonGroup(personGroups(), konto, &group)) {
        // The group search fails both for a missing account and for one without a usable group;
        // this second check tells the two apart for the error message.
        if (!ExistsKonto(konto)) {
            SetError(kErrPersonAccountMissing, konto);
        } else {
            SetError(kErrPersSammelKonto);
        }
        return false;
    }
    lookups_.noteAccount(headerAccount_);
    const LONG groupKind = PersonGroupKind(konto);
    // The kept groups are asked first, so a second person of the same group needs no database
    // search for the collective account. The key needs the kind as well as the group number.
    if (const std::string* known = lookups_.groupCollectiveAccount(groupKind, group)) {
        collectiveAccount_ = *known;
    } else if (!groupKind || !FindGroupCollectiveAccount(sSchlbez_, groupKind, group, &collectiveAccount_)) {
        collectiveAccount_.clear();
        SetError(kErrPersSammelKonto);
        return false;
    }
    // The check comes before both notes below, so a collective account that does not exist is not
    // remembered and the next posting searches again.
    if (!ExistsKonto(collectiveAccount_.c_str())) {
        SetError(kErrPersSammelKonto, collectiveAccount_.c_str());
        return false;
    }
    lookups_.noteGroupCollectiveAccount(groupKind, group, collectiveAccount_);
    lookups_.noteCollectiveAccount(headerAccount_, collectiveAccount_);
    return true;
}

// Amounts and tax come in voucher currency. The line is stored and its balance booked first; the
// totals and pots follow. A later failure, such as tax on the wrong side, therefore returns false
// with the line already written, and the posting must then not be completed.
bool CBuchungsAutomat::AddZeile(const char* konto, const char* gegenKonto, Currency soll, Currency haben, int stSchl,
                                Currency steuer, DWORD flag)
{
    if (idle_ || !bBuchung_) {  // no posting open
        SetError(kErrSubLineWrite);
        return false;
    }
    // The side depends on soll alone: a line with both amounts zero counts as credit, and if both
    // are set, haben is written but stays out of the totals.
    const bool debit = soll != Currency();
    // The key is used below as an index into the pots, so it must lie between 0 and kTaxKeyCount -
    // 1.
    if (stSchl < 0 || stSchl >= kTaxKeyCount) {
        SetError(kErrInvalidTaxKey);
        return false;
    }
    std::string account = konto ? konto : "";
    // A caller may name the header line by either account. With header D100 and collective account
    // 1400, a line for 1400 becomes D100 here, is recognised as the header line, and is then
    // written to 1400.
    if (qvx::equalNoCaseAscii(account, collectiveAccount_)) account = headerAccount_;
    const bool headerLine = qvx::equalNoCaseAscii(account, headerAccount_);
    if (headerLine) {
        if (IsPersonKonto(headerAccount_.c_str())) {
            if (collectiveAccount_.empty()) {
                SetError(kErrNoCollectiveAccount);
                return false;
            }
            account = collectiveAccount_;
        }
        // The flag passed by the caller is replaced, so the header line is marked the same way
        // whatever was asked for.
        flag = kSubFlagHeaderLine;
        headerSideDebit_ = debit;
    } else if (debit != (headerSideDebit_ != 0)) {
        // The first line opposite the header gives its own account; each further one turns the
        // value into the collective text, even if it names the same account again.
        counterAccount_ = counterAccount_.empty() ? account : kSammelDiverse;
    }
    // Lines carry general accounts only, so a person header named as counter account is replaced
    // by its collective account.
    std::string counter = gegenKonto ? gegenKonto : kSammelDiverse;
    if (IsPersonKonto(headerAccount_.c_str()) && qvx::equalNoCaseAscii(counter, headerAccount_))
        counter = collectiveAccount_;

    // A carry-forward books the gross amount, unless the tax of a person's
    // items is only due on payment.
    Currency writtenSoll = soll, writtenHaben = haben;
    const bool taxOnPayment = (cashBasisOutput_ && qvx::asciiUpper(headerAccount_[0]) == 'D') ||
                              (cashBasisInput_ && qvx::asciiUpper(headerAccount_[0]) == 'K');
    try {
        // Only the written amount becomes gross. With soll 100 and steuer 19 the line is stored
        // with 119, while soll stays 100 because the tax is added to the totals separately below.
        if (carryForward_ && !taxOnPayment) (debit ? writtenSoll : writtenHaben) += steuer;
        if (!WriteNebenSatz(account.c_str(), counter.c_str(), writtenSoll, writtenHaben, stSchl, steuer,
                            voucherCurrency_, flag, true)) {
            SetError(kErrSubLineWrite);
            return false;
        }
        // Such a line is stored and its balance booked, but it touches neither totals nor pots and
        // derives no transfer posting.
        if (flag == kSubFlagNoTotal || flag == kSubFlagNoTotal2) return true;

        (debit ? voucherDebitTotal_ : voucherCreditTotal_) += debit ? soll : haben;
        // No rounding to cents is applied to this sum, whereas WriteNebenSatz adds up rounded
        // amounts, so debitTotal_ and writtenDebitTotal_ can differ slightly when currencies
        // differ.
        Currency amount = debit ? soll : haben;
        if (!amount.Convert(voucherCurrency_, postingCurrency_)) {
            SetError(kErrSubLineWrite);
            return false;
        }
        (debit ? debitTotal_ : creditTotal_) += amount;
        // The header's tax side ("S" debit, "H" credit) is the side of the
        // lines that carry tax and fill the net pots.
        const bool onTaxSide = debit ? taxSide_ == 'S' : taxSide_ == 'H';
        // A tax kind of '-' switches tax off for the posting: steuer is then left out of all
        // totals and pots.
        if (taxKind_ != '-') {
            // The key is marked even without a tax amount, since the net amount of the line can
            // still go into its pot.
            UsePotKey(stSchl);
            if (steuer != Currency()) {
                // Tax is accepted only on the header's tax side. With taxSide_ 'S', soll 100,
                // steuer 19, key 3 and one currency, debitTotal_ grows by 119, taxTotal_ and
                // taxPots_[3] by 19, and netPots_[3] by 100.
                if (!onTaxSide) {
                    SetError(kErrTaxSide);
                    return false;
                }
                (debit ? voucherDebitTotal_ : voucherCreditTotal_) += steuer;
                voucherTaxTotal_ += steuer;
                voucherTaxPots_[stSchl] += steuer;
                Currency tax = steuer;
                if (!tax.Convert(voucherCurrency_, postingCurrency_)) {
                    SetError(kErrSubLineWrite);
                    return false;
                }
                (debit ? debitTotal_ : creditTotal_) += tax;
                taxTotal_ += tax;
                taxPots_[stSchl] += tax;
            }
            if (onTaxSide) {
                netPots_[stSchl] += amount;
                netTotal_ += amount;
            }
        }
    } catch (const qvx::CurrencyError&) {  // an amount out of the money range
        SetError(kErrSubLineWrite);
        return false;
    }
    // The header line derives no transfer posting; nor do the lines of one.
    if (!headerLine && flag != kSubFlagAutoTransfer)
        WriteAutoUmbuch(account.c_str(), counter.c_str(), writtenSoll, writtenHaben, stSchl, steuer, voucherCurrency_);
    return true;
}

// Puts the single amount on the debit or credit side, with zero on the other, and leaves the work
// to the overload below.
bool CBuchungsAutomat::WriteNebenSatz(const char* konto, const char* gegenKonto, Currency betrag, bool soll, int stSchl,
                                      Currency steuer, int waehrung, DWORD flag, bool belegBetraege)
{
    return WriteNebenSatz(konto, gegenKonto, soll ? betrag : Currency(), soll ? Currency() : betrag, stSchl, steuer,
                          waehrung, flag, belegBetraege);
}

// Writes one line in a fixed order: convert, check the account, store the row, book the balance,
// add to the written totals. Conversion and account errors return before anything is stored; a
// failed balance returns with the row already stored.
bool CBuchungsAutomat::WriteNebenSatz(const char* konto, const char* gegenKonto, Currency soll, Currency haben,
                                      int stSchl, Currency steuer, int waehrung, DWORD flag, bool belegBetraege)
{
    if (!bBuchSub_ || !bSalden_) return false;
    Currency givenSoll, givenHaben, convSoll, convHaben, convTax;
    try {
        // The voucher amounts are rounded before they are converted, so the posting amounts derive
        // from exactly the cents that are stored as voucher amounts.
        givenSoll = Cents(soll);
        givenHaben = Cents(haben);
        convTax = Cents(steuer);
        convSoll = givenSoll;
        convHaben = givenHaben;
        if (!ConvertedCents(convSoll, waehrung, postingCurrency_) ||
            !ConvertedCents(convHaben, waehrung, postingCurrency_) ||
            !ConvertedCents(convTax, waehrung, postingCurrency_))
            return false;
    } catch (const qvx::CurrencyError&) {
        return false;
    }
    // Balances and lines are kept on general accounts. AddZeile has already replaced the header's
    // person account, so this refuses a person account given for another line.
    if (IsPersonKonto(konto)) {
        SetError(kErrPersonSubLine, konto);
        return false;
    }
    if (!ExistsKonto(konto)) {
        if (konto && *konto) {
            SetError(kErrAccountNotFound, konto);
        } else {
            SetError(kErrNoAccount);
        }
        return false;
    }
    ClearRecord(bBuchSub_);
    SetFieldValue(bBuchSub_, f::BSubKonto, konto);
    SetFieldValue(bBuchSub_, f::BSubGegenKonto, gegenKonto ? gegenKonto : "");
    qvx::SetLongField(bBuchSub_, f::BSubWaehrung, postingCurrency_);
    // Without voucher amounts the currency is set to -1, and the two voucher fields stay as
    // ClearRecord left them.
    if (belegBetraege) {
        qvx::SetLongField(bBuchSub_, f::BSubBelegWaehrung, waehrung);
        SetMoney(bBuchSub_, f::BSubBelegSoll, givenSoll);
        SetMoney(bBuchSub_, f::BSubBelegHaben, givenHaben);
    } else {
        qvx::SetLongField(bBuchSub_, f::BSubBelegWaehrung, -1);
    }
    SetMoney(bBuchSub_, f::BSubSollBetrag, convSoll);
    SetMoney(bBuchSub_, f::BSubHabenBetrag, convHaben);
    SetMoney(bBuchSub_, f::BSubStBetrag, convTax);
    qvx::SetLongField(bBuchSub_, f::BSubStSchl, stSchl);
    SetFieldValue(bBuchSub_, f::BSubFlag, &flag);
    SetFieldValue(bBuchSub_, f::BSubPeriode, &period_);
    // BeginBuchung put the number into the header record, even where the header row itself is
    // stored only at the end.
    DWORD number = 0;
    GetFieldValue(bBuchung_, f::BuchBuchungsNr, &number);
    SetFieldValue(bBuchSub_, f::BSubBuchungsNr, &number);
    // BeginBuchung sets the counter to zero, so the first line of a posting gets 1.
    qvx::SetLongField(bBuchSub_, f::BSubLfdNr, ++subLineCounter_);
    if (!dbStore(bBuchSub_, f::BSubMainIndex)) {
        SetError(kErrSubLineStore);
        return false;
    }
    if (!BookBalance(konto, convSoll.Cy(), convHaben.Cy())) {
        SetError(kErrBalanceUpdate, konto);
        return false;
    }
    // Added only once row and balance have both succeeded, so these totals match what was really
    // written.
    writtenDebitTotal_ += convSoll;
    writtenCreditTotal_ += convHaben;
    return true;
}

// While balances are being collected the amounts go to pendingBalances_; otherwise the balance row
// is updated at once. Either way false makes WriteNebenSatz fail.
bool CBuchungsAutomat::BookBalance(const char* konto, tagCY soll, tagCY haben)
{
    if (pendingBalances_.active())
        return pendingBalances_.add(bSalden_, konto, period_, soll, haben, carryForward_ != 0);
    return UpdateSaldo(bSalden_, konto, period_, soll, haben, carryForward_, FALSE) != 0;
}

// Builds an account number by writing nummer into the tax key's revenue account. With template
// 8400 and nummer 7, two digits at position 2 or one digit at position 3 both give 8407. With
// anlegen set, a missing account is created as a copy of the template.
bool CBuchungsAutomat::CheckKonto(char stArt, int stSchl, int nummer, int position, bool zweiStellig,
                                  std::string* konto, const char* name, bool anlegen)
{
    const TaxKeyEntry* key = lookups_.taxKey(sStTab_, stArt, stSchl, voucherDate_);
    if (!key) {
        SetError(kErrTaxKeyUndefined);
        return false;
    }
    const std::string& templateAccount = key->revenueAccount;
    char digits[16];
    // Only the last two digits count and the sign is dropped: 123 gives 23 and -5 gives 05. In
    // one-digit mode the last of the two is used.
    std::snprintf(digits, sizeof digits, "%02d", std::abs(nummer) % 100);
    const std::size_t count = zweiStellig ? 2 : 1;
    std::string account = templateAccount;
    if (position < 0 || static_cast<std::size_t>(position) + count > account.size()) {
        SetError(kErrAccountCreate, templateAccount.c_str());  // the number lies outside the template
        return false;
    }
    account.replace(static_cast<std::size_t>(position), count, digits + 2 - count, count);
    // Handed out before the existence check, so the caller learns the number even when the account
    // is missing and the result is false.
    if (konto) *konto = account;
    if (ExistsKonto(account.c_str())) return true;
    if (!anlegen) return false;

    // Finding the template loads its row into the record. Changing the number and name and storing
    // it then makes a new account that takes its other fields from the template.
    SetFieldValue(sSachKto_, k::SachKtoNummer, templateAccount.c_str());
    if (!dbFind(sSachKto_, k::SachKtoNummer)) {
        SetError(kErrAccountCreate, templateAccount.c_str());
        return false;
    }
    tagKDATE today{};
    GetCurDate(&today);
    SetFieldValue(sSachKto_, k::SachKtoNummer, account.c_str());
    SetFieldValue(sSachKto_, k::SachKtoBezeichnung, name ? name : "");
    qvx::SetLongField(sSachKto_, k::SachKtoJahr, today.year);
    // Cleared so that the new account does not carry over the template's values in these two
    // fields.
    ClearField(sSachKto_, k::SachKtoDATEVNr);
    ClearField(sSachKto_, k::SachKtoDATEVDatum);
    if (!dbStore(sSachKto_, k::SachKtoNummer)) {
        SetError(kErrAccountCreate, templateAccount.c_str());
        return false;
    }
    return true;
}

// Call it after BeginBuchung, which clears the header record and would wipe a memo set earlier. A
// null memo is set as empty text, and nothing is stored here.
void CBuchungsAutomat::SetMemo(const char* memo)
{
    const char* text = memo ? memo : "";
    if (bBuchung_) SetFieldValue(bBuchung_, f::BuchBuchungsMemo, &text);  // a memo field takes a text pointer
}

}  // namespace ktfibu
