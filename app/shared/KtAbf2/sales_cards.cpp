/*
 * Prints the customer and article cards from the sales statistics and runs the dialogs that choose
 * what goes on them. A dialog gathers its cells into a CardSelection for PrintCard; CardPrint then
 * loads the rows by SQL, passes them through FilterCardRow and prints those taken in groups with
 * totals. One line record is bound to the blocks of the form, so a field set for one block stays
 * set for the next until it is overwritten. The form is opened at the first row taken.
 * FilterCardRow can end the walk early because it counts on rows sorted by the card's own field.
 */
#include "KtAbf2/sales_cards.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "KtAbf2/list_print_p.h"
#include "KtAbf2/module_instance.h"
#include "KtAbf2/queries.h"
#include "KtAbf/article_browse.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/open_items/dunning_rules.h"
#include "KtMain2/person_browse.h"
#include "KtMain1/search_trees.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "forms/qvxform.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::KtAbf2;

namespace ktabf2 {

namespace cards {

using namespace lists;

constexpr char kCardForm[] = "Kd.+Art. Kartei";
// When no article is found under this number, article() leaves the name empty; another number
// without an article gets the text for a deleted one.
constexpr char kManualArticle[] = "(Manuell)";
constexpr int kCardLineRecord = 5012;
// Block 10 prints the grand total once after the last group; block 11 is bound as the footer of
// the pages and of the last page.
constexpr int kFooterBlock = 11, kLineBlockTotal = 10;

// The blocks of a card kind: header, group head, line, group total.
struct CardBlocks {
    int header, head, line, total;
};
CardBlocks BlocksOf(CardKind kind)
{
    // Both kinds share one form, so each has its own block numbers: after the header the customer
    // card uses 4, 5 and 6, the article card 7, 8 and 9.
    return kind == CardKind::kCustomer ? CardBlocks{1, 4, 5, 6} : CardBlocks{2, 7, 8, 9};
}

// Orders two dates by their Julian day numbers. These are unsigned, so they are compared and not
// subtracted: 5 - 7 would wrap to a large positive value.
int Compare(const tagKDATE& a, const tagKDATE& b)
{
    const DWORD x = DateToJulian(&a), y = DateToJulian(&b);
    return x < y ? -1 : x > y ? 1 : 0;
}

// One loaded statistics row: key is the part FilterCardRow judges, the rest is for the printed
// line and the totals.
struct StatRow {
    CardRow key;
    std::string order;
    Currency quantity, sales, profit, commission, purchase, discount;
};

// Running totals of a group or of the whole card. Discount has no total, and commission enters
// only through the profit, which printLine has already reduced when the selection asks for it.
struct Sums {
    Currency quantity, sales, purchase, profit;
    void add(const Currency& q, const Currency& s, const Currency& p, const Currency& r)
    {
        quantity += q;
        sales += s;
        purchase += p;
        profit += r;
    }
};

struct ArticleInfo {
    std::string name1, name2, unit;
    LONG decimals = 0;
};

// One print run. It keeps a reference to the selection, so the selection must outlive it;
// PrintCard meets this by creating and running it in a single expression.
class CardPrint {
public:
    CardPrint(HWND mainWindow, const CardSelection& selection)
        : mainWindow_(mainWindow), s_(selection), blocks_(BlocksOf(selection.kind))
    {
    }
    ~CardPrint()
    {
        // The early returns in run() leave an opened form to this destructor.
        if (form_) FormExit(form_);
    }

    // Walks the rows once; a change of customer or article prints the total of the old group
    // before the head of the new one. Rows for 1000, 1000, 1001 give head, line, line, total,
    // head, line, total, grand total.
    int run()
    {
        line_.reset(CreateRecord(mainWindow_, Instance(), kCardLineRecord));
        if (!line_) return 0;
        std::vector<StatRow> rows = read();
        // The codes must be in the rows before the filter looks at them; without a chosen code the
        // lookup per row is saved.
        if (s_.searchCode) fileUnderCodes(rows);
        std::string group;
        bool any = false;
        for (const StatRow& row : rows) {
            const CardVerdict verdict = FilterCardRow(s_, row.key);
            if (verdict == CardVerdict::kStop) break;
            if (verdict == CardVerdict::kSkip) continue;
            const std::string rowGroup = s_.kind == CardKind::kCustomer ? row.key.customer : row.key.article;
            // Opening waits for the first row taken, since FormOpen brings up the print dialog and
            // an empty card should show just the message below.
            if (!any) {
                if (!open()) return 0;
                any = true;
            } else if (rowGroup != group) {
                // The total goes out before the next head and line change the record: on the
                // article card decimals_ still belongs to the finished article here.
                if (!printTotal(group_, blocks_.total)) return 0;
                group_ = {};
            }
            // headPrinted_ covers a first row whose customer or article number is empty: it equals
            // the initial group, and the comparison alone would print no head.
            if (!headPrinted_ || rowGroup != group) {
                group = rowGroup;
                if (!printHead(row)) return 0;
            }
            if (!printLine(row)) return 0;
        }
        if (!any) {
            DLLMsgBox(Instance(), kNoDataStyle, mainWindow_, t::sKaKeineDaten);
            return 0;
        }
        // The last group has no following row to trigger its total, so it is printed here, ahead
        // of the grand total.
        if (!printTotal(group_, blocks_.total) || !printTotal(grand_, kLineBlockTotal)) return 0;
        FormPrintFooter(form_);
        FormClose(form_);
        FormPrint(form_);
        return 1;
    }

private:
    // Loads the rows into memory, so the lookups of names and codes run after this query has
    // ended. The lower bound of the card's own field goes into the statement; the other bounds are
    // left to FilterCardRow.
    std::vector<StatRow> read()
    {
        std::vector<StatRow> rows;
        const bool byCustomer = s_.kind == CardKind::kCustomer;
        const std::string from = byCustomer ? s_.customerFrom : s_.articleFrom;
        dbEachRowSQL(mainWindow_, byCustomer ? sql::kKarteiNachKunde : sql::kKarteiNachArtikel, {from},
                     [&](const qvx::DbRow& r) {
                         StatRow row;
                         row.key.customer = std::string(r.text(0));
                         row.key.date = r.date(1);
                         row.key.article = std::string(r.text(2));
                         row.order = std::string(r.text(3));
                         row.key.group = LONG(r.integer(4));
                         row.key.articleGroup = std::string(r.text(5));
                         // The amounts arrive as whole numbers in the scale of tagCY, ten
                         // thousandths: 125000 is 12.50.
                         const auto money = [&](int c) { return Currency(tagCY{r.integer(c)}); };
                         row.quantity = money(6);
                         row.sales = money(7);
                         row.profit = money(8);
                         row.commission = money(9);
                         row.purchase = money(10);
                         row.discount = money(11);
                         rows.push_back(row);
                         return true;
                     });
        return rows;
    }

    // The search code of each row's article (none for a missing article).
    void fileUnderCodes(std::vector<StatRow>& rows)
    {
        qvx::RecordPtr articles(dbCreateOpenRecord(mainWindow_, nullptr, "*sArtikel", ktutils::kOpenRead));
        if (!articles) return;
        for (StatRow& row : rows) {
            SetFieldValue(articles.get(), k::ArtNr, row.key.article.c_str());
            // An article that is not found keeps its code unset, and FilterCardRow lets such a row
            // pass.
            if (!dbFind(articles.get(), k::ArtNr)) continue;
            tagTREEVAL code{};
            GetFieldValue(articles.get(), k::ArtSuchCode, &code);
            row.key.articleCode = code;
        }
    }

    // Binds the line record to the blocks of both card kinds and sets the title fields; the header
    // is printed last because it shows what was set before.
    bool open()
    {
        const std::string title =
            Text(s_.kind == CardKind::kCustomer ? t::sKaKundenkartei : t::sKaArtikelkartei);
        form_ = FormInit(mainWindow_, title.c_str());
        if (!form_ || !FormOpen(form_, kFormFile, kCardForm, kShowPrintDialog)) return false;
        FormSetRecord(form_, SETFIRSTHEADER, blocks_.header, line_.get());
        FormSetRecord(form_, SETHEADER, blocks_.header, line_.get());
        FormSetRecord(form_, SETFOOTER, kFooterBlock, line_.get());
        FormSetRecord(form_, SETLASTFOOTER, kFooterBlock, line_.get());
        for (int block : {3, 4, 5, 6, 7, 8, 9, 10}) FormSetRecord(form_, SETBLOCK, block, line_.get());
        int statistics = -1;
        KtGetAbfStatWaehrung(mainWindow_, &statistics);
        // The amounts are stored in the currency "statistics" and printed in s_.currency.
        FormSetSysFields(mainWindow_, form_, CardTitle(mainWindow_, s_).c_str(), statistics, s_.currency, TRUE, -1);
        return FormPrintHeader(form_) != FALSE;
    }

    // The text for a deleted customer is the starting value and stays when the query brings no
    // row. Returning false ends the query after the first one.
    std::string customerName(const std::string& number)
    {
        std::string name = Text(t::sKaGeloescht);
        dbEachRowSQL(mainWindow_, sql::kKarteiKunde, {number}, [&](const qvx::DbRow& r) {
            name = std::string(r.text(0));
            return false;
        });
        return name;
    }

    // A found article replaces the whole info, fallback name included; one that is not found keeps
    // no unit and 0 decimals.
    ArticleInfo article(const std::string& number)
    {
        ArticleInfo info;
        info.name1 = number == kManualArticle ? std::string() : Text(t::sKaGeloescht);
        dbEachRowSQL(mainWindow_, sql::kKarteiArtikel, {number}, [&](const qvx::DbRow& r) {
            info = {std::string(r.text(0)), std::string(r.text(1)), std::string(r.text(2)), LONG(r.integer(3))};
            return false;
        });
        return info;
    }

    // Also remembers the decimals for quantityText, so it must run before the quantity of the same
    // line is formatted.
    void setArticle(const ArticleInfo& a)
    {
        SetFieldValue(line_.get(), t::KdArtBez1, a.name1.c_str());
        SetFieldValue(line_.get(), t::KdArtBez2, a.name2.c_str());
        SetFieldValue(line_.get(), t::KdArtME, a.unit.c_str());
        qvx::SetLongField(line_.get(), t::KdArtNKS, a.decimals);
        decimals_ = a.decimals;
    }

    // The decimals are held between 0 and 4, as a currency value carries four places: a stored 6
    // prints as 4, a -1 as 0.
    std::string quantityText(const Currency& q) const { return q.ToStr(int(std::clamp<LONG>(decimals_, 0, 4)), 1); }

    // The name of the group's own field is looked up here, once per group; the other name changes
    // from row to row and is looked up in printLine.
    bool printHead(const StatRow& row)
    {
        headPrinted_ = true;
        SetFieldValue(line_.get(), t::KdArtKdNr, row.key.customer.c_str());
        SetFieldValue(line_.get(), t::KdArtArtNr, row.key.article.c_str());
        if (s_.kind == CardKind::kCustomer)
            SetFieldValue(line_.get(), t::KdArtKdKurzbez, customerName(row.key.customer).c_str());
        else
            setArticle(article(row.key.article));
        return FormPrintBlock(form_, blocks_.head) != FALSE;
    }

    bool printLine(const StatRow& row)
    {
        if (s_.kind == CardKind::kCustomer)
            setArticle(article(row.key.article));
        else
            SetFieldValue(line_.get(), t::KdArtKdKurzbez, customerName(row.key.customer).c_str());
        tagWUXRECORD* l = line_.get();
        SetFieldValue(l, t::KdArtKdNr, row.key.customer.c_str());
        SetFieldValue(l, t::KdArtArtNr, row.key.article.c_str());
        SetFieldValue(l, t::KdArtDocNr, row.order.c_str());
        SetFieldValue(l, t::KdArtDatum, &row.key.date);
        // The line and both totals use this one value, so they add up: a profit of 100 with a
        // commission of 15 counts as 85 in all three.
        const Currency profit = s_.commissionReduces ? row.profit - row.commission : row.profit;
        qvx::SetMoneyField(l, t::KdArtVKPreis, row.sales);
        qvx::SetMoneyField(l, t::KdArtEKPreis, row.purchase);
        qvx::SetMoneyField(l, t::KdArtRabatt, row.discount);
        qvx::SetMoneyField(l, t::KdArtRoherloes, profit);
        SetFieldValue(l, t::KdArtMenge, quantityText(row.quantity).c_str());
        group_.add(row.quantity, row.sales, row.purchase, profit);
        grand_.add(row.quantity, row.sales, row.purchase, profit);
        return FormPrintBlock(form_, blocks_.line) != FALSE;
    }

    // Overwrites the four summed fields of the shared line record. The quantity is shown with the
    // decimals of the article set last.
    bool printTotal(const Sums& sums, int block)
    {
        tagWUXRECORD* l = line_.get();
        SetFieldValue(l, t::KdArtMenge, quantityText(sums.quantity).c_str());
        qvx::SetMoneyField(l, t::KdArtVKPreis, sums.sales);
        qvx::SetMoneyField(l, t::KdArtEKPreis, sums.purchase);
        qvx::SetMoneyField(l, t::KdArtRoherloes, sums.profit);
        return FormPrintBlock(form_, block) != FALSE;
    }

    HWND mainWindow_;
    const CardSelection& s_;
    CardBlocks blocks_;
    qvx::RecordPtr line_;
    HFORM form_ = nullptr;
    Sums group_, grand_;
    LONG decimals_ = 0;
    bool headPrinted_ = false;
};

// Starts with the number as text, which stays when no group of that number is found.
std::string GroupName(HWND mainWindow, LONG group)
{
    std::string name = std::to_string(group);
    dbEachRowSQL(mainWindow, sql::kKarteiKundengruppe, {std::int64_t(group)}, [&](const qvx::DbRow& r) {
        name = std::string(r.text(0));
        return false;
    });
    return name;
}

// "label from - to" with the bounds given; empty when neither is.
std::string RangeLine(const std::string& label, const std::string& from, const std::string& to)
{
    if (from.empty() && to.empty()) return {};
    std::string line = label + from;
    // Bounds 1000 and 2000 give "1000 - 2000" after the label; a single bound follows the label
    // without a dash.
    if (!from.empty() && !to.empty()) line += " - ";
    return line + to + "\r\n";
}

// An unset date becomes an empty text, which RangeLine takes as an open bound.
std::string DateText(const std::optional<tagKDATE>& date)
{
    return date ? ktfibu::dunning::DateText(*date) : std::string();
}

}  // namespace cards


bool SearchCodeSelects(const tagTREEVAL& chosen, const tagTREEVAL& article)
{
    // Chosen levels 3, 5, 0 take an article at 3, 5, 7 and one at 3, 5 itself, but not one at 3, 6
    // or at 3 alone. The limit of ten covers a chosen code without an empty level.
    for (int level = 0; level < 10 && chosen.level[level] != 0; ++level)
        if (chosen.level[level] != article.level[level]) return false;
    return true;
}

// All bounds are inclusive. Past the upper bound of the field the rows are sorted by, the walk
// ends; on the other card the same bound merely skips, as later rows can still match.
CardVerdict FilterCardRow(const CardSelection& s, const CardRow& row)
{
    const bool customerCard = s.kind == CardKind::kCustomer;
    // This test may skip a row that is already past the end of the walk. That costs only further
    // steps, since the rows after it are past the bound too.
    if ((s.groupFrom && *s.groupFrom > row.group) || (s.groupTo && *s.groupTo < row.group)) return CardVerdict::kSkip;
    if (!s.customerFrom.empty() && s.customerFrom > row.customer) return CardVerdict::kSkip;
    if (!s.customerTo.empty() && s.customerTo < row.customer)
        return customerCard ? CardVerdict::kStop : CardVerdict::kSkip;
    if ((!s.articleGroupFrom.empty() && s.articleGroupFrom > row.articleGroup) ||
        (!s.articleGroupTo.empty() && s.articleGroupTo < row.articleGroup))
        return CardVerdict::kSkip;
    if (!s.articleFrom.empty() && s.articleFrom > row.article) return CardVerdict::kSkip;
    if (!s.articleTo.empty() && s.articleTo < row.article)
        return customerCard ? CardVerdict::kSkip : CardVerdict::kStop;
    if (s.searchCode && row.articleCode && !SearchCodeSelects(*s.searchCode, *row.articleCode))
        return CardVerdict::kSkip;
    // Dates start again with each customer or article, so a date past the bound skips the row and
    // never ends the walk.
    if (s.dateFrom && cards::Compare(*s.dateFrom, row.date) > 0) return CardVerdict::kSkip;
    if (s.dateTo && cards::Compare(*s.dateTo, row.date) < 0) return CardVerdict::kSkip;
    return CardVerdict::kTake;
}

std::string CardTitle(HWND mainWindow, const CardSelection& s)
{
    std::string title;
    if (s.groupFrom || s.groupTo) {
        // With just an upper group given, from takes its value, so the group is named once and no
        // range follows.
        const LONG from = s.groupFrom ? *s.groupFrom : *s.groupTo;
        title += Text(t::sKaKundengruppe) + cards::GroupName(mainWindow, from);
        if (s.groupTo && *s.groupTo != from) title += " - " + cards::GroupName(mainWindow, *s.groupTo);
        title += "\r\n";
    }
    title += cards::RangeLine(Text(t::sKaKunde), s.customerFrom, s.customerTo);
    title += cards::RangeLine(Text(t::sKaArtikelgruppe), s.articleGroupFrom, s.articleGroupTo);
    title += cards::RangeLine(Text(t::sKaArtikelnummer), s.articleFrom, s.articleTo);
    title += cards::RangeLine(Text(t::sKaZeitraum), cards::DateText(s.dateFrom), cards::DateText(s.dateTo));
    return title;
}

int PrintCard(HWND mainWindow, const CardSelection& selection) { return cards::CardPrint(mainWindow, selection).run(); }

// Goes from the posting date to its period, from there to the year and to that year's currency; -1
// when a step fails.
LONG lists::PostingYearCurrency(HWND mainWindow)
{
    tagKDATE date{};
    PERIODE period = 0;
    LONG currency = -1;
    if (!FibuGetBuchDatum(mainWindow, &date) || !DateToPeriode(mainWindow, &date, &period) ||
        !FibuGetInfo(mainWindow, LONG(PeriodeGetJahr(period)), ktutils::kInfoYearCurrency, &currency))
        return -1;
    return currency;
}

}  // namespace ktabf2

namespace {

// Serves both cards; kind_ goes into the selection and decides which one is printed. The search
// code is kept in a member because its cell shows just the name, from which the code could not be
// read back.
class CardDialog : public CDlg {
public:
    CardDialog(HWND mainWindow, ktabf2::CardKind kind) : mainWindow_(mainWindow), kind_(kind) {}

    int OnInitDialog() override
    {
        ShowItem(t::itKaProvision, TRUE);
        FillComboWaehrung(mainWindow_, m_hWnd, t::itKaWaehrung, int(ktabf2::lists::PostingYearCurrency(mainWindow_)),
                          FALSE, nullptr);
        DlgItemSetFocus(m_hWnd, t::itKaWaehrung);
        return 0;
    }

    // The customer and article cells browse their lists; a chosen entry's
    // number goes into the cell.
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (!p) return 0;
        const WORD item = p->nItemID;
        const bool customer = item == t::itKaKundeVon || item == t::itKaKundeBis;
        const bool article = item == t::itKaArtikelVon || item == t::itKaArtikelBis;
        if (!customer && !article) return 0;
        // The typed text is handed to the list, and the cell is written only after a choice, so
        // leaving the list keeps what was typed.
        const std::string typed = text(item);
        qvx::RecordPtr r(
            dbCreateOpenRecord(mainWindow_, nullptr, customer ? "*sPersKto" : "*sArtikel", ktutils::kOpenRead));
        if (!r) return 1;
        if (customer && BrowsePersKto(mainWindow_, r.get(), typed.c_str(), 'D') == 1)
            SetItemValue(item, QVT_TEXT, qvx::TextField(r.get(), k::PersKtoNummer).c_str());
        if (article && BrowseArtikel(mainWindow_, r.get(), 0, typed.c_str(), FALSE, FALSE, FALSE))
            SetItemValue(item, QVT_TEXT, qvx::TextField(r.get(), k::ArtNr).c_str());
        return 1;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p && p->nItemID == t::itKaSuchbaum) {
            chooseSearchCode();
            return 1;
        }
        if (!p || p->nItemID != t::itKaDruck) return 0;
        // The selection is read from the cells anew for each print, so changes made since the last
        // one count.
        ktabf2::PrintCard(mainWindow_, selection());
        return 1;
    }

private:
    // The current code is handed to the tree; leaving it without a choice keeps the code and name
    // chosen earlier.
    void chooseSearchCode()
    {
        qvx::RecordPtr tree(dbCreateOpenRecord(mainWindow_, nullptr, "*ABFBaum", ktutils::kOpenRead));
        if (!tree || BrowseArtSuchBaum(mainWindow_, tree.get(), nullptr, searchCode_ ? &*searchCode_ : nullptr) != 1)
            return;
        tagTREEVAL code{};
        GetFieldValue(tree.get(), k::ABFBaumCode, &code);
        searchCode_ = code;
        searchName_ = qvx::TextField(tree.get(), k::ABFBaumName);
        SetItemValue(t::itKaSuchName, QVT_TEXT, searchName_.c_str());
    }

    std::string text(WORD item) { return ktutils::ItemText(m_hWnd, item); }
    // An empty cell is an open bound and is kept apart from a typed 0, which is a bound of its
    // own.
    std::optional<LONG> number(WORD item)
    {
        const std::string value = text(item);
        if (value.empty()) return std::nullopt;
        return LONG(std::atol(value.c_str()));
    }
    std::optional<tagKDATE> date(WORD item)
    {
        tagKDATE value{};
        // The text is tested first, so an empty cell gives an open bound whatever GetItemValue
        // would make of it.
        if (text(item).empty() || !GetItemValue(item, QVT_DATE, &value)) return std::nullopt;
        return value;
    }
    ktabf2::CardSelection selection()
    {
        ktabf2::CardSelection s;
        s.kind = kind_;
        s.groupFrom = number(t::itKaGruppeVon);
        s.groupTo = number(t::itKaGruppeBis);
        s.customerFrom = text(t::itKaKundeVon);
        s.customerTo = text(t::itKaKundeBis);
        s.articleGroupFrom = text(t::itKaAgrVon);
        s.articleGroupTo = text(t::itKaAgrBis);
        s.articleFrom = text(t::itKaArtikelVon);
        s.articleTo = text(t::itKaArtikelBis);
        s.dateFrom = date(t::itKaDatumVon);
        s.dateTo = date(t::itKaDatumBis);
        BOOL on = FALSE;
        GetItemValue(t::itKaProvision, QVT_BOOL, &on);
        s.commissionReduces = on != FALSE;
        // -1 stands when no currency is selected; the card is then printed in the statistics
        // currency.
        s.currency = int(ktutils::SelectedData(m_hWnd, t::itKaWaehrung, -1));
        s.searchCode = searchCode_;
        s.searchName = searchName_;
        return s;
    }

    HWND mainWindow_;
    ktabf2::CardKind kind_;
    std::optional<tagTREEVAL> searchCode_;
    std::string searchName_;
};

// The result is 0 on every path, also when the dialog could not be opened. The dialog object lives
// on the stack, so it is gone once Run returns.
LONG RunCardDialog(HWND mainWindow, ktabf2::CardKind kind, const char* name)
{
    CardDialog dialog(mainWindow, kind);
    if (dialog.Open(mainWindow, ktabf2::Instance(), name)) dialog.Run();
    return 0;
}

}  // namespace

LONG KundenKarteiEx(HWND mainWindow) { return RunCardDialog(mainWindow, ktabf2::CardKind::kCustomer, "KundenKartei"); }
LONG ArtikelKarteiEx(HWND mainWindow) { return RunCardDialog(mainWindow, ktabf2::CardKind::kArticle, "ArtikelKartei"); }
