// The preview of a payment run.
#include <string>

#include "KtZvk/currency_text.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_run.h"
#include "controls/treeview.h"
#include "dlg/cdlg.h"
#include "ids/KtZvk.h"
#include "utils/values.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// The returned handle lets calls nest: an inner call makes a heading and an outer call hangs the
// value below it. A null parent puts the entry at the top level, and TVI_LAST keeps siblings in
// the order of the calls.
HTREEITEM node(HWND tree, HTREEITEM parent, const std::string& text)
{
    return TreeViewInsertItem(tree, TVI_LAST, parent, text.c_str(), 0);
}

// One single payment below its account: recipient, amount, purpose text
// and its items with their posting texts.
void paymentNodes(HWND tree, HTREEITEM top, const ZvkEinzelZahlung& zahlung, const Currency& amount)
{
    const HTREEITEM recipient = node(tree, top, "Empfänger");
    node(tree, recipient, zahlung.name1);
    if (!zahlung.name2.empty()) node(tree, recipient, zahlung.name2);
    node(tree, recipient, "Konto: " + zahlung.bankKonto);
    node(tree, recipient, zahlung.bankleitzahl + " " + zahlung.bankName);
    node(tree, node(tree, top, "Betrag"), CurrencyToStr(amount, zahlung.waehrung));
    node(tree, node(tree, top, "Verwendungszweck"), zahlung.verwendungszweck);
    // One heading serves all items of the payment, so a single direct item is enough to name the
    // whole group "Sachkonten".
    const HTREEITEM items = node(tree, top, zahlung.CountDirect() > 0 ? "Sachkonten" : "OP's");
    for (const auto& item : zahlung.Items()) {
        const HTREEITEM entry = node(tree, items, item->nummer);
        // A booking text on the payment replaces the text of every item; only without one does
        // each item show its own.
        const std::string& text = zahlung.buchText.empty() ? item->text : zahlung.buchText;
        node(tree, node(tree, entry, "Buchungstext"), text);
        if (!zahlung.belegNr.empty()) node(tree, node(tree, entry, "Belegnummer"), zahlung.belegNr);
    }
}

}  // namespace

int CZahlung::PreviewDlg()
{
    CDlg dialog;
    if (!dialog.Open(window_, Instance(), "Vorschau")) return 1;
    HWND tree = dialog.GetItem(z::itVorschauBaum);
    int count = 0;
    Currency sum;
    for (const auto& zahlung : zahlungen_) {
        const Currency amount = ZahlBetrag(*zahlung);
        // A payment without a positive amount is left out of the tree, the count and the sum
        // alike, so the three agree: amounts of 100, -20 and 50 show two payments and a total of
        // 150.
        if (amount.Value() <= 0) continue;
        paymentNodes(tree, node(tree, nullptr, zahlung->personKonto), *zahlung, amount);
        ++count;
        sum += amount;
    }
    dialog.SetItemValue(z::itVorschauZArt, QVT_TEXT, ZahlungsartText().c_str());
    dialog.SetItemValue(z::itVorschauSumme, QVT_TEXT, sum.ToStr(2, 1).c_str());
    dialog.SetItemValue(z::itVorschauAnzahl, QVT_TEXT, std::to_string(count).c_str());
    // The memo field takes the address of a text pointer, not the text itself, hence the named
    // variable.
    const char* protocol = log_.c_str();
    dialog.SetItemValue(z::itVorschauProtokoll, QVT_MEMO, &protocol);
    dialog.Run();
    return 1;
}

}  // namespace ktzvk
