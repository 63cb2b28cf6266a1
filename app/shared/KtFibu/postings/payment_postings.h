#pragma once
// Payment postings: the payment run, the bank-statement reconciliation and
// the cash book post the payments they execute through one CZVKBuchung
// object each. Init opens one posting handle (flat_posting.h), BuchIt posts
// one payment (one posting for its open items against the bank account, one
// for its items with a direct general-ledger account, and for a cheque a
// further posting from the interim account to the cheque creditor), Ende
// commits or rolls back everything.
//
// A payment that fails is never committed: each payment is posted inside a
// savepoint of the handle's transaction and rolled back whole when any of
// its postings fails (its items lose their posted marks, its posting
// numbers are cleared); the payments before and after it still commit. Ende
// after a failed last payment shows its error and rolls everything back.
//
// The four accounts: 1 the interim account of the payment constants, 2 the
// house bank's ledger account, 3 its money-transit account, 4 its cheque
// creditor. The bank account of a payment is account 1 for cheques (type 2),
// account 3 for direct debits (type 3) and account 2 otherwise.
#include <string>

#include "KtFibu/postings/flat_posting.h"
#include "KtFibu/postings/payments.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

inline constexpr int kZahlArtScheck = 2;
inline constexpr int kZahlArtLastschrift = 3;
inline constexpr int kZahlungsrichtungAuszug = 4;  // statement mode
inline constexpr DWORD kBuchFlagZvk = 7;

class CZVKBuchung {
public:
    CZVKBuchung() = default;
    // Closes a still open handle like Ende, without the message box.
    virtual ~CZVKBuchung();
    CZVKBuchung(const CZVKBuchung&) = delete;
    CZVKBuchung& operator=(const CZVKBuchung&) = delete;

    // Opens the posting handle (automatic tax lines, open items looked up);
    // 0 after the engine's message box. prefix: up to two characters or null.
    virtual int Init(HWND window, const char* konto1, const char* konto2, const char* konto3, const char* konto4,
                     tagKDATE belegDatum, PERIODE periode, int zahlArt, int richtung, const char* prefix,
                     std::string* log);
    // Posts one payment; 1 when every posting of it was written, else 0
    // with nothing of it left.
    virtual int BuchIt(CEinzelZahlung* zahlung);
    // Commits the posted payments; when the last payment failed, shows its
    // error and rolls everything back. 1 only when committed.
    virtual int Ende();
    // The error of the last failed step.
    virtual const std::string& GetBuchError();
    virtual void SetZahlungsrichtung(int mode) { zahlungsrichtung_ = mode; }
    // Voucher number and text of the payment's postings; 1.
    virtual int GenTextUndNummer(CEinzelZahlung* zahlung);

    // Set by the callers between construction and Init.
    DWORD buchFlag = kBuchFlagZvk;  // posting and line flag
    int genText = 1;                // 0: the text is left to the caller

    const std::string& BelegNr() const { return belegNr_; }
    const std::string& Text() const { return text_; }
    DWORD LastBuchungsNr() const { return buchungsNr_; }

protected:
    std::string bankKonto() const;
    // The open-item and direct postings of one payment.
    bool postOpenItems(CEinzelZahlung& zahlung, Currency betrag);
    bool postDirect(CEinzelZahlung& zahlung, Currency betrag);
    bool postCheque(CEinzelZahlung& zahlung);
    void appendItemNumbers(const CEinzelZahlung& zahlung);
    void log(const std::string& konto, const std::string& gegenKonto);
    // Marks the payment failed with the engine's error text (or the text).
    void fail(const std::string& text = {});
    PERIODE periodeOf(const CEinzelZahlung& zahlung) const;
    tagKDATE datumOf(const CEinzelZahlung& zahlung) const;

    BUCHHANDLE handle_ = nullptr;
    int engineOpen_ = 0;
    int zahlungsrichtung_ = 1;
    std::string konto_[4];
    int zahlArt_ = 0;
    int richtung_ = 2;
    std::string belegNr_;
    std::string text_;
    DWORD buchungsNr_ = 0;
    bool error_ = false;  // the last payment failed
    std::string prefix_;
    tagKDATE belegDatum_{1, 1, 1990};
    PERIODE periode_ = 0;
    HWND window_ = nullptr;
    CLogWriter log_;
    std::string errorText_;
};

// Bank-statement reconciliation and cash book: voucher number and text from
// the statement number.
class CZVKAbglBuchung : public CZVKBuchung {
public:
    int GenTextUndNummer(CEinzelZahlung* zahlung) override;
    // 0 and nothing changed for a number of 20 characters or more.
    virtual int SetAuszugNr(const char* nummer);
    // 0 and nothing changed for a text of 256 characters or more.
    virtual int SetIndividuellerBuchText(const char* text);

private:
    std::string auszugNr_;
    std::string individuellerText_;
};

// The payment run: each payment first converted into its house bank's
// currency.
class CZVKZahlBuchung : public CZVKBuchung {
public:
    // Fails without posting when the house bank set does not exist.
    int BuchIt(CEinzelZahlung* zahlung) override;
    void SetHausbank(int nummer) { hausbank_ = nummer; }

private:
    int hausbank_ = -1;  // none
};

}  // namespace ktfibu
