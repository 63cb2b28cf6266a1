#pragma once
// The posting engine: every ledger posting of every module is written
// through one CBuchungsAutomat, directly or through the flat interface
// (flat_posting.h), which keeps one engine per handle.
//
// An engine belongs to one main window. Open() opens the eleven records it
// writes and begins one transaction of the window; everything written until
// Close() lies inside it. Close(true) commits only when no posting is left
// open; a posting that was begun and not ended successfully makes Close roll
// the whole transaction back. Transactions nest (inner levels are
// savepoints), so an engine opened while another one's transaction is open
// only becomes durable with the outer commit.
//
// One posting at a time: BeginBuchung gives the header its number (known
// from the start), AddZeile adds the lines (header line first), AddOP the
// open-item movements, SetMemo the memo, EndBuchung the automatic tax,
// discount and rounding lines and stores the header complete (on a caller's
// records BeginBuchung stores it at once and EndBuchung completes it).
//
// Failures: every operation returns false (or posting number 0) and stores
// an error code with a detail text (an account or open-item number); only
// the first error of a posting is kept, until the next BeginBuchung.
// GetErrorText gives "Buchung Fehler Nr <code>\n<text>". Only opening shows
// a message box itself.
//
// Amounts are exact Currency values; a posting has three currencies: the
// voucher currency of the amounts the caller passes, the posting currency of
// the fiscal year (FKopfBuchWaehrung) and the ledger currency of the company
// constants (FKonstFibuWaehrung), in which open items keep their amounts.
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "KtFibu/postings/pending_balances.h"
#include "KtFibu/postings/posting_lookups.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// Error codes of the engine; the texts are the strings 10500 + code of
// KtFibu. Codes named "...Unused" are kept for their texts: no operation
// raises them.
enum BuchungsFehler : int {
    kErrNone = 0,
    kErrUStStatistikUnused = 1,
    kErrPersSammelKonto = 2,  // no key description or collective account of the person's group
    kErrHeaderStore = 3,      // header insert failed
    kErrHeaderReadUnused = 4,
    kErrNotBalanced = 5,     // voucher debit total <> voucher credit total
    kErrTooManyNetKeys = 6,  // more than ten tax keys with a net amount
    kErrTooManyTaxKeysUnused = 7,
    kErrHeaderUpdate = 8,          // header update failed
    kErrHeaderBalanceDebit = 9,    // person header account's balance, debit side
    kErrHeaderBalanceCredit = 10,  // the same, credit side
    kErrAutoTransfer = 11,         // an automatic transfer posting could not be written
    kErrMemoUnused = 12,
    kErrTaxKeyUndefined = 13,  // CheckKonto: tax key not found
    kErrTemplateUnused = 14,
    kErrAccountCreate = 15,        // CheckKonto: template missing or insert failed
    kErrInvalidTaxKey = 16,        // AddZeile: tax key >= 100
    kErrNoCollectiveAccount = 17,  // AddZeile: person header account without collective account
    kErrSubLineWrite = 18,         // AddZeile: the sub-line was not written
    kErrTaxSide = 19,              // AddZeile: tax on the side other than the header's tax side
    kErrOpNoKind = 20,             // AddOP: header without open-item kind
    kErrOpTooManyTaxKinds = 21,    // AddOP: a new item needs more than ten pots
    kErrOpNumberTaken = 22,        // AddOP: the new item cannot be inserted
    kErrOpNotFound = 23,           // AddOP: the item to settle does not exist
    kErrOpTooManyTaxKeys = 24,     // AddOP, UmbuchungSteuer: no free pot
    kErrOpUpdate = 25,             // AddOP: the item cannot be updated
    kErrOpMovement = 26,           // AddOP: the movement cannot be inserted
    kErrOpPaymentUnused = 27,
    kErrAutoTaxKey = 28,   // automatic lines: tax key missing
    kErrAutoTaxLine = 29,  // automatic lines: tax line
    kErrAutoTaxLineUnused = 30,
    kErrAutoStatistics31Unused = 31,
    kErrAutoStatistics32Unused = 32,
    kErrAutoDiscountNet = 33,    // automatic lines: net discount line
    kErrAutoDiscountGross = 34,  // automatic lines: gross discount line
    kErrAutoDiscountTax = 35,    // automatic lines: discount tax line
    kErrAutoDiscount36Unused = 36,
    kErrAutoDiscount37Unused = 37,
    kErrAutoDiscount38Unused = 38,
    kErrAutoStatistics39Unused = 39,
    kErrAutoStatistics40Unused = 40,
    kErrAutoStatistics41Unused = 41,
    kErrAutoStatistics42Unused = 42,
    kErrAutoStatistics43Unused = 43,
    kErrAutoStatistics44Unused = 44,
    kErrPersonSubLine = 45,         // sub-line on a customer or supplier account
    kErrAccountNotFound = 46,       // sub-line on an account that does not exist
    kErrSubLineStore = 47,          // sub-line insert failed
    kErrBalanceUpdate = 48,         // balance update of a sub-line failed
    kErrYearMissing = 49,           // BeginBuchung: no such fiscal year
    kErrPeriodClosed = 50,          // BeginBuchung: period already closed
    kErrJournalPrinted = 51,        // BeginBuchung: journal of a later period printed
    kErrSheetsPrinted = 52,         // BeginBuchung: account sheets of a later period printed
    kErrDownPaymentDiscount = 53,   // AddOP: payment item with discount / discount without gross sum
    kErrPersonAccountMissing = 54,  // BeginBuchung: header account not found
    kErrBeginTwiceUnused = 55,
    kErrBeginWithoutEndUnused = 56,
    kErrDeleteNotFound = 57,     // LoescheBuchung: header not found
    kErrDeletePrinted = 58,      // LoescheBuchung: posting printed
    kErrDeleteFailed = 59,       // LoescheBuchung: the deletion failed
    kErrChangeNotFound = 60,     // ChangeBuchung: header not found
    kErrChangePrinted = 61,      // ChangeBuchung: posting printed
    kErrChangeMemo = 62,         // ChangeBuchung: memo not accepted
    kErrChangeStore = 63,        // ChangeBuchung: header update failed
    kErrRoundingLine = 64,       // automatic lines: currency-difference or rounding line
    kErrNoAccount = 65,          // sub-line with an empty account
    kErrNoRoundingAccount = 66,  // automatic lines: rounding needed, no rounding account
    kErrException = 67,          // a step stopped with an exception (the text is the detail)
    kErrLast = kErrException,
};

// Option flags of Open.
inline constexpr DWORD kBuchAutoSteuer = 1;  // write automatic tax lines
inline constexpr DWORD kBuchOpSuchen = 4;    // AddOP first looks for an existing open item

// Line flags (BSubFlag) that the engine gives or treats specially.
inline constexpr DWORD kSubFlagAuto = 2;           // automatic tax and discount lines
inline constexpr DWORD kSubFlagNoTotal = 4;        // counts in no total (written and booked only)
inline constexpr DWORD kSubFlagHeaderLine = 9;     // the line on the header account
inline constexpr DWORD kSubFlagDatev = 11;         // one-call DATEV postings
inline constexpr DWORD kSubFlagRounding = 14;      // currency-difference and rounding lines
inline constexpr DWORD kSubFlagNoTotal2 = 16;      // counts in no total, like kSubFlagNoTotal
inline constexpr DWORD kSubFlagAutoTransfer = 17;  // automatic transfer postings: no further transfer

// Tax keys index the pots: 0 to kTaxKeyCount - 1.
inline constexpr int kTaxKeyCount = 100;

// A set of tax keys as the bits of two words: a posting uses a few keys of
// the hundred, and its loops over the pots visit only those.
class TaxKeySet {
public:
    static_assert(kTaxKeyCount <= 128);
    void set(int key) { words_[key >> 6] |= std::uint64_t{1} << (key & 63); }
    void reset() { words_[0] = words_[1] = 0; }
    // Calls f(key) for each key of the set in ascending order, as the set
    // was when each word of it was reached. An f that returns false ends the
    // walk there, and forEach returns false.
    template <typename F>
    bool forEach(F&& f) const
    {
        for (int word = 0; word < 2; ++word)
            for (std::uint64_t bits = words_[word]; bits != 0; bits &= bits - 1) {
                const int key = word * 64 + std::countr_zero(bits);
                if constexpr (std::is_void_v<std::invoke_result_t<F&, int>>)
                    f(key);
                else if (!f(key))
                    return false;
            }
        return true;
    }

private:
    std::uint64_t words_[2] = {};
};

class CBuchungsAutomat {
public:
    CBuchungsAutomat();
    // Closes like CloseRecords(false): a transaction with no open posting is
    // committed, one with an open posting rolled back.
    ~CBuchungsAutomat();
    // An engine owns its records and transaction: a copy would free them
    // twice.
    CBuchungsAutomat(const CBuchungsAutomat&) = delete;
    CBuchungsAutomat& operator=(const CBuchungsAutomat&) = delete;

    // ---- object, records and errors

    // Init, then OpenRecords: false after the message box of OpenRecords.
    bool Open(HWND window, DWORD flags);
    // Works on the caller's records and inside the caller's transaction:
    // closing neither destroys the records nor ends a transaction. False and
    // nothing changed when the window or any record is null.
    bool OpenOnExistingRecords(HWND window, DWORD flags, tagWUXRECORD* bFibuHd, tagWUXRECORD* bBuchung,
                               tagWUXRECORD* bBuchSub, tagWUXRECORD* bOpoMain, tagWUXRECORD* bOpoSub,
                               tagWUXRECORD* bSalden, tagWUXRECORD* sStTab, tagWUXRECORD* sFestKto,
                               tagWUXRECORD* sPersKto, tagWUXRECORD* sSachKto, tagWUXRECORD* sSchlbez);
    // Commits (commit true and no posting open) or rolls back, and releases
    // the records; true only when committed.
    bool Close(bool commit);
    // A step of the caller's run (one cash-book line, say) in a savepoint
    // of the engine's own transaction. EndStep(true) keeps it for Close;
    // EndStep(false), or a keep whose release fails, rolls it back whole
    // with its balance changes: a posting it left open is dropped and an
    // exception inside it no longer stops the commit, so the steps before
    // it still commit with Close. BeginStep: false while a posting is open,
    // on the caller's records or when the savepoint cannot be set; EndStep:
    // true only when kept.
    bool BeginStep();
    bool EndStep(bool keep);
    // "Buchung Fehler Nr <code>\n" and the code's text with the detail.
    std::string GetErrorText() const;
    // GetErrorText in a message box.
    void ShowError() const;
    // A step that stopped with an exception: its text becomes the error and
    // the handle commits nothing any more, so Close rolls back.
    void Fail(const char* what);
    int GetErrorCode() const { return errorCode_; }
    const std::string& GetErrorDetail() const { return errorDetail_; }
    HWND GetWindow() const { return window_; }

    // ---- posting header and lines

    // currency: the voucher currency, -1 the posting currency of the year.
    bool BeginBuchung(PERIODE periode, int opArt, const char* konto, const char* belegNr, tagKDATE belegDatum,
                      const char* text, char stArt, char stSeite, DWORD buchFlag, int waehrung, bool generalUmkehr,
                      int svBuchung, DWORD paramEx);
    // Amounts in the voucher currency; a debit line when soll is not zero.
    bool AddZeile(const char* konto, const char* gegenKonto, Currency soll, Currency haben, int stSchl, Currency steuer,
                  DWORD flag);
    // The general account derived from the tax key's collective account with
    // the number written at position (0-based) into *konto; created from the
    // template under the name when anlegen and missing. False without an
    // error when it is missing and not to be created.
    bool CheckKonto(char stArt, int stSchl, int nummer, int position, bool zweiStellig, std::string* konto,
                    const char* name, bool anlegen);
    // The memo of the open header, stored by EndBuchung.
    void SetMemo(const char* memo);

    // ---- ending a posting

    // The posting number, 0 on failure (the posting stays open).
    DWORD EndBuchung();
    // The tax key's entry at the date; every output may be null. The tax
    // account is the not-due one when cash basis applies and the posting
    // has an open-item kind of 1-4 or 6-9. The last output is the
    // down-payment account for "U", the private-share account otherwise.
    bool GetStTab(char stArt, int stSchl, tagKDATE datum, Currency* satz, std::string* steuerKonto,
                  std::string* skontoKonto, std::string* sammelKonto, std::string* statistikKonto,
                  std::string* akontoKonto);

    // ---- one-call postings and maintenance

    // One debit and one credit account, optional tax and open item; a null
    // tax or discount counts as 0. inkassoFlags: tagInkassoFlags bits, null
    // takes those of the collection procedure. The posting number, or 0.
    DWORD BuchungsSatz(DWORD buchFlag, int waehrung, PERIODE periode, const char* belegNr, tagKDATE belegDatum,
                       const char* text, const char* memo, const char* sollKonto, const char* habenKonto,
                       Currency netto, char stArt, char stSeite, int stSchl, const Currency* steuer, int opArt,
                       const char* opNummer, const Currency* skonto, const char* refNr, int inkassoIdx,
                       const DWORD* inkassoFlags, const char* kartenNr, const PERIODE* gueltigBis, DWORD paramEx);
    // The same for records of the DATEV exchange (posting flag 11).
    DWORD BuchungsSatzDATEV(PERIODE periode, const char* belegNr, tagKDATE belegDatum, const char* text,
                            const char* sollKonto, const char* habenKonto, Currency brutto, Currency steuer,
                            Currency skonto, char stArt, char stSeite, int stSchl, int generalUmkehr, int svBuchung,
                            int opArt, const char* opNummer, int waehrung);
    // Voucher number, date, text, extra parameter and (when not null) memo
    // of a stored posting that is not printed yet; false while a posting is
    // open (the header record holds its header).
    bool ChangeBuchung(DWORD buchungsNr, const char* belegNr, tagKDATE belegDatum, const char* text, const char* memo,
                       DWORD paramEx);
    // The engine's record opened under the name ("*bSalden", "$bBuchung", case
    // ignored), or null; it stays the engine's. A balance record the engine
    // opened itself reads only the key, the four period vectors and the
    // posted mark of a row.
    tagWUXRECORD* GetRecord(const char* name) const;
    // Whether the account exists ("S..." general ledger, else person account);
    // the records keep their position and contents.
    bool ExistsKonto(const char* konto);
    // Whether the posting exists; its header is loaded into the header record
    // unless a posting is open.
    bool ExistsBuchung(DWORD buchungsNr);
    // For a caller that rolled its transaction back to a savepoint taken
    // before the open posting began: that posting is gone, so the engine is
    // idle again and may still commit the postings before and after it.
    void DropOpenBuchung() { idle_ = true; }
    // Deletes a stored posting that is not printed yet, with its balances
    // and open-item movements, inside the engine's transaction (a failure
    // leaves it as it was); false while a posting is open
    // (posting_delete.cpp).
    bool LoescheBuchung(DWORD buchungsNr, PERIODE periode);

    // ---- open items inside a posting

    // One open-item movement of the open posting: creates (anlegen) or
    // settles the item opNummer of the header account. tage: three day
    // counts or null; saetze: two discount rates or null; zessionsArt: 1
    // silent, 2 open, other none, null the company's setting.
    bool AddOP(int anlegen, int ausgleich, const char* opNummer, const char* refNr, Currency betrag,
               const Currency* skonto, int mahnKz, int zkd, const int* tage, const Currency* saetze,
               const char* vertreter, const Currency* provision, int inkassoIdx, const DWORD* inkassoFlags,
               const char* kartenNr, const PERIODE* gueltigBis, DWORD opFlags, int zediert,
               const tagKDATE* zessionsDatum, const char* zessionar, const int* zessionsArt);
    // The steps of one AddOP call (posting_open_items.cpp).
    friend class OpenItemMovement;
    friend struct OpenItemTotals;

protected:
    // Closes any records (without roll-back) and starts afresh on the window.
    void Init(HWND window, DWORD flags);
    // Opens the eleven records and begins the transaction; shows a message
    // box and returns false when one of them fails.
    bool OpenRecords();
    // Ends the transaction (commit only when idle and not rollBack) and
    // releases the records; false unless committed.
    bool CloseRecords(bool rollBack);
    // Stores code and detail unless an error is stored already.
    void SetError(int code, const char* detail = nullptr);

    // One sub-line with its balance; amounts in the currency waehrung.
    bool WriteNebenSatz(const char* konto, const char* gegenKonto, Currency soll, Currency haben, int stSchl,
                        Currency steuer, int waehrung, DWORD flag, bool belegBetraege);
    bool WriteNebenSatz(const char* konto, const char* gegenKonto, Currency betrag, bool soll, int stSchl,
                        Currency steuer, int waehrung, DWORD flag, bool belegBetraege);
    // WATCH OUT: a literal 0 as fourth argument would pick the form with the
    // side flag; pass Currency() for a zero credit.
    bool WriteNebenSatz(const char*, const char*, Currency, int, int, Currency, int, DWORD, bool) = delete;

    // Adds amounts of the open posting to the account's balance: noted for
    // the end of the engine's own transaction, or at once on a caller's
    // records. False when the amounts leave the money range or the row
    // cannot be written.
    bool BookBalance(const char* konto, tagCY soll, tagCY haben);

    bool WriteAutoSaetze();
    // Rounds the pots of the keys in use (UsePotKey; the others are zero) to
    // cents so that they add up to summe exactly.
    void DoRunden(Currency* toepfe, Currency summe);
    // Calls f(key) in ascending order for each key whose pots may hold an
    // amount in this posting (every other key's pots are zero); as
    // TaxKeySet::forEach, an f returning false ends the walk.
    template <typename F>
    bool ForEachPotKey(F&& f) const
    {
        return potKeys_.forEach(f);
    }
    // Notes that the key's pots take an amount.
    void UsePotKey(int key) { potKeys_.set(key); }
    bool WriteAutoUmbuch(const char* konto, const char* gegenKonto, Currency soll, Currency haben, int stSchl,
                         Currency steuer, int waehrung);
    bool UmbuchungSteuer(Currency betrag);

    DWORD MyBuchungsSatz(DWORD buchFlag, int waehrung, PERIODE periode, const char* belegNr, tagKDATE belegDatum,
                         int generalUmkehr, int svBuchung, const char* text, const char* memo, const char* sollKonto,
                         const char* habenKonto, Currency brutto, char stArt, char stSeite, int stSchl, Currency steuer,
                         int opArt, const char* opNummer, const char* refNr, Currency skonto, int inkassoIdx,
                         const DWORD* inkassoFlags, const char* kartenNr, const PERIODE* gueltigBis, DWORD paramEx);

    // Customer ("D...") and supplier ("K...") accounts.
    static bool IsPersonKonto(const char* konto);

    // The eleven records in the order in which they are opened and looked up
    // by name: the name and open mode of dbCreateOpenRecord and the member.
    struct RecordSlot {
        const char* name;
        int mode;
        tagWUXRECORD* CBuchungsAutomat::*record;
    };
    static const RecordSlot kRecordSlots[11];

    // ---- state (in the order of the engine's description)

    HWND window_ = nullptr;
    int errorCode_ = 0;
    std::string errorDetail_;
    DWORD options_ = 0;
    bool foreignRecords_ = false;
    tagKDATE voucherDate_{};
    tagKDATE taxDate_{};  // tax-key look-ups of the automatic lines

    // The records; owned unless foreignRecords_.
    tagWUXRECORD* bFibuHd_ = nullptr;
    tagWUXRECORD* bBuchung_ = nullptr;
    tagWUXRECORD* bBuchSub_ = nullptr;
    tagWUXRECORD* bOpoMain_ = nullptr;
    tagWUXRECORD* bOpoSub_ = nullptr;
    tagWUXRECORD* sSchlbez_ = nullptr;
    tagWUXRECORD* bSalden_ = nullptr;
    tagWUXRECORD* sStTab_ = nullptr;
    tagWUXRECORD* sFestKto_ = nullptr;
    tagWUXRECORD* sPersKto_ = nullptr;
    tagWUXRECORD* sSachKto_ = nullptr;

    PERIODE period_ = 0;
    int carryForward_ = 0;           // BuchSvBuchung
    int reversal_ = 0;               // BuchGeneralUm (0/1)
    std::string headerAccount_;      // BuchKonto
    std::string counterAccount_;     // BuchGegenKonto, or "S DIV"
    std::string collectiveAccount_;  // carries a person header account's lines
    int headerSideDebit_ = 0;        // BuchKontoSollKz
    std::string roundingAccount_;    // fixed account kind 10 of the year
    int subLineCounter_ = 0;         // last BSubLfdNr
    int opMovementCounter_ = 0;

    Currency debitTotal_;  // posting currency, with tax
    Currency creditTotal_;
    Currency taxTotal_;           // BuchStSumme
    Currency voucherDebitTotal_;  // voucher currency: equal sums balance the posting
    Currency voucherCreditTotal_;
    Currency voucherTaxTotal_;
    char taxKind_ = '-';      // BuchStArt: 'U', 'V' or '-'
    char taxSide_ = '-';      // BuchStSeite: 'S' or 'H'
    char autoTaxKind_ = '-';  // of the automatic lines; a settled open item replaces them
    char autoTaxSide_ = '-';
    int opKind_ = 0;   // BuchOpArt
    int opCount_ = 0;  // AddOP calls of the posting
    bool potsRounded_ = false;
    Currency exchangeDiffSum_;               // exchange differences of settled items
    Currency opTotal_;                       // voucher currency
    Currency opTotalConverted_;              // ledger currency
    Currency currencyDiff_;                  // BuchWhrgDiffBetrag
    Currency taxPots_[kTaxKeyCount];         // posting currency
    Currency voucherTaxPots_[kTaxKeyCount];  // voucher currency
    Currency netPots_[kTaxKeyCount];         // posting currency
    Currency netTotal_;
    Currency discountPots_[kTaxKeyCount];  // gross discount, ledger currency
    // The keys of the four pot arrays written since they were last cleared:
    // a posting clears only those instead of 400 amounts.
    TaxKeySet potKeys_;
    int discountPresent_ = 0;
    Currency discountTotal_;       // BuchSkontoSumme
    Currency writtenDebitTotal_;   // BuchSollSumme
    Currency writtenCreditTotal_;  // BuchHabenSumme
    bool idle_ = true;
    int cashBasis_ = 0;        // tax due on payment for this posting
    int cashBasisOutput_ = 0;  // FKopfEUR or FKopfIstVersteuerung
    int cashBasisInput_ = 0;   // FKopfEUR or FKopfIstVersteuerung = 2
    int transactionOpen_ = 0;
    int postingCurrency_ = 0;  // FKopfBuchWaehrung, BuchWaehrung
    int voucherCurrency_ = 0;  // BuchBelegWaehrung
    int ledgerCurrency_ = 0;   // FKonstFibuWaehrung
    bool waitCursor_ = false;  // this engine turned the wait cursor on
    // A posting was begun while the one before it was still open (it failed
    // or was never ended): its partial writes must not be committed.
    bool abandoned_ = false;
    // abandoned_ as it was when each open step (BeginStep) began.
    std::vector<bool> stepAbandoned_;
    // Accounts, years, tax keys and constants read (posting_lookups.h).
    PostingLookups lookups_;
    // The balance changes of the engine's own transaction.
    PendingBalances pendingBalances_;
    // The person accounts' numbers and groups only, for the collective
    // account of a posting's person (a whole person row has over 100
    // columns); opened on first use, closed with the records.
    tagWUXRECORD* personGroups();
    tagWUXRECORD* personGroups_ = nullptr;
    // The collective account of the header's person account, not known yet
    // to the handle (BeginBuchung); false with the error set.
    bool FindCollectiveAccount();

private:
    // Steps of the automatic lines; each stores its error code.
    bool WriteTaxLine(int key, const std::string& taxAccount);
    bool WriteDiscountLines(int key, const Currency& rate, const std::string& taxAccount,
                            const std::string& discountAccount);
    bool WriteRoundingLine(const std::string& konto, const std::string& gegenKonto, const Currency& value);
    // Loads the stored header of the posting into the header record.
    bool FindHeader(DWORD buchungsNr);
};

}  // namespace ktfibu
