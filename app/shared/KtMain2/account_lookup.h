#pragma once
// The account quick entry of an edit field: a person-account number, a
// ledger-account number, the sundry account "S DIV." or a short name typed
// into the field is completed to the one account that fits ("12" becomes
// D000012 in a customer field, "sD" the sundry account), and where it does
// not fit one account the quick list shows the person and ledger accounts
// that start with the text. The typed text reaches SQL only as bound LIKE
// patterns. Also the account look-up by the first letter of a number and the
// direct-debit setting of a customer.
#include <string>
#include <vector>

#include "br/minibrowser.h"
#include "db/value.h"
#include "win/types.h"
#include "wux/record_ptr.h"

namespace ktmain2 {

// The sundry account that "SD" and "S D" stand for.
inline constexpr char kSundryAccount[] = "S DIV.";

// What the completion reads from a typed account text.
struct TypedAccount {
    std::string text;      // as typed, the first letter raised
    long number = 0;       // the digit run from the first digit position
    int zeros = 0;         // leading zeros of that run
    bool numeric = false;  // every character after the first is a digit
};
TypedAccount ParseTypedAccount(const std::string& typed);
// The ledger number a numeric text stands for: "S", the zeros and digits,
// filled with '0' to seven characters ("12" gives S120000); empty for more
// than six digits.
std::string LedgerNumberOf(const TypedAccount& typed);
// The stored number of a typed account number, by the account rule of the
// edit fields: "8400" and "S8400" give S840000 (the chart's number filled
// on the right), "D1" gives D000001, the stored form stays as it is; digits
// alone are of the default kind ('S', 'D', 'K', 'M' or 'A'). Empty when the
// text is no account number (a name, wildcards, too many digits).
std::string StoredAccountNumber(const std::string& typed, char defaultKind = 'S');
// The number of a stored general-ledger account as the user types it: the
// chart's digits without the "S" and without the fill on the right, at
// least four ("S840900" gives 8409, "S840010" gives 84001). Other numbers
// stay as they are.
std::string TypedLedgerNumber(const std::string& stored);
// Tells the user that no account of the typed number exists.
void ReportMissingAccount(HWND owner, const std::string& typed);
// The short name of the person account; empty when there is none.
std::string PersKtoKurzbez(HWND mainWindow, const std::string& number);
// The typed text inside a LIKE pattern: "*" and "?" stay the user's
// wildcards, every other pattern character stands for itself.
std::string TypedLikeText(const std::string& text);

}  // namespace ktmain2

class CMiniBrowserKonto : public CMiniBrowser {
public:
    CMiniBrowserKonto() = default;
    ~CMiniBrowserKonto() override = default;

    int OnFilter(HWND window, tagWUXRECORD* record) override;
    // Mode bit 0 set: complete the text, the list only when needed; clear:
    // the list at once. 1 when the text was accepted or completed, else the
    // quick list's result; 0 without a list for a whole account number that
    // no account has (the text stays as typed).
    int Do(HWND edit, int mode) override;
    // Tax-kind filter letter of the list ('-' none).
    virtual void SetStArt(char letter) { taxKind_ = letter; }
    virtual void SetDefaultKontoArt(char letter) { defaultKind_ = letter; }
    virtual void SetNurFavoriten(BOOL only) { favouritesOnly_ = only != 0; }
    // The accepted kinds: D customers, K suppliers, M employees, R addresses,
    // A B E F T V W ledger-account kinds. False for any other letter (the
    // letters before it stay accepted). One accepted kind becomes the
    // default kind.
    virtual bool SetKontoArt(const char* letters);

    void SetNurVertreter(bool only) { representativesOnly_ = only; }
    char DefaultKontoArt() const { return defaultKind_; }
    // The kind the last completion worked with ('*' before one).
    char KontoArt() const { return currentKind_; }

private:
    struct Accepted {
        bool suppliers = true, customers = true, addresses = true, employees = true, ledger = true;
        bool anyPerson() const { return suppliers || customers || addresses || employees; }
    };
    bool acceptsPersonKind(char kind) const;
    bool complete(HWND mainWindow, HWND edit, const ktmain2::TypedAccount& typed, bool kindGiven);
    bool searchesLedger(bool kindGiven) const;
    bool searchesPersons() const;
    int list(HWND mainWindow, HWND edit, const std::string& text, bool typedDigitFirst, int mode);
    std::vector<qvx::SqlValue> listParams(const std::string& text, bool typedDigitFirst) const;

    std::string kinds_ = "MDKRFABEVWT";
    char taxKind_ = '-';
    char currentKind_ = '*';
    char defaultKind_ = '*';
    Accepted accepted_;
    bool representativesOnly_ = false;
    bool favouritesOnly_ = false;
    qvx::RecordPtr row_;
};

// The person-account list of a kind on the record (a record of *sPersKto),
// started at start; 1 when the user chose an account (the record holds it).
using PersonAccountBrowser = LONG (*)(HWND mainWindow, tagWUXRECORD* record, const char* start, char kind,
                                      bool readOnly);
// Replaces the person-account list that BrowseKto opens (tests script the
// choice through it); null gives back the library's own lists.
void SetPersonAccountBrowser(PersonAccountBrowser browser);

// The list of the account the number names: with a kind hint 'D' or 'K' the
// customers or suppliers, any other hint the ledger accounts of that kind;
// without one the first letter decides (blank, 's' or none the ledger
// accounts, 'a' addresses, 'd', 'k', 'm'). 1 and the chosen number in
// number (at least 10 bytes) when the user chose one.
LONG BrowseKto(HWND mainWindow, char hint, char* number);
LONG BrowseKtoEx(HWND mainWindow, char hint, char* number, char ledgerFilter);
LONG BrowseKtoReadOnly(HWND mainWindow, char hint, char* number, char ledgerFilter);
// The direct-debit setting (PersKtoLastschrift: 0 none, 1 authorisation,
// 2 debit order) of the customer into *setting; 1 when the customer was
// found. With an open-item number, web-shop debits of customer and open
// item make it 2 (and the result 1) where the customer has none or is
// missing; companies without web-shop debits skip that.
LONG GetLastschriftverfahren(HWND mainWindow, const char* customer, const char* openItem, LONG* setting);
