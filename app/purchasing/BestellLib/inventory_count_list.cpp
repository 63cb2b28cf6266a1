// The count list of the inventory: the dialog "InvListe", the print of
// the selected stock-kept articles and the rows of the inventory list it
// writes, and the store of the counts against those rows.
#include <vector>

#include "BestellLib/inventory_p.h"
#include "BestellLib/queries.h"
#include "KtAbf/article_browse.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "forms/qvxform.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelllib {

namespace k = ids::KtrWin;
namespace b = ids::BestellLib;
using namespace inventory;

namespace {

// Narrows the articles in two steps, with the storage range handed to the query and the other
// bounds tested row by row in code, and keeps the result in memory so that the print and the later
// write work on the same list. Stock is read anew for each of the two. Rows are written only after
// a final print was output, in a transaction of their own. Counts come in afterwards through a
// separate store that finds the rows by their number. The dialog collects the bounds and ends
// itself only after a final print went through.
constexpr LONG kAllStorage = 32767;  // the first entry of a storage list: no bound
constexpr DWORD kStockKept = 1;      // ArtOptionen "mit Lagerführung"

// An article of the count list as the print shows it and the list keeps it.
struct ListedArticle {
    // SelectArticles fills these members by position from columns 0 to 5 of the query, so their
    // order must match the column order.
    std::string artNr, name1, name2, unit, group;
    LONG storage = 0;
};

bool InNameRange(const std::string& name, const InvSelection& s)
{
    // A given name bound is compared with "*" appended to it.
    return (s.nameFrom.empty() || qvx::compareNoCase(name, s.nameFrom + "*") >= 0) &&
           (s.nameTo.empty() || qvx::compareNoCase(name, s.nameTo + "*") <= 0);
}

// Both ends belong to the range and an empty bound leaves its side open. With from "A10" and no
// upper bound, "a10" passes because case is ignored.
bool InRange(const std::string& value, const std::string& from, const std::string& to)
{
    return (from.empty() || qvx::compareNoCase(value, from) >= 0) && (to.empty() || qvx::compareNoCase(value, to) <= 0);
}

std::vector<ListedArticle> SelectArticles(HWND mainWindow, const InvSelection& s)
{
    // Negative bounds mean "no bound". Both sides open give -1 to 99, from 3 with an open end
    // gives 3 to 99.
    const LONG storeTo = s.storeTo < 0 ? kLastStorage : s.storeTo;
    // The open lower end is kNoStorage and not 0, so that articles stored without a chosen storage
    // location stay in the selection.
    const LONG storeFrom = s.storeFrom < 0 ? kNoStorage : s.storeFrom;
    // The numbers are the positions of the sort texts in the dialog's list; a value other than 1
    // or 2 sorts by article number.
    const qvx::SqlQuery& query = s.sort == 1   ? sql::kInventurArtikelNachName
                                 : s.sort == 2 ? sql::kInventurArtikelNachGruppe
                                               : sql::kInventurArtikelNachNummer;
    std::vector<ListedArticle> articles;
    const DWORD before = DateToJulian(&s.lastInventoryBefore);
    dbEachRowSQL(mainWindow, query, {std::int64_t(storeFrom), std::int64_t(storeTo)}, [&](const qvx::DbRow& row) {
        ListedArticle a{std::string(row.text(0)), std::string(row.text(1)), std::string(row.text(2)),
                        std::string(row.text(3)), std::string(row.text(4)), LONG(row.integer(5))};
        const tagKDATE last = row.date(7);
        const bool stockKept = (row.integer(6) & kStockKept) != 0;
        // An article without a valid date of last inventory is due. The cut-off day itself still
        // counts: an article last counted on that day is listed, one counted a day later is not.
        const bool due = !DateIsValid(&last) || DateToJulian(&last) <= before;
        if (stockKept && due && InRange(a.artNr, s.artNrFrom, s.artNrTo) && InNameRange(a.name1, s) &&
            InRange(a.group, s.groupFrom, s.groupTo))
            articles.push_back(std::move(a));
        return true;
    });
    return articles;
}

// The stock row of the article: its stock, its text and decimals; none
// without a row.
struct Stock {
    // The print shows the stored text, while the inventory list row gets a text built from
    // quantity and decimals.
    Currency quantity;
    std::string text;
    LONG decimals = 0;
};
// The caller opens the record once and passes it for each article; the key field set here decides
// which row dbFind loads.
std::optional<Stock> ReadStock(tagWUXRECORD* quantities, const std::string& artNr)
{
    SetFieldValue(quantities, k::ArtMengeNr, artNr.c_str());
    if (!dbFind(quantities, k::ArtMengeNr)) return std::nullopt;
    return Stock{qvx::MoneyField(quantities, k::ArtBestand), qvx::TextField(quantities, k::ArtBestandStr),
                 qvx::LongField(quantities, k::ArtMengeNKS)};
}

void FillLine(HWND mainWindow, tagWUXRECORD* line, const ListedArticle& a, const std::optional<Stock>& stock)
{
    // The same record serves all articles, so it is cleared first; otherwise fields of the
    // previous article could stay in it.
    ClearRecord(line);
    SetFieldValue(line, b::InvRecArtNr, a.artNr.c_str());
    SetFieldValue(line, b::InvRecArtName1, a.name1.c_str());
    SetFieldValue(line, b::InvRecArtName2, a.name2.c_str());
    qvx::SetLongField(line, b::InvRecIdLagerort, a.storage);
    SetFieldValue(line, b::InvRecLagerort, StorageName(mainWindow, a.storage).c_str());
    SetFieldValue(line, b::InvRecArtME, a.unit.c_str());
    SetFieldValue(line, b::InvRecArtBestandStr, stock ? stock->text.c_str() : "");
}

// The row of the inventory list for the article: starting and counted
// quantity the current stock, not counted.
void FillInventurRow(tagWUXRECORD* row, const ListedArticle& a, const std::optional<Stock>& stock)
{
    // InvNr is left to the caller, which looks up a listed row by it or gives a new row the next
    // number.
    SetFieldValue(row, b::InvArtNr, a.artNr.c_str());
    SetFieldValue(row, b::InvArtBez, a.name1.c_str());
    SetFieldValue(row, b::InvME, a.unit.c_str());
    const Currency quantity = stock ? stock->quantity : Currency();
    const std::string text = stock ? QuantityText(stock->quantity, stock->decimals) : std::string();
    qvx::SetMoneyField(row, b::InvMengeAlt, quantity);
    // Old and new quantity start out equal, so the protocol finds a difference of zero until a
    // count is stored.
    qvx::SetMoneyField(row, b::InvMengeNeu, quantity);
    SetFieldValue(row, b::InvMengeAltStr, text.c_str());
    SetFieldValue(row, b::InvMengeNeuStr, text.c_str());
    qvx::SetLongField(row, b::InvNKS, stock ? stock->decimals : 0);
    // A refreshed row loses an earlier count too, since both the new quantity and this mark are
    // set back.
    const BOOL no = FALSE;
    SetFieldValue(row, b::InvErfasst, &no);
}

// Puts the printed articles on the inventory list in one transaction: an
// article already listed gets its row refreshed, a new one the next number.
bool WriteInventurRows(HWND mainWindow, const std::vector<ListedArticle>& articles)
{
    if (!dbBeginTrans(mainWindow)) return false;
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, Instance(), "*Inventur", ktutils::kOpenReadWrite));
    qvx::RecordPtr quantities(dbCreateOpenRecord(mainWindow, nullptr, "*ArtMenge", ktutils::kOpenRead));
    bool ok = rows && quantities;
    // The highest number is read once inside the transaction and then counted up here. If it is
    // 41, the first new article gets 42 and the second 43; refreshed rows use up no number.
    LONG next = ok ? LONG(dbGetNumberFromSQL(mainWindow, sql::kInventurHoechsteNr)) + 1 : 0;
    for (const ListedArticle& a : articles) {
        if (!ok) break;
        // Zero stands for "not listed", which works because new rows are numbered from the highest
        // number plus one.
        LONG listed = 0;
        dbEachRowSQL(mainWindow, sql::kInventurZeileZuArtikel, {a.artNr}, [&](const qvx::DbRow& row) {
            listed = LONG(row.integer(0));
            // The first hit is enough, so false ends the reading.
            return false;
        });
        ClearRecord(rows.get());
        if (listed) {
            qvx::SetLongField(rows.get(), b::InvNr, listed);
            // The existing row is loaded before it is filled, so fields that FillInventurRow does
            // not set keep their values in the update.
            ok = dbFind(rows.get(), b::InvNr) != 0;
        }
        if (!ok) break;
        FillInventurRow(rows.get(), a, ReadStock(quantities.get(), a.artNr));
        if (listed) {
            ok = dbUpdate(rows.get(), b::InvNr) != 0;
        } else {
            qvx::SetLongField(rows.get(), b::InvNr, next++);
            ok = dbStore(rows.get(), b::InvNr) != 0;
        }
    }
    // A failed commit takes the same way out as a failed row: the transaction is aborted and the
    // list stays as it was.
    if (ok && dbEndTrans(mainWindow)) return true;
    dbAbortTrans(mainWindow);
    return false;
}

}  // namespace

// Again covers a declined question, a form that cannot be opened, a stopped print and a job that
// was not output. The dialog then stays open without a message, whereas Error and NoData each show
// one.
InvResult PrintInventurListe(HWND mainWindow, const InvSelection& selection, bool info)
{
    if (!OpenInventoryTables(mainWindow)) return InvResult::Error;
    const std::vector<ListedArticle> articles = SelectArticles(mainWindow, selection);
    if (articles.empty()) return InvResult::NoData;
    // Only a final print changes the list, so only that one asks before it extends a list that
    // already has rows.
    if (!info && dbGetNumberFromSQL(mainWindow, sql::kInventurZeilen) > 0 &&
        DLLMsgBox(Instance(), ktutils::kOkCancelBox, mainWindow, b::sInventurErweitern) != IDOK)
        return InvResult::Again;

    qvx::RecordPtr line(CreateRecord(mainWindow, Instance(), kListLineRecord));
    qvx::RecordPtr quantities(dbCreateOpenRecord(mainWindow, nullptr, "*ArtMenge", ktutils::kOpenRead));
    if (!line || !quantities) return InvResult::Error;
    InvPrintJob job(mainWindow, info);
    if (!job.open(Text(b::sInventurliste).c_str(), "Inventurliste"))
        return job.noForm() ? InvResult::Again : InvResult::Error;
    job.bindFrame(1, 4);
    // Block 3 prints from this record, so each article has to be filled in before job.block(3) is
    // called.
    job.bind(SETBLOCK, 3, line.get());
    bool ok = job.header();
    InvProgress progress(mainWindow, b::sInventurliste, articles.size());
    for (const ListedArticle& a : articles) {
        if (!ok) break;
        if (!progress.step(a.artNr + " - " + a.name1)) {
            // Closes the job without output; returning here also skips the write of the rows.
            job.finish(false);
            return InvResult::Again;
        }
        FillLine(mainWindow, line.get(), a, ReadStock(quantities.get(), a.artNr));
        ok = job.block(3);
    }
    ok = ok && job.footer();
    // The job is finished even after a failed block, because finish also closes it. If the blocks
    // went well but nothing was output, the result is Again and no row is written.
    if (!job.finish(ok)) return ok ? InvResult::Again : InvResult::Error;
    if (info) return InvResult::Printed;
    // The paper is already out at this point. If the write fails, the transaction leaves the list
    // unchanged and the dialog reports an error.
    return WriteInventurRows(mainWindow, articles) ? InvResult::Printed : InvResult::Error;
}

// Stores either all counts or none: one number that is not on the list undoes the ones before it.
// An empty vector commits an empty transaction and returns true.
bool StoreInventurZaehlung(HWND mainWindow, const std::vector<InventoryCount>& counts)
{
    if (!OpenInventoryTables(mainWindow)) return false;
    if (!dbBeginTrans(mainWindow)) return false;
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, Instance(), "*Inventur", ktutils::kOpenReadWrite));
    bool ok = bool(rows);
    const BOOL yes = TRUE;
    for (const InventoryCount& c : counts) {
        if (!ok) break;
        qvx::SetLongField(rows.get(), b::InvNr, c.invNr);
        ok = dbFind(rows.get(), b::InvNr) != 0;
        if (!ok) break;
        // Only the new quantity changes. The old one stays as listed, since the protocol works out
        // the difference from the two.
        qvx::SetMoneyField(rows.get(), b::InvMengeNeu, c.quantity);
        SetFieldValue(rows.get(), b::InvMengeNeuStr,
                      QuantityText(c.quantity, qvx::LongField(rows.get(), b::InvNKS)).c_str());
        // Set for each stored count, even one equal to the old quantity, so that a confirmed
        // figure differs from a row nobody counted.
        SetFieldValue(rows.get(), b::InvErfasst, &yes);
        ok = dbUpdate(rows.get(), b::InvNr) != 0;
    }
    if (ok && dbEndTrans(mainWindow)) return true;
    dbAbortTrans(mainWindow);
    return false;
}

// ------------------------------------------------------------ dialog

namespace {

constexpr int kInfoEnd = 6;

// Shows the message of a print step's result; true when the dialog ends.
bool AnswerInventoryResult(HWND mainWindow, InvResult result, bool info)
{
    switch (result) {
    case InvResult::Error: DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, b::sInvDruckFehler); return false;
    case InvResult::NoData: DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, b::sInvKeineDaten); return false;
    case InvResult::Again: return false;
    // An info print leaves the dialog open, so the same bounds can go straight into a final print.
    case InvResult::Printed: return !info;
    }
    return false;
}

// Items are read through m_hWnd, while the database calls and message boxes run on the main
// window.
class InvListDialog : public CDlg {
public:
    explicit InvListDialog(HWND mainWindow) : mainWindow_(mainWindow) {}

    int OnInitDialog() override
    {
        tagKDATE today{};
        GetCurDate(&today);
        SetItemValue(b::itInvDatum, QVT_DATE, &today);
        const std::string all = Text(b::sLagerortAlle);
        for (WORD item : {b::itInvLagerVon, b::itInvLagerBis}) {
            FillComboSchlbez(mainWindow_, m_hWnd, item, kStorageKind, FALSE, all.c_str());
            // Both storage lists start on the entry for all locations, which selection() turns
            // into an open bound.
            ktutils::SelectData(m_hWnd, item, kAllStorage);
        }
        // Each text's position is its sort number, so the order of the three texts must match the
        // test of sort in SelectArticles.
        LONG index = 0;
        for (UINT text : {b::sSortArtNr, b::sSortArtBez, b::sSortAGR})
            ListAddString(b::itInvSortierung, Text(text).c_str(), index++);
        ktutils::SelectData(m_hWnd, b::itInvSortierung, 0);
        return 0;
    }
    int OnOk() override
    {
        if (AnswerInventoryResult(mainWindow_, PrintInventurListe(mainWindow_, selection(), false), false)) End(1);
        return 1;
    }
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != b::itInvInfodruck) return 0;
        AnswerInventoryResult(mainWindow_, PrintInventurListe(mainWindow_, selection(), true), true);
        return 1;
    }
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (!p) return 0;
        const WORD id = p->nItemID;
        const bool number = id == b::itInvArtNrVon || id == b::itInvArtNrBis;
        const bool name = id == b::itInvNameVon || id == b::itInvNameBis;
        if (!number && !name) return 0;
        qvx::RecordPtr r(dbCreateOpenRecord(mainWindow_, nullptr, "*sArtikel", ktutils::kOpenRead));
        // The typed text is where the browse list starts. A name is searched by the key name but
        // entered as ArtName1, the name the range test looks at.
        if (r && BrowseArtikelMitLF(mainWindow_, r.get(), number ? k::ArtNr : k::ArtKeyName,
                                    ktutils::ItemText(m_hWnd, id).c_str(), FALSE))
            SetItemValue(id, QVT_TEXT, qvx::TextField(r.get(), number ? k::ArtNr : k::ArtName1).c_str());
        return 1;
    }

    InvSelection selection()
    {
        InvSelection s;
        s.artNrFrom = ktutils::ItemText(m_hWnd, b::itInvArtNrVon);
        s.artNrTo = ktutils::ItemText(m_hWnd, b::itInvArtNrBis);
        s.nameFrom = ktutils::ItemText(m_hWnd, b::itInvNameVon);
        s.nameTo = ktutils::ItemText(m_hWnd, b::itInvNameBis);
        s.groupFrom = ktutils::ItemText(m_hWnd, b::itInvAGRVon);
        s.groupTo = ktutils::ItemText(m_hWnd, b::itInvAGRBis);
        const LONG from = ktutils::SelectedData(m_hWnd, b::itInvLagerVon, kAllStorage);
        const LONG to = ktutils::SelectedData(m_hWnd, b::itInvLagerBis, kAllStorage);
        // The list's own value for "all" ends here; the selection knows only negative numbers as
        // open bounds.
        s.storeFrom = from == kAllStorage ? -1 : from;
        s.storeTo = to == kAllStorage ? -1 : to;
        s.sort = int(ktutils::SelectedData(m_hWnd, b::itInvSortierung, 0));
        // An empty, unreadable or invalid date becomes today, which makes articles last counted up
        // to and including today due.
        if (ktutils::ItemText(m_hWnd, b::itInvDatum).empty() ||
            !GetItemValue(b::itInvDatum, QVT_DATE, &s.lastInventoryBefore) || !DateIsValid(&s.lastInventoryBefore))
            GetCurDate(&s.lastInventoryBefore);
        return s;
    }

private:
    HWND mainWindow_;
};

}  // namespace

}  // namespace bestelllib

// Returns 1 only when a final print ended the dialog; a missing window or a dialog that cannot be
// opened gives 0.
LONG InventurListe(HWND mainWindow)
{
    bestelllib::InvListDialog dialog(mainWindow);
    if (!mainWindow || !dialog.Open(mainWindow, bestelllib::inventory::Instance(), "InvListe")) return 0;
    return dialog.Run() == 1 ? 1 : 0;
}
