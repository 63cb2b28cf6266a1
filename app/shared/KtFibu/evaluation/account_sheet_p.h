#pragma once
// Inside the account-sheet run (not for other modules): what a final print
// records once the user confirmed it, the writer of that record, and the
// run itself, whose walk over kinds and accounts lives in account_sheet.cpp
// and whose sheets and lines in account_sheet_lines.cpp.
#include <string>
#include <vector>

#include "KtFibu/evaluation/account_sheet.h"
#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/records_p.h"
#include "db/queries.h"
#include "forms/qvxform.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"
#include "wux/record_ptr.h"

namespace ktfibu::detail {

// An account's print state after its last printed line: the totals carried
// to the next final print, the page its next sheet starts on and the
// posting number of its last line.
struct SheetBalanceState {
    std::string konto;
    Currency vortrag, soll, haben;
    DWORD nextPage = 1;
    DWORD lastPosting = 0;
};

// One printed line as the Austrian run table keeps it.
struct SheetRunRow {
    std::string konto, kontoBez;
    PERIODE periode = 0;
    std::string buchungsNr;
    tagKDATE belegDatum{};
    std::string belegNr, gegenKonto;
    char stArt = 0;
    std::string stSchl, stSatz;
    Currency soll, haben;
    std::string buchungstext;
};

// The kinds in the order a run prints them and their letters.
inline constexpr int kSheetKinds[3] = {1, 2, 4};
int SheetKindIndex(int kind);
char SheetKindLetter(int kind);

// Everything a confirmed final print writes.
struct SheetFinalRecord {
    LONG year = 0;
    LONG periodTo = 0;
    // Per kind (index of kSheetKinds): processed, and the first period
    // whose postings are marked.
    bool processed[3] = {false, false, false};
    LONG markFrom[3] = {0, 0, 0};
    std::vector<SheetBalanceState> balances;
    std::vector<SheetRunRow> runRows;
    std::string currencyCode;  // of the print currency, for the run table
};

// Stores the run-table rows of an Austrian company's final print; false
// when a row cannot be stored.
bool WriteSheetRunRows(HWND mainWindow, const SheetFinalRecord& record);

// Writes the record in one transaction; false (and nothing written) when a
// write fails or the year is missing.
bool WriteSheetFinalRecord(HWND mainWindow, const SheetFinalRecord& record);

// The form and its records: the sheet record of the headers and footers,
// the line record of the line blocks and the query record of the
// general-ledger lines.
inline constexpr char kSheetLibrary[] = "KtFibu";
inline constexpr char kSheetForm[] = "Pers.-Kontenblatt";
inline constexpr int kSheetRecord = 5042;
inline constexpr int kLineRecord = 5043;
inline constexpr int kSachZeileRecord = 6064;
// Blocks: first header and header (sheet record), a posting line and a
// collective line (line record), page footer and last footer (sheet record).
enum { kErstKopf = 1, kKopf = 2, kZeile = 3, kSammelzeile = 4, kFuss = 5, kEndFuss = 6 };
inline constexpr DWORD kInfoOpen = 14;  // print dialog and preview
inline constexpr DWORD kFinalOpen = 6;  // print dialog
inline bool Yes(const tagWUXRECORD* record, WORD field) { return ValueOf<LONG>(record, field) != 0; }

// The master table, its fields and its queries for a kind.
struct KindTables {
    WORD number, name;
    const qvx::SqlQuery *accounts, *accountCount, *lineCount, *notJournalled;
};
KindTables TablesOf(int kind);

// One print of the sheets: open, the kinds one after the other (printKind)
// and finish; the form job ends with the run.
class AccountSheetRun {
public:
    AccountSheetRun(HWND mainWindow, const AccountSheetJob& job);
    ~AccountSheetRun();
    AccountSheetRun(const AccountSheetRun&) = delete;
    AccountSheetRun& operator=(const AccountSheetRun&) = delete;

    // Finds the year and opens the tables and the form job; false (with the
    // reason shown) when the run cannot start.
    bool open();

    // Prints the accounts of one kind from first to last; false when the
    // run failed.
    bool printKind(int kind, const std::string& first, const std::string& last);

    // Ends the run: prints the job and, for a final print, asks whether the
    // pages came out and records the run. True only for a recorded final
    // print.
    bool finish();

private:
    // ---- the kind

    // The final print's start of a kind: false when the kind is printed
    // through the period to already; else the period from moves past the
    // periods printed. A range that ends before the first period left is
    // passed over, so that its mark is never set back.
    bool startFinalKind();

    void processed(int kind) { record_.processed[SheetKindIndex(kind)] = true; }

    std::vector<qvx::SqlValue> rangeParams(const std::string& first, const std::string& last) const;

    // Whether the range has accounts and lines to print. A final print
    // passes over a kind that has lines whose posting is not journalled.
    bool countAccounts(const std::string& first, const std::string& last);

    // ---- the account

    void printAccount();

    bool findBalance();

    // V, S and H from the periods before the first one printed (information
    // print) or from the totals the last final print carried.
    Currency carried(WORD vector, WORD printField) const;

    void startTotals();

    void clearCollective() { cs_ = ch_ = vs_ = vh_ = Currency(); }

    bool queryLines(tagWUXRECORD* rows);

    // ---- the sheet

    // Opens the account's sheet at its first printed line; false on a
    // failure of the form. The header shows the totals carried into the
    // sheet: a collective line opens the sheet after its period's postings
    // were added up, so they are taken out again.
    bool openSheet(bool collective = false);

    bool openForm();

    std::string title() const;

    std::string periodText(LONG period) const;

    // The page the sheet starts on: after the last final print's last page
    // of the latest period not after the current one, else 1.
    DWORD firstPage() const;

    void setSheetTotals() { setSheetTotals(v_, s_, h_); }
    void setSheetTotals(const Currency& v, const Currency& s, const Currency& h);

    // The account's print state (final print) and its last footer.
    void endSheet();

    // Prints a line block; a final print of an Austrian company keeps the
    // printed line for the run table.
    bool printBlock(int block);

    // The line's counter account, printed in its display form.
    void setCounterAccount(const std::string& stored);
    void keepRunRow();

    // ---- the lines

    static std::string Reference(char mark, DWORD number, LONG line, int lineDigits);

    // A general-ledger line; a collective account only adds it up.
    bool printSachLine(tagWUXRECORD* row, bool single);

    // A customer's or supplier's posting: the amounts with the discount and
    // the currency difference, the tax key and its rate.
    bool printPersLine(tagWUXRECORD* row);

    // Tax key and rate: "*" for a posting over several keys, "0" for none.
    void setTaxKey(tagWUXRECORD* row, char stArt, const tagKDATE& datum);

    // The collective lines of the current period: carry-forward postings,
    // then the ordinary ones. The line record still holds the period's last
    // posting (date, voucher, counter account, key and running balance).
    void printCollective(bool journalled);

    void collectiveLine(const Currency& soll, const Currency& haben, UINT text);

    // ---- the end

    bool finishInfo();

    // Whether the final print is to be recorded.
    bool finishFinal();

    // The participant library's text "Fehler beim Drucken aufgetreten!".
    void showPrintError() const;

    qvx::RecordPtr openRead(const char* table) const;
    qvx::RecordPtr newRecord(int number) const;

    HWND main_;
    AccountSheetJob job_;
    LONG periods_;
    LONG yearCurrency_ = 0;
    qvx::RecordPtr sach_ = openRead("*sSachKto"), pers_ = openRead("*sPersKto"), salden_ = openRead("*bSalden"),
                   stTab_ = openRead("$sStTab");
    qvx::RecordPtr sachZeile_ = newRecord(kSachZeileRecord), buchung_ = openRead("$bBuchung"),
                   sheet_ = newRecord(kSheetRecord), line_ = newRecord(kLineRecord);
    HFORM form_ = nullptr;
    bool formOpened_ = false, cancelled_ = false, sheetOpen_ = false, error_ = false, accountsFound_ = false;
    bool notJournalled_ = false, kindNotJournalled_ = false, austria_ = false, seenRow_ = false;
    // The kind being printed.
    int kind_ = kSheetSachkonten;
    KindTables tables_ = TablesOf(kSheetSachkonten);
    tagWUXRECORD* master_ = nullptr;
    LONG from_ = 1;
    PERIODE currentPeriod_ = 0;
    DWORD lastPosting_ = 0;
    DWORD firstPage_ = 1;  // of the account's sheet
    std::string counterAccount_;  // of the line printed last, as stored (the line shows it as printed)
    // Carry-forward, debit, credit and running balance of the account; the
    // period's collective debit and credit of ordinary and of carry-forward
    // postings.
    Currency v_, s_, h_, r_, cs_, ch_, vs_, vh_;
    SheetFinalRecord record_;
};

}  // namespace ktfibu::detail
