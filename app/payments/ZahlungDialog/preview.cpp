// The payment preview of the current line's account and the printed
// proposal list.
#include <memory>

#include "KtMain2/bank_connections.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/currency_text.h"
#include "KtZvk/payment_run.h"
#include "KtZvk/payment_types.h"
#include "KtZvk/purpose_archive.h"
#include "ZahlungDialog/module_instance.h"
#include "ZahlungDialog/workspace.h"
#include "ZahlungLib/collective_order.h"
#include "ZahlungLib/payment_classes.h"
#include "ZahlungLib/queries.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "forms/qvxform.h"
#include "ids/KtZvk.h"
#include "ids/KtrWin.h"
#include "ids/ZahlungDialog.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zvkdlg {

namespace d = ids::ZahlungDialog;
namespace z = ids::KtZvk;
namespace k = ids::KtrWin;

namespace {

// Stays in force when RegistryGetValue supplies no MaxTestVZLen.
constexpr LONG kMaxTestVZLen = 108;

// Shows the payment of one account from a run that Workspace::preview has built and that must
// outlive the dialog. individual_ enters as the proposed choice and holds the user's after
// confirm; the caller then writes it to the rows.
class PreviewDialog : public CDlg {
public:
    PreviewDialog(HWND window, ktzvk::CZahlung& run, const std::string& account, bool withLedger, bool individual)
        : window_(window), run_(run), account_(account), withLedger_(withLedger), individual_(individual)
    {
    }
    bool prepare();
    int OnClick(tagDLGEVENTPARAMS* p) override;
    bool individual() const { return individual_; }

private:
    bool checked(WORD item)
    {
        LONG on = 0;
        return GetItemValue(item, QVT_LONG, &on) && on;
    }
    void confirm();

    HWND window_;
    ktzvk::CZahlung& run_;
    std::string account_;
    bool withLedger_;
    bool individual_;
};

// Fills the controls, so the dialog must be open and the run expanded beforehand. On false the
// caller does not start the dialog.
bool PreviewDialog::prepare()
{
    qvx::RecordPtr person(dbCreateOpenRecord(window_, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!person) return false;
    SetFieldValue(person.get(), k::PersKtoNummer, account_.c_str());
    if (!dbFind(person.get(), k::PersKtoNummer)) {
        Message(window_, ktutils::kInfoBox, Formatted(d::sKontoFehlt, account_.c_str()));
        return false;
    }
    const auto text = [&](WORD field) { return qvx::TextField(person.get(), field); };
    SetItemValue(d::itVsName1, QVT_TEXT, text(k::PersKtoName1).c_str());
    SetItemValue(d::itVsName2, QVT_TEXT, text(k::PersKtoName2).c_str());
    SetItemValue(d::itVsStrasse, QVT_TEXT, text(k::PersKtoStrasse).c_str());
    SetItemValue(d::itVsPlz, QVT_TEXT, text(k::PersKtoLandPlz).c_str());
    SetItemValue(d::itVsOrt, QVT_TEXT, text(k::PersKtoOrt).c_str());
    // The connection the run pays to, as entered in the person dialog.
    ktmain2::BankDetails bank;
    if (ktmain2::PaymentBankConnection(window_, account_, qvx::LongField(person.get(), k::PersKtoBankVerbindung),
                                       &bank) == ktmain2::PaymentConnection::Found) {
        SetItemValue(d::itVsBlz, QVT_TEXT, bank.code.c_str());
        SetItemValue(d::itVsKonto, QVT_TEXT, bank.account.c_str());
        SetItemValue(d::itVsBank, QVT_TEXT, bank.name.c_str());
    } else {
        SetItemValue(d::itVsBlz, QVT_TEXT, Text(d::sKeineBankverbindung).c_str());
    }
    run_.FillComboOP(m_hWnd, d::itVsOps);
    ktzvk::CVZArchiv archiv;
    archiv.Init(window_);
    // confirm tests the same flag, so itVsBelegNr is read back only where it was offered.
    if (withLedger_) {
        SetItemValue(d::itVsOpText, QVT_TEXT, Text(d::sSachkonten).c_str());
        std::string beleg;
        archiv.GetBelegNummer(account_, &beleg);
        SetItemValue(d::itVsBelegNr, QVT_TEXT, beleg.c_str());
    } else {
        ShowItem(d::itVsBelegText, FALSE);
        ShowItem(d::itVsBelegNr, FALSE);
    }
    std::string vz;
    ktzvk::ZvkEinzelZahlung* zahlung = run_.GetFirstZahlung();
    // An archived text is used only when individual_ is set and the text is not empty. Otherwise
    // the standard text is built from the first payment and today's date, and the field stays
    // locked until the user ticks itVsIndividuell; a run without a payment leaves the text empty.
    if (individual_ && archiv.GetVZweck(account_, &vz) && !vz.empty()) {
        CheckButton(d::itVsIndividuell, TRUE);
    } else {
        LONG laenge = kMaxTestVZLen;
        RegistryGetValue(window_, ktutils::kProfileKey, "MaxTestVZLen", &laenge, QVT_LONG, ktutils::kProfileScope);
        tagKDATE heute{};
        GetCurDate(&heute);
        vz = zahlung ? run_.StandardVZ(*zahlung, static_cast<int>(laenge), heute) : std::string();
        CheckButton(d::itVsIndividuell, FALSE);
        EnableItem(d::itVsText, FALSE);
    }
    archiv.Close();
    SetItemValue(d::itVsText, QVT_TEXT, vz.c_str());
    if (zahlung)
        SetItemValue(d::itVsSumme, QVT_TEXT, ktzvk::CurrencyToStr(*zahlung->GetBetrag(), zahlung->waehrung).c_str());
    DlgSetCaption(m_hWnd, (Text(d::sVorschauFuer) + account_ + " - " + text(k::PersKtoKurzbez)).c_str());
    return true;
}

int PreviewDialog::OnClick(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID == d::itVsIndividuell) {
        EnableItem(d::itVsText, checked(d::itVsIndividuell));
        return 1;
    }
    if (p->nItemID == d::itVsOk) {
        // The controls are read before End, so individual_ is settled by the time Run returns
        // IDOK.
        confirm();
        End(IDOK);
        return 1;
    }
    return 0;
}

void PreviewDialog::confirm()
{
    individual_ = checked(d::itVsIndividuell);
    ktzvk::CVZArchiv archiv;
    if (!archiv.Init(window_)) return;
    char text[512] = {};
    if (withLedger_) {
        GetItemValue(d::itVsBelegNr, QVT_TEXT, text, sizeof text);
        archiv.SetBelegNummer(account_, text);
        // A number entered here makes the payment individual even with the box unticked, so the
        // branch below stores the purpose text instead of deleting it.
        if (*text) {
            archiv.SetVZweck(account_, "");
            individual_ = true;
        }
    }
    if (individual_) {
        GetItemValue(d::itVsText, QVT_TEXT, text, sizeof text);
        archiv.SetVZweck(account_, text);
    } else {
        archiv.DeleteVZweck(account_);
    }
    archiv.Close();
    // The first two values are opposites: 1, 0 for an individual text and 0, 1 for the standard
    // one. The statement receives the account, but neither the currency nor the payment class of
    // the preview.
    dbCommandSQL(window_, zahlung::sql::kVZSetzen, {individual_ ? 1 : 0, individual_ ? 0 : 1, account_});
}

}  // namespace

// Builds a run from the rows that share account, currency and payment class with the current one,
// shows it and marks the account's rows with the outcome. False means that no row was marked: the
// row could not be read, it has no account, or the dialog failed or ended without OK.
bool Workspace::preview()
{
    if (!readRow(current())) return false;
    // The values are copied out first because readRow loads each row into the same record, so the
    // loops below overwrite what row() holds.
    const std::string account = qvx::TextField(row(), z::tDlgKonto);
    if (account.empty()) return false;
    const LONG klasse = qvx::LongField(row(), z::tDlgZahlArt);
    const int waehrung = static_cast<int>(qvx::LongField(row(), z::tDlgWaehrungNr));
    const bool withLedger = !qvx::TextField(row(), z::tDlgSachKonto).empty();
    const bool individual = archiveHasText(account) || qvx::LongField(row(), z::tDlgVZ) != 0;
    ktzvk::CZahlungsart art;
    art.Init(account, 0);
    ktzvk::CZahlung* run = art.ZA();
    run->Init(mainWindow_, 0, 1);
    run->SetHBWaehrung(waehrung);
    for (int i = 0; i < rows(); ++i) {
        // readRow stands first, so the fields are compared only after a successful read. If an
        // account has rows in currency 0 and in currency 1, a preview started on a currency 0 row
        // leaves the others out.
        if (!readRow(i) || qvx::TextField(row(), z::tDlgKonto) != account ||
            qvx::LongField(row(), z::tDlgWaehrungNr) != waehrung || qvx::LongField(row(), z::tDlgZahlArt) != klasse)
            continue;
        run->AddShortOP(account, qvx::TextField(row(), z::tDlgOpNr), qvx::MoneyField(row(), z::tDlgZahlBetrag),
                        qvx::MoneyField(row(), z::tDlgTmpSkontoBetrag), waehrung,
                        qvx::TextField(row(), z::tDlgSachKonto));
    }
    // Runs once, after the last item is added and before the dialog, whose prepare takes the combo
    // entries, the standard text and the sum from the run.
    run->ExpandShortOP();
    PreviewDialog dialog(mainWindow_, *run, account, withLedger, individual);
    // The order matters: prepare writes into the open window, and Run starts only when prepare has
    // succeeded.
    if (!dialog.Open(mainWindow_, Instance(), "ShowZahlung") || !dialog.prepare() || dialog.Run() != IDOK)
        return false;
    for (int i = 0; i < rows(); ++i) {
        // Unlike the loop above, this one compares the account alone, because the archived text is
        // kept per account: rows in other currencies or payment classes get the same mark.
        if (!readRow(i) || qvx::TextField(row(), z::tDlgKonto) != account) continue;
        qvx::SetLongField(row(), z::tDlgVZ, dialog.individual() ? 1 : 0);
        writeRow(i);
        markZ(i);
    }
    return true;
}

void Workspace::printProposalList()
{
    if (rows() == 0) return;
    qvx::RecordPtr line(CreateRecord(mainWindow_, Instance(), 5014)), sums(CreateRecord(mainWindow_, Instance(), 5013));
    if (!line || !sums) return;
    HFORM form = FormInit(mainWindow_, Text(d::sVorschlagliste).c_str());
    if (!form) return;
    if (!FormOpen(form, "ZahlungDialog", "Vorschlagliste", ktutils::kFormOptions)) {
        // Once FormInit has succeeded, each way out of the method passes through FormExit.
        FormExit(form);
        return;
    }
    FormSetRecord(form, SETFIRSTHEADER, 1, nullptr);
    FormSetRecord(form, SETHEADER, 1, nullptr);
    FormSetRecord(form, SETBLOCK, 2, line.get());
    // Both footers share the sums record bound here; its totals are entered after the loop and
    // have to be there before FormPrintFooter.
    FormSetRecord(form, SETFOOTER, 3, sums.get());
    FormSetRecord(form, SETLASTFOOTER, 3, sums.get());
    FormSetSysFieldStr(form, 8,
                       Text(kind_ ? d::sZahlungsVorschlagsliste : d::sLastschriftVorschlagsliste).c_str());
    FormPrintHeader(form);
    // Rows with currency number 0 add up in lokal, those with another number in andere: 100 and 30
    // in currency 0 and 50 in currency 1 give 130 and 50.
    Currency lokal, andere;
    for (int i = 0; i < rows(); ++i) {
        // A row without an account is neither printed nor counted in the totals.
        if (!readRow(i) || qvx::TextField(row(), z::tDlgKonto).empty()) continue;
        // One record serves all the rows, so the values of the row before are cleared first.
        ClearRecord(line.get());
        SetFieldValue(line.get(), d::FVKonto, qvx::TextField(row(), z::tDlgKonto).c_str());
        SetFieldValue(line.get(), d::FVKurzBez, qvx::TextField(row(), z::tDlgKurzBez).c_str());
        SetFieldValue(line.get(), d::FVOpNr, qvx::TextField(row(), z::tDlgOpNr).c_str());
        SetFieldValue(line.get(), d::FVOpRefNr, qvx::TextField(row(), z::tDlgOpRefNr).c_str());
        const auto datum = qvx::FieldValue<tagKDATE>(row(), z::tDlgOpDatum);
        SetFieldValue(line.get(), d::FVOpDatum, &datum);
        qvx::SetMoneyField(line.get(), d::FVOpRestBetrag, qvx::MoneyField(row(), z::tDlgOpRestBetrag));
        qvx::SetMoneyField(line.get(), d::FVSkontoSatz, qvx::MoneyField(row(), z::tDlgSkontoSatz));
        const Currency betrag = qvx::MoneyField(row(), z::tDlgZahlBetrag);
        qvx::SetMoneyField(line.get(), d::FVZahlBetrag, betrag);
        const int waehrung = static_cast<int>(qvx::LongField(row(), z::tDlgWaehrungNr));
        char code[ktutils::kWaehrungCodeSize] = {};
        KtGetWaehrungCode(waehrung, code);
        SetFieldValue(line.get(), d::FVWaehrung, code);
        SetFieldValue(line.get(), d::FVZahlArt,
                      ktzvk::ZKlasseEintrag(mainWindow_, qvx::LongField(row(), z::tDlgZahlArt)).c_str());
        (waehrung == 0 ? lokal : andere) += betrag;
        FormPrintBlock(form, 2);
    }
    SetFieldValue(sums.get(), d::FVSummeDM, ktzvk::CurrencyToStr(lokal, 0).c_str());
    SetFieldValue(sums.get(), d::FVSummeEUR, ktzvk::CurrencyToStr(andere, 1).c_str());
    FormPrintFooter(form);
    FormClose(form);
    FormPrint(form);
    FormExit(form);
}

}  // namespace zvkdlg
