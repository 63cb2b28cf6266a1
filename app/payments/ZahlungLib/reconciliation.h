#pragma once
// The statement reconciliation's lines and what happens to them: reading a
// house bank's statement into lines and recognising the payments this
// workspace executed, the lines kept back for the next reconciliation
// ($Abgleich with their open items in $Abgl_OP), and posting a
// reconciliation.
//
// Posting is all or nothing: the postings, the kept lines, the marks of the
// executed payments and the bank's last statement are one transaction. A
// posting the ledger refuses rolls everything back and the lines stay as
// they were. The lines a reading takes are kept for the house bank and
// recorded as read in one transaction, so a statement read again offers no
// line twice and a workspace ended before its posting loses none.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KtFibu/postings/payments.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktzvk {
struct HausbankDaten;
}

namespace zahlung {

// Status bit of a line the user keeps back; lines read from a statement
// start with all bits set.
inline constexpr LONG kAbglZurueck = 1;
inline constexpr LONG kAbglStatusEingelesen = 63;
// The status of a line the user kept back at a posting.
inline constexpr LONG kAbglStatusZurueckgestellt = 33;
inline constexpr LONG kAbglEingelesen = 16;

// One line of a reconciliation.
struct AbglZeile {
    tagKDATE wert{};
    std::string opRefNr;  // shown purpose (the first 54 characters of a read one)
    std::string vzweck;   // full purpose of a read line
    std::string konto;    // "D…"/"K…"/"M…"/"A…", "S…", "S DIV.", "*" or empty
    std::string kontoKurzbez;
    std::string buchTxt;
    Currency ausgang, eingang;  // both positive
    int waehrung = 0;
    char flag = ' ';    // '-' account found, 'K' not found, 'A' kept as it is
    char buchen = '?';  // '!' post, '-' kept back, '?' not postable
    int zvkType = 0;
    LONG status = 0;
    LONG eingelesen = 0;
    LONG zahlIndex = 0;    // BZZOPIndex of the executed payment taken over
    LONG sammelIndex = 0;  // BSZITranNr of the collective payment taken over
    bool waehrungFest = false;  // a kept line keeps its currency
    // The line's open items or split lines; null when none were assigned.
    std::unique_ptr<ktfibu::CEinzelZahlung> zahlung;

    Currency betrag() const { return eingang - ausgang; }
    void setBetrag(const Currency& signedAmount);
};

// Whether a date field was left empty.
inline bool DatumLeer(const tagKDATE& d) { return d.day == 0 && d.month == 0 && d.year == 0; }

// 1 for a text of "D", "K", "M" or "A" and six digits.
int ValidPersKto(const std::string& text);
// The short forms of the account cell of a line: "SDIV", "S", "#", "D" and
// two characters whose second is "D" stand for the sundry account
// "S DIV."; "$S" and "$K" for the house bank's cheque-creditor account;
// "$I", "$Z", "$$" and "$T" for its money-transit account.
bool IstKontoKurzform(const std::string& text);
// The account a text typed into the account cell stands for; any other
// text, and a short form of an account the house bank does not have, as
// typed.
std::string KontoAusKurzform(HWND window, LONG houseBank, const std::string& text);
// Whether the line can be posted (account usable, amount not zero, the
// open-item list matching the amount).
bool IstBuchbar(HWND window, const AbglZeile& line);
// The posting mark of the line for the wanted mark ('!' or '-'): '?' when
// the line cannot be posted, '-' when the user keeps it back.
char Buchungsmarke(HWND window, const AbglZeile& line, char wanted);

// A line into and out of a record of $Abgleich (the grid's row); the
// line's open items and house bank are not part of it.
void ZeileInRecord(const AbglZeile& line, tagWUXRECORD* record);
void ZeileAusRecord(const tagWUXRECORD* record, AbglZeile* line);

// The house bank's kept lines, in the order they were kept, each with its
// mark recomputed for '!'. false when the tables cannot be read.
bool ZurueckgestellteLesen(HWND window, LONG houseBank, std::vector<AbglZeile>* lines);
// Replaces the house bank's kept lines by those given (inside the caller's
// transaction when there is one). false when a row cannot be written.
bool ZurueckgestellteSpeichern(HWND window, LONG houseBank, const std::vector<const AbglZeile*>& lines);
// The lines with an account become the house bank's kept lines, and the
// fingerprints of statement lines taken in are recorded (statement_lines.h),
// in one transaction; false when nothing changed.
bool ZeilenBehalten(HWND window, LONG houseBank, const std::vector<AbglZeile>& lines,
                    const std::vector<std::string>& taken = {});

// The account the execution of the run posted its payments against (a
// debit run the money in transit, a transfer the bank's own account), the
// money in transit when the run is not recorded.
std::string GebuchtesKonto(HWND window, LONG run, const ktzvk::HausbankDaten& bank);
// The account recorded with the run, empty when none is.
std::string LaufKonto(HWND window, LONG run);

// The day window of the matching (profile "Tage-Delta", 4 when not set).
int TageDelta(HWND window);
// Looks the line up among the executed payments: a payment of the same
// amount recorded for the value date or up to delta-1 days before or after
// it (a bank that carried out a file before its processing date). The line
// gets the account the execution posted against (a line on the bank's own
// account then confirms the payment without a posting). laufKonten, where
// given, keeps the accounts of the runs looked up for the next lines of a
// statement read in one read transaction.
void Zuordnen(HWND window, AbglZeile& line, const ktzvk::HausbankDaten& bank, int delta,
              std::map<LONG, std::string>* laufKonten = nullptr);

// Whether an open item of the payment on the account was chosen already:
// on a line kept for another house bank, on another line of the house
// bank's grid, or twice in the payment itself. Each such item is reported.
bool OpSchonGewaehlt(HWND window, LONG houseBank, const std::vector<AbglZeile>& lines,
                     const ktfibu::CEinzelZahlung& payment, const std::string& account);

// What a read statement sets in the reconciliation's header.
struct AbglKopf {
    LONG hausbank = 0;
    std::string auszugNr;
    tagKDATE datum{};
    PERIODE periode = 0;
    Currency anfangsbestand;
};
// The opening balance of the house bank's statement of the date: its
// general-ledger account's balance up to the date's period, less the
// executed payments the run posted on that account which no statement
// confirmed yet (the statement brings those as its own lines). In the
// house bank's currency; zero when the bank has no account.
Currency Anfangsbestand(HWND window, LONG houseBank, const tagKDATE& date);

// The statement number after the one given: its last digits counted on
// ("9" gives "10", "A-09" gives "A-10"), "1" for an empty text.
std::string NaechsteAuszugNr(const std::string& number);

// The payment type of the house bank that reads statements, 0 when none.
int SelectAbglZArt(HWND window, LONG houseBank);
// Reads the house bank's statement, appends its new lines (matched) to
// lines and sets the header from the statement; shows its messages and
// gives the reader's protocol in log for the caller to show. The number of
// lines added, -1 when nothing could be read.
int AuszugEinlesen(HWND window, AbglKopf* kopf, std::vector<AbglZeile>* lines, std::string* log);

struct AbglErgebnis {
    int op = 0;       // open items posted
    int sach = 0;     // general-ledger postings
    int zurueck = 0;  // lines the user kept back
    int autom = 0;    // lines kept back because they could not be posted
    int bestaetigt = 0;  // executed payments the ledger had on the bank's account already
    bool gebucht = false;
    std::string protokoll;
};
// Posts the lines marked '!' and keeps the others for the house bank.
// 1 when the reconciliation is finished; 0 (nothing changed, the reason
// shown) when the dialog must stay open.
int AbgleichBuchen(HWND window, const AbglKopf& kopf, std::vector<AbglZeile>& lines, AbglErgebnis* result);

// The open items a line of a person account settles, chosen by the user in
// the open-item assignment; reuses the line's list for the same account.
// 1 when the line took the confirmed list (and its amount when the user
// wants it or the line had none); 0 when cancelled or refused, the line
// then holds no list made here.
int OpAufteilung(HWND window, std::vector<AbglZeile>& lines, std::size_t index, const AbglKopf& kopf);
// The split of a line of a general-ledger account or "S DIV." over
// general-ledger accounts; the line becomes "S DIV." with it. 1 when the
// user confirmed, 0 when cancelled (a list the line had stays).
int SachAufteilung(HWND window, AbglZeile& line, const AbglKopf& kopf);

}  // namespace zahlung
