#pragma once
// The standard posting mask ("DlgBuch"): the main dialog of the ledger's
// posting workspace while the expert mode is off. A posting is keyed as a
// header (business transaction, voucher number and date, tax mode, voucher
// currency, text), one main row on the side the business transaction gives
// and contra rows on the other side; the mask checks each row when it is
// left, proposes tax and the open remainder, and posts through the flat
// posting interface of the ledger when the rows balance. Everything works
// from the keyboard: Tab and Enter move through the header and the rows, a
// new contra row comes with Tab past the last one, and the keys of
// "DlgBuchMenu" post (Ctrl+Enter), open the business-transaction tree
// (Alt+G), check all rows (Ctrl+C) and reach the period (Alt+P).
//
// The files: standard_mask.cpp (opening, reset, the business transaction,
// the events), standard_mask_checks.cpp (row checks, tax, sums, period
// question, open-item look-up), standard_mask_posting.cpp (header checks,
// balance, posting). The arithmetic lives in mask_rules.h.
#include <string>
#include <vector>

#include "BuchhaltDialog/mask_rules.h"
#include "KtMain2/account_lookup.h"
#include "dlg/cdlg.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "wux/record_ptr.h"

namespace ktfibu {
struct OpZeile;
}

namespace buchhalt {

// Check states of a row (tDlgFlag).
enum RowFlag : short {
    kRowUnchecked = 0,
    kRowValid = 1,
    kRowNoAccount = 2,
    kRowInvalid = 3,
    kRowWrongTaxKind = 7,
};

// Cell states of the grids.
inline constexpr int kCellStop = 21;    // editable, a stop of the Return key
inline constexpr int kCellPassed = 5;   // editable, passed over by Return
inline constexpr int kCellShown = 6;    // shown, not editable
inline constexpr int kCellDisplay = 4;  // shown, not focusable
inline constexpr int kCellLocked = 2;   // locked and blank
inline constexpr int kCellSumRow = 36;  // the sum row
inline constexpr int kCellHidden = 0;   // a hidden column: never shown, never reached

class StandardMask : public CDlg {
public:
    StandardMask() = default;

    // Creates the records and opens "DlgBuch" on the main window; the
    // initialisation follows with the custom event (0, 1).
    bool open(HWND mainWindow);
    // Stores the period and the booking type in the host's global values
    // and closes the dialog.
    void close();
    bool isOpen() const { return m_hWnd != nullptr; }
    HWND dialog() const { return m_hWnd; }

    // For the toolbar commands of the module.
    void editMemo();
    const std::string& memo() const { return memo_; }
    // The account of the row that has the focus (command 1773).
    std::string focusedAccount();
    // The open-item look-up: mode 0 information on the main account, 1 the
    // overview.
    void openItemLookup(int mode);
    PERIODE period() const { return period_; }

    // For the tests: the state that the grids do not show.
    char taxMode() const { return taxMode_; }
    LONG bookingType() const { return bookingType_; }
    int contraRows() const { return contraRows_; }

    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnFocus(tagDLGEVENTPARAMS* p) override;
    int OnExit(tagDLGEVENTPARAMS* p) override;
    int OnLookup(tagDLGEVENTPARAMS* p) override;
    int OnTableNewRow(tagDLGEVENTPARAMS* p) override;
    int OnCustomEvent(tagDLGEVENTPARAMS* p) override;
    int OnCancel(tagDLGEVENTPARAMS* p) override;

private:
    // ---- standard_mask.cpp: set-up and the business transaction
    void initialise();
    void setPeriodFormat();
    void showPeriod();
    void applyCurrency(int currency);
    void startPosting();
    void reset();
    void applyBookingType();
    void recallLine(int line);
    void fillTaxModes(char taxKind);
    void businessTransactionTree();
    void discard();

    // ---- grids
    HWND mainGrid() const;
    HWND contraGrid() const;
    bool readMain();
    void writeMain();
    bool readContra(int row);
    void writeContra(int row);
    Currency rowAmount(bool contra) const;
    void setRowAmount(bool contra, const Currency& amount);
    WORD amountField(bool contra) const;
    WORD accountField(bool contra) const;
    void setCellState(HWND grid, int row, WORD field, int state);
    void focusCell(WORD grid, int row, WORD field);
    std::string headerText(WORD field);
    void setStatus(int pane, const std::string& text);
    void setRowStatus(std::size_t index, const std::string& text);
    void setRowNote(std::size_t index, const std::string& text);

    // ---- standard_mask_checks.cpp: rows, tax, sums, period
    bool checkMainAccount(bool forced);
    bool checkContraAccount(int row, bool forced);
    bool checkRow(bool contra, int row, bool messages);
    // After an account cell was left: no account of its number says so and
    // keeps the focus in the cell.
    void refuseMissingAccount(WORD grid, int row, WORD field);
    void rowFailed(bool contra, int row, UINT text, WORD field);
    bool taxRate(LONG key, bool messages, Currency* rate);
    void proposeContraTax(int row);
    void proposeRemainder(int row);
    void recomputeSums();
    std::vector<ContraAmounts> contraAmounts();
    bool okTest();
    void updateOk();
    void setColumnTitles();
    void checkAllRows();
    bool removeEmptyTrailingRows();
    void amountLeft(bool contra, int row);
    void periodQuestion();
    void takePeriod(PERIODE periode);
    // The period typed into the period field: a closed one, or one without
    // a fiscal year, is refused with words and the field shows the mask's
    // period again.
    void choosePeriod(PERIODE periode);
    // A period closed since it was shown gives way to the first open one;
    // the field offers the open periods only.
    void keepPeriodOpen();
    void leaveVoucherDate();
    void leaveText();
    std::string accountStatus(int flag, bool lookedUp, const Currency& balance);
    // What the check of a valid account writes into the row read.
    void setAccountFacts(LONG key, char kind, char taxKind, const Currency& balance, const std::string& name);

    // ---- standard_mask_posting.cpp
    bool headerChecks();
    bool balanceCheck();
    bool post();
    bool writePosting(const std::vector<std::string>& openItems, const std::vector<ktfibu::OpZeile>* rows);
    void showControlSum();
    void toggleAutomaticNumbers();
    void distributeTaxDifference(const Currency& difference);

    HWND mainWindow_ = nullptr;
    qvx::RecordPtr header_;  // tDlgKopf
    qvx::RecordPtr row_;     // tDlgDaten
    PERIODE period_ = 0;
    std::string memo_;
    Currency mainAmount_, mainTax_, contraTotal_, contraTax_;
    std::vector<std::string> rowNotes_;
    std::vector<std::string> rowStatus_;
    bool focusInContra_ = false;
    int currentContra_ = -1;
    int contraRows_ = 0;
    bool askForPeriod_ = false;
    bool automaticNumbers_ = true;
    char defaultTaxMode_ = 'E';
    char taxMode_ = 'E';
    std::string chosenOpNumber_, chosenOpAccount_;
    LONG bookingType_ = 0;
    LONG opKind_ = 0;
    char taxKind_ = '-', taxSide_ = '-';
    LONG carryForward_ = 0, generalReversal_ = 0;
    bool mainSideDebit_ = true;
    std::string mainKinds_, contraKinds_;
    LONG textNumber_ = 0;
    std::string accountProposal_, contraProposal_;
    std::string mainChecked_;
    LONG mainTaxKeySeen_ = -1;
    int voucherCurrency_ = 0, ledgerCurrency_ = 0;
    bool currencyFollowsAccount_ = false;
    // The quick look-ups of the two account cells; the cells own them.
    CMiniBrowserKonto* mainCompleter_ = nullptr;
    CMiniBrowserKonto* contraCompleter_ = nullptr;
    tagKDATE rememberedDate_{};
    PERIODE rememberedPeriod_ = 0;
    bool firstPreparation_ = true;
    bool lastAccountFound_ = false;
    // The account the last check found no account of; empty when it found one.
    std::string missingAccount_;
};

// The library's one standard mask.
StandardMask& TheStandardMask();

}  // namespace buchhalt
