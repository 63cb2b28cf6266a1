// The dialog "Aconto": a down-payment request of an order or project. The
// proposal, the amount's tax and the store are AuftragLib's; the dialog
// moves the values and keeps the three texts apart until it stores.
#include "AuftragDialog/down_payment_dialog.h"

#include <string>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/module_window_p.h"
#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/down_payments.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;

namespace acontodlg {

constexpr LONG kTaxKeys = 13;  // code-table kind of the tax keys
constexpr LONG kNoKey = -1;

// Text commands of the dialog's buttons, as the window's header texts.
constexpr UINT kNote = 2181, kHeaderText = 2182, kFooterText = 2183;

// A new request made of the base record.
void prepareNew(tagWUXRECORD* r)
{
    // The id goes to 0 because the copy still carries that of its base document. Fields not set or
    // cleared here, such as the order, project and customer numbers, stay as the base had them,
    // and fill() depends on them.
    const LONG none = 0, kind = ktabf2::doc_kind::kAkontoforderung;
    SetFieldValue(r, k::ABFDocType, &none);
    SetFieldValue(r, k::ABFDocVisType, &kind);
    SetFieldValue(r, k::ABFDocId, &none);
    SetFieldValue(r, k::ABFDocErfNr, Text(t::sNew).c_str());
    tagKDATE today{};
    GetCurDate(&today);
    SetFieldValue(r, k::ABFDocDatum, &today);
    SetFieldValue(r, k::ABFDocAenderDatum, &today);
    SetFieldValue(r, k::ABFDocPosCount, &none);
    for (WORD field : {k::ABFDocSumme, k::ABFDocSummeVorgabe, k::ABFDocNetto, k::ABFDocSteuer, k::ABFDocRoherloes,
                       k::ABFDocDeckBeitrag, k::ABFDocKopf, k::ABFDocSchluss, k::ABFDocNotiz, k::ABFDocBuchungsNr,
                       k::ABFDocOptGebucht, k::ABFDocOptGedruckt, k::ABFDocOPRefNr, k::ABFDocRechnungNr})
        ClearField(r, field);
}

// Works on three records: request_ is the document itself, values_ holds the amounts shown, and
// texts_ holds the header, footer and note texts while they are edited. Call open(), then fill(),
// then Run(): fill() needs the window and the records that open() creates.
class AcontoDialog : public CDlg {
public:
    AcontoDialog(HWND mainWindow, tagWUXRECORD* request, bool isNew)
        : mainWindow_(mainWindow), request_(request), isNew_(isNew)
    {
    }

    bool open()
    {
        // Both scratch records are created before the window, so a failure here leaves no dialog
        // open.
        values_.reset(CreateRecord(mainWindow_, Instance(), "#5331"));
        texts_.reset(CreateDuplicateRecord(request_));
        if (!values_ || !texts_ || !Open(mainWindow_, Instance(), "Aconto")) return false;
        CopyRecord(texts_.get(), request_);
        return true;
    }

    // The figures of the order or project; false (the user was told) when
    // there is nothing a request could be made of.
    bool fill()
    {
        FillComboSchlbez(mainWindow_, m_hWnd, t::AcontoUStSatz, kTaxKeys, FALSE, nullptr);
        const tagKDATE date = docDate();
        // From 2002 on the currency index is forced, whatever the record held: 0 when the country
        // is 41, else 1. A request dated in 2001 keeps its own index. This happens before the
        // basis is read and the currency is shown, so both work with the final index.
        if (date.year >= 2002) {
            const LONG currency = KtGetLand(mainWindow_) == 41 ? 0 : 1;
            SetFieldValue(request_, k::ABFDocWaehrungIdx, &currency);
        }
        const int currency = static_cast<int>(qvx::LongField(request_, k::ABFDocWaehrungIdx));
        char code[ktutils::kWaehrungCodeSize] = {};
        KtGetWaehrungCode(currency, code, sizeof code);
        KtSetDlgWaehrung(m_hWnd, currency);

        const bool project = !qvx::TextField(request_, k::ABFDocProjektNr).empty();
        ShowItem(k::ABFDocProjektNr, project ? TRUE : FALSE);
        ShowItem(t::itAcontoProjektTitel, project ? TRUE : FALSE);
        // The customer can be chosen only for a project without an order. With project and order
        // both set, or with an order alone, the field is locked and OnLookup() refuses the
        // look-up.
        customerFree_ = project && qvx::TextField(request_, k::ABFDocAuftragNr).empty();
        EnableItem(k::ABFDocKundenNr, customerFree_ ? TRUE : FALSE);

        auftraglib::DownPaymentBasis basis;
        const auftraglib::BasisRead read = auftraglib::ReadDownPaymentBasis(mainWindow_, request_, &basis);
        if (read == auftraglib::BasisRead::kNoTable) DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, t::sAcontoKeineTabelle);
        if (read != auftraglib::BasisRead::kFound) return false;

        ClearRecord(values_.get());
        SetFieldValue(values_.get(), t::AcontoWaehrung, code);
        qvx::SetMoneyField(values_.get(), t::AcontoAuftrag, basis.ordered);
        qvx::SetMoneyField(values_.get(), t::AcontoGeliefert, basis.delivered);
        qvx::SetMoneyField(values_.get(), t::AcontoBerechnet, basis.invoiced);
        // Only the display is cut off at zero: earlier requests of -50 show as 0, while
        // ProposedDownPayment() below still receives the -50 in the basis.
        qvx::SetMoneyField(values_.get(), t::AcontoAlt, basis.earlier < Currency() ? Currency() : basis.earlier);
        // A new request opens with the proposed amount, a stored one with the sum it was stored
        // with.
        qvx::SetMoneyField(values_.get(), t::AcontoForderung,
                           isNew_ ? auftraglib::ProposedDownPayment(basis) : qvx::MoneyField(request_, k::ABFDocSumme));
        SetRecord(values_.get());
        ktutils::SelectData(m_hWnd, t::AcontoUStSatz, auftraglib::RequestTaxKey(request_));
        SetRecord(request_);
        return true;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        switch (p->nItemID) {
        // The editor changes texts_, not request_, so edited texts reach the request only through
        // store().
        case t::itAcontoKopftext: EditDocText(mainWindow_, texts_.get(), kHeaderText); return 1;
        case t::itAcontoFusstext: EditDocText(mainWindow_, texts_.get(), kFooterText); return 1;
        case t::itAcontoNotiz: EditDocText(mainWindow_, texts_.get(), kNote); return 1;
        case t::itAcontoDrucken:
            // The dialog closes only when both steps succeeded. After a failed print it stays open
            // although the request may already be stored.
            if (print()) End(1);
            return 1;
        default: return 0;
        }
    }

    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != k::ABFDocKundenNr || !customerFree_) return 0;
        qvx::RecordPtr customer(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenRead));
        if (customer && BrowsePersKto(mainWindow_, customer.get(), nullptr, 'D')) {
            // The customer goes straight into request_, so the dialog has to be loaded from it
            // again to show the change. If the user then cancels, the choice is lost with the
            // working copy.
            ABFDocSetKunde(mainWindow_, request_, customer.get());
            SetRecord(request_);
        }
        return 1;
    }

    // The result is inverted: 0 lets the dialog close after a successful store, 1 keeps it open.
    int OnOk() override { return store() ? 0 : 1; }

private:
    tagKDATE docDate() const
    {
        // Zeroed first, so a date that is not filled in has year 0 and fill() leaves the currency
        // alone.
        tagKDATE date{};
        GetFieldValue(request_, k::ABFDocDatum, &date);
        return date;
    }

    // The dialog's values into the request and the request stored; false
    // (the user was told, the dialog stays) when it could not be.
    bool store()
    {
        GetRecord(values_.get());
        const Currency amount = qvx::MoneyField(values_.get(), t::AcontoForderung);
        // Tests for null, not for zero: an amount of 0 that is not null passes on to the tax
        // calculation.
        if (FieldValueIsNull(values_.get(), t::AcontoForderung)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, t::sAcontoOhneBetrag);
            return false;
        }
        // The snapshot is taken before the date is read from the dialog, so a rejected tax key
        // undoes the date as well as anything SetDownPaymentAmount() changed.
        qvx::RecordPtr kept(CreateDuplicateRecord(request_));
        if (!kept || !CopyRecord(kept.get(), request_)) return false;
        GetField(k::ABFDocDatum, request_);
        const LONG key = ktutils::SelectedData(m_hWnd, t::AcontoUStSatz, kNoKey);
        if (!auftraglib::SetDownPaymentAmount(mainWindow_, request_, amount, key)) {
            CopyRecord(request_, kept.get());
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, t::sAcontoSteuersatzUngueltig);
            return false;
        }
        // The texts are taken over only once amount and tax key are accepted. From here on nothing
        // is rolled back: after a failed store request_ keeps the new values, and the next attempt
        // reads the dialog again.
        for (WORD field : {k::ABFDocKopf, k::ABFDocSchluss, k::ABFDocNotiz}) CopyField(request_, field, texts_.get(), field);
        std::string error;
        const bool stored = auftraglib::StoreDownPaymentRequest(mainWindow_, request_, false, &error);
        // Runs after success and failure alike, so the dialog shows the request as the store left
        // it.
        SetRecord(request_);
        if (stored) return true;
        if (error.empty())
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, t::sAcontoNichtGespeichertOhneGrund);
        else
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, t::sAcontoNichtGespeichert, error.c_str());
        return false;
    }

    // Stores the request, then prints it as a final print; true when both
    // succeeded. A request stored but not printed stays stored.
    bool print()
    {
        if (!store()) return false;
        qvx::RecordPtr stored(dbCreateOpenRecord(mainWindow_, nullptr, "*ABFDok", ktutils::kOpenReadWrite));
        if (!stored) return false;
        // dbFind() searches by the value in the key field, so the id must be set first. It is read
        // from request_ after store(), when a new request no longer has the 0 from prepareNew().
        qvx::SetLongField(stored.get(), k::ABFDocId, qvx::LongField(request_, k::ABFDocId));
        return dbFind(stored.get(), k::ABFDocId) && PrintDocumentExEx(mainWindow_, stored.get(), 0, 1, 0, 1) != 0;
    }

    HWND mainWindow_;
    // Not owned: the caller's record must outlive the dialog.
    tagWUXRECORD* request_;
    bool isNew_;
    bool customerFree_ = false;
    qvx::RecordPtr values_, texts_;
};

}  // namespace acontodlg

// Returns 1 on every path, so the result does not tell whether a request was stored. The dialog
// edits a copy, and the caller's record does not receive the new values or id.
LONG AcontoDlg(HWND mainWindow, tagWUXRECORD* record, bool isNew)
{
    if (!record) return 1;
    qvx::RecordPtr request = CopyOfRecord(record);
    if (!request) return 1;
    // Only a new request loses the posting of the base; a stored one keeps
    // the link to the posting of its payment.
    if (isNew) acontodlg::prepareNew(request.get());
    // The dialog keeps the bare pointer to request, which is declared earlier and therefore
    // destroyed later.
    acontodlg::AcontoDialog dialog(mainWindow, request.get(), isNew);
    if (!dialog.open()) return 1;
    if (!dialog.fill()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, t::sAcontoKeineVorgaenge);
        return 1;
    }
    dialog.Run();
    return 1;
}

}  // namespace auftragdlg
