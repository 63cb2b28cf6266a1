// The dialogs of down-payment requests: the overview "AcontoView" and the
// booking "AcontoBuch" that asks for the cash or bank account.
#include <string>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/down_payments.h"
#include "AuftragLib/module_instance.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currencies.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace auftraglib::downpay {
namespace {

using namespace docfields;

// Shows a down-payment request with its claim and a payment to enter, and posts that payment if
// the user agrees. AcontoView reads its own copy of the request, runs the overview dialog on it,
// adds the entered amount to the sum already paid and may pass the copy to AcontoBuch. That asks
// for account and voucher number and hands everything to PostDownPayment. The results of both
// dialogs count only after Run has returned 1.
Currency Money(const tagWUXRECORD* r, WORD field) { return qvx::MoneyField(r, field); }

class AcontoViewDialog : public CDlg {
public:
    AcontoViewDialog(HWND mainWindow, tagWUXRECORD* request) : mainWindow_(mainWindow), request_(request) {}

    bool open(HWND owner)
    {
        // Both records are created before the dialog opens, because OnInitDialog and showPayment
        // use them without a check.
        claim_.reset(CreateRecord(mainWindow_, Instance(), "#5010"));
        payment_.reset(CreateRecord(mainWindow_, Instance(), "#5011"));
        return claim_ && payment_ && Open(owner, Instance(), "AcontoView");
    }

    int OnInitDialog() override
    {
        const std::string order = Str(request_, k::ABFDocAuftragNr);
        const std::string project = Str(request_, k::ABFDocProjektNr);
        // A request without an order number is shown under its project, with the label changed to
        // match. If both are empty, the order field simply stays blank.
        if (order.empty() && !project.empty()) {
            SetItemValue(t::itAcontoAuftragText, QVT_TEXT, Text(t::sAcontoProjekt).c_str());
            SetItemValue(t::itAcontoAuftrag, QVT_TEXT, project.c_str());
        } else {
            SetItemValue(t::itAcontoAuftrag, QVT_TEXT, order.c_str());
        }
        SetItemValue(t::itAcontoVorgang, QVT_TEXT, Str(request_, k::ABFDocErfNr).c_str());
        const tagKDATE date = DateField(request_, k::ABFDocDatum);
        char dateText[16] = "";
        DateToStr(&date, dateText);
        SetItemValue(t::itAcontoDatum, QVT_TEXT, dateText);
        const std::string customer = Str(request_, k::ABFDocKundenNr) + " " + Str(request_, k::ABFDocKundeKurzbez);
        SetItemValue(t::itAcontoKunde, QVT_TEXT, customer.c_str());

        // The dialog works in the request's currency.
        const int currency = static_cast<int>(Long(request_, k::ABFDocWaehrungIdx));
        KtSetDlgWaehrung(m_hWnd, currency);
        char code[ktutils::kWaehrungCodeSize] = {};
        KtGetWaehrungCode(currency, code);
        const std::string unit = std::string(" [") + code + "]";
        SetItemValue(t::itAcontoForderungText, QVT_TEXT, (Text(t::sAcontoForderung) + unit).c_str());
        SetItemValue(t::itAcontoZahlbetragText, QVT_TEXT, (Text(t::sAcontoZahlbetrag) + unit).c_str());

        // The tax key follows from the request and is for display only, hence the disabled list.
        // It also goes into the claim record below, so that SetRecord shows the same key.
        const LONG key = RequestTaxKey(request_);
        FillComboSchlbez(mainWindow_, m_hWnd, t::tDlgAcontoUStSatz, ktmain2::kStbezUst, FALSE, nullptr);
        ktutils::SelectData(m_hWnd, t::tDlgAcontoUStSatz, key);
        EnableItem(t::tDlgAcontoUStSatz, FALSE);

        ClearRecord(claim_.get());
        qvx::SetMoneyField(claim_.get(), t::tDlgAcontoBetrag, Money(request_, k::ABFDocSumme));
        qvx::SetLongField(claim_.get(), t::tDlgAcontoUStSatz, key);
        SetRecord(claim_.get());
        showPayment();
        return 0;
    }

    // The payment entered; its amount is zero when none was.
    void payment(tagKDATE* date, Currency* amount)
    {
        // Fetches what the controls hold now; without it the record would still carry the values
        // showPayment proposed.
        GetRecord(payment_.get());
        *date = DateField(payment_.get(), t::tDlgAcontoOPDatum);
        *amount = Money(payment_.get(), t::tDlgAcontoOPBetrag);
    }

private:
    // An open amount is offered with today's date; a request paid in full
    // shows its payment, which can no longer be changed once posted.
    void showPayment()
    {
        ClearRecord(payment_.get());
        // ABFDocRoherloes holds what has been paid so far. With a claim of 1000.00 and 400.00
        // paid, 600.00 is offered; with 1000.00 paid, nothing is open and the stored payment is
        // shown.
        const Currency open = Money(request_, k::ABFDocSumme) - Money(request_, k::ABFDocRoherloes);
        if (open == Currency()) {
            // The payment date comes from ABFDocTermin, the field AcontoView writes it to.
            CopyField(payment_.get(), t::tDlgAcontoOPDatum, request_, k::ABFDocTermin);
            qvx::SetMoneyField(payment_.get(), t::tDlgAcontoOPBetrag, Money(request_, k::ABFDocRoherloes));
        } else {
            tagKDATE today{};
            GetCurDate(&today);
            SetFieldValue(payment_.get(), t::tDlgAcontoOPDatum, &today);
            qvx::SetMoneyField(payment_.get(), t::tDlgAcontoOPBetrag, open);
        }
        SetRecord(payment_.get());
        // Ok is disabled together with the fields, so a request that is paid in full and posted
        // cannot hand AcontoView a second payment.
        if (open == Currency() && Long(request_, k::ABFDocBuchungsNr) != 0) {
            for (WORD item : {t::tDlgAcontoOPDatum, t::tDlgAcontoOPBetrag, WORD(IDOK)}) EnableItem(item, FALSE);
        }
    }

    HWND mainWindow_;
    tagWUXRECORD* request_;
    qvx::RecordPtr claim_, payment_;
};

// Asks for the account and voucher number of a posting. The caller sets `voucher` before opening
// as the proposal; OnOk overwrites both strings once the account has passed check, so after a
// cancel they hold no entry.
class AcontoBuchDialog : public CDlg {
public:
    explicit AcontoBuchDialog(HWND mainWindow) : mainWindow_(mainWindow) {}

    int OnInitDialog() override
    {
        SetItemValue(t::itAcontoBelegNr, QVT_TEXT, voucher.c_str());
        return 0;
    }

    // Leaving the account field only refreshes the status text. The result of check is ignored
    // here, so a wrong account does not hold the user in the field; OnOk is what refuses it.
    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        if (p && p->nItemID == t::itAcontoKonto) check();
        return 0;
    }

    // Returns 1 for the account field even when no account was chosen, and 0 for other items. A
    // chosen number is checked at once, so the status text fits the new account.
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != t::itAcontoKonto) return 0;
        qvx::RecordPtr accounts(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", kOpenRead));
        if (accounts && BrowseSachKto(mainWindow_, accounts.get(), text(t::itAcontoKonto).c_str(), "F")) {
            SetItemValue(t::itAcontoKonto, QVT_TEXT, qvx::TextField(accounts.get(), k::SachKtoNummer).c_str());
            check();
        }
        return 1;
    }

    // Ok stays refused while the account is no cash or bank account.
    int OnOk() override
    {
        if (!check()) return 1;
        account = text(t::itAcontoKonto);
        voucher = text(t::itAcontoBelegNr);
        return 0;
    }

    std::string account, voucher;

private:
    // Takes at most 63 characters and trims them, so blanks around an account number do not count.
    std::string text(WORD item)
    {
        char buffer[64] = "";
        GetItemValue(item, QVT_TEXT, buffer, sizeof buffer);
        return std::string(qvx::trim(buffer));
    }

    // The problem is the id of a message, 0 for a usable account. A valid account clears the text
    // left by an earlier wrong one.
    bool check()
    {
        const UINT problem = DownPaymentAccountProblem(mainWindow_, text(t::itAcontoKonto));
        SetItemValue(t::itAcontoStatus, QVT_TEXT, problem ? Text(problem).c_str() : "");
        return problem == 0;
    }

    HWND mainWindow_;
};

}  // namespace
}  // namespace auftraglib::downpay

LONG AcontoBuch(HWND window, tagWUXRECORD* request, const Currency& payment)
{
    using namespace auftraglib;
    using namespace auftraglib::docfields;
    if (!window || !request) return 0;
    // The right is checked before the dialog appears, so a user without it is not asked for an
    // account first.
    if (!HasModuleRight(window, kOrderModule, kRightFinalPrint)) {
        DLLMsgBox(Instance(), kInfo, window, t::sAcontoKeinRecht);
        return 0;
    }
    downpay::AcontoBuchDialog dialog(window);
    dialog.voucher = Str(request, k::ABFDocErfNr);
    if (!dialog.Open(window, Instance(), "AcontoBuch") || dialog.Run() != 1) return 0;
    return PostDownPayment(window, request, payment, dialog.account, dialog.voucher) ? 1 : 0;
}

// Returns 0 only if the request cannot be read or the dialog cannot be opened. A cancel, a zero
// payment, a declined question and the outcome of AcontoBuch all give 1, so 1 does not mean that
// something was posted.
LONG AcontoView(HWND window, tagWUXRECORD* request)
{
    using namespace auftraglib;
    using namespace auftraglib::docfields;
    if (!window || !request) return 0;
    qvx::RecordPtr copy(dbCreateOpenRecord(window, nullptr, "*ABFDok", kOpenReadWrite));
    if (!copy) return 0;
    // The row is read afresh by its id, so the dialog shows the stored values and the caller's
    // record stays unchanged.
    qvx::SetLongField(copy.get(), k::ABFDocId, Long(request, k::ABFDocId));
    if (!dbFind(copy.get(), k::ABFDocId)) return 0;

    downpay::AcontoViewDialog dialog(window, copy.get());
    if (!dialog.open(window)) return 0;
    if (dialog.Run() != 1) return 1;
    tagKDATE date{};
    Currency amount;
    dialog.payment(&date, &amount);
    if (amount == Currency()) return 1;
    // Date and new paid sum are set before AcontoBuch, so the row it passes on already has them,
    // while `amount` stays the single payment: 400.00 paid plus 600.00 gives 1000.00 in the row
    // and 600.00 as the payment.
    SetFieldValue(copy.get(), k::ABFDocTermin, &date);
    qvx::SetMoneyField(copy.get(), k::ABFDocRoherloes, qvx::MoneyField(copy.get(), k::ABFDocRoherloes) + amount);
    // A year of 0 means no date was entered; posting is then not offered.
    if (date.year && DLLMsgBox(Instance(), kYesNo, window, t::sAcontoBuchenFrage) == IDYES)
        AcontoBuch(window, copy.get(), amount);
    return 1;
}
