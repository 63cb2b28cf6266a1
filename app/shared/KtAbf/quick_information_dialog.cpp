// The quick information on screen: six pages (partner and article,
// turnover, communication, prices, open items or orders, availability).
// A page that needs a partner or an article refuses without it and goes
// back to the first page. The prices come from quick_information.h.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "KtAbf/article_browse.h"
#include "KtAbf/article_record.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/module_instance.h"
#include "KtAbf/price_lists.h"
#include "KtAbf/queries.h"
#include "KtAbf/quick_information.h"
#include "KtFibu/open_items/open_item_list.h"
#include "KtMain2/list_support.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "controls/listview.h"
#include "db/db.h"
#include "host/module_exports.h"
#include "host/text_services.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace ktabf::information {
namespace {

// The values serve as page indexes in GetPage, SetItemValue and the event handlers, so their order
// has to match the order in which build() adds the pages.
enum Page { kDataPage, kTurnoverPage, kContactPage, kPricePage, kOpenPage, kStockPage };
constexpr LONG kListChoice = 500;

std::string money(const Currency& c, int decimals = 2) { return c.ToStr(decimals, 1); }

// The dialog behind both modes; sales_ is set once and decides which pages, tables and texts are
// used. Callers run build(), then preset(), then Run(). The first page loads person_ and article_,
// and the other pages read these two records instead of searching again. Each page is filled when
// it is selected, so a partner or article changed on the first page shows up on the next visit.
class QuickInformation : public CMultiDlg {
public:
    QuickInformation(HWND mainWindow, bool sales) : mainWindow_(mainWindow), sales_(sales) {}

    // Gives false as soon as a step fails, and the caller then drops the dialog. The pages have to
    // exist before prepare(), which writes into their controls.
    bool build()
    {
        if (!Open(mainWindow_, Instance(), Text(a::sSchnellauskunft).c_str(), DLGMULTI_PAGES, nullptr, "tbAuskunft",
                  nullptr))
            return false;
        // The position in this array becomes the page number. Only the fourth and fifth page
        // differ between the modes, and each variant keeps the same number.
        const char* pages[] = {"AuskunftInit", "AuskunftUmsatz", "AuskunftKomm",
                               sales_ ? "AuskunftPreis" : "AuskunftPreisLief", sales_ ? "AuskunftOP" : "AuskunftOBest",
                               "AuskunftMengen"};
        for (const char* name : pages)
            if (!AddPage(Instance(), name)) return false;
        // Opened for writing, unlike the other records of this dialog, because the note editors
        // update the partner and the article through them.
        person_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktmain2::kOpenReadWrite));
        article_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*sArtikel", ktmain2::kOpenReadWrite));
        if (!person_ || !article_) return false;
        // Has to come before prepare(), which hands this currency to the turnover page's combo
        // box.
        KtGetAbfStatWaehrung(mainWindow_, &statistics_);
        prepare();
        return true;
    }

    // A given number is entered and loaded as if typed.
    void preset(const char* person, const char* article)
    {
        // The partner goes first because loadArticle() takes the partner's tax key for the rate.
        // The other way round the rate would be fixed with key 1.
        if (person && *person) {
            SetItemValue(a::itAKPerson, QVT_TEXT, person, kDataPage);
            loadPerson();
        }
        if (article && *article) {
            SetItemValue(a::itAKArtikel, QVT_TEXT, article, kDataPage);
            loadArticle();
        }
    }

    // Checks what the page needs, then fills it. A refusal returns 1 after refuse() has gone back
    // to the first page; 0 lets the selection stand.
    int OnSelPage(tagDLGEVENTPARAMS* p) override
    {
        const int page = p->nPage;
        // The price page needs a partner only in purchasing, where the price is stored per
        // supplier and article. In sales it works without a customer and starts with the first
        // flat price. The stock page concerns the article alone.
        const bool needsPerson = page == kTurnoverPage || page == kContactPage || page == kOpenPage ||
                                 (page == kPricePage && !sales_);
        const bool needsArticle = page == kPricePage || page == kStockPage;
        UINT missing = 0;
        // The article is tested first, so a purchasing price page that lacks both reports the
        // missing article.
        if (needsArticle && !articleFound_)
            missing = a::sAuskunftArtikelFehlt;
        else if (needsPerson && !personFound_)
            missing = sales_ ? a::sAuskunftKundeFehlt : a::sAuskunftLieferantFehlt;
        if (missing) return refuse(missing);
        switch (page) {
        case kTurnoverPage: showTurnover(); break;
        case kContactPage: showContacts(); break;
        case kPricePage:
            if (sales_) {
                // Each visit starts afresh: the choice follows the customer's price group again
                // and the quantity returns to 1.
                prepareSales();
            } else if (!preparePurchase()) {
                return refuse(a::sNichtGeliefert);
            }
            break;
        case kOpenPage: showOpen(); break;
        case kStockPage: showStock(); break;
        default: break;
        }
        return 0;
    }

    // Reacts when a field is left. A number on the first page is looked up at once, a date redraws
    // the turnover list, and a quantity recalculates the amounts. The page is compared along with
    // the item, so a field counts only on its own page.
    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        const WORD item = p->nItemID;
        const int page = GetCurrentPage();
        if (page == kDataPage && item == a::itAKPerson) loadPerson();
        if (page == kDataPage && item == a::itAKArtikel) loadArticle();
        if (page == kTurnoverPage && (item == a::itAKVon || item == a::itAKBis)) datesLeft(item);
        if (page == kPricePage && (item == a::itAKMenge || item == a::itAKLiefMenge)) calculate();
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        const WORD item = p->nItemID;
        if (item == kPrintCommand) return 1;
        const int page = GetCurrentPage();
        if (page == kDataPage && item == a::itAKPersonNotiz) editPersonNote();
        if (page == kDataPage && item == a::itAKArtikelNotiz) editArticleNote();
        if (page == kOpenPage && !sales_ && item == a::itAKOffeneBestellungen) openOrder();
        if (page == kTurnoverPage && item == a::itAKWaehrung) showTurnover();
        if (page == kPricePage && sales_) {
            // Picking a list in the combo box also switches the list button on, because
            // chosenPrice() reads the combo box only when that button is set.
            if (item == a::itAKPreisliste) {
                SetItemValue(a::itAKWahlListe, QVT_LONG, &kOn, kPricePage);
                calculate();
            } else if (item == a::itAKWahl1 || item == a::itAKWahl2 || item == a::itAKWahl3 || item == a::itAKWahlListe) {
                calculate();
            }
        }
        return 0;
    }

    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID == a::itAKPerson) {
            // The letter limits the browser to customers (D) or suppliers (K). The picked number
            // is written into the field and loaded through loadPerson(), so the found flag, the
            // names and the note button change just as they do after typing.
            if (BrowsePersKto(mainWindow_, person_.get(), text(kDataPage, a::itAKPerson).c_str(), sales_ ? 'D' : 'K') ==
                1) {
                SetItemValue(a::itAKPerson, QVT_TEXT, qvx::TextField(person_.get(), k::PersKtoNummer).c_str(),
                             kDataPage);
                loadPerson();
            }
            // Returned after a cancelled browse too, since the lookup has been dealt with; 0 is
            // left for fields without a browser.
            return 1;
        }
        if (p->nItemID == a::itAKArtikel) {
            if (BrowseArtikel(mainWindow_, article_.get(), 0, text(kDataPage, a::itAKArtikel).c_str(), TRUE, FALSE,
                              FALSE)) {
                SetItemValue(a::itAKArtikel, QVT_TEXT, qvx::TextField(article_.get(), k::ArtNr).c_str(), kDataPage);
                loadArticle();
            }
            return 1;
        }
        return 0;
    }

private:
    // The toolbar's print command: hidden as the dialog opens, and ignored.
    static constexpr WORD kPrintCommand = 1253;
    static constexpr LONG kOn = 1;
    static constexpr LONG kOff = 0;

    // Trimmed, so a field holding only blanks counts as empty for the number lookups and for the
    // article filter of the turnover page.
    std::string text(int page, WORD item) { return std::string(qvx::trim(ktutils::ItemText(GetPage(page), item))); }
    void show(int page, WORD item, const std::string& t) { SetItemValue(item, QVT_TEXT, t.c_str(), page); }
    // Shows the message, returns to the first page and hands back 1 for OnSelPage() to pass on.
    // The first page needs neither partner nor article, so selecting it cannot lead to another
    // refusal.
    int refuse(UINT message)
    {
        DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), message);
        SelectPage(kDataPage);
        return 1;
    }

    // The pages as the dialog opens.
    void prepare()
    {
        DlgToolbarDeleteItem(GetSafeHwnd(), kPrintCommand);
        HWND data = GetPage(kDataPage);
        // The note buttons stay disabled until loadPerson() or loadArticle() has found a record to
        // hold the note.
        DlgItemEnable(data, a::itAKPersonNotiz, FALSE);
        DlgItemEnable(data, a::itAKArtikelNotiz, FALSE);
        DlgItemShow(data, a::itAKLieferantRahmen, !sales_);
        if (!sales_) DlgSetItemValue(data, a::itAKLieferantRahmen, QVT_TEXT, "Lieferant");
        // The number field takes a customer's account (D); purchasing asks
        // for a supplier's (K).
        if (!sales_) DlgItemSetFormat(data, a::itAKPerson, "$C[K#]$PK");
        FillComboWaehrung(mainWindow_, GetPage(kTurnoverPage), a::itAKWaehrung, statistics_, FALSE, nullptr);
        turnoverCurrency_ = ktutils::SelectedData(GetPage(kTurnoverPage), a::itAKWaehrung, statistics_);
        tagKDATE today;
        GetCurDate(&today);
        char date[16] = "";
        DateToStr(&today, date);
        // Only the end date is preset. An empty start date sets no lower limit, so the list then
        // begins with the partner's earliest row.
        show(kTurnoverPage, a::itAKBis, date);
        if (!sales_) {
            DlgItemShow(GetPage(kContactPage), a::itAKVertreter, FALSE);
            DlgItemShow(GetPage(kContactPage), a::itAKVertreterTitel, FALSE);
            // What follows fills the sales version of the price page, which is not added in
            // purchasing.
            return;
        }
        FillComboPreisListen(mainWindow_, GetPage(kPricePage), a::itAKPreisliste);
        tagWUXRECORD* constants = nullptr;
        if (KtGetFKAbf(mainWindow_, &constants, FALSE) && constants) {
            const WORD titles[] = {a::itAKVk1Titel, a::itAKVk2Titel, a::itAKVk3Titel};
            for (int i = 0; i < 3; ++i) {
                LONG currency = 0;
                GetVectorFieldValue(constants, k::FKAbfCurrencyIdx, i, &currency);
                // Index 0 becomes the title "VK 1 [EUR]" when its currency code is EUR. The three
                // flat prices may each have a currency of their own.
                show(kPricePage, titles[i], "VK " + std::to_string(i + 1) + " [" + CurrencyCode(currency) + "]");
            }
        }
        // Stands in for a currency code until calculate() runs with a price list chosen.
        show(kPricePage, a::itAKListenWaehrung, "XXX");
    }

    // Searches by the number on the first page and leaves the result in person_, which the other
    // pages read. Runs after typing, browsing and presetting alike, so personFound_ and the shown
    // names change together.
    void loadPerson()
    {
        const std::string number = text(kDataPage, a::itAKPerson);
        SetFieldValue(person_.get(), k::PersKtoNummer, number.c_str());
        // An empty number is not searched at all and counts as not found.
        personFound_ = !number.empty() && dbFind(person_.get(), k::PersKtoNummer);
        // Clears the number just set for the search and whatever an earlier partner left, so the
        // name fields below turn blank.
        if (!personFound_) ClearRecord(person_.get());
        show(kDataPage, a::itAKKurzbez, qvx::TextField(person_.get(), k::PersKtoKurzbez));
        show(kDataPage, a::itAKName1, qvx::TextField(person_.get(), k::PersKtoName1));
        DlgItemEnable(GetPage(kDataPage), a::itAKPersonNotiz, personFound_);
    }

    // Does for the article what loadPerson() does for the partner, and then fixes the tax rate.
    // When nothing is found it returns early and vatRate_ keeps its old value, which calculate()
    // does not use because it stops without an article.
    void loadArticle()
    {
        const std::string number = text(kDataPage, a::itAKArtikel);
        SetFieldValue(article_.get(), k::ArtNr, number.c_str());
        articleFound_ = !number.empty() && dbFind(article_.get(), k::ArtNr);
        if (!articleFound_) ClearRecord(article_.get());
        show(kDataPage, a::itAKArtName1, qvx::TextField(article_.get(), k::ArtName1));
        show(kDataPage, a::itAKArtName2, qvx::TextField(article_.get(), k::ArtName2));
        DlgItemEnable(GetPage(kDataPage), a::itAKArtikelNotiz, articleFound_);
        if (!articleFound_) return;
        // The rate is fixed when the article is loaded.
        const LONG partnerKey = personFound_ ? qvx::LongField(person_.get(), k::PersKtoStSchl) : 1;
        vatRate_ = ArticleTaxRate(mainWindow_, partnerKey, qvx::LongField(article_.get(), k::ArtUstSatz), sales_);
    }

    Currency priceUnit() { return PriceUnitFactor(mainWindow_, qvx::LongField(article_.get(), k::ArtPE)); }
    // A factor of 100 and the unit kg read "100 kg".
    std::string priceUnitText()
    {
        return priceUnit().ToStr(0, 0) + " " + qvx::TextField(article_.get(), k::ArtME);
    }
    // Text that is not a number gives a quantity of 0, so the amounts become 0 instead of keeping
    // those of the last valid entry.
    Currency quantity(WORD item)
    {
        tagCY value{};
        if (!atocurr(text(kPricePage, item).c_str(), &value, 1)) return Currency();
        return Currency(value);
    }

    // ------------------------------------------------------ prices
    void prepareSales()
    {
        const LONG group = personFound_ ? qvx::LongField(person_.get(), k::PersKtoPreisGruppe) : 1;
        const LONG choice = PriceChoiceOfGroup(group);
        const WORD buttons[] = {a::itAKWahl1, a::itAKWahl2, a::itAKWahl3, a::itAKWahlListe};
        for (int i = 0; i < 4; ++i) {
            // Sets one button of the four: choice 2 matches i = 1, while choice 503 stands for
            // list 3 and matches only the fourth button.
            const bool on = choice > kListChoice ? i == 3 : i == choice - 1;
            SetItemValue(buttons[i], QVT_LONG, on ? &kOn : &kOff, kPricePage);
        }
        if (choice > kListChoice) {
            const LONG list = choice - kListChoice;
            // The combo box is searched by list number, not by position: choice 503 looks for the
            // entry whose number is 3. If there is none, the selection is left alone.
            const int index = DlgListFindIndex(GetPage(kPricePage), a::itAKPreisliste, list);
            if (index >= 0) DlgListSetCurIndex(GetPage(kPricePage), a::itAKPreisliste, index);
        }
        const WORD prices[] = {a::itAKVk1, a::itAKVk2, a::itAKVk3};
        const WORD discounts[] = {a::itAKRabatt1, a::itAKRabatt2, a::itAKRabatt3};
        for (int i = 0; i < 3; ++i) {
            show(kPricePage, prices[i], money(MoneyElement(article_.get(), k::ArtVkPreis, i)));
            show(kPricePage, discounts[i], money(MoneyElement(article_.get(), k::ArtVkRabatt, i)));
        }
        show(kPricePage, a::itAKPreisJe, priceUnitText());
        // Has to be written before calculate(), which reads the quantity and the choice back from
        // the controls.
        show(kPricePage, a::itAKMenge, "1");
        calculate();
    }

    // The reverse of the button setting in prepareSales(): turns the buttons back into a choice
    // number. The second button gives 2, and the list button with list 3 selected gives 503.
    LONG chosenPrice()
    {
        const WORD buttons[] = {a::itAKWahl1, a::itAKWahl2, a::itAKWahl3};
        for (int i = 0; i < 3; ++i) {
            LONG on = 0;
            GetItemValue(buttons[i], QVT_LONG, &on, kPricePage);
            if (on == 1) return i + 1;
        }
        LONG list = 0;
        GetItemValue(a::itAKWahlListe, QVT_LONG, &list, kPricePage);
        // With no button set the choice is 0, which SalesPriceOf() rejects, so calculate() shows
        // zero amounts.
        if (list != 1) return 0;
        return kListChoice + ktutils::SelectedData(GetPage(kPricePage), a::itAKPreisliste, 0);
    }

    // The common recalculation for both modes, run when the page is filled, a quantity is left or
    // another price is chosen. It reads its input from the controls each time, so they have to be
    // up to date before the call.
    void calculate()
    {
        if (!articleFound_) return;
        if (!sales_) return calculatePurchase();
        const LONG choice = chosenPrice();
        const auto q = QuickSalesPriceOf(mainWindow_, article_.get(), choice, quantity(a::itAKMenge), vatRate_);
        // Without a price the amounts are shown as 0, so no figures of an earlier choice remain on
        // the page.
        const PriceResult r = q ? q->result : PriceResult{};
        // The list's own fields are written only while a list is chosen; after a change to a flat
        // price they go on showing the last list.
        if (choice > kListChoice) {
            show(kPricePage, a::itAKListenPreis, money(q ? q->source.price : Currency()));
            show(kPricePage, a::itAKListenRabatt, money(q ? q->source.discount : Currency()));
            show(kPricePage, a::itAKListenWaehrung, q ? CurrencyCode(q->source.currency) : "");
        }
        show(kPricePage, a::itAKStaffel, money(q ? q->tier : Currency()));
        show(kPricePage, a::itAKNetto, money(r.net));
        show(kPricePage, a::itAKMwStSatz, money(vatRate_));
        show(kPricePage, a::itAKMwSt, money(r.vat));
        show(kPricePage, a::itAKBrutto, money(r.gross));
    }

    // Finds the supplier's row for the article and fills the purchasing price page from it. The
    // row stays open in supplierRow_, so a changed quantity is calculated without another search.
    // False makes OnSelPage() refuse the page.
    bool preparePurchase()
    {
        supplierRow_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*ArtLief", ktmain2::kOpenRead));
        if (!supplierRow_) return false;
        SetFieldValue(supplierRow_.get(), k::ArtLiefLiefNr, qvx::TextField(person_.get(), k::PersKtoNummer).c_str());
        SetFieldValue(supplierRow_.get(), k::ArtLiefArtNr, qvx::TextField(article_.get(), k::ArtNr).c_str());
        // The key covers supplier and article together, so both fields have to be set before the
        // search.
        if (!dbFind(supplierRow_.get(), k::ArtLiefLiefArt)) return false;
        const LONG currency = qvx::LongField(person_.get(), k::PersKtoDefWaehrungIdx);
        // The two prices can be in different currencies: the supplier's price is titled with the
        // partner's default currency, the average price with the currency of the statistics.
        show(kPricePage, a::itAKEkPreisTitel, "EK-Preis [" + CurrencyCode(currency) + "]");
        show(kPricePage, a::itAKEkQuerTitel, "mittl. EK [" + CurrencyCode(statistics_) + "]");
        show(kPricePage, a::itAKEkQuer, money(qvx::MoneyField(article_.get(), k::ArtEkQuer)));
        show(kPricePage, a::itAKMindestmenge, qvx::TextField(supplierRow_.get(), k::ArtBestellMinStr));
        show(kPricePage, a::itAKEkPreis, money(qvx::MoneyField(supplierRow_.get(), k::ArtLiefEKPreis)));
        char date[16] = "";
        const auto priceDate = qvx::FieldValue<tagKDATE>(supplierRow_.get(), k::ArtEKDatum);
        DateToStr(&priceDate, date);
        show(kPricePage, a::itAKEkDatum, date);
        show(kPricePage, a::itAKLiefPreisJe, priceUnitText());
        show(kPricePage, a::itAKLiefRabatt, money(qvx::MoneyField(supplierRow_.get(), k::ArtLiefRabatt)));
        // The supplier's discount group, when it exists.
        const std::string group = qvx::TextField(supplierRow_.get(), k::ArtRabattGrp);
        // Reset first because the member still holds the rate of the last visit. Without this, an
        // article that has no group would be reduced by the previous article's rate.
        groupRate_ = Currency();
        bool groupFound = false;
        qvx::RecordPtr groups(dbCreateOpenRecord(mainWindow_, nullptr, "*ABFRabat", ktmain2::kOpenRead));
        if (groups && !group.empty()) {
            // Groups are looked up by supplier and group number, so the same number can carry
            // another rate at another supplier.
            SetFieldValue(groups.get(), k::RGrLieferant, qvx::TextField(person_.get(), k::PersKtoNummer).c_str());
            SetFieldValue(groups.get(), k::RGrNr, group.c_str());
            groupFound = dbFind(groups.get(), k::RGrKeyNr) != 0;
            if (groupFound) groupRate_ = qvx::MoneyField(groups.get(), k::RGrSatz);
        }
        // A group number stored with the article but not on file is shown blank, and its rate
        // counts as 0.
        show(kPricePage, a::itAKRabattGruppe, groupFound ? group : "");
        show(kPricePage, a::itAKRabattGruppeSatz, groupFound ? money(groupRate_) : "");
        show(kPricePage, a::itAKLiefMenge, "1");
        calculatePurchase();
        return true;
    }

    // Calculates from the open supplier row and the rates held in members. For example, 40 pieces
    // at 250 per 100 make 100.00; less 10 per cent supplier discount 90.00; less 5 per cent group
    // rate 85.50; with 20 per cent tax 17.10 the gross amount is 102.60.
    void calculatePurchase()
    {
        if (!supplierRow_) return;
        const PriceResult r = CalcPurchasePrice(qvx::MoneyField(supplierRow_.get(), k::ArtLiefEKPreis),
                                                quantity(a::itAKLiefMenge), priceUnit(),
                                                qvx::MoneyField(supplierRow_.get(), k::ArtLiefRabatt), groupRate_,
                                                vatRate_);
        show(kPricePage, a::itAKLiefNetto, money(r.net));
        show(kPricePage, a::itAKLiefMwStSatz, money(vatRate_));
        show(kPricePage, a::itAKLiefMwSt, money(r.vat));
        show(kPricePage, a::itAKLiefBrutto, money(r.gross));
    }

    // ------------------------------------------------------ notes
    // The only changes the quick information makes: a confirmed note is
    // written back to the partner or the article at once.
    void editPersonNote()
    {
        if (!personFound_) return;
        const std::string title = Text(sales_ ? a::sKundenNotiz : a::sLieferantenNotiz);
        // The editor works on person_ itself, the record the other pages read, so a confirmed note
        // needs no reload.
        if (MemoEdit(person_.get(), k::PersKtoNotiz, title.c_str())) dbUpdate(person_.get(), k::PersKtoNummer);
    }
    void editArticleNote()
    {
        if (!articleFound_) return;
        if (MemoEdit(article_.get(), k::ArtMemo, Text(a::sArtikelNotiz).c_str())) dbUpdate(article_.get(), k::ArtNr);
    }

    // The order of the chosen line of the open orders, shown read-only in
    // the purchasing overview of the document engine (a library above this
    // one, reached through its export).
    void openOrder()
    {
        HWND list = DlgGetItem(GetPage(kOpenPage), a::itAKOffeneBestellungen);
        const LONG row = ListViewGetCurSel(list);
        if (row < 0) return;
        char line[512] = "";
        ListViewGetItemText(list, int(row), line, sizeof line);
        const std::string text = line;
        // The order number is whatever precedes the first tab, which relies on showOpen() putting
        // it in the first column.
        const std::string number = text.substr(0, text.find('\t'));
        qvx::RecordPtr order(dbCreateOpenRecord(mainWindow_, nullptr, "*BestDok", ktmain2::kOpenRead));
        bool found = false;
        if (order) {
            MouseWait();
            dbReadQuerySQL(order.get(), sql::kBestellungNachNummer, {qvx::SqlValue(number)}, [&] {
                found = true;
                // Ends the query after the first row, which stays in the order record and is
                // passed to the viewer below.
                return false;
            });
            MouseNormal();
        }
        if (!found) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), a::sKeineInformationen);
            return;
        }
        LONG code = 0;
        // When the library or its export cannot be found, nothing opens and no message appears.
        // The 0 leaves the take-over switch off.
        if (const auto view = qvx::GetModuleProc<ViewBestDocumentProc>(kViewerLibrary, kViewBestDocumentExport))
            view(mainWindow_, order.get(), 0, &code);
    }

    // ------------------------------------------------------ other pages
    void datesLeft(WORD item)
    {
        tagKDATE from{}, to{};
        const bool hasFrom = StrToDate(text(kTurnoverPage, a::itAKVon).c_str(), &from) != 0;
        const bool hasTo = StrToDate(text(kTurnoverPage, a::itAKBis).c_str(), &to) != 0;
        // When the dates are the wrong way round, the one just left wins and the other is set
        // equal to it. With an end date of 5 March, entering 10 March as the start moves the end
        // to 10 March. An empty or unreadable date is not compared.
        if (hasFrom && hasTo && DateCmp(&from, &to) > 0)
            show(kTurnoverPage, item == a::itAKVon ? a::itAKBis : a::itAKVon, text(kTurnoverPage, item));
        showTurnover();
    }

    // Where the turnover of each mode lies.
    struct Statistics {
        const char* table;
        WORD key, partner, article, date, quantity, amount;
    };
    static constexpr Statistics kSalesStatistics{"*AbfStat",     k::ABFStatPrimKey, k::ABFStatKundenNr, k::ABFStatArtNr,
                                                 k::ABFStatDatum, k::ABFStatMenge,   k::ABFStatUmsatz};
    static constexpr Statistics kPurchaseStatistics{"*BestStat",     k::BestStatAuskunftKey, k::BestStatLiefNr,
                                                    k::BestStatArtNr, k::BestStatDatum,        k::BestStatMenge,
                                                    k::BestStatUmsatz};

    // The partner's statistics rows in the dates (and of the article when
    // one is entered), converted into the chosen currency, with their total.
    void showTurnover()
    {
        HWND list = DlgGetItem(GetPage(kTurnoverPage), a::itAKUmsatz);
        // Emptied before the checks below, so rows of a previous partner do not stay when the
        // method returns early.
        ListViewClear(list);
        if (!personFound_) return;
        const Statistics& t = sales_ ? kSalesStatistics : kPurchaseStatistics;
        turnoverCurrency_ = ktutils::SelectedData(GetPage(kTurnoverPage), a::itAKWaehrung, statistics_);
        // Opened on first use and kept for later redraws. The mode is fixed for the life of the
        // dialog, so the table stays the right one.
        if (!statisticsRows_)
            statisticsRows_.reset(dbCreateOpenRecord(mainWindow_, nullptr, t.table, ktmain2::kOpenRead));
        if (!statisticsRows_) return;
        tagKDATE from{}, to{}, today{};
        GetCurDate(&today);
        const bool hasFrom = StrToDate(text(kTurnoverPage, a::itAKVon).c_str(), &from) != 0;
        const bool hasTo = StrToDate(text(kTurnoverPage, a::itAKBis).c_str(), &to) != 0;
        const std::string partner = qvx::TextField(person_.get(), k::PersKtoNummer);
        // The filter takes the number as typed on the first page, whether or not it was found. An
        // unknown number therefore usually leaves just the total line.
        const std::string only = text(kDataPage, a::itAKArtikel);
        qvx::RecordPtr articles(dbCreateOpenRecord(mainWindow_, nullptr, "*sArtikel", ktmain2::kOpenRead));
        tagWUXRECORD* s = statisticsRows_.get();
        // The record still holds the row where the last run stopped. Without clearing it, its
        // other key fields could make the search start in the middle of the partner's rows.
        ClearRecord(s);
        SetFieldValue(s, t.partner, partner.c_str());
        Currency total;
        int row = 0;
        // Starts at the first row not before the partner's key and goes on while the partner
        // matches. A partner without rows lands on a stranger's row or on none, and the loop does
        // not run.
        for (bool on = dbFindGreaterEq(s, t.key); on && qvx::TextField(s, t.partner) == partner;
             on = dbGetNext(s, t.key)) {
            const auto date = qvx::FieldValue<tagKDATE>(s, t.date);
            const std::string number = qvx::TextField(s, t.article);
            // Both dates are inclusive, and an empty or unreadable one sets no limit. Skipped rows
            // do not count towards the total either.
            if ((hasFrom && DateCmp(&date, &from) < 0) || (hasTo && DateCmp(&date, &to) > 0) ||
                (!only.empty() && number != only))
                continue;
            // Stays in place when the article is no longer on file; the row is still listed and
            // counted, with its quantity at two decimals.
            std::string name = Text(a::sGeloescht);
            int decimals = 2;
            if (articles) {
                SetFieldValue(articles.get(), k::ArtNr, number.c_str());
                if (dbFind(articles.get(), k::ArtNr)) {
                    name = qvx::TextField(articles.get(), k::ArtName1);
                    // Keeps the number of decimals within 0 to 4: a stored 6 is shown with 4, a
                    // negative value with none.
                    decimals = std::clamp(int(qvx::LongField(articles.get(), k::ArtNKS)), 0, 4);
                }
            }
            Currency amount = qvx::MoneyField(s, t.amount);
            // Converted as of today, not of the row's date, and before adding, so the total is in
            // the chosen currency and is the sum of the converted amounts.
            if (turnoverCurrency_ != statistics_) amount.DoConvert(statistics_, int(turnoverCurrency_), &today);
            total += amount;
            char shown[16] = "";
            DateToStr(&date, shown);
            const std::string line = std::string(shown) + "\t" + number + "\t" + name + "\t" +
                                     qvx::MoneyField(s, t.quantity).ToStr(decimals, 1) + "\t" + money(amount);
            ListViewInsertItem(list, row++, line.c_str(), 0);
        }
        // Four tabs skip date, number, name and quantity, so the rule and the total stand in the
        // amount column.
        ListViewInsertItem(list, row++, "\t\t\t\t----------", 0);
        ListViewInsertItem(list, row, ("\t\t\t\t" + money(total)).c_str(), 0);
    }

    // Fills the address from the partner's record and the list from two sources: first the
    // telephone and fax numbers of the partner itself, then its rows in the contact table. The
    // first two lines appear even if that table cannot be opened.
    void showContacts()
    {
        tagWUXRECORD* p = person_.get();
        show(kContactPage, a::itAKVertreter, qvx::TextField(p, k::PersKtoVertreter));
        show(kContactPage, a::itAKStrasse, qvx::TextField(p, k::PersKtoStrasse));
        show(kContactPage, a::itAKOrt, qvx::TextField(p, k::PersKtoLandPlz) + " " + qvx::TextField(p, k::PersKtoOrt));
        HWND list = DlgGetItem(GetPage(kContactPage), a::itAKKontakte);
        ListViewClear(list);
        int row = 0;
        auto add = [&](const std::string& line) { ListViewInsertItem(list, row++, line.c_str(), 0); };
        add("Sprache\t" + Text(a::sTelefon) + "\t" + qvx::TextField(p, k::PersKtoTelefon) + "\t" +
            qvx::TextField(p, k::PersKtoAnsprech));
        add("FAX\t" + Text(a::sFax) + "\t" + qvx::TextField(p, k::PersKtoTelefax) + "\t");
        qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow_, nullptr, "*sperskom", ktmain2::kOpenRead));
        if (!rows) return;
        const std::string number = qvx::TextField(p, k::PersKtoNummer);
        // Indexed by the stored contact type, so the order is part of the data: type 2 shows as
        // EMail. A type outside 0 to 5 leaves the first column blank.
        const char* kinds[] = {"Sprache", "FAX", "EMail", "Data", "EDI", "MailDruck"};
        SetFieldValue(rows.get(), k::PersKommNummer, number.c_str());
        // The same walk as in showTurnover(): begin at the partner's first row and stop when the
        // number changes. The record is newly opened here, so only the number is set before the
        // search.
        for (bool on = dbFindGreaterEq(rows.get(), k::PersKommKey);
             on && qvx::TextField(rows.get(), k::PersKommNummer) == number; on = dbGetNext(rows.get(), k::PersKommKey)) {
            const LONG kind = qvx::LongField(rows.get(), k::PersKommTyp);
            add(std::string(kind >= 0 && kind < 6 ? kinds[kind] : "") + "\t" +
                qvx::TextField(rows.get(), k::PersKommName) + "\t" + qvx::TextField(rows.get(), k::PersKommNr) +
                "\t" + qvx::TextField(rows.get(), k::PersKommAnsprech));
        }
    }

    // In sales the list of open items is filled by the shared routine of the accounting library;
    // in purchasing the open orders are read here, one line per order.
    void showOpen()
    {
        const std::string partner = qvx::TextField(person_.get(), k::PersKtoNummer);
        if (sales_) {
            HWND list = DlgGetItem(GetPage(kOpenPage), a::itAKOffenePosten);
            ListViewClear(list);
            FillOPListView(mainWindow_, list, partner.c_str());
            return;
        }
        HWND list = DlgGetItem(GetPage(kOpenPage), a::itAKOffeneBestellungen);
        ListViewClear(list);
        qvx::RecordPtr orders(dbCreateOpenRecord(mainWindow_, nullptr, "*BestDok", ktmain2::kOpenRead));
        if (!orders) return;
        int row = 0;
        dbReadQuerySQL(orders.get(), sql::kOffeneBestellungen, {qvx::SqlValue(partner)}, [&] {
            tagWUXRECORD* o = orders.get();
            char date[16] = "";
            const auto day = qvx::FieldValue<tagKDATE>(o, k::BestDocDatum);
            DateToStr(&day, date);
            // The order number has to stay the first column, because openOrder() cuts it out of
            // the line to find the order again.
            const std::string line = qvx::TextField(o, k::BestDocErfNr) + "\t" + date + "\t" +
                                     money(qvx::MoneyField(o, k::BestDocSumme)) + "\t" +
                                     CurrencyCode(qvx::LongField(o, k::BestDocWaehrungIdx)) + "\t";
            ListViewInsertItem(list, row++, line.c_str(), 0);
            // Asks for the next row; openOrder() returns false at this point to stop after one.
            return true;
        });
    }

    void showStock()
    {
        qvx::RecordPtr q(dbCreateOpenRecord(mainWindow_, nullptr, "*ArtMenge", ktmain2::kOpenRead));
        if (!q) return;
        SetFieldValue(q.get(), k::ArtMengeNr, qvx::TextField(article_.get(), k::ArtNr).c_str());
        // An article without a stock row shows the fields of an empty record instead of a refusal.
        if (!dbFind(q.get(), k::ArtMengeNr)) ClearRecord(q.get());
        const std::pair<WORD, WORD> fields[] = {{a::itAKMinimal, k::ArtMinBestandStr},
                                                {a::itAKBestand, k::ArtBestandStr},
                                                {a::itAKDisponiert, k::ArtReserviertStr},
                                                {a::itAKBestellt, k::ArtBestelltStr},
                                                {a::itAKVerfuegbar, k::ArtVerfuegbarStr}};
        for (auto [item, field] : fields) show(kStockPage, item, qvx::TextField(q.get(), field));
        show(kStockPage, a::itAKME, qvx::TextField(article_.get(), k::ArtME));
    }

    HWND mainWindow_;
    bool sales_;
    // person_ and article_ are opened once in build() and hold what the first page found.
    // supplierRow_ is opened anew on each visit to the purchasing price page, statisticsRows_ once
    // when the turnover is first shown.
    qvx::RecordPtr person_, article_, supplierRow_, statisticsRows_;
    // The currency the turnover amounts are stored in; showTurnover() converts only when another
    // one is chosen.
    int statistics_ = 0;
    LONG turnoverCurrency_ = 0;
    // Set only by loadPerson() and loadArticle(). The pages test these flags, not the records,
    // which exist even when nothing was found.
    bool personFound_ = false, articleFound_ = false;
    // vatRate_ is set when an article is loaded, groupRate_ when the purchasing price page is
    // filled; the calculations only read them.
    Currency vatRate_, groupRate_;
};

}  // namespace
}  // namespace ktabf::information

LONG PreisSchnellauskunft(HWND mainWindow, const char* customer, const char* supplier, const char* article,
                          BOOL salesMode)
{
    // A null pointer and an empty text both count as not given.
    auto given = [](const char* number) { return number && *number; };
    if ((salesMode && given(supplier)) || (!salesMode && given(customer)) || (given(customer) && given(supplier))) {
        LogMsg(-1, "Schnellauskunft: Falsche Parameterübergabe");
        return 0;
    }
    auto dialog = std::make_unique<ktabf::information::QuickInformation>(mainWindow, salesMode != FALSE);
    if (!dialog->build()) return 0;
    // Only after build(), since presetting writes into the pages and searches with the records
    // opened there. The mode decides which partner number is passed on.
    dialog->preset(salesMode ? customer : supplier, article);
    return dialog->Run();
}
