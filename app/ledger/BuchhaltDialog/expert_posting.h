#pragma once
// The posting the expert posting mask keys, and what the mask does with it
// besides showing it: the business transaction (an internal booking type of
// the mask 'E', or 'F' for income-surplus accounting) found from the kinds
// of the two accounts, the account kinds allowed opposite an account, the
// tax key proposal, the tax of a two-line and of a split posting, the checks
// before posting and the posting itself through KtFibu's flat interface.
//
// Nothing here touches a dialog. Messages the steps owe the user (blocked
// account, no fitting kinds, no tax rate, the engine's error) are shown
// through the run time's message box, headless answerable. A posting is
// written by one posting handle: either it is committed whole, or the
// handle is closed without commit and nothing of it stays.
#include <string>
#include <vector>

#include "BuchhaltDialog/split_posting.h"
#include "KtFibu/open_items/op_assignment.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace buchhalt {

// The posting being keyed. Accounts A and B are the debit and the credit
// account; with income-surplus accounting and "Ausgabe" they change places
// (A the credit, B the debit account).
struct ExpertPosting {
    std::string belegNr;
    DWORD buchungsNr = 0;
    tagKDATE belegDatum{};
    int belegWaehrung = 0;  // voucher currency of the keyed amounts
    int waehrung = 0;       // posting currency of the period's year
    Currency brutto;        // gross, voucher currency
    Currency bruttoLedger;  // gross in the posting currency
    Currency steuer;        // tax, voucher currency
    PERIODE periode = 0;
    LONG buchArt = 0;  // business transaction found
    std::string kontoA, sollArten, ktoVorschlag;
    std::string kontoB, habenArten, gegenKtoVorschlag;
    char stSeite = '-';
    char stArt = '-';
    LONG stSchl = 0;      // tax key of the general-ledger side
    LONG persStSchl = 0;  // tax group of the customer or supplier keyed
    LONG opArt = 0;
    char seite = 0;  // main side 'S' or 'H'
    bool generalUm = false;
    bool svBuchung = false;
    bool split = false;
    // 'S' debit side split, 'H' credit side split; for two general-ledger
    // accounts of one kind the direction code 'A' to 'D'.
    char splitSeite = 0;
    char splitTaxMode = kSplitNoTax;
    // The person kind whose tax proposals the split lines already carry.
    char splitPersonKind = 0;
    std::string text;
    std::string memo;
    SplitLines lines;
};

// The direction code of two general-ledger accounts of the same kind by
// their tax kinds: '-'/'U' A, '-'/'V' B, 'U'/'-' C, 'V'/'-' D, else 0.
char DirectionCode(char debitTaxKind, char creditTaxKind);

// Where a failed check sends the user.
enum class EntryField { None, Text, Gross, Credit, Debit };

// The outcome of checking the entry: ok, or the message shown, the field
// to go to and whether the mask starts the entry anew.
struct EntryCheck {
    UINT message = 0;
    EntryField focus = EntryField::None;
    bool restart = false;
    bool ok() const { return message == 0; }
};

// One line of the posting as written, also what the last-posting memory
// keeps of it.
struct ExpertLine {
    std::string konto, gegenKonto;
    Currency soll, haben;
    LONG stSchl = 0;
    Currency steuer;
};

class ExpertEntry {
public:
    explicit ExpertEntry(HWND mainWindow) : mainWindow_(mainWindow) {}

    ExpertPosting& posting() { return posting_; }
    const ExpertPosting& posting() const { return posting_; }
    // Income-surplus accounting, and its "Ausgabe" choice.
    void setIncomeSurplus(bool on) { incomeSurplus_ = on; }
    bool incomeSurplus() const { return incomeSurplus_; }
    void setExpense(bool on) { expense_ = on; }
    bool expense() const { return expense_; }
    // While the mask clears itself, the steps below do nothing.
    void setBusy(bool on) { busy_ = on; }
    bool busy() const { return busy_; }

    // A new, empty posting: texts empty, amounts null, no tax kind or side,
    // no split lines. Voucher number, date, currencies and period stay.
    void clear();

    // Finds the business transaction for the two account texts and takes
    // its values over (text "Buchungstext bitte hier eingeben"); false when
    // none matches (KtFibu's notice), for a blocked account or while busy.
    bool findBusinessTransaction(const std::string& debit, const std::string& credit);
    // The account kinds that business transactions allow opposite the
    // account; false after message "no fitting kinds" or for a split side
    // without lines.
    bool allowedContraKinds(const std::string& account, std::string* kinds);
    // The tax key of the account on the tax side, or the proposal of the
    // customer's or supplier's tax group for it.
    void proposeTaxKey();
    // The tax of the gross amount (or of the split lines) by the business
    // transaction's tax kind and the key. Not quiet: a key without a rate
    // is reported, and the amounts stay.
    void workOutTax(bool quiet);

    // The account that carries the posting, and the other one of a
    // two-line posting ("*" for a split posting).
    std::string mainAccount() const;
    std::string contraAccount() const;

    // The checks before posting, in their order; the message is shown.
    EntryCheck check() const;
    // The lines the posting writes: the main line, then the contra line or
    // one line per split line.
    std::vector<ExpertLine> lines() const;
    // Writes the posting with the open-item rows and the expanded text.
    // True when committed (the number in posting().buchungsNr); false after
    // the engine's error was shown, nothing of the posting left.
    bool write(const ktfibu::OpZeilen& rows, const std::string& text);

private:
    void splitTax();
    void takeGrossIntoLedger();
    bool findSplitTransaction(const std::string& debit, const std::string& credit, LONG* number);
    bool findTwoLineTransaction(std::string debit, std::string credit, LONG* number);

    HWND mainWindow_;
    ExpertPosting posting_;
    bool incomeSurplus_ = false;
    bool expense_ = false;
    bool busy_ = false;
};

// The posting text with its macros expanded for the posting; the open-item
// numbers as a list, or when the text grows past 254 characters shortened
// to the first and last number.
std::string ExpertPostingText(const ExpertPosting& posting, const ktfibu::OpZeilen& rows);

}  // namespace buchhalt
