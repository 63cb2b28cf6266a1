#pragma once
// The VAT pre-return ("Umsatzsteuer-Voranmeldung"): the lines of the
// company's return layout (*sUstVor) filled with amounts of the ledger over
// a range of periods, their printed values (whole-unit turnover, tax to the
// cent, running sums and subtotals) and the print through the forms
// "Ust.-Voranmeldung" and "Voranmeldung (Info)". Reads only.
//
// How amounts are gathered depends on each fiscal year's taxation kind:
// on agreed amounts the balances of the general accounts with a return code
// count; on payments received only the accounts marked to use their code
// always, and then the tax of the postings (input tax, payments of
// open items, cash sales).
//
// Amounts are in the ledger currency, debit positive; balances are negated,
// so revenue and output tax count positive, input tax negative.
#include <string>
#include <vector>

#include "utils/currency.h"
#include "win/types.h"
#include "wux/record_ptr.h"

namespace ktfibu {

// Taxation kinds of a fiscal year (FKopfIstVersteuerung).
enum VatTaxation : LONG { kTaxOnInvoices = 0, kTaxOnPaymentsOutput = 1, kTaxOnPayments = 2 };

// Kinds of a line's turnover and tax part as the computation uses them.
inline constexpr char kVatPosition = 'P';   // amounts collected by the position
inline constexpr char kVatComputed = 'B';   // tax: the factor's percent of the turnover
inline constexpr char kVatSum = 'S';        // running sum, goes on counting
inline constexpr char kVatSubtotal = 'Z';   // running sum, restarts after the line
inline constexpr char kVatPageBreak = 'F';  // page break of the final print
inline constexpr char kVatNone = 'X';       // no value

// One line of the return layout with its accumulators.
struct VoranmeldungsZeile {
    LONG zeile = 0;
    std::string text;
    char art = kVatNone;    // turnover kind
    char stArt = kVatNone;  // tax kind
    std::string nr;         // turnover position
    std::string stNr;       // tax position
    Currency faktor;        // percent of a computed tax
    std::string vergleichsKto;
    Currency stFaktor;  // multiplier of the turnover; 0: none
    LONG blockNr = 0;   // form block of the final print; 0: not printed
    LONG infoBlockNr = 0;
    bool inputTax = false;  // the layout marks the line as input tax
    Currency umsatzWert, steuerWert, vergleichsWert;
};

// A layout row as stored, turned into a line. Rows of the shipped charts
// name the tax side (U, V, -) instead of the tax kind and carry no form
// blocks: their kinds follow from the kind of the row and its positions
// (their subtotals are intermediate totals that restart nothing), and they
// print in the standard blocks (1 heading, 2 position, 3 sum).
struct VatLayoutRow {
    LONG zeile = 0;
    std::string text;
    char art = 0, stArt = 0;
    std::string nr, stNr;
    Currency faktor;
    std::string vergleichsKto;
    Currency stFaktor;
    LONG blockNr = 0, infoBlockNr = 0;
};
VoranmeldungsZeile MakeVatLine(const VatLayoutRow& row);

// Standard blocks of the shipped layouts.
enum VatStandardBlock : LONG { kVatBlockHeading = 1, kVatBlockPosition = 2, kVatBlockSum = 3 };

// A return code as the text of a position: decimal without leading zeros,
// empty for 0 (no code).
std::string VatCodeText(LONG code);

enum class VatTarget { kTurnover, kTax, kComparison };
// Adds the amount to every line whose key field (turnover position, tax
// position or comparison account) equals the key; an empty key or key field
// never matches. Numeric positions match without their leading zeros, so
// the Austrian "022" takes code 22.
void AddToVatLines(std::vector<VoranmeldungsZeile>& lines, const std::string& key, VatTarget target,
                   const Currency& amount);

// The choices of a print that decide the line values.
struct VatPrintChoices {
    bool checkPrint = false;
    LONG country = 49;
    int ledgerCurrency = 0;
    int printCurrency = 0;
    bool printInEuro = false;
};

// The printed values of one line.
struct VatLineValues {
    bool pageBreak = false;
    std::string turnoverText;  // whole units (two decimals in Austria), empty for 0
    Currency tax;              // in the ledger currency, sign as printed
    Currency taxRounded;       // in the print currency: computed, sum and subtotal lines
    bool hasTax = false, hasTaxRounded = false;
    Currency accountTax;  // the comparison value
    Currency difference;  // tax minus comparison value
    bool hasDifference = false;
    LONG block = 0;  // layout block to print in; 0: not printed
};

// The values of every line in order (the check print's comparison values
// first); the lines' turnover and comparison values are updated as the
// print leaves them. Stops with false when the step callback returns false
// (the user cancelled).
bool ComputeVatLineValues(std::vector<VoranmeldungsZeile>& lines, const VatPrintChoices& choices,
                          std::vector<VatLineValues>* values, bool (*step)(void*, long) = nullptr,
                          void* stepContext = nullptr);

// The run context of one return: the layout's lines and the passes that
// fill them.
class CVoranmeldung {
public:
    explicit CVoranmeldung(HWND mainWindow);
    ~CVoranmeldung();
    CVoranmeldung(const CVoranmeldung&) = delete;
    CVoranmeldung& operator=(const CVoranmeldung&) = delete;

    // The selection.
    void SetRange(PERIODE from, PERIODE to, bool withCarryForward, bool checkPrint);

    // Opens the tables; false when one cannot be opened.
    bool Open();
    // Reads the layout; false when the user cancelled.
    bool LoadLayout();
    // Gathers the amounts of every fiscal year of the range; false when the
    // user stopped the run.
    bool Gather();

    std::vector<VoranmeldungsZeile>& Lines() { return lines_; }
    HWND MainWindow() const { return mainWindow_; }
    bool CheckPrint() const { return checkPrint_; }
    PERIODE From() const { return from_; }
    LONG Year() const;  // four digits

    // The balance of an account over the range of the year being processed.
    Currency AccountBalance(const std::string& account, LONG year, PERIODE from, PERIODE to);

private:
    bool AccountPass(LONG year, PERIODE from, PERIODE to, bool onPayments);
    void PostingPass(PERIODE from, PERIODE to);
    std::vector<std::string> InputTaxAccountsWithoutCode();
    bool WarnManualPostings();

    HWND mainWindow_;
    PERIODE from_ = 0, to_ = 0;
    bool withCarryForward_ = false;
    bool checkPrint_ = false;
    qvx::RecordPtr accounts_, balances_, layout_;
    std::vector<VoranmeldungsZeile> lines_;
};

// ---- the print

// Return periods: 0-11 the months, 12-15 the calendar quarters, 16 the
// calendar year, 17 the calendar year with the closing period.
inline constexpr int kVatQuarterFirst = 12, kVatCalendarYear = 16, kVatCalendarYearClosing = 17;

// The name of a return period (the final print names 17 like 16); empty
// outside 0-17.
std::string VatPeriodName(int periodIndex, bool checkPrint);

// The German tax-number line of the return form: the prefix of the federal
// state (0-15), the digits of the tax number in the state's three groups,
// the form code, the last two digits of the year and the period code (01-12
// months, 41-44 quarters, 19 otherwise). Empty without tax number.
std::string GermanTaxNumberLine(LONG federalState, const std::string& taxNumber, int calendarYear, int periodIndex);

}  // namespace ktfibu

// Computes and prints the VAT pre-return of the periods: the check print
// ("Infodruck", with the comparison of the tax accounts) or the final
// print with the three declarations of the form; amounts in the print
// currency. 1 when printed, 0 otherwise (also when the user stopped the run
// or cancelled the print dialog). The six adviser texts are read only
// during the call; the declarations count in the final print only.
int VoranmeldungsListe(HWND mainWindow, int checkPrint, PERIODE from, PERIODE to, int withCarryForward,
                       const char* adviser1, const char* adviser2, const char* street, const char* place,
                       const char* telephone, const char* telefax, int corrected, int offsetRefund,
                       int revokeDirectDebit, int calendarYear, int periodIndex, int printCurrency);

// The taxation kind of a fiscal year into *kind; 0 when the year is missing
// or marked deleted (kind stays as it was), else 1.
LONG GetVersteuerungsart(HWND mainWindow, LONG year, LONG* kind);
