#pragma once
// The dialog classes of the open-item assignment (not for other modules):
// COPAusgleichDlg holds the assignment and shows it in the grid; the
// invoice and payment dialogs of OPDialog differ in their layout and row
// check; CEinzelZahlungOPDlg and its two layouts serve single payments.
//
// The assignment (op_assignment.h) is the data: every edit of a cell is
// taken into its row, the rules recompute it and the row is shown again.
#include <string>

#include "KtFibu/open_items/op_assignment.h"
#include "dlg/cdlg.h"
#include "ids/KtFibu.h"
#include "wux/record_ptr.h"

namespace ktfibu {

// Items of the assignment layouts.
namespace opdlg {
inline constexpr WORD kGrid = ids::KtFibu::tOPNummer;
inline constexpr WORD kSum = ids::KtFibu::tOPSumme;
inline constexpr WORD kRest = ids::KtFibu::tOPRest;
inline constexpr WORD kDiscountSum = ids::KtFibu::tOPSkontoSumme;
inline constexpr WORD kAccount = ids::KtFibu::tOPKonto;
inline constexpr WORD kEdit = 3004;
inline constexpr WORD kOk = 3005;
inline constexpr WORD kRounding = 3007;
inline constexpr WORD kPurpose = 3011;
inline constexpr WORD kStatus = 21;
// Cell states of the grid: display only, editable, shown read-only, an
// editable stop of the Return key.
inline constexpr BYTE kCellDisplay = 4;
inline constexpr BYTE kCellEditable = 5;
inline constexpr BYTE kCellReadOnly = 6;
inline constexpr BYTE kCellInput = 21;
}  // namespace opdlg

// How many conversions stand behind the item: 1 when its currency differs
// from the posting currency, plus one per movement in another currency than
// the item's; -1 when the item does not exist.
int CurrencySteps(HWND mainWindow, const std::string& konto, const std::string& nummer, int postingCurrency);

class COPAusgleichDlg : public CDlg {
public:
    COPAusgleichDlg() = default;

    // Creates the row record and opens the layout; false on failure.
    virtual bool Oeffnen(HWND mainWindow);
    // The state of one assignment (also of the single payments).
    void Initialise(LONG kind, const std::string& konto, const std::string& opNummer, const tagKDATE& datum,
                    const Currency& betrag, int waehrung);
    virtual void ZeilenLaden(const OpZeilen& zeilen);
    OpZeilen ZeilenHolen() const;
    const OpAssignment& Assignment() const { return a_; }

    int OnInitDialog() override;
    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnFocus(tagDLGEVENTPARAMS* p) override;
    int OnExit(tagDLGEVENTPARAMS* p) override;
    int OnLookup(tagDLGEVENTPARAMS* p) override;
    int OnTableNewRow(tagDLGEVENTPARAMS* p) override;
    int OnCancel(tagDLGEVENTPARAMS* p) override;
    // The dialog closes from its own OK button only.
    int OnOk() override { return 0; }

protected:
    virtual int VorschlagsArt() { return kProposeSpread; }
    virtual bool ZeilePruefen(bool messages);
    virtual bool OkFreigeben(bool messages);
    virtual const char* LayoutName() const = 0;
    virtual std::string Caption() const = 0;
    virtual bool ItemsInitialisieren(WORD focus);
    virtual bool Fuellen(bool clearFirst);

    // Puts the item into the current row (replace) or a new last row.
    bool OpEintragen(const std::string& nummer, bool replace);
    // Recomputes a row (-1: the current one); false when the discount
    // passes the company's limit.
    bool ZeileBerechnen(bool silent, int index);
    bool AlleZeilenPruefen(bool messages);
    void SummenAnzeigen();
    void StatusZeile();
    // The facts of an existing item, read again.
    std::optional<OpItemFacts> ItemFacts(const std::string& nummer, LONG* flags = nullptr);
    // The account's terms into the assignment; false when it does not exist.
    bool ReadAccountTerms();
    void ShowRow(int index);
    void LockRow(int index);
    void AppendEmptyRow();
    bool RoundingTicked();

    HWND mainWindow_ = nullptr;
    qvx::RecordPtr row_;
    OpAssignment a_;
    std::string opNummer_;
    std::string caption_;  // with the currency
    bool reportMissingAccount_ = true;

private:
    void takeCells(int index);
    void deleteRow(int index);
    void resolveNumber(bool force);
    void settleTicked();
    void termsChanged();
    void editDetails();
    void chooseItems();
    void showRowError(const OpRowCheck& check);
    int TableGetSizeOf();
    bool AssignmentInUse();

    bool deleting_ = false;
    bool numberLeft_ = false;
};

class COPRechnungDlg : public COPAusgleichDlg {
protected:
    const char* LayoutName() const override { return "OpRechnung"; }
    std::string Caption() const override { return "Neuanlage Offene Posten"; }
};

class COPZahlungDlg : public COPAusgleichDlg {
protected:
    const char* LayoutName() const override { return "OpZahlung"; }
    std::string Caption() const override { return "Ausgleich Offene Posten"; }
};

// A single payment: its amount is given (spread over the rows) or taken
// from the rows.
class CEinzelZahlungOPDlg : public COPAusgleichDlg {
public:
    bool Oeffnen(HWND mainWindow) override;
    void ZeilenLaden(const OpZeilen& zeilen) override;
    void SetAmountGiven(bool given) { amountGiven_ = given; }
    void SetLocked(bool locked) { a_.locked = locked; }
    int OnInitDialog() override;
    int OnTableNewRow(tagDLGEVENTPARAMS* p) override;

protected:
    int VorschlagsArt() override { return amountGiven_ ? kProposeSpread : kProposeFromRows; }
    bool OkFreigeben(bool messages) override;
    bool Fuellen(bool clearFirst) override;
    std::string Caption() const override { return "Ausgleich Offene Posten"; }

    bool amountGiven_ = true;
};

class CZVKOPZahlungDlg : public CEinzelZahlungOPDlg {
protected:
    const char* LayoutName() const override { return "ZVKOpZahlung"; }
};

// The cash book's dialog adds the account field.
class CKaBuOPZahlungDlg : public CEinzelZahlungOPDlg {
public:
    void SetOpeningAccount(const std::string& konto) { openingAccount_ = konto; }
    int OnInitDialog() override;
    int OnExit(tagDLGEVENTPARAMS* p) override;
    int OnLookup(tagDLGEVENTPARAMS* p) override;

protected:
    const char* LayoutName() const override { return "KaBuOpZahlung"; }

private:
    bool lookupAccount(tagDLGEVENTPARAMS* p);
    void accountInvalid();

    std::string openingAccount_;
    std::string lastAccount_;
};

}  // namespace ktfibu
