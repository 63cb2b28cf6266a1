#pragma once
// The payments module's window: one proposal list at a time (payments to
// suppliers or debits from customers) as a grid over the proposal list
// $DlgDaten, with running totals in currency 0 and currency 1. The grid is
// the master copy while the window is open; it is written back to the table
// wholesale (one transaction) before every command that works on the table.
//
// The commands of the application's menu come through Toolbar (ids 1400 to
// 1432) and, for the entries without a command-map entry, as clicks of the
// window. A command whose precondition (the line check or the save) is
// refused answers 0 and sets a mark; the next command only clears the mark.
#include <memory>
#include <string>

#include "dlg/cdlg.h"
#include "utils/currency.h"
#include "win/types.h"
#include "wux/record_ptr.h"

namespace zvkdlg {

// Account kinds of a line: person accounts with open items, addresses and
// staff paid to a G/L account, a G/L account text ("S" and a digit).
inline bool IstPersonenkonto(const std::string& a) { return !a.empty() && (a[0] == 'K' || a[0] == 'D'); }
inline bool IstAdresseOderMitarbeiter(const std::string& a)
{
    return !a.empty() && (a[0] == 'A' || a[0] == 'M' || a[0] == 'a' || a[0] == 'm');
}
inline bool IstSachkontoText(const std::string& t)
{
    return t.size() > 1 && (t[0] == 'S' || t[0] == 's') && t[1] >= '0' && t[1] <= '9';
}

// The grid of the lines: its id is that of its first field.
inline constexpr WORD kListenGrid = 19968;
// Cell states: editable, read-only, shown without a frame, a marker.
inline constexpr int kZelleEditierbar = 5, kZelleNurLesen = 6, kZelleGezeigt = 2, kZelleMarke = 4;

// Profile values read when the module opens.
inline constexpr char kOhneIntroZL[] = "ZVKohneIntroZL";
inline constexpr char kToDoAutoStart[] = "ZVKToDoAutoStart";
inline constexpr char kVorschlagIntro[] = "ZVKVorschlagIntro";
inline constexpr char kAutoAppend[] = "ZVKAutoAppend";
inline constexpr char kNoCheckManOP[] = "ZVKNoCheckManOP";
inline constexpr char kAutoSeek[] = "ZVKAutoSeek";

// The mask of a grid column's cell control.
void SetColumnMask(HWND grid, WORD field, const std::string& mask);
// The choice mask of the company's currencies by their numbers.
std::string WaehrungsAuswahl();

class Workspace : public CDlg {
public:
    // The open sequence: 1 opened, 0 failed (everything released).
    LONG open(HWND mainWindow);
    void close();
    bool isOpen() const { return m_hWnd != nullptr; }
    // The command of the application's menu; 1 handled, 0 refused or not one
    // of the workspace's.
    LONG toolbar(UINT commandId);
    // Saves the list before the module ends; 0 when the current line is
    // refused.
    LONG queryEnd();

    // Operations of the commands (public for the tests).
    void showList(int kind);
    bool saveList();
    bool lineCheck();
    int listKind() const { return kind_; }
    const Currency& total(int currency, bool executed) const
    {
        return executed ? executedTotals_[currency] : totals_[currency];
    }

    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnFocus(tagDLGEVENTPARAMS* p) override;
    int OnExit(tagDLGEVENTPARAMS* p) override;
    int OnLookup(tagDLGEVENTPARAMS* p) override;
    int OnTableNewRow(tagDLGEVENTPARAMS* p) override;
    int OnCustomEvent(tagDLGEVENTPARAMS* p) override;

private:
    tagWUXRECORD* row() { return row_.get(); }
    bool readRow(int index);
    void writeRow(int index);
    int current() const;
    int rows() const;
    void setState(int index, WORD field, int state);
    bool complete(int index);

    void reload();
    void formatColumns();
    void appendEmptyLine();
    bool hasLine();
    void enableLineCommands();
    void markZ(int index);
    void recomputeTotals();
    void updateRowTotals(int index);
    void showTotals();
    void refreshStatus();
    void rowChanged();
    bool newProposal();
    void deleteLines();
    void printProposalList();
    void setAllClasses(LONG klasse);
    void setDiscountDisplay(bool percent);
    void readDisplayFlag();
    bool accountText(std::string* text, int line);
    void lineChanged(int index);
    void accountLeft(int index);
    bool itemLeft(int index);
    void fillFromItem(int index, bool changed);
    void discountLeft(int index);
    bool classOffered(LONG klasse) const;
    void classLeft(int index);
    bool duplicateItem(int index, const std::string& account, const std::string& item);
    bool archiveHasText(const std::string& account);
    void editAccount();
    void editOpenItem();
    bool preview();
    LONG refuse(UINT commandId);
    void firstStart();
    void introChoice();

    HWND mainWindow_ = nullptr;
    qvx::RecordPtr row_, sums_;
    int kind_ = 1;
    int intro_ = 2;
    bool percent_ = true;
    Currency totals_[2], executedTotals_[2];
    bool loaded_ = false;
    Currency discountAtFocus_;
    bool question3Confirmed_ = false;
    bool refused_ = false;
    bool savedAtQueryEnd_ = false;
    bool noCheckManOP_ = false;
    LONG autoSeek_ = 255;
};

// The module's one workspace.
Workspace& TheWorkspace();

}  // namespace zvkdlg
