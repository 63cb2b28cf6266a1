/*
 * Books the making of an article from its components and runs the two dialogs that start it. Both
 * dialogs share one event handler and one MontageState; their OK reads the count and calls
 * AssembleArticle, which reads the bill first and then books through an AssemblyRun inside a
 * transaction. That object keeps three open records whose positions are shared state: find must
 * put the article record on the number before book, since the movement takes its unit, decimals
 * and price from there.
 */
#include "KtAbf/assembly.h"

#include <vector>

#include "KtAbf/article_browse.h"
#include "KtAbf/article_record.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/module_instance.h"
#include "KtAbf/quantities.h"
#include "KtMain2/list_support.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace ktabf {
namespace {

// Stored as the movement's ArtBewegTyp: components go out as issues, the main article comes in as
// a receipt.
constexpr LONG kReceipt = 0;
constexpr LONG kIssue = 1;

bool keepsStock(const tagWUXRECORD* article) { return (qvx::LongField(article, k::ArtOptionen) & kOptionStock) != 0; }

// The booking of one assembly on its open tables, inside the transaction.
class AssemblyRun {
public:
    AssemblyRun(HWND mainWindow, HWND owner) : mainWindow_(mainWindow), owner_(owner) {}
    bool open()
    {
        articles_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*sArtikel", ktmain2::kOpenRead));
        quantities_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*ArtMenge", ktmain2::kOpenReadWrite));
        movements_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*artbeweg", ktmain2::kOpenReadWrite));
        return articles_ && quantities_ && movements_;
    }
    // Moves the shared article record. The result is false for an empty number or an unknown
    // article, and nothing may then be booked from the record.
    bool find(const std::string& number)
    {
        SetFieldValue(articles_.get(), k::ArtNr, number.c_str());
        return !number.empty() && dbFind(articles_.get(), k::ArtNr);
    }
    tagWUXRECORD* article() const { return articles_.get(); }
    // Books the change into the stock of the article found last and stores
    // its movement; a negative change is refused when the stock is short.
    bool book(const std::string& number, const Currency& change, LONG kind)
    {
        // The stock row is read again for each booking, so a component listed twice is checked the
        // second time against what the first booking left.
        SetFieldValue(quantities_.get(), k::ArtMengeNr, number.c_str());
        if (!dbFind(quantities_.get(), k::ArtMengeNr)) return false;
        const Currency stock = qvx::MoneyField(quantities_.get(), k::ArtBestand);
        // Example: 2.5 per piece and 3 pieces give a change of -7.5; a stock of 7 is refused, a
        // stock of 7.5 goes down to 0. Receipts skip the check.
        if (change < Currency() && -change > stock) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, owner_, a::sBestandZuGering, number.c_str());
            return false;
        }
        qvx::SetMoneyField(quantities_.get(), k::ArtBestand, stock + change);
        // Has to run after the new stock is set and before the update, which stores the record
        // with what was worked out.
        ArtCalcVerfuegbar(quantities_.get());
        if (!dbUpdate(quantities_.get(), k::ArtMengeNr)) return false;
        return storeMovement(number, change, kind);
    }
    // Reads the row booked last, so it gives the main article's stock only after the receipt.
    std::string stockText() const { return qvx::TextField(quantities_.get(), k::ArtBestandStr); }

private:
    bool storeMovement(const std::string& number, const Currency& quantity, LONG kind)
    {
        tagWUXRECORD* m = movements_.get();
        // The record is reused for every booking; clearing it keeps fields of the previous
        // movement out of this one.
        ClearRecord(m);
        const LONG decimals = qvx::LongField(articles_.get(), k::ArtNKS);
        tagKDATE today;
        GetCurDate(&today);
        SetFieldValue(m, k::ArtBewegArtNr, number.c_str());
        qvx::SetLongField(m, k::ArtBewegTyp, kind);
        SetFieldValue(m, k::ArtBewegDatum, &today);
        qvx::SetMoneyField(m, k::ArtBewegMenge, quantity);
        // The text uses 0 to 4 decimals; an article value outside that range falls back to 0.
        SetFieldValue(m, k::ArtBewegMengeStr, quantity.ToStr(decimals >= 0 && decimals <= 4 ? decimals : 0, 0).c_str());
        qvx::SetLongField(m, k::ArtBewegNKS, decimals);
        SetFieldValue(m, k::ArtBewegME, qvx::TextField(articles_.get(), k::ArtME).c_str());
        const Currency amount = qvx::MoneyField(articles_.get(), k::ArtEkQuer) * quantity;
        qvx::SetMoneyField(m, k::ArtBewegBetrag, amount);
        qvx::SetMoneyField(m, k::ArtBewegBetragBeleg, amount);
        return dbStore(m, k::ArtBewegTypKey) != 0;
    }

    HWND mainWindow_;
    HWND owner_;
    qvx::RecordPtr articles_, quantities_, movements_;
};

}  // namespace

bool AssembleArticle(HWND mainWindow, HWND owner, const std::string& article, LONG count)
{
    if (count < 1) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sAnzahlFehlt);
        return false;
    }
    const std::vector<BillRow> rows = StoredBillRows(mainWindow, article);
    AssemblyRun run(mainWindow, owner);
    // The transaction comes last in the chain: when an earlier test fails none is open, and the
    // return below needs no abort.
    bool ok = run.open() && run.find(article) && keepsStock(run.article()) && dbBeginTrans(mainWindow);
    if (!ok) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sFehlerAufgetreten);
        return false;
    }
    std::string stock;
    // A CurrencyError has to be caught here, as leaving the function by it would skip the abort
    // and keep the transaction open.
    try {
        const Currency n(static_cast<int>(count));
        for (const BillRow& row : rows) {
            if (!(ok = run.find(row.article))) break;
            // Components without stock keeping need no booking, but they must still exist: find
            // has already ended the loop for a missing one.
            if (!keepsStock(run.article())) continue;
            if (!(ok = run.book(row.article, -(row.quantity * n), kIssue))) break;
        }
        // The loop has left the article record on the last component, so it must be put back on
        // the main article before the receipt.
        ok = ok && run.find(article) && run.book(article, n, kReceipt);
        stock = run.stockText();
    } catch (const qvx::CurrencyError&) {
        ok = false;
    }
    if (ok && dbEndTrans(mainWindow)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sNeuerBestand, article.c_str(), stock.c_str());
        return true;
    }
    dbAbortTrans(mainWindow);
    DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sFehlerAufgetreten);
    return false;
}

namespace {

constexpr char kDialogMain[] = "Montage";
constexpr char kDialogCount[] = "Montage1";
constexpr int kArticleRecord = 5037;
constexpr WORD kArticleTable = a::itMontageArtikel;
constexpr BYTE kCellReadOnly = 6;

// The state of the dialog "Montage": the article whose list is shown.
struct MontageState {
    HWND mainWindow = nullptr;
    std::string shown;
    std::string article;  // Montage1: the article of the editor
    qvx::RecordPtr row;   // Montage: the one row of the main article and its name
};

// The main article as its row holds it.
std::string typedArticle(HWND dialog, MontageState& s)
{
    // Without a row, as in Montage1, or when the row cannot be read, the answer is empty.
    if (!s.row || DlgTableGetRecord(dialog, kArticleTable, s.row.get(), 0) < 0) return "";
    return std::string(qvx::trim(qvx::TextField(s.row.get(), a::mtgNr)));
}

// The components of the typed main article in the list view; OK only with
// at least one line.
void fillList(HWND dialog, MontageState& s)
{
    const std::string typed = typedArticle(dialog, s);
    // Leaving the field without a change keeps the list. An empty number goes on, so that clearing
    // the field also clears the list.
    if (!s.shown.empty() && qvx::compareNoCase(typed, s.shown) == 0) return;
    HWND view = DlgGetItem(dialog, a::itMontageListe);
    ListViewClear(view);
    // OK is off from here on, so each early return below leaves it off for a number without a
    // usable list.
    DlgItemEnable(dialog, IDOK, FALSE);
    s.shown = typed;
    if (typed.empty()) return;
    qvx::RecordPtr articles(dbCreateOpenRecord(s.mainWindow, nullptr, "*sArtikel", ktmain2::kOpenRead));
    qvx::RecordPtr quantities(dbCreateOpenRecord(s.mainWindow, nullptr, "*ArtMenge", ktmain2::kOpenRead));
    if (!articles || !quantities) return;
    SetFieldValue(articles.get(), k::ArtNr, typed.c_str());
    if (!dbFind(articles.get(), k::ArtNr) || !keepsStock(articles.get())) return;
    qvx::RecordPtr table(dbCreateOpenRecord(s.mainWindow, nullptr, "*StckList", ktmain2::kOpenRead));
    if (!table) return;
    int lines = 0;
    SetFieldValue(table.get(), k::StckListNr, typed.c_str());
    for (bool on = dbFindGreaterEq(table.get(), k::StckListKey);
         on && qvx::compareNoCase(qvx::TextField(table.get(), k::StckListNr), typed) == 0;
         on = dbGetNext(table.get(), k::StckListKey)) {
        const std::string component = qvx::TextField(table.get(), k::StckListArtNr);
        std::string line = qvx::TextField(table.get(), k::StckListMengeStr) + "\t" + component + "\t";
        // Reuses the record that held the main article, which is no longer needed once its stock
        // keeping has been checked.
        SetFieldValue(articles.get(), k::ArtNr, component.c_str());
        if (dbFind(articles.get(), k::ArtNr)) {
            // Three cases: --- for a component without stock keeping, 0 when its stock row is
            // missing, else the stored stock text.
            std::string stock = "---";
            if (keepsStock(articles.get())) {
                SetFieldValue(quantities.get(), k::ArtMengeNr, component.c_str());
                stock = dbFind(quantities.get(), k::ArtMengeNr) ? qvx::TextField(quantities.get(), k::ArtBestandStr)
                                                                : "0";
            }
            line += qvx::TextField(table.get(), k::StckListText) + "\t" + stock;
        } else {
            line += Text(a::sArtikelGeloescht) + "\t";
        }
        // Columns are quantity per piece, number, text and stock, parted by tabs; only lines the
        // view took count towards OK.
        if (ListViewInsertItem(view, -1, line.c_str(), 0)) ++lines;
    }
    DlgItemEnable(dialog, IDOK, lines > 0);
}

int montageEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto& s = *reinterpret_cast<MontageState*>(user);
    switch (event) {
    case DLGEVENT_EXIT:
        if (p->nItemID == a::mtgNr) fillList(p->hDlg, s);
        return 0;
    case DLGEVENT_LOOKUP: {
        if (p->nItemID != a::mtgNr || !s.row) return 0;
        qvx::RecordPtr chosen(dbCreateOpenRecord(s.mainWindow, nullptr, "*sArtikel", ktmain2::kOpenRead));
        const std::string typed = typedArticle(p->hDlg, s);
        if (chosen && BrowseArtikelMitStListe(s.mainWindow, chosen.get(), 0, typed.c_str(), FALSE) == 1) {
            SetFieldValue(s.row.get(), a::mtgNr, qvx::TextField(chosen.get(), k::ArtNr).c_str());
            SetFieldValue(s.row.get(), a::mtgName, qvx::TextField(chosen.get(), k::ArtName1).c_str());
            // The row goes back into the table before fillList runs, because fillList reads the
            // number from the table and not from the record.
            DlgTableSetRecord(p->hDlg, kArticleTable, s.row.get(), 0);
            fillList(p->hDlg, s);
        }
        return 1;
    }
    case DLGEVENT_OK: {
        // Stays 0 when the field gives no value, and AssembleArticle refuses anything below 1.
        LONG count = 0;
        DlgGetItemValue(p->hDlg, a::mtgAnz, QVT_LONG, &count);
        const std::string article = s.article.empty() ? typedArticle(p->hDlg, s) : s.article;
        return AssembleArticle(s.mainWindow, p->hDlg, article, count) ? 0 : 1;
    }
    default: return 0;
    }
}

LONG runMontage(HWND mainWindow, const char* name, MontageState& s)
{
    // The event handler works on the caller's state through this bare pointer, so the state must
    // live until DlgClose.
    HWND dialog = DlgOpen(mainWindow, Instance(), name, reinterpret_cast<LPARAM>(&s));
    if (!dialog) return 0;
    DlgOnEvent(dialog, 0, DLGEVENT_EXIT | DLGEVENT_LOOKUP | DLGEVENT_OK, montageEvent);
    if (s.article.empty()) {
        // One row: the number typed with the articles' quick entry or
        // chosen from the list, the name shown beside it.
        s.row.reset(CreateRecord(mainWindow, Instance(), kArticleRecord));
        if (s.row && DlgTableAddRecord(dialog, kArticleTable, s.row.get(), -1) == 0) {
            DlgTableItemSetState(dialog, kArticleTable, 0, a::mtgName, kCellReadOnly);
            DlgTableSetMiniBrowser(dialog, kArticleTable, a::mtgNr, new CMiniBrowserArtikel);
        }
        DlgItemEnable(dialog, IDOK, FALSE);
        DlgTableItemSetFocus(dialog, kArticleTable, 0, a::mtgNr);
    }
    DlgDo(dialog);
    DlgClose(dialog);
    return 1;
}

}  // namespace
}  // namespace ktabf

LONG KtStckListMontage(HWND mainWindow)
{
    ktabf::MontageState s;
    s.mainWindow = mainWindow;
    return ktabf::runMontage(mainWindow, ktabf::kDialogMain, s);
}

LONG KtStckListMontageAusArtikelstamm(HWND mainWindow, const char* article)
{
    const std::string number = article ? article : "";
    // This dialog shows no list, so the bill is checked here; it counts only once it is stored.
    if (!ktabf::HasBill(mainWindow, number)) {
        DLLMsgBox(ktabf::Instance(), ktutils::kInfoBox, mainWindow, ids::KtAbf::sMontageErstNachSpeichern);
        return 0;
    }
    ktabf::MontageState s;
    s.mainWindow = mainWindow;
    // Setting the article makes runMontage leave out the table and the OK handler use this number.
    s.article = number;
    return ktabf::runMontage(mainWindow, ktabf::kDialogCount, s);
}
