#pragma once
// The expert posting mask's dialog object (expert_mask.h), shared by its
// files: expert_mask.cpp (lifetime, start, commands, posting),
// expert_mask_fields.cpp (fields entered and left, accounts, splitting).
#include <string>

#include "BuchhaltDialog/expert_posting.h"
#include "dlg/cdlg.h"
#include "ids/BuchhaltDialog.h"
#include "ids/Zavi.h"
#include "utils/currency.h"
#include "utils/date.h"

namespace buchhalt {

namespace exp_ids {
namespace b = ids::BuchhaltDialog;
constexpr WORD kBelegNr = b::tDlgBelegNr;
constexpr WORD kDatum = b::tDlgBelegDatum;
constexpr WORD kWaehrung = b::tDlgBelegWaehrung;
constexpr WORD kPeriode = b::tDlgBuchPeriode;
constexpr WORD kText = b::tDlgBuchungstext;
constexpr WORD kSoll = b::tExpSKto;
constexpr WORD kHaben = b::tExpHKto;
constexpr WORD kBrutto = b::tExpBetrag;
constexpr WORD kStSchl = b::tExpSteuerSchl;
constexpr WORD kSteuer = b::tExpSteuerBetrag;
constexpr WORD kEurArt = b::tEUREinAusgabe;
constexpr WORD kEurKonto = b::tEURFKonto;
}  // namespace exp_ids

// The ledger menu's open-item and account information: the fields enable
// them, the mask's commands run them.
inline constexpr UINT kCmdOpInfo = ids::Zavi::cmdQVX_EditShowOpAuskunft;
inline constexpr UINT kCmdAccountInfo = ids::Zavi::cmdQVX_EditShowKtoAuskunft;

class CExpMask : public CDlg {
public:
    explicit CExpMask(HWND mainWindow) : mainWindow_(mainWindow), entry_(mainWindow) {}

    // Builds the mask after the dialog opened; false when the income-surplus
    // mode has no revenue key (message shown).
    bool initialise();
    bool initialised() const { return initialised_; }
    void storePeriod();
    ExpertEntry& entry() { return entry_; }
    HWND mainWindow() const { return mainWindow_; }
    int toolbar(LONG command);

    int OnCustomEvent(tagDLGEVENTPARAMS* p) override;
    int OnFocus(tagDLGEVENTPARAMS* p) override;
    int OnExit(tagDLGEVENTPARAMS* p) override;
    int OnLookup(tagDLGEVENTPARAMS* p) override;
    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnCancel(tagDLGEVENTPARAMS* p) override;

private:
    // ---- expert_mask.cpp
    void prepare();
    void post();
    bool confirmEntry();
    void discard();
    void openItems(bool overview);
    void showControlSum();
    void setPeriod(PERIODE periode);
    void setVoucherCurrency(int currency);
    void initPeriod();
    void periodQuestion();
    void readHead();

    // ---- expert_mask_fields.cpp
    std::string text(WORD item);
    void setText(WORD item, const std::string& value);
    Currency money(WORD item);
    void setMoney(WORD item, const Currency& value);
    void focus(WORD item) { DlgItemSetFocus(m_hWnd, item); }
    void lock(WORD item, bool locked) { EnableItem(item, locked ? FALSE : TRUE); }
    // Enables the OK or a split button and remembers it: their commands
    // (keys included) act only while the button is enabled.
    void enable(WORD item, bool on);
    WORD debitField() const;
    bool requireDebit();
    // The typed account of the field in its stored form ("8400" becomes
    // S840000); false after the message when no such account exists, the
    // field keeping its text and the focus.
    bool takeAccount(WORD field);
    void debitLeft();
    void creditLeft();
    bool refreshDisplay(bool debit);
    void showBalance(bool debit);
    bool runSplitMask(bool debit, const std::string& kinds, char mainKind);
    void splitCommand(bool debit);
    void transactionFound();
    void showTax();
    void showTaxKey();
    void grossLeft();
    void taxKeyChosen();
    void textLeft();
    void incomeExpenseChosen();
    void revenueKeyChosen();
    void lookupAccount(bool debit);

    HWND mainWindow_;
    ExpertEntry entry_;
    std::string currentAccount_;
    bool currencyFollowsAccount_ = false;
    bool askPeriod_ = false;
    bool firstPreparation_ = true;
    bool autoNumber_ = false;
    tagKDATE rememberedDate_{};
    PERIODE rememberedPeriod_ = 0;
    PERIODE firstOpen_ = 0;
    PERIODE lastOpen_ = 0;
    bool initialised_ = false;
    bool okEnabled_ = false;
    bool debitSplitEnabled_ = true;
    bool creditSplitEnabled_ = true;
};

}  // namespace buchhalt
