/*
 * Prints article lists and price lists, or exports articles, for the ranges chosen in a dialog.
 * The dialog's items become one ArticleListChoice, which goes either to the print or to the
 * export; both test articles with the same range match. The print first collects the numbers of
 * the matching articles, then finds each one again and fills the blocks of a form. While a block
 * prints, the form asks back for texts that are no plain fields, and the callback answers from the
 * article set just before. The form is opened with the first article found, so an empty selection
 * prints nothing.
 */
#include "KtAbf/article_lists.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "KtAbf/article_browse.h"
#include "KtAbf/article_dialog.h"
#include "KtAbf/article_record.h"
#include "KtAbf/module_instance.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtMain1/order_combos.h"
#include "KtMain1/search_trees.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/list_support.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "db/export_file.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace ktabf {
namespace {

// Results of ListPrint::run. The dialog has a message for kFailed and for kNothing.
constexpr int kPrinted = 1, kFormMissing = 2, kNothing = 3, kFailed = 0;
// Numbers under which CreateRecord finds the records that are filled here block by block, as
// opposed to the rows read from the tables.
constexpr int kPrintRecord = 5031, kMetalRecord = 5032, kPricesRecord = 5033, kCaptionRecord = 5034;
// Values the print asks the list for by their number.
constexpr int kFieldStorage = 2, kFieldDimText = 3, kFieldLongText = 4, kFieldMemo = 5, kFieldTreeNode = 6,
              kFieldOptions = 7, kFieldPriceUnit = 10;
// The array is handed to ExportSelection without a length, so the closing 0 has to stay the last
// entry.
constexpr WORD kExportColumns[] = {k::ArtNr,
                                   k::ArtName1,
                                   k::ArtName2,
                                   k::ArtSuchBaum,
                                   k::ArtSuchCode,
                                   k::ArtGruppe,
                                   k::ArtOptionen,
                                   k::ArtME,
                                   k::ArtPE,
                                   k::ArtEkQuer,
                                   k::ArtLagerort,
                                   k::ArtVkPreis,
                                   k::ArtVkRabatt,
                                   k::ArtUstSatz,
                                   k::ArtBewertSatz,
                                   k::ArtErlGrp,
                                   k::ArtNKS,
                                   k::ArtMatchcode,
                                   0};

// The blocks of one kind of list.
struct KindPlan {
    // Text id, used for the heading and for the name given to FormInit.
    UINT title;
    // Several kinds share one form and differ only in the blocks they use.
    const char* form;
    int header;  // first header and header
    int footer;
    int row;
};
// The block numbers belong to the forms and go together with the fixed ones in printArticle: row 9
// is followed by 10 and 8, row 5 by 7, and row 4 by 5. The default covers the lists of a single
// price group; which group it is gets decided in begin and fillPrintRecord from the kind itself.
KindPlan planOf(int kind)
{
    switch (kind) {
    case kStammdaten: return {a::sArtikelliste, "Artikel-Liste", 4, 11, 9};
    case kStammdatenLieferanten: return {a::sArtikelliste, "Artikel-Liste", 2, 11, 5};
    case kEkListe: return {a::sEkListe, "Artikel-Liste", 3, 11, 6};
    case kPreislisteAlle: return {a::sPreisliste, "Preisliste", 2, 6, 4};
    default: return {a::sPreisliste, "Preisliste", 1, 6, 3};
    }
}

// A key of 0 falls through to the title for the number, in line with chosenArticles, which then
// walks the articles by number.
UINT sortTitle(WORD key)
{
    if (key == k::ArtKeyName) return a::sSortBezeichnung;
    if (key == k::ArtKeyGrp) return a::sSortGruppe;
    if (key == k::ArtKeyBaum) return a::sSortSuchbaum;
    return a::sSortNummer;
}

// The state of one print run that the form's value requests read.
struct ListRun {
    HWND mainWindow = nullptr;
    // Points to the caller's choice, which has to outlive the run.
    const ArticleListChoice* choice = nullptr;
    // Set at the start of printArticle, so value requests during a block see the article being
    // printed.
    tagWUXRECORD* article = nullptr;
};

// Joins the texts of the set option bits. Separators come from the texts themselves: with "X, "
// and "Y, " the result is "X, Y". No set bit gives an empty text.
std::string optionsText(LONG options)
{
    std::string text;
    if (options & kOptionStock) text += Text(a::sOptLager);
    if (options & kOptionDiscount) text += Text(a::sOptRabatt);
    if (options & kOptionCommission) text += Text(a::sOptProvision);
    // The size is tested first because size() - 2 would wrap around for a shorter text, and
    // compare would then throw.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ", ") == 0) text.erase(text.size() - 2);
    return text;
}

// The article holds only an index; the unit itself comes from the constants. Without constants, or
// with an index that yields no unit, the text is empty.
std::string priceUnitText(HWND mainWindow, LONG index)
{
    tagWUXRECORD* constants = nullptr;
    tagCY unit{};
    if (!KtGetFKAbf(mainWindow, &constants, FALSE) || !constants ||
        !ktmain1::PriceUnitValue(constants, int(index), unit))
        return "";
    return ktmain1::PriceUnitText(unit);
}

// Answers the form's requests for values. It returns 1 when it has supplied one, even an empty
// one, and 0 for other events and unknown field numbers.
int listFormEvent(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    if (event != FORMEVENT_VALUE || !p) return 0;
    const ListRun& run = *static_cast<const ListRun*>(user);
    const tagWUXRECORD* article = run.article;
    std::string value;
    switch (p->iField) {
    case kFieldStorage: {
        // Starts empty, and value is only taken over on success, so a storage location without a
        // description prints as nothing.
        char text[64] = "";
        if (GetSchlBez(run.mainWindow, ktmain2::kLagerorte, qvx::LongField(article, k::ArtLagerort), text))
            value = text;
        break;
    }
    case kFieldDimText: value = qvx::TextField(article, k::ArtDimText); break;
    // The choice without long text still supplies a value, an empty one, instead of leaving the
    // request unanswered.
    case kFieldLongText: value = run.choice->longText ? qvx::TextField(article, k::ArtLangText) : ""; break;
    case kFieldMemo: value = qvx::TextField(article, k::ArtMemo); break;
    case kFieldTreeNode: {
        tagTREEVAL code{};
        GetFieldValue(article, k::ArtSuchCode, &code);
        value = ktmain1::TreeNodeName(run.mainWindow, ktmain1::ArticleTree(), code);
        break;
    }
    case kFieldOptions: value = optionsText(qvx::LongField(article, k::ArtOptionen)); break;
    case kFieldPriceUnit: value = priceUnitText(run.mainWindow, qvx::LongField(article, k::ArtPE)); break;
    default: return 0;
    }
    // StringSet takes the present handle and returns the one to use from now on, so the result has
    // to be written back.
    p->hValue = StringSet(p->hValue, value.c_str());
    return 1;
}

// The articles inside the ranges, in the order of the key.
std::vector<std::string> chosenArticles(HWND mainWindow, const ArticleListChoice& choice)
{
    // Only the numbers are kept, not the rows. Their count gives the progress bar its end value
    // and tells the caller, before a form is created, whether there is anything to print.
    std::vector<std::string> numbers;
    qvx::RecordPtr articles(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktmain2::kOpenRead));
    const WORD key = choice.key ? choice.key : WORD(k::ArtNr);
    // The order of this walk is the order of the printed list, because run goes through the
    // numbers as they are collected here.
    for (bool on = articles && dbGetFirst(articles.get(), key); on; on = dbGetNext(articles.get(), key))
        if (ArtBereichMatch(articles.get(), choice.range)) numbers.push_back(qvx::TextField(articles.get(), k::ArtNr));
    return numbers;
}

class ListPrint {
public:
    ListPrint(HWND mainWindow, const ArticleListChoice& choice)
        : mainWindow_(mainWindow), choice_(choice), plan_(planOf(choice.kind))
    {
    }
    int run();

private:
    bool open();
    bool begin();
    bool printArticle();
    void fillPrintRecord();
    std::string eanNumber();

    HWND mainWindow_;
    // Held by reference: the caller's choice must live as long as this object.
    const ArticleListChoice& choice_;
    KindPlan plan_;
    qvx::RecordPtr articles_, quantities_, suppliers_, persons_, print_, metal_, prices_, captions_;
    // Created, closed and released in run; the other methods only use it.
    HFORM form_ = nullptr;
    ListRun run_;
};

// All or nothing: run gives up if a single table or record is not available, so the other methods
// use the pointers without testing them. Rows are opened for reading only, and changes made to
// them for printing stay in memory.
bool ListPrint::open()
{
    articles_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*sArtikel", ktmain2::kOpenRead));
    quantities_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*ArtMenge", ktmain2::kOpenRead));
    suppliers_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*ArtLief", ktmain2::kOpenRead));
    persons_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktmain2::kOpenRead));
    print_.reset(CreateRecord(mainWindow_, Instance(), kPrintRecord));
    metal_.reset(CreateRecord(mainWindow_, Instance(), kMetalRecord));
    prices_.reset(CreateRecord(mainWindow_, Instance(), kPricesRecord));
    captions_.reset(CreateRecord(mainWindow_, Instance(), kCaptionRecord));
    return articles_ && quantities_ && suppliers_ && persons_ && print_ && metal_ && prices_ && captions_;
}

// The form opened before the first article, with its header.
bool ListPrint::begin()
{
    // A form that cannot be opened makes run return kFormMissing, as does a header that fails to
    // print.
    if (!FormOpen(form_, "KtAbf", plan_.form, 6)) return false;
    FormSetEvent(form_, listFormEvent, &run_);
    FormSetRecord(form_, SETFOOTER, plan_.footer, nullptr);
    FormSetRecord(form_, SETLASTFOOTER, plan_.footer, nullptr);
    const std::string title = Text(plan_.title);
    // The master data lists and the purchase price list take their header from the article row
    // itself. That row must therefore already be loaded, which is why run finds the first article
    // before calling begin.
    if (choice_.kind <= kEkListe) {
        FormSetRecord(form_, SETFIRSTHEADER, plan_.header, articles_.get());
        FormSetRecord(form_, SETHEADER, plan_.header, articles_.get());
        // Amounts are kept in the statistics currency and shown in the chosen one.
        int statistics = -1;
        // Without a chosen currency both values passed below are negative, the same as for the
        // sales price lists, so no pair of currencies is named.
        if (choice_.currency >= 0) KtGetAbfStatWaehrung(mainWindow_, &statistics);
        FormSetSysFields(mainWindow_, form_, (title + " - " + Text(sortTitle(choice_.key))).c_str(), statistics,
                         choice_.currency, TRUE, 1);
    } else {
        tagWUXRECORD* constants = nullptr;
        KtGetFKAbf(mainWindow_, &constants, FALSE);
        // Each price group has its own currency, so the captions name it per column. A list of one
        // group leaves the other two blank: for kPreislisteVk1 + 1 only i = 1 gets its code in
        // brackets. The comparison relies on the three single-group kinds being consecutive.
        for (int i = 0; i < 3; ++i) {
            LONG currency = 0;
            if (constants) GetVectorFieldValue(constants, k::FKAbfCurrencyIdx, i, &currency);
            const bool shown = choice_.kind == kPreislisteAlle || choice_.kind == kPreislisteVk1 + i;
            SetFieldValue(captions_.get(), WORD(a::VkWaehrung1 + i),
                          shown ? ("[" + CurrencyCode(currency) + "]").c_str() : "");
        }
        FormSetRecord(form_, SETFIRSTHEADER, plan_.header, captions_.get());
        FormSetRecord(form_, SETHEADER, plan_.header, captions_.get());
        FormSetSysFields(mainWindow_, form_, title.c_str(), -1, -1, FALSE, 1);
    }
    return FormPrintHeader(form_) != 0;
}

// Finds the EAN number the chosen supplier has for the current article. Both parts of the combined
// key must be set before the search; no chosen supplier or no such row gives an empty text.
std::string ListPrint::eanNumber()
{
    if (choice_.eanSupplier.empty()) return "";
    SetFieldValue(suppliers_.get(), k::ArtLiefArtNr, qvx::TextField(articles_.get(), k::ArtNr).c_str());
    SetFieldValue(suppliers_.get(), k::ArtLiefLiefNr, choice_.eanSupplier.c_str());
    return dbFind(suppliers_.get(), k::ArtLiefArtLief) ? qvx::TextField(suppliers_.get(), k::ArtLiefEANNr) : "";
}

void ListPrint::fillPrintRecord()
{
    tagWUXRECORD* a = articles_.get();
    tagWUXRECORD* p = print_.get();
    // Cleared for every article, since price and discount are set only for some kinds and nothing
    // of the previous article may remain.
    ClearRecord(p);
    for (auto [to, from] : {std::pair{a::PrArtNr, k::ArtNr}, std::pair{a::PrArtAltArtNr, k::ArtAltArtNr},
                            std::pair{a::PrArtName1, k::ArtName1}, std::pair{a::PrArtName2, k::ArtName2},
                            std::pair{a::PrArtGruppe, k::ArtGruppe}, std::pair{a::PrArtME, k::ArtME}})
        SetFieldValue(p, WORD(to), qvx::TextField(a, WORD(from)).c_str());
    SetFieldValue(p, a::PrArtEANNr, eanNumber().c_str());
    qvx::SetLongField(p, a::PrArtNKS, qvx::LongField(a, k::ArtNKS));
    qvx::SetLongField(p, a::PrArtLagerort, qvx::LongField(a, k::ArtLagerort));
    qvx::SetLongField(p, a::PrArtPE, qvx::LongField(a, k::ArtPE));
    qvx::SetMoneyField(p, a::PrArtEkQuer, qvx::MoneyField(a, k::ArtEkQuer));
    // The stock is in a table of its own, searched by the article number. An article without a row
    // there gets an empty text rather than a zero.
    SetFieldValue(quantities_.get(), k::ArtMengeNr, qvx::TextField(a, k::ArtNr).c_str());
    SetFieldValue(
        p, a::PrArtBestand,
        dbFind(quantities_.get(), k::ArtMengeNr) ? qvx::TextField(quantities_.get(), k::ArtBestandStr).c_str() : "");
    if (choice_.kind >= kPreislisteVk1 && choice_.kind <= kPreislisteVk3) {
        // Turns the kind into the element of the price vectors: kPreislisteVk1 gives 0 and
        // kPreislisteVk3 gives 2.
        const int group = choice_.kind - kPreislisteVk1;
        qvx::SetMoneyField(p, a::PrArtPreis, MoneyElement(a, k::ArtVkPreis, group));
        qvx::SetMoneyField(p, a::PrArtRabatt, MoneyElement(a, k::ArtVkRabatt, group));
    }
}

// Prints the blocks of the article loaded in articles_ and returns false as soon as one of them
// fails; the rest of that article's blocks are then left out.
bool ListPrint::printArticle()
{
    tagWUXRECORD* a = articles_.get();
    // Has to come before the first block, because listFormEvent reads the article from here while
    // the block prints.
    run_.article = a;
    if (choice_.kind == kStammdaten) {
        fillPrintRecord();
        FormSetRecord(form_, SETBLOCK, plan_.row, a);
        FormSetRecord(form_, SETBLOCK, 10, print_.get());
        // The two blocks draw on different records: the first on the article row, the second on
        // the record fillPrintRecord has just filled.
        bool ok = FormPrintBlock(form_, plan_.row) && FormPrintBlock(form_, 10);
        tagWUXRECORD* constants = nullptr;
        const bool metals = KtGetFKAbf(mainWindow_, &constants, FALSE) && constants &&
                            qvx::LongField(constants, k::FKAbfMitNeMetall);
        // Same order as the elements of the weight, quotation and base quantity vectors, as m
        // indexes them all.
        const WORD names[4] = {k::FKAbfNEMaterial1, k::FKAbfNEMaterial2, k::FKAbfNEMaterial3, k::FKAbfNEMaterial4};
        for (int m = 0; metals && ok && m < 4; ++m) {
            // A metal without weight gets no line: weights of 0, 2.5, 0 and 0 print one block, for
            // the second metal.
            if (MoneyElement(a, k::ArtNEGewicht, m) == Currency()) continue;
            SetFieldValue(metal_.get(), a::NEBezeichnung, qvx::TextField(constants, names[m]).c_str());
            qvx::SetMoneyField(metal_.get(), a::NEGewicht, MoneyElement(a, k::ArtNEGewicht, m));
            qvx::SetMoneyField(metal_.get(), a::NENotierung, MoneyElement(a, k::ArtNENotierung, m));
            qvx::SetMoneyField(metal_.get(), a::NEBasisMenge, MoneyElement(a, k::ArtNEBasisMenge, m));
            // The one record is refilled for each metal, so its block is printed before the next
            // turn overwrites it.
            FormSetRecord(form_, SETBLOCK, 8, metal_.get());
            ok = FormPrintBlock(form_, 8) != 0;
        }
        return ok;
    }
    fillPrintRecord();
    FormSetRecord(form_, SETBLOCK, plan_.row, print_.get());
    bool ok = FormPrintBlock(form_, plan_.row) != 0;
    if (ok && choice_.kind == kStammdatenLieferanten) {
        // Each supplier's purchase price in the statistics currency (in
        // memory only).
        int statistics = 0;
        KtGetAbfStatWaehrung(mainWindow_, &statistics);
        const std::string number = qvx::TextField(a, k::ArtNr);
        // The search starts at this article with a blank supplier number and then walks along the
        // combined key. Rows of one article lie together there, so the first row with another
        // article number ends the loop.
        SetFieldValue(suppliers_.get(), k::ArtLiefArtNr, number.c_str());
        SetFieldValue(suppliers_.get(), k::ArtLiefLiefNr, "");
        for (bool on = dbFindGreaterEq(suppliers_.get(), k::ArtLiefArtLief);
             ok && on && qvx::TextField(suppliers_.get(), k::ArtLiefArtNr) == number;
             on = dbGetNext(suppliers_.get(), k::ArtLiefArtLief)) {
            SetFieldValue(persons_.get(), k::PersKtoNummer, qvx::TextField(suppliers_.get(), k::ArtLiefLiefNr).c_str());
            if (dbFind(persons_.get(), k::PersKtoNummer)) {
                // The purchase price is taken to be in the supplier's default currency. If the
                // supplier's account is not found, or the conversion fails, the price prints as it
                // is stored.
                const LONG currency = qvx::LongField(persons_.get(), k::PersKtoDefWaehrungIdx);
                Currency price = qvx::MoneyField(suppliers_.get(), k::ArtLiefEKPreis);
                if (currency != statistics && price.DoConvert(int(currency), statistics))
                    qvx::SetMoneyField(suppliers_.get(), k::ArtLiefEKPreis, price);
            }
            FormSetRecord(form_, SETBLOCK, 7, suppliers_.get());
            ok = FormPrintBlock(form_, 7) != 0;
        }
    }
    if (ok && choice_.kind == kPreislisteAlle) {
        for (int i = 0; i < 3; ++i) {
            // Price and discount fields alternate in the numbering, hence the step of 2: i = 1
            // writes to VkPreis1 + 2 and VkRabatt1 + 2.
            qvx::SetMoneyField(prices_.get(), WORD(a::VkPreis1 + 2 * i), MoneyElement(a, k::ArtVkPreis, i));
            qvx::SetMoneyField(prices_.get(), WORD(a::VkRabatt1 + 2 * i), MoneyElement(a, k::ArtVkRabatt, i));
        }
        FormSetRecord(form_, SETBLOCK, 5, prices_.get());
        ok = FormPrintBlock(form_, 5) != 0;
    }
    return ok;
}

// Runs the whole print: open the tables, collect the numbers, print article by article, then the
// footer and the output. Every way out after FormInit passes FormExit.
int ListPrint::run()
{
    run_.mainWindow = mainWindow_;
    run_.choice = &choice_;
    if (!open()) return kFailed;
    const std::vector<std::string> numbers = chosenArticles(mainWindow_, choice_);
    if (numbers.empty()) return kNothing;
    form_ = FormInit(mainWindow_, Text(plan_.title).c_str());
    if (!form_) return kFailed;
    HDLGCOMP progress = DlgCompOpen(mainWindow_, 2, Text(a::sArtikelliste).c_str(), 0, long(numbers.size()));
    int result = kPrinted;
    bool started = false, ok = true;
    long done = 0;
    for (const std::string& number : numbers) {
        SetFieldValue(articles_.get(), k::ArtNr, number.c_str());
        // An article that has disappeared since the numbers were collected is skipped without
        // counting as a failure.
        if (!dbFind(articles_.get(), k::ArtNr)) continue;
        // Opening the form waits for the first article actually found, since begin puts its row
        // into the header.
        if (!started) {
            if (!begin()) {
                result = kFormMissing;
                break;
            }
            started = true;
        }
        // printArticle stands first in the condition, so it still runs after an earlier failure;
        // one bad article does not stop the list but does turn the result into kFailed.
        ok = printArticle() && ok;
        const std::string text = number + " - " + qvx::TextField(articles_.get(), k::ArtName1);
        // When a progress call returns zero the loop ends, but the result stays kPrinted: the
        // pages made so far still get their footer and are printed.
        if (progress && (!DlgCompUpdate(progress, ++done) || !DlgCompUpdateText(progress, text.c_str()))) break;
    }
    if (progress) DlgCompClose(progress);
    // If begin failed there is nothing to finish, and only FormExit remains to be called.
    if (started) {
        ok = FormPrintFooter(form_) && ok;
        FormClose(form_);
        ok = FormPrint(form_) && ok;
    }
    FormExit(form_);
    // Only kPrinted is downgraded, so kFormMissing reaches the caller unchanged.
    if (result == kPrinted && !ok) result = kFailed;
    return result;
}

// Tells ExportSelection for each row whether to take it. The pointer is the choice passed by
// ExportArticles and is only read here.
int exportFilter(tagWUXRECORD* record, void* user)
{
    return ArtBereichMatch(record, static_cast<const ArticleListChoice*>(user)->range) ? 1 : 0;
}

}  // namespace

int PrintArticleList(HWND mainWindow, const ArticleListChoice& choice)
{
    ListPrint print(mainWindow, choice);
    return print.run();
}

// Returns -1 when the article table cannot be opened, otherwise what ExportSelection returns; the
// dialog counts zero and above as success.
int ExportArticles(HWND mainWindow, const ArticleListChoice& choice, bool clipboard)
{
    qvx::RecordPtr articles(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktmain2::kOpenRead));
    if (!articles) return -1;
    // The const is cast away only to fit the untyped parameter; exportFilter puts it back before
    // reading.
    return ExportSelection(mainWindow, articles.get(), nullptr, nullptr, choice.key ? choice.key : WORD(k::ArtNr),
                           Text(a::sArtikelstamm).c_str(), clipboard ? EXPORT_TO_CLIPBOARD : EXPORT_TO_FILE,
                           kExportColumns, exportFilter, const_cast<ArticleListChoice*>(&choice));
}

// ------------------------------------------------------------- dialog

namespace {

// Item numbers of the dialog. kExport and kClipboard serve a second time as its end codes, by
// which ArticleListsDialog tells them from IDOK.
constexpr WORD kKind = 3001, kSort = 3002, kNumberFrom = 3003, kNumberTo = 3004, kNameFrom = 3005, kNameTo = 3006,
               kGroupFrom = 3007, kGroupTo = 3008, kRevenueFrom = 3009, kRevenueTo = 3010, kStorageFrom = 3011,
               kStorageTo = 3012, kCurrency = 3013, kLongText = 3014, kEanSupplier = 3015, kExport = 3017,
               kClipboard = 3018, kCurrencyTitle = 3109, kSearchFrom = 3021, kSearchPathFrom = 3022, kSearchTo = 3023,
               kSearchPathTo = 3024;

// What the dialog keeps beside its items: the search-tree bounds.
struct ListsDialog {
    HWND mainWindow;
    // Kept here because the items show only the path as text, from which the code is not read
    // back. Without a value the bound is open.
    std::optional<tagTREEVAL> searchFrom, searchTo;
};

// The bounds start at the first and end at the last value the articles
// carry on the indexes of group, search tree, revenue group and storage
// location, so that the dialog left as it opens takes every article.
void presetRanges(HWND dialog, ListsDialog& s)
{
    qvx::RecordPtr a(dbCreateOpenRecord(s.mainWindow, nullptr, "*sArtikel", ktmain2::kOpenRead));
    if (!a) return;
    // The first turn fills the lower bounds, the second the upper ones. Each index is asked
    // separately, and a bound keeps its state when its index yields no article.
    for (bool first : {true, false}) {
        // Moves the shared record to the first or last article of the key, so its fields must be
        // read before the next call moves it on.
        auto end = [&](WORD key) { return first ? dbGetFirst(a.get(), key) : dbGetLast(a.get(), key); };
        if (end(k::ArtKeyGrp))
            DlgSetItemValue(dialog, first ? kGroupFrom : kGroupTo, QVT_TEXT, qvx::TextField(a.get(), k::ArtGruppe).c_str());
        if (end(k::ArtKeyBaum)) {
            tagTREEVAL code{};
            GetFieldValue(a.get(), k::ArtSuchCode, &code);
            (first ? s.searchFrom : s.searchTo) = code;
            DlgSetItemValue(dialog, first ? kSearchPathFrom : kSearchPathTo, QVT_TEXT,
                            SearchTreePath(s.mainWindow, code).c_str());
        }
        if (end(k::ArtKeyErloesgr))
            ktutils::SelectData(dialog, first ? kRevenueFrom : kRevenueTo, qvx::LongField(a.get(), k::ArtErlGrp));
        if (end(k::ArtKeyLagerort))
            ktutils::SelectData(dialog, first ? kStorageFrom : kStorageTo, qvx::LongField(a.get(), k::ArtLagerort));
    }
}

// A chosen search-tree bound beyond its partner takes the partner along.
void chooseSearchBound(ListsDialog& s, HWND dialog, bool from)
{
    // When no code was chosen, neither bound changes.
    if (!ChooseSearchCode(s.mainWindow, dialog, from ? kSearchPathFrom : kSearchPathTo, from ? s.searchFrom : s.searchTo))
        return;
    if (!s.searchFrom || !s.searchTo || CompareSearchCodes(*s.searchFrom, *s.searchTo) <= 0) return;
    std::optional<tagTREEVAL>& other = from ? s.searchTo : s.searchFrom;
    // The bound just chosen wins: a lower bound set beyond the upper one makes both equal, and the
    // path shown for the partner is renewed to match its code.
    other = from ? s.searchFrom : s.searchTo;
    DlgSetItemValue(dialog, from ? kSearchPathTo : kSearchPathFrom, QVT_TEXT, SearchTreePath(s.mainWindow, *other).c_str());
}

// The from and to items of a range; texts compare without case, the
// chosen entries of key descriptions by their numbers.
struct BoundPair {
    WORD from, to;
    bool text;
};
constexpr BoundPair kBoundPairs[] = {{kNumberFrom, kNumberTo, true},
                                  {kNameFrom, kNameTo, true},
                                  {kGroupFrom, kGroupTo, true},
                                  {kRevenueFrom, kRevenueTo, false},
                                  {kStorageFrom, kStorageTo, false}};

// A bound set beyond its partner takes the partner along: a "von" above
// the "bis" sets the "bis" to it, a "bis" below the "von" the "von".
void keepInOrder(HWND dialog, WORD item)
{
    for (const BoundPair& r : kBoundPairs) {
        // Events from items outside the ranges arrive here too and match no pair, so nothing
        // happens for them.
        if (item != r.from && item != r.to) continue;
        const WORD other = item == r.from ? r.to : r.from;
        if (r.text) {
            const std::string from = TrimmedItemText(dialog, r.from), to = TrimmedItemText(dialog, r.to);
            // An empty text is an open bound and is never compared. With "500" and "100", leaving
            // the "von" item sets the "bis" to "500", while leaving the "bis" item sets the "von"
            // to "100".
            if (!from.empty() && !to.empty() && qvx::compareNoCase(from, to) > 0)
                DlgSetItemValue(dialog, other, QVT_TEXT, (item == r.from ? from : to).c_str());
        } else {
            const LONG from = ChosenBound(dialog, r.from), to = ChosenBound(dialog, r.to);
            // Negative numbers count as no bound and are left alone. From 7 and to 3 become 7 and
            // 7 if the lower item was changed, 3 and 3 if it was the upper.
            if (from >= 0 && to >= 0 && from > to) ktutils::SelectData(dialog, other, item == r.from ? from : to);
        }
    }
}

// The look-ups of the number and name bounds (the article list) and of the
// EAN supplier (the suppliers), starting from what is typed.
void lookUp(HWND mainWindow, HWND dialog, WORD item)
{
    const std::string typed = TrimmedItemText(dialog, item);
    if (item == kEanSupplier) {
        qvx::RecordPtr person(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktmain2::kOpenRead));
        if (person && BrowsePersKtoReadOnly(mainWindow, person.get(), typed.c_str(), 'K') == 1)
            DlgSetItemValue(dialog, item, QVT_TEXT, qvx::TextField(person.get(), k::PersKtoNummer).c_str());
        return;
    }
    // The field decides both what the article list searches by and which value comes back into the
    // item.
    const WORD field = item == kNumberFrom || item == kNumberTo ? WORD(k::ArtNr) : WORD(k::ArtName1);
    qvx::RecordPtr article(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktmain2::kOpenRead));
    if (!article || !BrowseArtikel(mainWindow, article.get(), field, typed.c_str(), FALSE, FALSE, FALSE)) return;
    DlgSetItemValue(dialog, item, QVT_TEXT, qvx::TextField(article.get(), field).c_str());
    // The value was set by code here, so the partner is adjusted at once instead of when the item
    // is left.
    keepInOrder(dialog, item);
}

// Handles the dialog's look-ups, exits and clicks; 1 means the event is dealt with here, 0 leaves
// it to the dialog. The user value is the ListsDialog given to DlgOpen.
int listsEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto& s = *reinterpret_cast<ListsDialog*>(user);
    const WORD item = p->nItemID;
    if (event == DLGEVENT_LOOKUP) {
        if (item != kNumberFrom && item != kNumberTo && item != kNameFrom && item != kNameTo && item != kEanSupplier)
            return 0;
        lookUp(s.mainWindow, p->hDlg, item);
        return 1;
    }
    if (event == DLGEVENT_EXIT) {
        keepInOrder(p->hDlg, item);
        return 0;
    }
    if (event != DLGEVENT_CLICK) return 0;
    if (item == kExport || item == kClipboard) {
        // The item number becomes the return value of DlgDo, so both buttons take the same path as
        // IDOK up to reading the choice.
        DlgEnd(p->hDlg, item);
        return 1;
    }
    if (item == kSearchFrom || item == kSearchTo) {
        chooseSearchBound(s, p->hDlg, item == kSearchFrom);
        return 1;
    }
    if (item == kKind) {
        const LONG kind = ktutils::SelectedData(p->hDlg, kKind, 0);
        // Switches the long text on for the master data lists but never off for the others, so a
        // choice already made there stays.
        if (kind <= kStammdatenLieferanten) ktutils::SetChecked(p->hDlg, kLongText, true);
        // A display currency is used only up to kEkListe; the sales price lists print each group
        // in its own currency, so both items are hidden for them.
        DlgItemShow(p->hDlg, kCurrency, kind <= kEkListe);
        DlgItemShow(p->hDlg, kCurrencyTitle, kind <= kEkListe);
        return 1;
    }
    // Picking an entry in a list of a range arrives as a click, so the order of the bounds is
    // checked here as well as on leaving the item.
    keepInOrder(p->hDlg, item);
    return 0;
}

ArticleListChoice readChoice(HWND dialog, const ListsDialog& s)
{
    ArticleListChoice c;
    c.range.searchFrom = s.searchFrom;
    c.range.searchTo = s.searchTo;
    c.kind = int(ktutils::SelectedData(dialog, kKind, 0));
    // Same order as the sort entries added in ArticleListsDialog, whose values are the positions
    // in this array.
    const WORD keys[] = {k::ArtNr, k::ArtKeyName, k::ArtKeyGrp, k::ArtKeyBaum};
    // The clamp keeps the index inside the four keys whatever value the item returns.
    c.key = keys[std::clamp<LONG>(ktutils::SelectedData(dialog, kSort, 0), 0, 3)];
    c.range.numberFrom = TrimmedItemText(dialog, kNumberFrom);
    c.range.numberTo = TrimmedItemText(dialog, kNumberTo);
    c.range.nameFrom = TrimmedItemText(dialog, kNameFrom);
    c.range.nameTo = TrimmedItemText(dialog, kNameTo);
    c.range.groupFrom = TrimmedItemText(dialog, kGroupFrom);
    c.range.groupTo = TrimmedItemText(dialog, kGroupTo);
    c.range.revenueFrom = ChosenBound(dialog, kRevenueFrom);
    c.range.revenueTo = ChosenBound(dialog, kRevenueTo);
    c.range.storageFrom = ChosenBound(dialog, kStorageFrom);
    c.range.storageTo = ChosenBound(dialog, kStorageTo);
    c.eanSupplier = TrimmedItemText(dialog, kEanSupplier);
    c.longText = ktutils::IsChecked(dialog, kLongText);
    // No selection gives -1, which begin takes as no conversion.
    c.currency = int(ktutils::SelectedData(dialog, kCurrency, -1));
    return c;
}

}  // namespace

// Shows the dialog and carries out one print or export. The result is 1 only after a successful
// export; a print, a cancelled dialog and one that cannot open all return 0.
LONG ArticleListsDialog(HWND mainWindow)
{
    // The dialog holds only the address of this variable, so it must stay alive until DlgClose.
    ListsDialog state{mainWindow, std::nullopt, std::nullopt};
    HWND dialog = DlgOpen(mainWindow, Instance(), "ArtikelPrint", reinterpret_cast<LPARAM>(&state));
    if (!dialog) return 0;
    const char* kinds[] = {"Stammdatenliste",      "Stammdatenliste mit Lieferanten",
                           "Preisliste mittl. EK", "Preisliste VK 1",
                           "Preisliste VK 2",      "Preisliste VK 3",
                           "Preisliste VK alle"};
    // The position is stored as the entry's value and read back as the kind, so the order of the
    // names must follow the numbering of the kinds.
    for (LONG i = 0; i < 7; ++i) DlgListAddString(dialog, kKind, kinds[i], i);
    // The value is the distance from the first text id, so the four ids have to be consecutive to
    // give 0 to 3.
    for (UINT id : {a::sSortNummer, a::sSortBezeichnung, a::sSortGruppe, a::sSortSuchbaum})
        DlgListAddString(dialog, kSort, Text(id).c_str(), LONG(id - a::sSortNummer));
    ktutils::SelectData(dialog, kKind, 0);
    ktutils::SelectData(dialog, kSort, 0);
    CArtGrpCombo groups[2];
    for (int i = 0; i < 2; ++i) {
        groups[i].Init(mainWindow);
        groups[i].Attach(DlgGetItem(dialog, i == 0 ? kGroupFrom : kGroupTo));
        groups[i].Fill();
    }
    for (WORD item : {kRevenueFrom, kRevenueTo})
        FillComboSchlbez(mainWindow, dialog, item, ktmain2::kErloesGruppen, FALSE, "");
    for (WORD item : {kStorageFrom, kStorageTo})
        FillComboSchlbez(mainWindow, dialog, item, ktmain2::kLagerorte, FALSE, "");
    // Preselects the currency of the current posting date's year; it starts at 0, which remains if
    // the call does not fill it.
    LONG currency = 0;
    tagKDATE posting{};
    FibuGetBuchDatum(mainWindow, &posting);
    FibuGetInfo(mainWindow, posting.year, ktutils::kInfoYearCurrency, &currency);
    FillComboWaehrung(mainWindow, dialog, kCurrency, int(currency), TRUE, nullptr);
    ktutils::SetChecked(dialog, kLongText, true);
    // Comes after the combos are filled, because it selects entries in them by their values.
    presetRanges(dialog, state);
    // Registered after all items have their starting values, so listsEvent deals only with what
    // happens from here on.
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK | DLGEVENT_EXIT | DLGEVENT_LOOKUP, listsEvent);
    LONG result = 0;
    const int end = DlgDo(dialog);
    if (end == IDOK || end == kExport || end == kClipboard) {
        // Read while the dialog is still open, since the choice comes from its items; it closes
        // only after the print or export is done.
        const ArticleListChoice choice = readChoice(dialog, state);
        if (end == IDOK) {
            const int printed = PrintArticleList(mainWindow, choice);
            if (printed == kFailed) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, a::sListeDruckFehler);
            if (printed == kNothing) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, a::sKeineDaten);
        } else {
            result = ExportArticles(mainWindow, choice, end == kClipboard) >= 0 ? 1 : 0;
        }
    }
    DlgClose(dialog);
    return result;
}

}  // namespace ktabf
