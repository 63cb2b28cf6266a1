/*
 * Takes the payment of a cash sale in a dialog and carries the result into two records. InkassoDlg
 * prefills the collection record, runs the dialog and, only after Ok, copies the masked card data
 * and the settled mark to the document. While it is open, InkassoDialog recomputes the change
 * whenever an amount or currency changes, always in the document currency. The arithmetic, the
 * check and the masking are free functions without any window, which the dialog and InkassoDlg
 * call.
 */
#include "AuftragLib/collection.h"

#include <algorithm>
#include <string>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/module_instance.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "dlg/cdlg.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace auftraglib {

Currency CollectionConverted(const Currency& amount, int from, int to)
{
    if (from == to) return amount;
    Currency value(amount);
    // When the conversion fails, the amount comes back as it was entered.
    if (!value.DoConvert(from, to)) return amount;
    return value;
}

Currency CollectionChange(const Currency& due, const Currency& cash, const Currency& cheque, const Currency& card)
{
    // All four amounts must already be in the document currency. With 80 due, 50 in cash and 40 by
    // card the change is 10; with only 20 by card it is -10.
    Currency change = cash;
    change += cheque;
    change += card;
    change -= due;
    return change;
}

CollectionProblem CheckCollection(const Currency& change, const Currency& card, const std::string& cardNumber,
                                  bool validThruGiven)
{
    // The balance is tested first, so a short payment is reported even when the card data is
    // missing too. A change of exactly 0 passes, and so does an overpayment.
    if (change < Currency()) return CollectionProblem::kNotBalanced;
    if (card != Currency() && (cardNumber.empty() || !validThruGiven)) return CollectionProblem::kCardIncomplete;
    return CollectionProblem::kNone;
}

std::string MaskCardNumber(const std::string& number)
{
    std::string plain;
    for (char c : number)
        if (c != ' ' && c != '-') plain += c;
    // Also keeps the unsigned size() - 4 below from wrapping around.
    if (plain.size() <= 4) return plain;
    // "1111 2222 3333 4444" becomes twelve stars and 4444; 19 digits would hide 15 but get twelve
    // stars as well. Masking a masked number gives the same text, which matters because InkassoDlg
    // prefills the card number from the document and masks it again after Ok.
    const std::size_t hidden = std::min<std::size_t>(plain.size() - 4, 12);
    return std::string(hidden, '*') + plain.substr(plain.size() - 4);
}

}  // namespace auftraglib

namespace {

using namespace auftraglib::docfields;

constexpr char kAmountMask[] = "$SR$Fc";

// Only reads the document; what the user enters goes into the collection record. InkassoDlg asks
// for the change and the two currencies after the dialog has ended with Ok.
class InkassoDialog : public CDlg {
public:
    InkassoDialog(HWND mainWindow, tagWUXRECORD* document, tagWUXRECORD* collection)
        : mainWindow_(mainWindow), document_(document), collection_(collection)
    {
    }

    int OnInitDialog() override
    {
        // The currency and the amount due have to be set before recompute() below, which converts
        // into the one and subtracts the other. The currency lists are filled before it as well,
        // since it reads their selection.
        currency_ = static_cast<int>(Long(document_, k::ABFDocWaehrungIdx));
        due_ = qvx::MoneyField(document_, k::ABFDocBuchSumme);
        KtSetDlgWaehrung(m_hWnd, currency_);
        char code[ktutils::kWaehrungCodeSize] = {};
        KtGetWaehrungCode(currency_, code);
        SetItemValue(t::itIkBetrag, QVT_TEXT, (due_.ToStr(2, 1) + " " + code).c_str());
        for (WORD label : {t::itIkCode1, t::itIkCode2, t::itIkCode3, t::itIkCode4}) SetItemValue(label, QVT_TEXT, code);
        for (WORD list : {t::itIkBarWaehrung, t::itIkScheckWaehrung})
            FillComboWaehrungEx(mainWindow_, m_hWnd, list, true, currency_, FALSE, nullptr);
        for (WORD item : {t::itIkBarBeleg, t::itIkScheckBeleg, t::itIkZurueck}) SetItemFormat(item, kAmountMask);
        showCardData();
        recompute();
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        // Only the two currency lists affect the result here; typed amounts are picked up in
        // OnExit when their field is left.
        if (p && (p->nItemID == t::itIkBarWaehrung || p->nItemID == t::itIkScheckWaehrung)) recompute();
        return 0;
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        if (p && (p->nItemID == t::itIkBar || p->nItemID == t::itIkScheck || p->nItemID == t::itIkKarte)) {
            recompute();
            showCardData();
        }
        return 0;
    }

    int OnOk() override
    {
        // Computed anew from the controls, so the check does not depend on an earlier event having
        // updated change_.
        const Currency change = recompute();
        GetRecord(collection_);
        // A null valid-thru field comes back as 0, which the check below takes as not given.
        const PERIODE validThru = periodField(collection_, t::abIKZKreditValid);
        const auto problem = auftraglib::CheckCollection(change, qvx::MoneyField(collection_, t::abIKZKartenBetrag),
                                                         qvx::TextField(collection_, t::abIKZKreditKarte),
                                                         validThru != 0);
        if (problem == auftraglib::CollectionProblem::kNone) return 0;
        DLLMsgBox(auftraglib::Instance(), kInfo, m_hWnd,
                  problem == auftraglib::CollectionProblem::kNotBalanced ? t::sZahlbetragNichtAusgeglichen
                                                                         : t::sKreditkartendatenUnvollstaendig);
        // Refuses the Ok after the message; 0 above accepts it.
        return 1;
    }

    int cashCurrency() { return ktutils::SelectedData(m_hWnd, t::itIkBarWaehrung, currency_); }
    int chequeCurrency() { return ktutils::SelectedData(m_hWnd, t::itIkScheckWaehrung, currency_); }
    Currency change() const { return change_; }

    static PERIODE periodField(const tagWUXRECORD* r, WORD field)
    {
        PERIODE value = 0;
        if (!FieldValueIsNull(r, field)) GetFieldValue(r, field, &value);
        return value;
    }

private:
    Currency amount(WORD item)
    {
        tagCY value{};
        GetItemValue(item, QVT_CURRENCY, &value);
        return Currency(value);
    }

    // Converts cash and cheque into the document currency and shows them
    // with the change.
    Currency recompute()
    {
        const Currency cash = auftraglib::CollectionConverted(amount(t::itIkBar), cashCurrency(), currency_);
        const Currency cheque = auftraglib::CollectionConverted(amount(t::itIkScheck), chequeCurrency(), currency_);
        // The card amount has no currency list and counts as document currency. If 100 in foreign
        // cash converts to 90 and 85 is due, the change is 5. It is kept in change_ for change().
        change_ = auftraglib::CollectionChange(due_, cash, cheque, amount(t::itIkKarte));
        SetItemValue(t::itIkBarBeleg, QVT_CURRENCY, &cash.Cy());
        SetItemValue(t::itIkScheckBeleg, QVT_CURRENCY, &cheque.Cy());
        SetItemValue(t::itIkZurueck, QVT_CURRENCY, &change_.Cy());
        return change_;
    }

    // The card data only when something is paid by card.
    void showCardData()
    {
        // Any amount other than zero shows the fields, the same condition under which
        // CheckCollection demands the card data.
        const BOOL on = amount(t::itIkKarte) != Currency();
        for (WORD item : {t::itIkKartendaten, t::itIkKartenNrText, t::itIkKartenNr, t::itIkGueltigText, t::itIkGueltig,
                          t::itIkTANText, t::itIkTAN})
            ShowItem(item, on);
    }

    HWND mainWindow_;
    tagWUXRECORD* document_;
    tagWUXRECORD* collection_;
    int currency_ = 0;
    Currency due_, change_;
};

}  // namespace

LONG InkassoDlg(HWND window, tagWUXRECORD* document, tagWUXRECORD* collection)
{
    if (!document || !collection) return 0;
    // Done before the dialog opens, so every way out without Ok leaves the document not settled.
    ClearField(document, k::ABFDocOPAusgleich);
    ClearRecord(collection);
    const LONG currency = Long(document, k::ABFDocWaehrungIdx);
    qvx::SetLongField(collection, t::abIKZBarWaehrung, currency);
    qvx::SetLongField(collection, t::abIKZScheckWaehrung, currency);
    SetFieldValue(collection, t::abIKZKreditKarte, Str(document, k::ABFDocKredKte).c_str());
    CopyField(collection, t::abIKZKreditValid, document, k::ABFDocKredDat);
    SetFieldValue(collection, t::abIKZTANNummer, Str(document, k::ABFDocOPRefNr).c_str());
    for (WORD field : {t::abIKZKassenBetrag, t::abIKZScheckBetrag, t::abIKZKartenBetrag, t::abIKZRestBetrag})
        qvx::SetMoneyField(collection, field, Currency());

    InkassoDialog dialog(window, document, collection);
    if (!dialog.Open(window, auftraglib::Instance(), "Inkasso")) return 0;
    dialog.SetRecord(collection);
    if (dialog.Run() != 1) return 0;
    dialog.GetRecord(collection);
    qvx::SetLongField(collection, t::abIKZBarWaehrung, dialog.cashCurrency());
    qvx::SetLongField(collection, t::abIKZScheckWaehrung, dialog.chequeCurrency());
    // The sign is turned around: a change of 10 is stored as -10, an exact payment as 0.
    qvx::SetMoneyField(collection, t::abIKZRestBetrag, -dialog.change());
    // Masked before it is copied on, so the record and the document end up with the same masked
    // text.
    const std::string card = auftraglib::MaskCardNumber(qvx::TextField(collection, t::abIKZKreditKarte));
    SetFieldValue(collection, t::abIKZKreditKarte, card.c_str());

    SetFieldValue(document, k::ABFDocKredKte, card.c_str());
    CopyField(document, k::ABFDocKredDat, collection, t::abIKZKreditValid);
    SetFieldValue(document, k::ABFDocOPRefNr, qvx::TextField(collection, t::abIKZTANNummer).c_str());
    const BOOL settled = TRUE;
    SetFieldValue(document, k::ABFDocOPAusgleich, &settled);
    // Reached only after Ok, so a cancelled dialog leaves the discount terms in place.
    for (WORD field : {k::ABFDocSktTage1, k::ABFDocSktTage2, k::ABFDocSktTage3, k::ABFDocSktSatz1, k::ABFDocSktSatz2})
        ClearField(document, field);
    return 1;
}
