/*
 * Edits the component list of one article in a dialog table and hands the confirmed rows back to
 * the caller's CStueckliste in memory. PromptArtStckList fills the table from the list, runs the
 * dialog and, on OK, rebuilds the list from the table. In between, editorEvent passes the table's
 * events to an Editor, which checks and completes what is entered through the article master. The
 * roll-up works on the rows as they stand in the table and writes its results into the fields of
 * the article's pages. One Editor, with one row record and one article record, serves a whole
 * dialog run, so each step overwrites what the step before left in them.
 */
#include "KtAbf/bill_of_materials_editor.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "KtAbf/article_browse.h"
#include "KtAbf/assembly.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/module_instance.h"
#include "KtMain2/list_support.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace ktabf {
namespace {

// The ids here have to agree with the items of the dialog "ArtStckList", and kRowRecord with the
// record definition that carries the StckZeile fields.
constexpr WORD kTable = 25728;
constexpr WORD kDeleteRow = 3000, kCalculate = 3001, kAssemble = 3002, kPrint = 3003;
constexpr int kRowRecord = 5038;

// The text that tells what the roll-up gave, one paragraph per result
// taken over: the purchase price in the statistics currency, the sales
// prices in their price groups' currencies, the working times and the
// metal weights.
std::string RollUpReport(HWND mainWindow, const std::string& article, const RollUpOptions& options,
                         const Currency& purchase, const std::array<Currency, 3>& sales, const RollUp& totals)
{
    // Amounts are shown with two decimals. Purchase and sales arrive as separate arguments because
    // they already include the price-unit factor, while the times and metals are taken from totals
    // as rolled up.
    auto money = [](const Currency& c) { return c.ToStr(2, 0); };
    std::string text;
    if (options.purchase) {
        int statCurrency = 0;
        KtGetAbfStatWaehrung(mainWindow, &statCurrency);
        text += ktutils::FormatText(Instance(), a::sEkBerechnet, article.c_str(), money(purchase).c_str()) + " " +
                CurrencyCode(statCurrency) + ".\n\n";
    }
    if (options.sales) {
        // The three currency indexes come from one vector field of the constants record. When that
        // record cannot be had, each index stays 0 and all three prices are labelled with the
        // currency of index 0.
        tagWUXRECORD* constants = nullptr;
        if (!KtGetFKAbf(mainWindow, &constants, FALSE)) constants = nullptr;
        std::array<std::string, 3> codes;
        for (int i = 0; i < 3; ++i) {
            LONG index = 0;
            if (constants) GetVectorFieldValue(constants, k::FKAbfCurrencyIdx, i, &index);
            codes[size_t(i)] = CurrencyCode(index);
        }
        text += ktutils::FormatText(Instance(), a::sVkBerechnet, article.c_str(), money(sales[0]).c_str()) + " " +
                codes[0] + "\n" + money(sales[1]) + " " + codes[1] + "\n" + money(sales[2]) + " " + codes[2] + "\n\n";
    }
    if (options.times)
        text += ktutils::FormatText(Instance(), a::sZeitenBerechnet, article.c_str(), money(totals.times[0]).c_str(),
                                    money(totals.times[1]).c_str(), money(totals.times[2]).c_str());
    if (options.metals)
        text += ktutils::FormatText(Instance(), a::sNEBerechnet, article.c_str(), money(totals.metals[0]).c_str(),
                                    money(totals.metals[1]).c_str(), money(totals.metals[2]).c_str(),
                                    money(totals.metals[3]).c_str());
    return text;
}

// The state behind one open dialog. The event handler reaches it through a raw pointer, so it has
// to outlive the dialog.
struct Editor {
    HWND mainWindow = nullptr;
    HWND ownerPage = nullptr;
    std::string article;
    // Both are working buffers. Reading a table row or calling rows() replaces the content of row,
    // and findArticle moves articles to another article, so values needed later must be copied out
    // first.
    qvx::RecordPtr row, articles;

    // Puts the number into the key field and searches by it; on success articles holds that
    // article's fields. An empty number counts as not found without a search, though the key field
    // is overwritten all the same.
    bool findArticle(const std::string& number)
    {
        SetFieldValue(articles.get(), k::ArtNr, number.c_str());
        return !number.empty() && dbFind(articles.get(), k::ArtNr);
    }
    // Reads the table from top to bottom through the shared row record, so the caller's content of
    // row is lost. Rows without a component or quantity are handed on too; only unreadable ones
    // are left out.
    std::vector<BillRow> rows(HWND dialog)
    {
        std::vector<BillRow> out;
        for (int r = 0; r < DlgTableGetSize(dialog, kTable); ++r) {
            if (DlgTableGetRecord(dialog, kTable, row.get(), r) < 0) continue;
            // Zeroed anew for each row so that no quantity can carry over from the row before.
            tagCY q{};
            atocurr(qvx::TextField(row.get(), a::StckZeileMengeStr).c_str(), &q, 1);
            out.push_back({std::string(qvx::trim(qvx::TextField(row.get(), a::StckZeileArtNr))), Currency(q),
                           qvx::TextField(row.get(), a::StckZeileMengeStr)});
        }
        return out;
    }
    // Why the article cannot be a component (told the user), false when it
    // can: it is missing, the main article itself, or its own list holds the
    // main article. A found one stays in `articles`.
    bool refused(HWND dialog, const std::string& component)
    {
        // Holds the id of the message to show, 0 meaning no objection. The checks run from missing
        // to own number to cycle, and the last one reads only the component's direct list: for
        // main article A, component B is refused when B lists A, but not when B lists C and C
        // lists A.
        UINT refusal = 0;
        if (!findArticle(component))
            refusal = a::sUnterartikelFehlt;
        else if (qvx::compareNoCase(component, article) == 0)
            refusal = a::sEigeneStueckliste;
        else
            for (const BillRow& own : StoredBillRows(mainWindow, component))
                if (qvx::compareNoCase(own.article, article) == 0) refusal = a::sStuecklisteZyklus;
        // Only the cycle message takes two numbers, the component and the main article.
        if (refusal == a::sStuecklisteZyklus)
            DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, refusal, component.c_str(), article.c_str());
        else if (refusal)
            DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, refusal, component.c_str());
        return refusal != 0;
    }
    // A component entered: refused with a message, or completed from the
    // article master.
    void componentChanged(HWND dialog, int r)
    {
        if (DlgTableGetRecord(dialog, kTable, row.get(), r) < 0) return;
        const std::string component = std::string(qvx::trim(qvx::TextField(row.get(), a::StckZeileArtNr)));
        // A number that was emptied is no error; the rest of the row stays as it is.
        if (component.empty()) return;
        if (refused(dialog, component)) {
            // The refused number goes together with the unit and text that belonged to it, while
            // the quantity stays. The focus returns to the number so that another can be typed.
            for (WORD f : {a::StckZeileArtNr, a::StckZeileME, a::StckZeileText}) SetFieldValue(row.get(), f, "");
            DlgTableSetRecord(dialog, kTable, row.get(), r);
            DlgTableItemSetFocus(dialog, kTable, WORD(r), a::StckZeileArtNr);
            return;
        }
        // An existing unit or quantity is kept when the component is exchanged, but the text is
        // always replaced, as it has to name the new article. The fields come from articles, which
        // refused has just placed on the component.
        if (qvx::TextField(row.get(), a::StckZeileME).empty())
            SetFieldValue(row.get(), a::StckZeileME, qvx::TextField(articles.get(), k::ArtME).c_str());
        SetFieldValue(row.get(), a::StckZeileText, qvx::TextField(articles.get(), k::ArtName1).c_str());
        if (qvx::TextField(row.get(), a::StckZeileMengeStr).empty())
            SetFieldValue(row.get(), a::StckZeileMengeStr, "1");
        DlgTableSetRecord(dialog, kTable, row.get(), r);
    }
    // The component looked up: the articles chosen in the article list that
    // are no component yet, each once with the quantity 1. The first takes
    // the row; the others follow in new rows when the user wants them.
    void lookUpComponents(HWND dialog, int r)
    {
        if (!BrowseLeistungOpenEx(mainWindow, nullptr, nullptr, FALSE)) return;
        // With a single row the list of present components stays empty, because that row is the
        // one about to be overwritten and must not block the choice. With more rows, the row being
        // looked up counts as present too.
        std::vector<BillRow> present = DlgTableGetSize(dialog, kTable) > 1 ? rows(dialog) : std::vector<BillRow>{};
        int placed = 0;
        tagWUXRECORD* chosen = nullptr;
        while (BrowseLeistungNextRecord(&chosen)) {
            const std::string component = qvx::TextField(chosen, k::ArtNr);
            const auto same = [&](const BillRow& b) { return qvx::compareNoCase(b.article, component) == 0; };
            // Components already present are passed over without a message; others go through
            // refused, which also loads the article whose unit and name are read below.
            if (std::any_of(present.begin(), present.end(), same) || refused(dialog, component)) continue;
            // Asked once at most, before the second component is placed. With A in a longer table
            // and A, B, C and D chosen, A is skipped, B takes the row, the question comes before
            // C, and D follows without another one. Answering No keeps B and still closes the
            // browser below.
            if (placed == 1 && DLLMsgBox(Instance(), ktutils::kYesNoBox, dialog, a::sWeitereAufnehmen) != IDYES) break;
            ClearRecord(row.get());
            SetFieldValue(row.get(), a::StckZeileArtNr, component.c_str());
            SetFieldValue(row.get(), a::StckZeileMengeStr, "1");
            SetFieldValue(row.get(), a::StckZeileME, qvx::TextField(articles.get(), k::ArtME).c_str());
            SetFieldValue(row.get(), a::StckZeileText, qvx::TextField(articles.get(), k::ArtName1).c_str());
            if (placed++ == 0)
                DlgTableSetRecord(dialog, kTable, row.get(), r);
            else
                DlgTableAddRecord(dialog, kTable, row.get(), -1);
            // Recorded at once so that an article chosen twice in the same selection is placed
            // only once.
            present.push_back({component, Currency(1), "1"});
        }
        BrowseLeistungClose();
    }
    // A quantity of 0 or less becomes 1, written with the component's decimals.
    void quantityChanged(HWND dialog, int r)
    {
        if (DlgTableGetRecord(dialog, kTable, row.get(), r) < 0) return;
        tagCY q{};
        atocurr(qvx::TextField(row.get(), a::StckZeileMengeStr).c_str(), &q, 1);
        Currency quantity(q);
        // Catches zero and negative entries alike: "-3" and "0" both become 1.
        if (quantity <= Currency()) quantity = Currency(1);
        // The decimals come from the component's article. A component not found, or a value
        // outside 0 to 4, gives no decimals.
        const LONG d = findArticle(qvx::TextField(row.get(), a::StckZeileArtNr))
                           ? qvx::LongField(articles.get(), k::ArtNKS)
                           : 0;
        SetFieldValue(row.get(), a::StckZeileMengeStr, quantity.ToStr(d >= 0 && d <= 4 ? int(d) : 0, 0).c_str());
        DlgTableSetRecord(dialog, kTable, row.get(), r);
    }
    // The roll-up of the rows as the options dialog asks, its results into
    // the article's pages (stored with the article).
    void calculate(HWND dialog)
    {
        RollUpOptions options;
        if (!AskRollUpOptions(mainWindow, &options)) return;
        RollUp totals;
        bool stopped = false;
        const std::array<Currency, 4> references{Currency(1), Currency(1), Currency(1), Currency(1)};
        if (!RollUpRows(mainWindow, dialog, rows(dialog), options.tiered, references, &totals, &stopped)) {
            // When stopped is set the user already knows the reason, so a second message is left
            // out.
            if (!stopped) DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, a::sBerechnungFehler);
            return;
        }
        if (!options.purchase && !options.sales && !options.times && !options.metals) return;
        // The totals are per piece, while the article's prices refer to its price unit: 0.25 per
        // piece with a factor of 100 becomes 25. The unit is read from the article as stored; one
        // not found there counts with factor 1. Times and metal weights are not scaled.
        const Currency f = findArticle(article) ? PriceUnitFactor(mainWindow, qvx::LongField(articles.get(), k::ArtPE))
                                                : Currency(1);
        try {
            // All products are formed before the first field is written, so a multiplication that
            // throws leaves the pages unchanged and ends in the failure message.
            const Currency purchase = totals.purchase * f;
            std::array<Currency, 3> sales;
            for (size_t i = 0; i < 3; ++i) sales[i] = totals.sales[i] * f;
            for (int i = 0; i < 3; ++i) {
                // The three sales price fields, like the times here and the metal weights in
                // writeMetals, are addressed by adding to the first id, so their ids must stay
                // consecutive.
                if (options.sales) DlgSetItemValue(ownerPage, WORD(k::ArtVkPreis + i), QVT_CURRENCY, &sales[size_t(i)].Cy());
                if (options.times)
                    DlgSetItemValue(ownerPage, WORD(k::ArtZeit + i), QVT_CURRENCY, &totals.times[size_t(i)].Cy());
            }
            if (options.purchase) DlgSetItemValue(ownerPage, k::ArtEkQuer, QVT_CURRENCY, &purchase.Cy());
            if (options.metals) writeMetals(totals);
            DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, a::sBerechnetText,
                      RollUpReport(mainWindow, article, options, purchase, sales, totals).c_str());
        } catch (const qvx::CurrencyError&) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, a::sBerechnungFehler);
        }
    }
    // The metal weights go to the calculation page beside the owner page.
    void writeMetals(const RollUp& totals)
    {
        HWND frame = GetParent(ownerPage);
        // The calculation page is the second page of the frame, and is looked for only when the
        // owner page is really the first. Otherwise calc stays null and the loop writes nothing.
        HWND calc = frame && DlgMultiGetDlg(frame, 0) == ownerPage ? DlgMultiGetDlg(frame, 1) : nullptr;
        for (int m = 0; calc && m < 4; ++m)
            DlgSetItemValue(calc, WORD(k::ArtNEGewicht + m), QVT_CURRENCY, &totals.metals[size_t(m)].Cy());
    }
};

// Returns 1 for events dealt with here and 0 for the others, including the end of a cell edit,
// where the checks run but 0 is still returned.
int editorEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto& e = *reinterpret_cast<Editor*>(user);
    // Checks run only for a cell whose content changed, so merely passing through a row neither
    // looks up its article nor rewrites it.
    if (event == DLGEVENT_EXIT && p->nRow >= 0 && p->bChanged) {
        if (p->nItemID == a::StckZeileArtNr) e.componentChanged(p->hDlg, p->nRow);
        if (p->nItemID == a::StckZeileMengeStr) e.quantityChanged(p->hDlg, p->nRow);
        return 0;
    }
    if (event == DLGEVENT_LOOKUP && p->nRow >= 0 && p->nItemID == a::StckZeileArtNr) {
        e.lookUpComponents(p->hDlg, p->nRow);
        return 1;
    }
    if (event == DLGEVENT_TABLENEWROW) {
        const int r = DlgTableGetCurIndex(p->hDlg, kTable);
        if (r < 0 || DlgTableGetRecord(p->hDlg, kTable, e.row.get(), r) < 0) return 1;
        tagCY q{};
        atocurr(qvx::TextField(e.row.get(), a::StckZeileMengeStr).c_str(), &q, 1);
        // A further row is added only when the current one has a component and a quantity. The raw
        // value of a CY counts ten-thousandths, so 0.0001 is 1 here and passes as a quantity.
        if (qvx::TextField(e.row.get(), a::StckZeileArtNr).empty() || q.int64 == 0) return 1;
        ClearRecord(e.row.get());
        DlgTableAddRecord(p->hDlg, kTable, e.row.get(), -1);
        return 1;
    }
    if (event != DLGEVENT_CLICK) return 0;
    switch (p->nItemID) {
    case kDeleteRow: DlgTableDelIndex(p->hDlg, kTable, DlgTableGetCurIndex(p->hDlg, kTable)); return 1;
    case kCalculate: e.calculate(p->hDlg); return 1;
    case kAssemble: KtStckListMontageAusArtikelstamm(e.mainWindow, e.article.c_str()); return 1;
    // This prints the stored list, so changes still waiting in the table do not show, unlike the
    // calculation, which reads the table.
    case kPrint: PrintBill(e.mainWindow, p->hDlg, e.article); return 1;
    default: return 0;
    }
}

}  // namespace
}  // namespace ktabf

// Gives 0 without touching the list when the article, the list, the article number or the dialog
// is missing.
int PromptArtStckList(HWND mainWindow, HWND ownerPage, CStueckliste* list, tagWUXRECORD* article, LONG editable)
{
    using namespace ktabf;
    if (!article || !list) return 0;
    Editor e;
    e.mainWindow = mainWindow;
    e.ownerPage = ownerPage;
    e.article = std::string(qvx::trim(qvx::TextField(article, k::ArtNr)));
    if (e.article.empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, ownerPage, a::sKeineNummer);
        return 0;
    }
    // Both records must exist before the dialog opens, because the event handlers use them
    // unchecked. The address of e travels with the dialog as its user value.
    e.articles.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktmain2::kOpenRead));
    e.row.reset(CreateRecord(mainWindow, Instance(), kRowRecord));
    HWND dialog = e.articles && e.row ? DlgOpen(mainWindow, Instance(), "ArtStckList", reinterpret_cast<LPARAM>(&e))
                                      : nullptr;
    if (!dialog) return 0;
    // Null keeps the list's own article number, and a list already loaded is not read again, so
    // rows held only in memory are shown as they are.
    list->Load(nullptr);
    std::string caption = Text(a::sStuecklisteTitel);
    // The number is inserted as plain text, so a percent sign in it does no harm; a caption
    // without the placeholder is used unchanged.
    if (size_t at = caption.find("%s"); at != std::string::npos) caption.replace(at, 2, e.article);
    DlgSetCaption(dialog, caption.c_str());
    // Assembly is offered only when the lowest bit of the article's options is set.
    DlgItemEnable(dialog, kAssemble, (qvx::LongField(article, k::ArtOptionen) & 1) != 0);
    if (!editable) {
        DlgItemShow(dialog, IDOK, FALSE);
        DlgItemShow(dialog, kDeleteRow, FALSE);
    }
    for (tagWUXRECORD* r = list->GetFirst(); r; r = list->GetNext()) {
        ClearRecord(e.row.get());
        SetFieldValue(e.row.get(), a::StckZeileArtNr, qvx::TextField(r, k::StckListArtNr).c_str());
        SetFieldValue(e.row.get(), a::StckZeileMengeStr, qvx::TextField(r, k::StckListMengeStr).c_str());
        SetFieldValue(e.row.get(), a::StckZeileME, qvx::TextField(r, k::StckListME).c_str());
        SetFieldValue(e.row.get(), a::StckZeileText, qvx::TextField(r, k::StckListText).c_str());
        DlgTableAddRecord(dialog, kTable, e.row.get(), -1);
    }
    // An empty list still needs one row to type in, since the new-row event adds nothing without a
    // current row. Left blank, it is dropped again on OK.
    if (DlgTableGetSize(dialog, kTable) == 0) {
        ClearRecord(e.row.get());
        DlgTableAddRecord(dialog, kTable, e.row.get(), -1);
    }
    // A component is typed with the articles' quick entry or chosen from the list.
    DlgTableSetMiniBrowser(dialog, kTable, a::StckZeileArtNr, new CMiniBrowserArtikel);
    // Lists the event kinds editorEvent reacts to; a new kind handled there needs its flag here.
    DlgOnEvent(dialog, 0, DLGEVENT_EXIT | DLGEVENT_CLICK | DLGEVENT_TABLENEWROW | DLGEVENT_LOOKUP, editorEvent);
    int result = 0;
    // Cancel ends the loop before the list is touched in that round. After OK the loop ends once
    // all rows are copied; if a copy fails, the dialog runs again with the table as entered.
    while ((result = DlgDo(dialog)) == IDOK && editable) {
        // The list is rebuilt from the table: rows without a quantity go.
        qvx::RecordPtr stored(CreateRecord(mainWindow, nullptr, "*StckList"));
        list->Clear();
        bool ok = stored != nullptr;
        for (int r = 0; ok && r < DlgTableGetSize(dialog, kTable); ++r) {
            if (DlgTableGetRecord(dialog, kTable, e.row.get(), r) < 0) continue;
            tagCY q{};
            const std::string text = qvx::TextField(e.row.get(), a::StckZeileMengeStr);
            atocurr(text.c_str(), &q, 1);
            const std::string component = std::string(qvx::trim(qvx::TextField(e.row.get(), a::StckZeileArtNr)));
            // Rows without a component go as well, which removes the blank row at the end of the
            // table.
            if (q.int64 == 0 || component.empty()) continue;
            ClearRecord(stored.get());
            SetFieldValue(stored.get(), k::StckListArtNr, component.c_str());
            // The quantity is stored twice: as a number and as the text exactly as entered, which
            // the table shows when the list is opened again.
            SetFieldValue(stored.get(), k::StckListMenge, &q);
            SetFieldValue(stored.get(), k::StckListMengeStr, text.c_str());
            SetFieldValue(stored.get(), k::StckListME, qvx::TextField(e.row.get(), a::StckZeileME).c_str());
            SetFieldValue(stored.get(), k::StckListText, qvx::TextField(e.row.get(), a::StckZeileText).c_str());
            // Add keeps a copy, so the one stored record can be cleared and refilled for the next
            // row. The list takes the order of the table.
            ok = list->Add(stored.get()) != 0;
        }
        if (ok) break;
    }
    // Closed explicitly while e still exists, because the dialog holds a pointer to it.
    DlgClose(dialog);
    return result == IDOK ? 1 : 0;
}
