#pragma once
// The window "Gezahlt" beside the statement reconciliation: the payments
// executed from a house bank as a tree (each run with its single payments,
// each payment with its purpose, the open items it paid and the recipient's
// bank), limited to a date range and, on request, to what is not posted.
// The chosen entry is handed to the reconciliation as a statement line; a
// run can be deleted from the executed-payment tables.
//
// The window is modeless: it stays open beside the reconciliation, which
// keeps taking input, until the reconciliation hides or closes it. Every
// operation does nothing while the window is not open.
#include <functional>
#include <vector>

#include "ZahlungLib/executed_payments.h"
#include "controls/treeview.h"
#include "dlg/cdlg.h"
#include "utils/date.h"
#include "win/types.h"

namespace zvkdlg {

class GezahltFenster : public CDlg {
public:
    // Asked to take an entry over as a line; true when the line took it.
    using Uebernahme = std::function<bool(const zahlung::Ausgefuehrt&)>;

    GezahltFenster(HWND mainWindow, Uebernahme uebernahme);
    ~GezahltFenster() override;

    // The bank whose payments are listed; its stored from-date ("Auszüge
    // ab") becomes the start of the range.
    void setHausbank(LONG houseBank);
    // Opens or shows the window when it is hidden, hides it when shown.
    void toggle();
    bool sichtbar() const { return m_hWnd && sichtbar_; }
    // Reads the tables again (after a change of house bank).
    void neuAufbauen();
    // The range: a narrower one removes the runs outside it from the tree,
    // a wider one reads the tables again. The from-date is stored with the
    // house bank.
    void setZeitraum(const tagKDATE& von, const tagKDATE& bis);
    void schliessen();

    // The entry of a tree item; null for the text lines below a payment.
    const zahlung::Ausgefuehrt* eintrag(HTREEITEM item) const;

    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnExit(tagDLGEVENTPARAMS* p) override;
    int OnCancel(tagDLGEVENTPARAMS* p) override;

private:
    void fuellen();
    void ausblenden();
    void loeschen();
    void uebernehmen();
    HWND baum() { return GetItem(kBaum); }

    static constexpr WORD kNurOffene = 3000, kLoeschen = 3001, kUebernehmen = 3002, kBaum = 3003, kBank = 3004,
                          kVon = 3006, kBis = 3008;

    HWND mainWindow_;
    Uebernahme uebernahme_;
    LONG hausbank_ = 0;
    tagKDATE von_{1, 1, 1990}, bis_{};
    bool bisGewaehlt_ = false;  // the user set the end of the range
    bool nurOffene_ = false;
    bool sichtbar_ = false;
    std::vector<zahlung::Ausgefuehrt> eintraege_;
};

}  // namespace zvkdlg
