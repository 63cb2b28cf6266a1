// The proposal dialog.
#include "ZahlungLib/proposal_dialog.h"

#include "KtMain2/person_browse.h"
#include "KtUtils/chart_data.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/proposal_list.h"
#include "ZahlungLib/module_instance.h"
#include "ZahlungLib/payment_list.h"
#include "ZahlungLib/reconciliation.h"
#include "dlg/cdlg.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungLib.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zahlung {

namespace l = ids::ZahlungLib;

namespace {

// Asks for the limits of a proposal run and has the proposal list built from them. GetZVorschlag
// opens the dialog, lets prepare() bind the two records and set the defaults, and runs it; OK
// leads to build(), which reads records and controls back, deletes the old list if wanted and
// calls MakeListEx. The count reported there travels through count_ to the caller, and kind_
// decides throughout between payments and debits.
constexpr int kTage = 14;

class ProposalDialog : public CDlg {
public:
    ProposalDialog(HWND window, int kind) : window_(window), kind_(kind) {}

    // Has to run after Open, since it works on the window's controls.
    bool prepare();
    int OnOk() override { return build() ? 0 : 1; }
    int OnLookup(tagDLGEVENTPARAMS* p) override;
    int count() const { return count_; }

private:
    bool build();
    // A control that cannot be read counts as not checked.
    bool checked(WORD item)
    {
        LONG on = 0;
        return GetItemValue(item, QVT_LONG, &on) && on;
    }

    HWND window_;
    int kind_;
    int count_ = 0;
    qvx::RecordPtr range_, keyDate_;
};

bool ProposalDialog::prepare()
{
    range_.reset(CreateRecord(window_, Instance(), 5014));
    keyDate_.reset(CreateRecord(window_, Instance(), 5015));
    if (!range_ || !keyDate_) return false;
    tagKDATE today{};
    GetCurDate(&today);
    tagKDATE later{};
    // Goes through the day number so that month ends come out right: 25 January plus 14 gives 8
    // February.
    JulianToDate(&later, DateToJulian(&today) + kTage);
    SetFieldValue(range_.get(), l::ZVorVon, &today);
    SetFieldValue(range_.get(), l::ZVorBis, &later);
    SetFieldValue(keyDate_.get(), l::ZVorStichtag, &today);
    SetRecord(range_.get());
    SetRecord(keyDate_.get());

    DlgSetCaption(m_hWnd, Text(kind_ ? l::sZahlungsvorschlaege : l::sLastschriftvorschlaege).c_str());
    const char* account = kind_ ? "$SU$FK$L[7]$C[K#]$PK" : "$SU$FK$L[7]$C[D#]$PD";
    SetItemFormat(l::ZVorKontoVon, account);
    SetItemFormat(l::ZVorKontoBis, account);
    CheckButton(l::itZVorSkontotermin, TRUE);
    CheckButton(l::itZVorErweitern, TRUE);
    CheckButton(l::itZVorAlle, TRUE);
    // Debits have no cheque limits; build() leaves them unread for the same reason.
    if (!kind_)
        for (WORD item : {l::ZVorScheckVon, l::ZVorScheckBis}) EnableItem(item, FALSE);
    const LONG land = KtGetLand(window_);
    if (land == ktutils::kOesterreich) SetItemValue(l::itZVorNurLokal, QVT_TEXT, Text(l::sNurATS).c_str());
    // Books kept in euro have no items in the old national currency.
    if (land != ktutils::kSchweiz && ktutils::ChartLedgerCurrency(window_) != 0) ShowItem(l::itZVorNurLokal, FALSE);
    // Hiding leaves the preset choice of all currencies in force, so build() still includes both.
    if (land == ktutils::kSchweiz)
        for (WORD item : {l::itZVorWaehrung, l::itZVorNurLokal, l::itZVorNurEuro, l::itZVorAlle}) ShowItem(item, FALSE);
    DlgItemSetFocus(m_hWnd, l::ZVorVon);
    return true;
}

int ProposalDialog::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID != l::ZVorKontoVon && p->nItemID != l::ZVorKontoBis) return 0;
    char text[16] = {};
    GetItemValue(p->nItemID, QVT_TEXT, text, sizeof text);
    qvx::RecordPtr person(CreateRecord(window_, nullptr, "*sPersKto"));
    // The field is overwritten only when an account was picked; leaving the browser without one
    // keeps what was typed.
    if (person && BrowsePersKto(window_, person.get(), text, kind_ ? 'K' : 'D'))
        SetItemValue(p->nItemID, QVT_TEXT, qvx::TextField(person.get(), ids::KtrWin::PersKtoNummer).c_str());
    return 1;
}

bool ProposalDialog::build()
{
    GetRecord(range_.get());
    GetRecord(keyDate_.get());
    ktzvk::VorschlagsEinstellungen s;
    s.zahlen = kind_ != 0;
    // Each exclusive choice switches off the other currency: only euro gives false and true, only
    // local gives true and false, neither of them gives true and true.
    s.waehrung0 = !checked(l::itZVorNurEuro);
    s.waehrung1 = !checked(l::itZVorNurLokal);
    s.skontoTermine = checked(l::itZVorSkontotermin);
    s.immerSkonto = checked(l::itZVorImmerSkonto);
    if (kind_) {
        s.scheckVon = qvx::MoneyField(range_.get(), l::ZVorScheckVon);
        s.scheckBis = qvx::MoneyField(range_.get(), l::ZVorScheckBis);
    }
    const auto von = qvx::FieldValue<tagKDATE>(range_.get(), l::ZVorVon);
    s.periodenEnde = qvx::FieldValue<tagKDATE>(range_.get(), l::ZVorBis);
    s.stichtag = qvx::FieldValue<tagKDATE>(keyDate_.get(), l::ZVorStichtag);
    // Tested before the deletion below, so a missing date costs the user nothing of the old list.
    if (DatumLeer(von) || DatumLeer(s.periodenEnde)) {
        Message(window_, ktutils::kInfoBox, Text(l::sVonBisFehlt));
        return false;
    }
    s.vonKonto = qvx::TextField(range_.get(), l::ZVorKontoVon);
    s.bisKonto = qvx::TextField(range_.get(), l::ZVorKontoBis);
    if (checked(l::itZVorNeu)) ZListDelete(window_, kind_);
    return ktzvk::MakeListEx(window_, s, &count_) != 0;
}

}  // namespace

int GetZVorschlag(HWND window, int listKind, int* count)
{
    // Set first, so a cancelled dialog or one that cannot open leaves 0 rather than an old value.
    if (count) *count = 0;
    ProposalDialog dialog(window, listKind);
    if (!dialog.Open(window, Instance(), "ZVor") || !dialog.prepare()) return 0;
    if (dialog.Run() != IDOK) return 0;
    if (count) *count = dialog.count();
    return 1;
}

}  // namespace zahlung
