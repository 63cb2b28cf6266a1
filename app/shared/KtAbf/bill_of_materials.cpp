/*
 * Keeps bills of materials: a list in memory that is loaded, changed and saved, the cost roll-up
 * along nested lists, and the nested printout. Stored rows of *StckList are read by searching the
 * article number and walking the key until the number changes. The roll-up goes down through
 * StoredBillRows and adds values per piece back up, multiplied by each quantity. Nested levels
 * come from the table, even when RollUpRows is given rows that are not stored. Roll-up and print
 * both carry the numbers of the current branch, since a list may contain itself.
 */
#include "KtAbf/bill_of_materials.h"

#include <algorithm>

#include "KtAbf/article_record.h"
#include "KtAbf/module_instance.h"
#include "KtAbf/queries.h"
#include "KtMain1/order_combos.h"
#include "KtMain2/list_support.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace {

// Article numbers are equal without regard to case; this also ends the walks along the key and
// finds cycles.
bool sameNumber(const std::string& x, const std::string& y) { return qvx::compareNoCase(x, y) == 0; }

}  // namespace

// ------------------------------------------------------------- the list

int CStueckliste::Init(HWND mainWindow, const char* article)
{
    mainWindow_ = mainWindow;
    record_.reset(CreateRecord(mainWindow, nullptr, "*StckList"));
    needsLoad_ = true;
    stored_ = false;
    ReInit(article);
    return record_ ? 1 : 0;
}

// Switches the list to another article without reading its rows; the next Load does that. stored_
// has to be reset after Clear, which turns it on when it drops rows.
int CStueckliste::ReInit(const char* article)
{
    Clear();
    article_ = article ? article : "";
    stored_ = false;
    needsLoad_ = true;
    return 1;
}

int CStueckliste::Load(const char* article)
{
    // Reads once: rows already loaded or added stay as they are, and even another article number
    // is then ignored until Init, ReInit or Save.
    if (!needsLoad_) return 1;
    if (article) article_ = article;
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow_, nullptr, "*StckList", ktmain2::kOpenRead));
    if (!rows) return 0;
    Clear();
    SetFieldValue(rows.get(), k::StckListNr, article_.c_str());
    for (bool on = dbFindGreaterEq(rows.get(), k::StckListKey);
         on && sameNumber(qvx::TextField(rows.get(), k::StckListNr), article_);
         on = dbGetNext(rows.get(), k::StckListKey))
        Add(rows.get());
    stored_ = true;
    needsLoad_ = false;
    return 1;
}

// Dropping rows marks the list as stored, so that saving the emptied list still deletes the old
// rows. needsLoad_ stays as it is, so a later Load does not bring them back.
void CStueckliste::Clear()
{
    if (!rows_.empty()) stored_ = true;
    rows_.clear();
    cursor_ = -1;
}

// Takes a copy, so the caller may move its record on, as Load does from row to row. It also turns
// Load off, so an added row is not overwritten, and makes a Save under the same number replace the
// stored list.
int CStueckliste::Add(const tagWUXRECORD* row)
{
    qvx::RecordPtr copy(CreateDuplicateRecord(row));
    if (!copy) return 0;
    CopyRecord(copy.get(), row);
    rows_.push_back(std::move(copy));
    needsLoad_ = false;
    stored_ = true;
    return 1;
}

// The pointers from GetFirst and GetNext belong to the list and end with Clear, ReInit or Save.
tagWUXRECORD* CStueckliste::GetFirst()
{
    cursor_ = 0;
    return rows_.empty() ? nullptr : rows_.front().get();
}

tagWUXRECORD* CStueckliste::GetNext()
{
    // Before GetFirst and after Clear the cursor is -1 and the walk gives null; at the end it
    // stays on the last row.
    if (cursor_ < 0 || cursor_ + 1 >= GetSize()) return nullptr;
    return rows_[static_cast<size_t>(++cursor_)].get();
}

// The old rows and the new ones change in one transaction, so that a
// failing insert leaves the list as it was stored.
int CStueckliste::Save(const char* article)
{
    const std::string number = article ? article : "";
    // Old rows are deleted only when this list stands for the same article. Saving A's list under
    // number B leaves A's rows and writes new ones for B.
    const bool replace = stored_ && sameNumber(number, article_);
    qvx::RecordPtr articles(dbCreateOpenRecord(mainWindow_, nullptr, "*sArtikel", ktmain2::kOpenRead));
    qvx::RecordPtr table(dbCreateOpenRecord(mainWindow_, nullptr, "*StckList", ktmain2::kOpenReadWrite));
    bool ok = articles && table && dbBeginTrans(mainWindow_);
    if (ok) {
        if (replace) ok = dbCommandSQL(mainWindow_, ktabf::sql::kStuecklisteLoeschen, {qvx::SqlValue(number)}) != 0;
        LONG position = 0;
        for (size_t i = 0; ok && i < rows_.size(); ++i) {
            tagWUXRECORD* row = rows_[i].get();
            const std::string component = qvx::TextField(row, k::StckListArtNr);
            SetFieldValue(articles.get(), k::ArtNr, component.c_str());
            if (component.empty() || !dbFind(articles.get(), k::ArtNr)) continue;  // gone: left out
            CopyRecord(table.get(), row);
            SetFieldValue(table.get(), k::StckListNr, number.c_str());
            // Counts only rows that are stored: of three rows with the second article gone, the
            // others get 0 and 1.
            qvx::SetLongField(table.get(), k::StckListLfdNr, position++);
            // These three values come from the article as stored now and override those of the row
            // copied above.
            qvx::SetLongField(table.get(), k::StckListNKS, qvx::LongField(articles.get(), k::ArtNKS));
            qvx::SetLongField(table.get(), k::StckListPE, qvx::LongField(articles.get(), k::ArtPE));
            qvx::SetMoneyField(table.get(), k::StckListVerschnitt, qvx::MoneyField(articles.get(), k::ArtVerschnitt));
            ok = dbStore(table.get(), k::StckListKey) != 0;
        }
        ok = ok ? dbEndTrans(mainWindow_) != 0 : (dbAbortTrans(mainWindow_), false);
    }
    // Runs after success and failure alike: the rows in memory go, and the next Load reads what
    // the table holds. stored_ has to follow Clear, which may set it.
    article_ = number;
    Clear();
    stored_ = false;
    needsLoad_ = true;
    return ok ? 1 : 0;
}

// Returns 1 also when there is no row to delete. It opens no transaction of its own, so after a
// failure the rows already deleted stay deleted unless a transaction of the caller takes them
// back.
LONG DeleteStckList(tagWUXRECORD* bills, const char* article)
{
    if (!bills) return 0;
    const std::string number = article ? article : "";
    LONG result = 1;
    SetFieldValue(bills, k::StckListNr, number.c_str());
    qvx::SetLongField(bills, k::StckListLfdNr, 0);
    SetFieldValue(bills, k::StckListArtNr, "");
    while (dbFindGreaterEq(bills, k::StckListKey) && sameNumber(qvx::TextField(bills, k::StckListNr), number)) {
        result = dbDelete(bills, k::StckListKey);
        if (!result) break;
        // The search has filled the record with the row found, so the key is set back to the start
        // of the list, position 0, before searching again.
        SetFieldValue(bills, k::StckListNr, number.c_str());
        qvx::SetLongField(bills, k::StckListLfdNr, 0);
        SetFieldValue(bills, k::StckListArtNr, "");
    }
    return result;
}

namespace ktabf {

// ------------------------------------------------------------- roll-up

Currency PriceUnitFactor(HWND mainWindow, LONG priceUnit)
{
    // The result is above 0 in each case, so callers may divide by it: a unit outside 0 to 9,
    // missing constants or a value of 0 or less give 1.
    tagWUXRECORD* constants = nullptr;
    tagCY unit{};
    if (priceUnit < 0 || priceUnit >= 10 || !KtGetFKAbf(mainWindow, &constants, FALSE) || !constants ||
        !ktmain1::PriceUnitValue(constants, int(priceUnit), unit) || unit.int64 <= 0)
        return Currency(1);
    return Currency(unit);
}

std::string PriceUnitPrintText(HWND mainWindow, LONG priceUnit)
{
    if (priceUnit < 0 || priceUnit > 9) priceUnit = 0;
    return ktmain1::PriceUnitText(PriceUnitFactor(mainWindow, priceUnit).Cy());
}

// An empty result means no list or a table that would not open; callers cannot tell the two apart.
// The rows are copied out, so no table stays open while the roll-up goes deeper.
std::vector<BillRow> StoredBillRows(HWND mainWindow, const std::string& article)
{
    std::vector<BillRow> rows;
    qvx::RecordPtr table(dbCreateOpenRecord(mainWindow, nullptr, "*StckList", ktmain2::kOpenRead));
    if (!table) return rows;
    SetFieldValue(table.get(), k::StckListNr, article.c_str());
    for (bool on = dbFindGreaterEq(table.get(), k::StckListKey);
         on && sameNumber(qvx::TextField(table.get(), k::StckListNr), article);
         on = dbGetNext(table.get(), k::StckListKey))
        rows.push_back({qvx::TextField(table.get(), k::StckListArtNr), qvx::MoneyField(table.get(), k::StckListMenge),
                        qvx::TextField(table.get(), k::StckListMengeStr)});
    return rows;
}

bool HasBill(HWND mainWindow, const std::string& article) { return !StoredBillRows(mainWindow, article).empty(); }

namespace {

// The roll-up below the first level: the path holds the articles from the
// component being rolled up down to the current one.
class RollUpRun {
public:
    RollUpRun(HWND mainWindow, HWND owner, const std::array<Currency, 4>& references)
        : mainWindow_(mainWindow),
          owner_(owner),
          references_(references),
          articles_(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktmain2::kOpenRead))
    {
    }
    bool ready() const { return articles_ != nullptr; }
    bool find(const std::string& number)
    {
        SetFieldValue(articles_.get(), k::ArtNr, number.c_str());
        return !number.empty() && dbFind(articles_.get(), k::ArtNr);
    }
    // The component's own values times the quantity, into the totals.
    void addOwn(const Currency& q, RollUp* t)
    {
        // Prices stand per price unit, so they are divided by its factor: 250.00 per 100 with
        // quantity 4 gives 10.00. Times and metals are not divided by it.
        const Currency f = PriceUnitFactor(mainWindow_, qvx::LongField(articles_.get(), k::ArtPE));
        t->purchase += qvx::MoneyField(articles_.get(), k::ArtEkQuer) * q / f;
        for (int i = 0; i < 3; ++i) {
            Currency v = MoneyElement(articles_.get(), k::ArtVkPreis, i) * q / f;
            v -= v.GetPercent(MoneyElement(articles_.get(), k::ArtVkRabatt, i), 1);
            t->sales[size_t(i)] += v;
            t->times[size_t(i)] += MoneyElement(articles_.get(), k::ArtZeit, i) * q;
        }
        for (int m = 0; m < 4; ++m) {
            Currency b = MoneyElement(articles_.get(), k::ArtNEBasisMenge, m);
            // A base quantity of 0 or less counts as 1, which also avoids a division by zero.
            // Example: weight 50 for base 100, reference 2 and quantity 4 give 2 * 50 / 100 * 4 =
            // 4.
            if (b <= Currency()) b = Currency(1);
            t->metals[size_t(m)] += references_[size_t(m)] * MoneyElement(articles_.get(), k::ArtNEGewicht, m) / b * q;
        }
    }
    // The totals per one piece of the article from its own list.
    bool level(const std::string& article, std::vector<std::string>& path, RollUp* totals, bool* stopped)
    {
        *totals = RollUp{};
        for (const BillRow& row : StoredBillRows(mainWindow_, article)) {
            // The path is only the current branch, so the same component may stand in two
            // branches, but not below itself.
            const bool onPath = std::any_of(path.begin(), path.end(),
                                            [&](const std::string& p) { return sameNumber(p, row.article); });
            if (sameNumber(row.article, article) || onPath) {
                DLLMsgBox(Instance(), ktutils::kInfoBox, owner_, a::sEkZyklus, article.c_str(), row.article.c_str());
                *stopped = true;
                return false;
            }
            if (!find(row.article)) {
                DLLMsgBox(Instance(), ktutils::kInfoBox, owner_, a::sEkArtikelFehlt, row.article.c_str());
                *stopped = true;
                return false;
            }
            // Has to come before the recursion, which moves articles_ to deeper articles. A
            // component with its own list adds nothing itself; its values come from below.
            if (!HasBill(mainWindow_, row.article)) addOwn(row.quantity, totals);
            RollUp below;
            path.push_back(row.article);
            const bool ok = level(row.article, path, &below, stopped);
            path.pop_back();
            if (!ok) return false;
            // The totals from below are for one piece: 2 of B, each with 3 of C at 1.50, give 4.50
            // for B and 9.00 here.
            add(row.quantity, below, totals);
        }
        return true;
    }
    static void add(const Currency& q, const RollUp& u, RollUp* t)
    {
        t->purchase += q * u.purchase;
        for (size_t i = 0; i < 3; ++i) {
            t->sales[i] += q * u.sales[i];
            t->times[i] += q * u.times[i];
        }
        for (size_t m = 0; m < 4; ++m) t->metals[m] += q * u.metals[m];
    }

private:
    HWND mainWindow_;
    HWND owner_;
    std::array<Currency, 4> references_;
    qvx::RecordPtr articles_;
};

}  // namespace

// False with *stopped true means the user has been told or chose to stop; false with *stopped
// false is an error still to be reported, such as a record that did not open or a CurrencyError.
bool RollUpRows(HWND mainWindow, HWND owner, const std::vector<BillRow>& rows, bool tiered,
                const std::array<Currency, 4>& references, RollUp* totals, bool* stopped)
{
    *stopped = false;
    *totals = RollUp{};
    RollUpRun run(mainWindow, owner, references);
    if (!run.ready()) return false;
    try {
        for (const BillRow& row : rows) {
            if (row.article.empty()) continue;
            if (!run.find(row.article)) {
                // Only a missing article on the first level can be left out; a missing one deeper
                // down ends the roll-up in level.
                if (DLLMsgBox(Instance(), ktutils::kYesNoBox, owner, a::sEkArtikelWeg, row.article.c_str()) == IDYES)
                    continue;
                *stopped = true;
                return false;
            }
            // Without tiered, a component with its own list counts with the prices in its own
            // article row.
            if (tiered && HasBill(mainWindow, row.article)) {
                RollUp below;
                // The path starts at the component, not at the article being rolled up. A list A
                // with B and B with A is still found: below B comes A, and there B is on the path.
                std::vector<std::string> path{row.article};
                if (!run.level(row.article, path, &below, stopped)) return false;
                RollUpRun::add(row.quantity, below, totals);
            } else {
                run.addOwn(row.quantity, totals);
            }
        }
    } catch (const qvx::CurrencyError&) {
        return false;
    }
    return true;
}

// Each article's row is updated on its own: a run that stops keeps the
// prices of the articles it already rolled up.
LONG RollUpBills(HWND mainWindow, HWND owner, const RollUpOptions& options, const std::string& only)
{
    qvx::RecordPtr articles(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktmain2::kOpenReadWrite));
    if (!articles) return 0;
    // The numbers are collected first, because the loop below moves and updates the same record,
    // which would upset a walk along the key.
    std::vector<std::string> numbers;
    if (!only.empty()) numbers.push_back(only);
    for (bool on = only.empty() && dbGetFirst(articles.get(), k::ArtNr); on; on = dbGetNext(articles.get(), k::ArtNr))
        numbers.push_back(qvx::TextField(articles.get(), k::ArtNr));
    HDLGCOMP progress = DlgCompOpen(mainWindow, 0, Text(a::sStueliTitel).c_str(), 0, long(numbers.size()));
    const std::array<Currency, 4> references{Currency(1), Currency(1), Currency(1), Currency(1)};
    LONG result = 1;
    long step = 0;
    for (const std::string& number : numbers) {
        DlgCompUpdate(progress, ++step);
        const std::vector<BillRow> rows = StoredBillRows(mainWindow, number);
        SetFieldValue(articles.get(), k::ArtNr, number.c_str());
        // RollUpRows works on a record of its own, so this one stays on the number until the
        // update.
        if (rows.empty() || !dbFind(articles.get(), k::ArtNr)) continue;
        std::string text = Text(a::sStueliArtikel);
        for (WORD field : {k::ArtNr, k::ArtName1})
            if (size_t at = text.find("%s"); at != std::string::npos)
                text.replace(at, 2, qvx::TextField(articles.get(), field));
        DlgCompUpdateText(progress, (text + qvx::TextField(articles.get(), k::ArtName2)).c_str());
        RollUp totals;
        bool stopped = false;
        if (!RollUpRows(mainWindow, owner, rows, options.tiered, references, &totals, &stopped)) {
            if (!stopped) DLLErrBox(Instance(), __LINE__, __FILE__, "KtAbf", ktutils::kInfoBox, owner, a::sBerechnungFehler);
            result = 0;
            break;
        }
        if (!options.purchase && !options.sales) continue;
        try {
            // Turns the sum per piece back into a price per price unit, the reverse of addOwn:
            // 0.15 per piece and factor 100 give 15.00.
            const Currency f = PriceUnitFactor(mainWindow, qvx::LongField(articles.get(), k::ArtPE));
            if (options.purchase) qvx::SetMoneyField(articles.get(), k::ArtEkQuer, totals.purchase * f);
            for (int i = 0; options.sales && i < 3; ++i) {
                const Currency v = totals.sales[size_t(i)] * f;
                SetVectorFieldValue(articles.get(), k::ArtVkPreis, i, &v.Cy());
            }
        } catch (const qvx::CurrencyError&) {
            DLLErrBox(Instance(), __LINE__, __FILE__, "KtAbf", ktutils::kInfoBox, owner, a::sBerechnungFehler);
            result = 0;
            break;
        }
        if (!dbUpdate(articles.get(), k::ArtNr)) {
            result = 0;
            break;
        }
    }
    DlgCompClose(progress);
    return result;
}

bool AskRollUpOptions(HWND mainWindow, RollUpOptions* options)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "BerStckList", 0);
    if (!dialog) return false;
    // The order here must match the check boxes 3001 to 3005; the options change only on OK.
    bool* flags[] = {&options->tiered, &options->purchase, &options->sales, &options->times, &options->metals};
    for (WORD i = 0; i < 5; ++i) ktutils::SetChecked(dialog, WORD(3001 + i), *flags[i]);
    const bool ok = DlgDo(dialog) == IDOK;
    for (WORD i = 0; ok && i < 5; ++i) *flags[i] = ktutils::IsChecked(dialog, WORD(3001 + i));
    DlgClose(dialog);
    return ok;
}

bool AskRollUpScope(HWND mainWindow, bool* all)
{
    constexpr WORD kSelected = 3001, kAll = 3002;
    HWND dialog = DlgOpen(mainWindow, Instance(), "GrStckList", 0);
    if (!dialog) return false;
    ktutils::SetChecked(dialog, *all ? kAll : kSelected, true);
    const bool ok = DlgDo(dialog) == IDOK;
    if (ok) *all = ktutils::IsChecked(dialog, kAll);
    DlgClose(dialog);
    return ok;
}

// ------------------------------------------------------------- print

namespace {

constexpr int kLineRecord = 5036;
constexpr int kBlockFirstHeader = 1;
constexpr int kBlockHeader = 2;
constexpr int kBlockLine = 3;
constexpr int kIndent = 8;

void nestedLines(HWND mainWindow, tagWUXRECORD* articles, const std::string& article, int level,
                 std::vector<std::string>& path, std::vector<PrintLine>& out)
{
    // Each level opens a record of its own, since the walk here must keep its position while
    // deeper lists are read.
    qvx::RecordPtr table(dbCreateOpenRecord(mainWindow, nullptr, "*StckList", ktmain2::kOpenRead));
    if (!table) return;
    SetFieldValue(table.get(), k::StckListNr, article.c_str());
    for (bool on = dbFindGreaterEq(table.get(), k::StckListKey);
         on && sameNumber(qvx::TextField(table.get(), k::StckListNr), article);
         on = dbGetNext(table.get(), k::StckListKey)) {
        const std::string component = qvx::TextField(table.get(), k::StckListArtNr);
        if (component.empty()) continue;
        std::string quantity = qvx::TextField(table.get(), k::StckListMengeStr);
        const std::string unit = qvx::TextField(table.get(), k::StckListME);
        if (!unit.empty()) quantity += " " + unit;
        out.push_back({level, component, qvx::TextField(table.get(), k::StckListText), quantity});
        // The line itself is already out; only going deeper is skipped. A with B and B with A
        // prints B on level 0 and A on level 1.
        const bool seen = std::any_of(path.begin(), path.end(),
                                      [&](const std::string& p) { return sameNumber(p, component); });
        if (seen) continue;  // a list that contains itself is not printed again
        path.push_back(component);
        nestedLines(mainWindow, articles, component, level + 1, path, out);
        path.pop_back();
    }
}

}  // namespace

std::vector<PrintLine> BillPrintLines(HWND mainWindow, const std::string& article)
{
    std::vector<PrintLine> lines;
    qvx::RecordPtr articles(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktmain2::kOpenRead));
    if (!articles) return lines;
    SetFieldValue(articles.get(), k::ArtNr, article.c_str());
    if (article.empty() || !dbFind(articles.get(), k::ArtNr)) return lines;
    std::vector<std::string> path{article};
    nestedLines(mainWindow, articles.get(), article, 0, path, lines);
    return lines;
}

LONG PrintBill(HWND mainWindow, HWND owner, const std::string& article)
{
    const std::vector<PrintLine> lines = BillPrintLines(mainWindow, article);
    if (lines.empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sKeineDaten);
        return 0;
    }
    qvx::RecordPtr articles(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktmain2::kOpenRead));
    qvx::RecordPtr line(CreateRecord(mainWindow, Instance(), kLineRecord));
    if (!articles || !line) return 0;
    SetFieldValue(articles.get(), k::ArtNr, article.c_str());
    dbFind(articles.get(), k::ArtNr);
    HFORM form = FormInit(mainWindow, Text(a::sSpalteStueckliste).c_str());
    if (!form) return 0;
    if (!FormOpen(form, "KtAbf", "Stückliste", 6)) {
        FormExit(form);
        return 1;
    }
    FormSetRecord(form, SETFIRSTHEADER, kBlockFirstHeader, articles.get());
    FormSetRecord(form, SETHEADER, kBlockHeader, articles.get());
    bool ok = FormSetRecord(form, SETBLOCK, kBlockLine, line.get()) != 0;
    FormSetSysFields(mainWindow, form, Text(a::sSpalteStueckliste).c_str(), -1, -1, TRUE, 1);
    ok = ok && FormPrintHeader(form);
    for (const PrintLine& l : lines) {
        // The block keeps this one record, so each line is printed by changing its fields and
        // printing the block again. Level 2 is indented by 16 spaces in all three columns.
        const std::string indent(size_t(kIndent * l.level), ' ');
        SetFieldValue(line.get(), a::PosStckListArtNr, (indent + l.article).c_str());
        SetFieldValue(line.get(), a::PosStckListText, (indent + l.text).c_str());
        SetFieldValue(line.get(), a::PosStckListMengeStr, (indent + l.quantity).c_str());
        ok = ok && FormPrintBlock(form, kBlockLine);
    }
    ok = ok && FormPrintFooter(form);
    FormClose(form);
    // FormPrint stands first so that it runs even after an earlier failure, while ok keeps that
    // failure.
    ok = FormPrint(form) && ok;
    FormExit(form);
    if (!ok) DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sDruckFehler);
    return ok ? 1 : 0;
}

}  // namespace ktabf
