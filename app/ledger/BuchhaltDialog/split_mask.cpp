// The split-posting mask: rows of general-ledger accounts with amount, tax
// key and tax, the tax mode and the sums; OK hands the usable rows back.
#include "BuchhaltDialog/split_mask.h"

#include <string>

#include "BuchhaltDialog/expert_accounts.h"
#include "BuchhaltDialog/module_instance.h"
#include "KtMain2/ledger_accounts.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/BuchhaltDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace b = ids::BuchhaltDialog;

namespace buchhalt {

namespace {

constexpr WORD kGrid = b::itSplittZeilen;
constexpr WORD kModeList = b::itSplittSteuerModus;
constexpr int kRowRecord = 5011;
constexpr BYTE kCellReadOnly = 4;
constexpr BYTE kCellEditable = 5;
constexpr BYTE kCellReturnStop = 21;
// Runs in step with kModeTexts, and the position is also the index in the mode list, from which
// OnClick gets the mode back.
constexpr char kModes[] = {kSplitNoTax, kSplitInclusive, kSplitExclusive};
constexpr UINT kModeTexts[] = {b::sKeineSteuer, b::sInklUSt, b::sExklUSt};

// Works on copies of the caller's info and lines. While the mask is open the grid holds the
// current rows: an edit recomputes the row's tax from the grid, writes it back and sums all rows
// again. Only OnOk turns the grid into lines_ again.
class CSplittMask : public CDlg {
public:
    CSplittMask(HWND mainWindow, const SplitInfo& info, const SplitLines& lines)
        : mainWindow_(mainWindow), info_(info), lines_(lines), openedWithLines_(!lines.empty())
    {
        // Lines coming back are shown in the mode they were made in.
        taxMode_ = openedWithLines_ ? info.taxMode : kSplitInclusive;
    }

    bool open()
    {
        // The record must exist before the dialog opens, because OnInitDialog already fills the
        // grid through it.
        row_.reset(CreateRecord(mainWindow_, Instance(), kRowRecord));
        return row_ && Open(mainWindow_, Instance(), "SplittMask");
    }
    const SplitLines& lines() const { return lines_; }
    char taxMode() const { return taxMode_; }

    int OnInitDialog() override;
    int OnExit(tagDLGEVENTPARAMS* p) override;
    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnLookup(tagDLGEVENTPARAMS* p) override;
    int OnOk() override;
    int OnCancel(tagDLGEVENTPARAMS* p) override;

private:
    int rows() { return DlgTableGetSize(m_hWnd, kGrid); }
    SplitLine readRow(int row);
    void addRow(const SplitLine& line);
    void accountLeft(int row);
    void rowTax(int row);
    void allRowTaxes();
    void showSums();
    void setCell(int row, WORD field, int type, const void* value)
    {
        DlgTableItemSetValue(m_hWnd, kGrid, row, field, static_cast<WORD>(type), value);
    }

    HWND mainWindow_;
    SplitInfo info_;
    // The lines as given until OnOk replaces them with the usable rows.
    SplitLines lines_;
    // Fixed at the start, since it also decides the result of a cancel.
    bool openedWithLines_;
    char taxMode_;
    // The tax kind rows of accounts with tax kind 'B' take; each split
    // starts without one.
    char rememberedTaxKind_ = '-';
    // One buffer shared by readRow and addRow; each call overwrites it, so values are copied out
    // at once.
    qvx::RecordPtr row_;
};

SplitLine CSplittMask::readRow(int row)
{
    SplitLine line;
    // A row that cannot be read gives a line with its default values.
    if (DlgTableGetRecord(m_hWnd, kGrid, row_.get(), row) < 0) return line;
    line.account = qvx::TextField(row_.get(), b::tSplittKto);
    line.taxKey = qvx::LongField(row_.get(), b::tSplittStSchl);
    line.amount = qvx::MoneyField(row_.get(), b::tSplittBetrag);
    line.tax = qvx::MoneyField(row_.get(), b::tSplittStBetrag);
    return line;
}

void CSplittMask::addRow(const SplitLine& line)
{
    // Clears what the last row read or added has left in the shared buffer.
    ClearRecord(row_.get());
    SetFieldValue(row_.get(), b::tSplittKto, line.account.c_str());
    SetFieldValue(row_.get(), b::tSplittStSchl, &line.taxKey);
    qvx::SetMoneyField(row_.get(), b::tSplittBetrag, line.amount);
    qvx::SetMoneyField(row_.get(), b::tSplittStBetrag, line.tax);
    DlgTableAddRecord(m_hWnd, kGrid, row_.get(), -1);
}

int CSplittMask::OnInitDialog()
{
    // States set on the row after the last become those of every new row.
    DlgTableItemSetState(m_hWnd, kGrid, 0, b::tSplittKto, kCellReturnStop);
    DlgTableItemSetState(m_hWnd, kGrid, 0, b::tSplittBetrag, kCellReturnStop);
    DlgTableItemSetState(m_hWnd, kGrid, 0, b::tSplittStSchl, kCellEditable);
    // The tax is always computed by rowTax, so it cannot be keyed.
    DlgTableItemSetState(m_hWnd, kGrid, 0, b::tSplittStBetrag, kCellReadOnly);
    for (std::size_t i = 0; i < std::size(kModes); ++i) {
        ListAddString(kModeList, Text(kModeTexts[i]).c_str(), kModes[i]);
        if (kModes[i] == taxMode_) DlgListSetCurIndex(m_hWnd, kModeList, static_cast<int>(i));
    }
    for (const SplitLine& line : lines_) addRow(line);
    // A new split needs one empty row to type into.
    if (lines_.empty()) addRow({});
    // Lines coming back get their tax computed anew; the tax they brought along is replaced.
    allRowTaxes();
    DlgTableItemSetFocus(m_hWnd, kGrid, 0, b::tSplittKto);
    return 0;
}

// Checks the account and sets the row's tax key. It leaves the tax alone, so callers run rowTax
// and showSums afterwards.
void CSplittMask::accountLeft(int row)
{
    const std::string account = readRow(row).account;
    const AccountFacts facts = FactsOf(mainWindow_, account);
    LONG key = 0;
    // An unknown account, or one outside the general ledger, is blanked and its key set to 0.
    if (!facts.ledger || !facts.found) {
        setCell(row, b::tSplittKto, QVT_TEXT, "");
    } else {
        key = PersonTaxKey(mainWindow_, info_.mainKind, info_.personTaxKey, facts.taxKey);
    }
    setCell(row, b::tSplittStSchl, QVT_LONG, &key);
}

void CSplittMask::rowTax(int row)
{
    const SplitLine line = readRow(row);
    // The remembered kind is passed by pointer and shared by the rows, so the order in which rows
    // are computed can matter.
    const char kind = LineTaxKind(FactsOf(mainWindow_, line.account).taxKind, &rememberedTaxKind_);
    const Currency tax = LineTax(mainWindow_, taxMode_, kind, line.taxKey, info_.date, line.amount);
    setCell(row, b::tSplittStBetrag, QVT_CURRENCY, &tax.Cy());
}

void CSplittMask::allRowTaxes()
{
    // Goes from top to bottom and sums once at the end, when every row has its new tax.
    for (int i = 0; i < rows(); ++i) rowTax(i);
    showSums();
}

void CSplittMask::showSums()
{
    // Reads the grid rather than lines_, which does not follow the edits.
    SplitLines shown;
    for (int i = 0; i < rows(); ++i) shown.push_back(readRow(i));
    const SplitSums sums = SumLines(shown, taxMode_);
    SetItemValue(b::tExpBetrag, QVT_CURRENCY, &sums.gross.Cy());
    SetItemValue(b::tExpSteuerBetrag, QVT_CURRENCY, &sums.tax.Cy());
}

int CSplittMask::OnExit(tagDLGEVENTPARAMS* p)
{
    // Leaving the mode list is treated as a click; OnClick does nothing more when the mode is
    // unchanged.
    if (p->nItemID == kModeList) return OnClick(p);
    if (p->hItem != GetItem(kGrid) || p->nRow < 0) return 0;
    if (p->nItemID == b::tSplittKto) {
        accountLeft(p->nRow);
    } else if (p->nItemID == b::tSplittBetrag) {
        // A new empty row is added only when the last one has an account. With three rows and an
        // account in the third, a fourth appears; with the third still empty, none does.
        const int last = rows() - 1;
        if (!readRow(last).account.empty()) addRow({});
    } else if (p->nItemID != b::tSplittStSchl) {
        return 0;
    }
    rowTax(p->nRow);
    showSums();
    return 1;
}

int CSplittMask::OnClick(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID != kModeList) return 0;
    const int index = DlgListGetCurIndex(m_hWnd, kModeList);
    // No selection or the same mode again is handled without recomputing the rows.
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kModes) || kModes[index] == taxMode_) return 1;
    taxMode_ = kModes[index];
    allRowTaxes();
    return 1;
}

int CSplittMask::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (p->hItem != GetItem(kGrid) || p->nRow < 0) return 0;
    if (p->nItemID == b::tSplittBetrag) {
        std::string tip;
        // After a nonzero answer the row's tax and the sums follow, as when the amount cell is
        // left, but no new row is added.
        if (KtWaehrungsRechner(m_hWnd, kGrid, info_.currency, &tip)) {
            rowTax(p->nRow);
            showSums();
        }
        return 1;
    }
    if (p->nItemID != b::tSplittKto) return 0;
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!account) return 1;
    // Any answer but 1 leaves the row as it is. A chosen account goes through the same check as a
    // typed one, so accountLeft can still blank it.
    if (BrowseSachKto(mainWindow_, account.get(), readRow(p->nRow).account.c_str(), "*") == 1) {
        const std::string chosen = qvx::TextField(account.get(), ids::KtrWin::SachKtoNummer);
        setCell(p->nRow, b::tSplittKto, QVT_TEXT, chosen.c_str());
        accountLeft(p->nRow);
        rowTax(p->nRow);
        showSums();
    }
    return 1;
}

int CSplittMask::OnOk()
{
    if (rows() == 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, b::sKeineSplittzeilen);
        return 1;
    }
    lines_.clear();
    for (int i = 0; i < rows(); ++i) {
        SplitLine line = readRow(i);
        // Rows without an account or with amount 0 are dropped, among them the empty row kept at
        // the end for typing.
        if (!line.account.empty() && line.amount != Currency()) lines_.push_back(std::move(line));
    }
    // A split needs at least two usable rows. With one or none the mask shows a message and ends
    // with 0, so the caller's lines stay untouched.
    if (lines_.size() > 1) {
        End(1);
        return 1;
    }
    DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, b::sMehrAlsEinKonto);
    lines_.clear();
    End(0);
    return 1;
}

int CSplittMask::OnCancel(tagDLGEVENTPARAMS*)
{
    // Cancelling a split that came with lines still ends with 1: lines_ holds them as given,
    // because only OnOk changes it. A new split ends with 0.
    End(openedWithLines_ ? 1 : 0);
    return 1;
}

}  // namespace

}  // namespace buchhalt

using namespace buchhalt;

LONG InitSplittMaskDlg(HWND mainWindow, SplitLines* lines, SplitInfo* info)
{
    // Both pointers and at least one entry in kinds are required; otherwise the mask does not
    // open.
    if (!lines || !info || info->kinds.empty()) return 0;
    CSplittMask mask(mainWindow, *info, *lines);
    if (!mask.open()) return 0;
    LONG result = mask.Run();
    // With result 0 neither *lines nor *info is changed. An empty set of lines is also reported as
    // 0, so a nonzero result means there are lines to post.
    if (result) {
        *lines = mask.lines();
        if (lines->empty())
            result = 0;
        else
            info->taxMode = mask.taxMode();
    }
    return result;
}
