// The web-shop catalogue: tree codes and what the buttons may do, the editor
// run headless on the fixture company (catalogues, categories, articles,
// saved and read back), the document of a small catalogue, and its upload
// to a local shop that confirms, refuses or cannot be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "KtAbf/tests/article_test.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/tests/tax_fixture.h"
#include "KtApi/catalog/catalog_dialog.h"
#include "KtApi/catalog/catalog_document.h"
#include "KtApi/catalog/catalog_store.h"
#include "KtApi/catalog/catalog_tree.h"
#include "KtApi/catalog/catalog_upload.h"
#include "KtUtils/online_services.h"
#include "forms/mail.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"

namespace ktapi::test {
namespace {

namespace k = ids::KtrWin;
namespace fs = std::filesystem;
using namespace ktapi::catalog;
using Texts = std::vector<std::string>;
using articles::test::Amount;
using masterdata::test::Messages;

// The dialog item of the tree view. The helpers shownTree, item and selectItem reach the tree
// through it, and the scripts pass it to editNodeText.
constexpr WORD kTree = 3001;

// A code written from the top level down: Code({2, 1}) is element 9 = 2,
// element 8 = 1.
tagTREEVAL Code(std::initializer_list<int> levels)
{
    // The braces zero every element, and levels that are not listed stay 0. Code({1, 2, 3}) fills
    // elements 9, 8 and 7 and leaves 6 to 0 at zero. A list longer than kLevels would write below
    // element 0.
    tagTREEVAL code{};
    int element = kLevels - 1;
    for (int n : levels) code.level[element--] = static_cast<WORD>(n);
    return code;
}

// Keeps the order of the ids, so comparing the result checks the order of the nodes as well as
// their names.
Texts Labels(const CatalogTree& tree, const std::vector<CatalogTree::Id>& ids)
{
    Texts out;
    for (auto id : ids) out.push_back(tree.node(id).label);
    return out;
}

// ---------------------------------------------------------------- the tree

TEST(CatalogTree, ChildrenAreNumberedNewestFirstDownToTenLevels)
{
    CatalogTree tree;
    const auto root = tree.addRoot("Katalog");
    const auto first = *tree.addCategory(root, "Eins");
    tree.addCategory(root, "Zwei");
    const auto third = *tree.addCategory(root, "Drei");
    EXPECT_EQ(Labels(tree, tree.children(root)), (Texts{"Drei", "Zwei", "Eins"}));
    EXPECT_TRUE(SameCode(tree.node(third).code, Code({3})));
    EXPECT_TRUE(SameCode(tree.node(first).code, Code({1})));

    // A deleted sibling's number is taken again only when it was the highest.
    tree.remove(third);
    // With Drei gone, Zwei holds the highest number, 2, so Vier gets 3.
    EXPECT_TRUE(SameCode(tree.node(*tree.addCategory(root, "Vier")).code, Code({3})));

    // Down to level 10; an item there takes no child, neither category nor article.
    auto parent = first;
    // Starts at 2 because Eins is already level 1. Each of the nine new nodes is the only child of
    // its parent and so gets number 1, which gives the ten ones expected below.
    for (int level = 2; level <= kLevels; ++level) {
        const auto child = tree.addCategory(parent, "Ebene");
        // Must be fatal: the next line dereferences the result, which is empty when the category
        // was refused.
        ASSERT_TRUE(child) << level;
        parent = *child;
    }
    EXPECT_TRUE(SameCode(tree.node(parent).code, Code({1, 1, 1, 1, 1, 1, 1, 1, 1, 1})));
    EXPECT_FALSE(ChildElement(tree.node(parent).code));
    EXPECT_FALSE(tree.addCategory(parent, "Elf"));
    EXPECT_FALSE(tree.addArticle(parent, "A-1", "Hammer", ""));
    EXPECT_TRUE(SameCode(ParentCode(Code({1, 2, 3})), Code({1, 2})));

    // Rows read back in code order rebuild the same tree, siblings newest first.
    std::vector<CatalogNode> rows;
    for (auto id : tree.preOrder()) rows.push_back(tree.node(id));
    // Element 9 is the top level, so the arrays are compared from the back. Code({1}) and Code({1,
    // 1}) agree in element 9 and then differ as 0 against 1 in element 8, so the parent comes
    // first. Comparing from the front would let the deepest level decide and could put children
    // ahead of their parents.
    std::sort(rows.begin(), rows.end(), [](const CatalogNode& a, const CatalogNode& b) {
        return std::lexicographical_compare(std::rbegin(a.code.level), std::rend(a.code.level), std::rbegin(b.code.level),
                                            std::rend(b.code.level));
    });
    CatalogTree again;
    again.load(rows);
    EXPECT_EQ(Labels(again, again.preOrder()), Labels(tree, tree.preOrder()));
}

// The buttons depend on what the selected node already holds: a category with articles takes no
// branches, one with branches takes no articles, and an empty one takes either. Only the root
// allows the whole catalogue to be deleted. The id -1 belongs to no node, and everything is denied
// for it.
TEST(CatalogTree, TheSelectionDecidesWhatMayBeAdded)
{
    CatalogTree tree;
    const auto root = tree.addRoot("Katalog");
    const auto empty = *tree.addCategory(root, "Leer");
    const auto branches = *tree.addCategory(root, "Äste");
    tree.addCategory(branches, "Ast");
    const auto goods = *tree.addCategory(root, "Waren");
    const auto article = *tree.addArticle(goods, "A-1", "Hammer", "");
    struct Case {
        CatalogTree::Id selected;
        bool newBranch, addArticles, deleteCatalog, deleteItem;
    } cases[] = {
        {root, true, false, true, true},       {empty, true, true, false, true},
        {branches, true, false, false, true},  {goods, false, true, false, true},
        {article, false, false, false, true},  {-1, false, false, false, false},
    };
    for (const Case& c : cases) {
        const CatalogActions a = tree.actions(c.selected);
        EXPECT_EQ(a.newBranch, c.newBranch) << c.selected;
        EXPECT_EQ(a.addArticles, c.addArticles) << c.selected;
        EXPECT_EQ(a.deleteCatalog, c.deleteCatalog) << c.selected;
        EXPECT_EQ(a.deleteItem, c.deleteItem) << c.selected;
    }
}

// ------------------------------------------------------------- the company

// The host's online services as a test sets them: the shops named, the
// capacity, and the answer the shop gives to every catalogue sent.
class ScriptedShops : public ktutils::OnlineServices {
public:
    std::vector<std::string> shops() const override { return names; }
    // The shop number is ignored, so every shop named reports the same capacity.
    std::string shopItemCount(int) const override { return capacity; }
    bool sendCatalog(const std::string& document, int shop, ktutils::ShopAnswer& a) override
    {
        // Shops are counted from 1, so with one name only shop 1 is known. For any other number
        // the answer is left untouched and nothing is recorded.
        if (shop < 1 || shop > static_cast<int>(names.size())) return false;
        // Recorded whatever the answer says, so a catalogue the shop refuses still counts as sent.
        sent.push_back(document);
        a = answer;
        return true;
    }

    std::vector<std::string> names;
    std::string capacity = ktutils::kUnlimitedItems;
    // Left as constructed it counts as a confirmation: the test of the successful upload sets no
    // answer of its own.
    ktutils::ShopAnswer answer;
    std::vector<std::string> sent;
};

// The fixture company with two articles, A-1 and B-1, and scripted online services attached to its
// window. The shop list is empty here, and CatalogUploadTest adds one. The helpers open the tables
// anew on each call, so the tests compare what was stored and not what a dialog still holds.
class CatalogTest : public articles::test::ArticleTest {
protected:
    void SetUp() override
    {
        ArticleTest::SetUp();
        // A failed ASSERT in the base class only leaves the base SetUp. Without this check the
        // steps below would run on a company that was not set up.
        if (HasFatalFailure()) return;
        ktutils::SetHostOnlineServices(window(), &shops_);
        // Articles of tax class 0 are sold with output-tax key 1 at 19 %.
        ledger::test::StoreTaxKey(window(), ledger::test::Key(ktfibu::kOutputTax, 1, {1, 1, 2021}, Currency(19), "S177600"));
        ASSERT_TRUE(ktfibu::StoreProposals(window(), ktfibu::kProposalCustomerArticle, 1, {{0, 1}}));
        // The angle brackets and the ß are there for the document test, which expects the brackets
        // escaped and the ß kept as it is.
        storeArticle("A-1", 7, false, "Hammer <groß>");
        storeArticle("B-1", 7, false, "Zange");
        setArticle("A-1", [](tagWUXRECORD* r) {
            SetFieldValue(r, k::ArtName2, "Schlosserhammer");
            SetFieldValue(r, k::ArtME, "Stk");
            const LONG places = 2;
            // B-1 gets neither a second name nor a unit nor decimal places, so the document test
            // sees both the filled and the empty form of these fields.
            SetFieldValue(r, k::ArtNKS, &places);
            const tagCY price = Amount("10.00").Cy();
            // Element 0 is the net price the document starts from: 10.00 in a net catalogue, 11.90
            // in a gross one.
            SetVectorFieldValue(r, k::ArtVkPreis, 0, &price);
        });
        setArticle("B-1", [](tagWUXRECORD* r) {
            const tagCY price = Amount("5.95").Cy();
            SetVectorFieldValue(r, k::ArtVkPreis, 0, &price);
        });
    }
    void TearDown() override
    {
        // The window was given the address of a member of this fixture, so it is taken back before
        // the base class tears down and before shops_ is destroyed.
        ktutils::SetHostOnlineServices(window(), nullptr);
        ArticleTest::TearDown();
    }

    template <class Change>
    void setArticle(const char* number, Change change)
    {
        // The stored record is read before the change is applied, so fields the change does not
        // touch keep their values. The article must exist already. A failed ASSERT leaves only
        // this helper, and the calling test runs on.
        qvx::RecordPtr a = open("*sArtikel");
        SetFieldValue(a.get(), k::ArtNr, number);
        ASSERT_TRUE(dbFind(a.get(), k::ArtNr)) << number;
        change(a.get());
        ASSERT_TRUE(dbUpdate(a.get(), k::ArtNr)) << number;
    }
    LONG pictureMark(const char* number)
    {
        qvx::RecordPtr a = open("*sArtikel", 3);
        SetFieldValue(a.get(), k::ArtNr, number);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(dbFind(a.get(), k::ArtNr)) << number;
        return qvx::LongField(a.get(), k::ArtPicUploaded);
    }
    // A picture of the article in the company's picture folder.
    void givePicture(const char* number, const std::string& name, std::size_t bytes)
    {
        char folder[260] = "";
        ASSERT_TRUE(GetPicturePath(window(), folder, 0, sizeof folder));
        fs::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the article refers to it. The name is used without an extension, and the document later
        // sends "bild-a1" as bild-a1.jpg.
        std::ofstream(fs::path(folder) / name, std::ios::binary) << std::string(bytes, 'J');
        setArticle(number, [&](tagWUXRECORD* r) { SetFieldValue(r, k::ArtAbbildung, name.c_str()); });
    }

    std::vector<CatalogNode> storedRows(LONG number)
    {
        qvx::RecordPtr rows = open("*WebShopCatalogTreeNew");
        return LoadCatalogRows(rows.get(), number);
    }
    std::vector<CatalogEntry> storedList()
    {
        qvx::RecordPtr shops = open("*WebShop");
        return LoadCatalogList(window(), shops.get());
    }

    // The tree view's labels in pre-order, each indented by its depth.
    static Texts shownTree(qvx::DlgDriver& d)
    {
        HWND tree = DlgGetItem(d.window(), kTree);
        Texts out;
        for (HTREEITEM i = TreeViewGetFirstItem(tree); i; i = TreeViewGetNextItem(tree, i)) {
            int depth = 0;
            // Counts the parents up to the root, which itself has depth 0. An article in a top
            // category has depth 2 and is shown with four leading spaces.
            for (HTREEITEM p = TreeViewGetParentItem(tree, i); p; p = TreeViewGetParentItem(tree, p)) ++depth;
            char text[300] = "";
            TreeViewGetItemText(tree, i, text, sizeof text);
            out.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + text);
        }
        return out;
    }
    // Searches by label alone, so a script must keep the labels it looks for unique.
    static HTREEITEM item(qvx::DlgDriver& d, const char* label)
    {
        return TreeViewFindItem(DlgGetItem(d.window(), kTree), label);
    }
    static void selectItem(qvx::DlgDriver& d, const char* label)
    {
        HTREEITEM i = item(d, label);
        ASSERT_TRUE(i) << label;
        TreeViewSetCurSel(DlgGetItem(d.window(), kTree), i);
    }

    ScriptedShops shops_;
};

TEST_F(CatalogTest, TheEditorKeepsCataloguesWithTheirTrees)
{
    // The script is only registered here. It runs when CatalogUpload opens the dialog further
    // down, so the locals captured by reference must live until then.
    qvx::ScriptDialog("CatalogUpload", [&](qvx::DlgDriver& d) {
        // A company without catalogues, online services without shops.
        EXPECT_EQ(d.entries(3020), Texts{"Neuer Katalog"});
        EXPECT_EQ(d.entries(3021), Texts{"Nicht vorhanden"});
        EXPECT_FALSE(d.enabled(3021));
        EXPECT_FALSE(d.enabled(3009));
        EXPECT_EQ(d.text(3023), "unbegrenzt");
        EXPECT_EQ(d.entries(3025), (Texts{"Netto", "Brutto"}));
        EXPECT_EQ(d.text(3025), "Brutto");
        EXPECT_EQ(shownTree(d), Texts{"Neuer Katalog"});
        EXPECT_TRUE(d.enabled(3005));
        EXPECT_FALSE(d.enabled(3007));

        for (const char* name : {"Werkzeug", "Garten"}) {
            // A new category becomes the selected item, so the root has to be selected again.
            // Otherwise Garten would end up below Werkzeug.
            selectItem(d, "Neuer Katalog");
            EXPECT_TRUE(d.click(3006));
            // Renamed at once, so that in the next round "Neue Kategorie" again fits only the
            // newest node.
            EXPECT_TRUE(d.editNodeText(kTree, item(d, "Neue Kategorie"), name)) << d.error();
        }
        selectItem(d, "Werkzeug");
        qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
            // Rows 0 and 1 are the two articles of the fixture, and both are taken over in one go.
            EXPECT_TRUE(list.mark(0));
            EXPECT_TRUE(list.mark(1));
            EXPECT_TRUE(list.choose());
        });
        EXPECT_TRUE(d.click(3007));
        // The last article added is selected; an article takes nothing below it.
        EXPECT_EQ(d.text(3003), "");
        EXPECT_FALSE(d.enabled(3006));
        EXPECT_FALSE(d.enabled(3007));
        EXPECT_TRUE(d.enter(3003, "Für Nägel & Stifte"));
        selectItem(d, "Hammer <groß>");
        EXPECT_EQ(d.text(3003), "Schlosserhammer") << "the second name is the description";
        selectItem(d, "Werkzeug");
        EXPECT_FALSE(d.enabled(3006)) << "a category with articles takes no sub-category";
        EXPECT_TRUE(d.enabled(3007));
        selectItem(d, "Neuer Katalog");
        EXPECT_FALSE(d.enabled(3007)) << "the root takes no articles";
        EXPECT_TRUE(d.click(3010));
        // Closing after the save asks nothing: the success message is the only one expected
        // afterwards.
        EXPECT_TRUE(d.cancel());
    });
    CatalogUpload(window());
    EXPECT_EQ(Messages(), Texts{"Katalogdaten erfolgreich gespeichert."});

    const auto list = storedList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].number, 0);
    EXPECT_EQ(list[0].name, "Neuer Katalog");
    EXPECT_EQ(list[0].priceGroup, 1);
    EXPECT_EQ(list[0].taxKind, kBrutto);
    const auto rows = storedRows(0);
    // Root, Werkzeug, its two articles and Garten. The rows come in code order with the oldest
    // sibling first, the reverse of the order in which the tree view shows siblings.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(SameCode(rows[1].code, Code({1})));
    EXPECT_EQ(rows[1].label, "Werkzeug");
    EXPECT_TRUE(rows[2].isArticle);
    EXPECT_TRUE(SameCode(rows[2].code, Code({1, 1})));
    EXPECT_EQ(rows[2].articleNr, "A-1");
    EXPECT_EQ(rows[3].articleNr, "B-1");
    EXPECT_EQ(rows[3].description, "Für Nägel & Stifte");
    EXPECT_EQ(rows[4].label, "Garten");

    // Opened again the tree comes back; a new catalogue takes the next
    // number, its root's label names it, and picking the first one again
    // keeps the new one's choices.
    qvx::HeadlessMessages().reset();
    qvx::ScriptDialog("CatalogUpload", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(shownTree(d), (Texts{"Neuer Katalog", "  Garten", "  Werkzeug", "    Zange", "    Hammer <groß>"}));
        EXPECT_TRUE(d.click(3004));
        EXPECT_EQ(shownTree(d), Texts{"Neuer Katalog"});
        // The 50 characters are cut twice: the list of catalogues shows 44 of them, and the stored
        // name read back below has 41.
        EXPECT_TRUE(d.editNodeText(kTree, item(d, "Neuer Katalog"), std::string(50, 'S')));
        EXPECT_EQ(d.entries(3020), (Texts{"Neuer Katalog", std::string(44, 'S')}));
        EXPECT_TRUE(d.select(3025, 0));
        // Back to the first catalogue: the changed tree may stay unsaved.
        qvx::HeadlessMessages().answer(IDNO);
        EXPECT_TRUE(d.select(3020, 0));
        EXPECT_EQ(shownTree(d).size(), 5u);
        EXPECT_EQ(d.text(3025), "Brutto");
        EXPECT_TRUE(d.cancel());
    });
    CatalogUpload(window());
    EXPECT_EQ(Messages(), Texts{"Die Baumstruktur wurde geändert. Speichern?"});
    const auto two = storedList();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].number, 1);
    EXPECT_EQ(two[1].name, std::string(41, 'S'));
    EXPECT_EQ(two[1].taxKind, kNetto);
    // Answering no drops only the tree. The second catalogue itself, with its name and net prices,
    // was kept in the list.
    EXPECT_TRUE(storedRows(1).empty()) << "the tree was not saved";
}

TEST_F(CatalogTest, TenLevelsAtMostAndADeletedCatalogueStartsAfresh)
{
    qvx::ScriptDialog("CatalogUpload", [&](qvx::DlgDriver& d) {
        // Each click adds a category below the one just made, so ten clicks give a single chain.
        // With the root that makes 11 items, and the eleventh click adds none.
        for (int level = 1; level <= kLevels; ++level) EXPECT_TRUE(d.click(3006)) << level;
        EXPECT_EQ(shownTree(d).size(), 11u);
        EXPECT_TRUE(d.click(3006));
        EXPECT_EQ(Messages(), Texts{"Es sind nur maximal 10 Ebenen möglich."});
        EXPECT_EQ(shownTree(d).size(), 11u);
        // Saved before the deletion, so the empty rows checked at the end show that deleting also
        // clears the stored tree and not just the view.
        EXPECT_TRUE(d.click(3010));

        selectItem(d, "Neuer Katalog");
        // The first attempt is cancelled at the question and must leave all 11 items. The second
        // is confirmed.
        qvx::HeadlessMessages().answer(IDCANCEL);
        EXPECT_TRUE(d.click(3005));
        EXPECT_EQ(shownTree(d).size(), 11u);
        qvx::HeadlessMessages().answer(IDOK);
        EXPECT_TRUE(d.click(3005));
        EXPECT_EQ(d.entries(3020), Texts{"Neuer Katalog"});
        EXPECT_EQ(shownTree(d), Texts{"Neuer Katalog"});
        EXPECT_TRUE(d.cancel());
    });
    CatalogUpload(window());
    EXPECT_TRUE(storedRows(0).empty());
    ASSERT_EQ(storedList().size(), 1u);
    // The deleted number is free again: the fresh catalogue is number 0, not 1.
    EXPECT_EQ(storedList()[0].number, 0);
}

TEST_F(CatalogTest, WithoutOnlineServicesTheEditorSaysSo)
{
    // Takes back what SetUp attached. No dialog script is registered, since the call is expected
    // to give its message and return 0 without opening the editor.
    ktutils::SetHostOnlineServices(window(), nullptr);
    EXPECT_EQ(CatalogUpload(window()), 0);
    EXPECT_EQ(Messages(), Texts{"Die Online-Dienste stehen nicht zur Verfügung."});
}

// ----------------------------------------------------------- the document

// Werkzeug (two lines of description) holds both articles, Angebote the
// hammer again.
CatalogTree SmallCatalogue()
{
    // Three article nodes but only two different articles, which is what the article count and the
    // shop's capacity are measured by. The line break in the description and the characters < > &
    // test the conversion of text for the document.
    CatalogTree tree;
    const auto root = tree.addRoot("Katalog");
    const auto tools = *tree.addCategory(root, "Werkzeug");
    tree.node(tools).description = "Zeile 1\r\nZeile 2";
    tree.addArticle(tools, "A-1", "Hammer <groß>", "Für Nägel & Stifte");
    tree.addArticle(tools, "B-1", "Zange", "");
    const auto offers = *tree.addCategory(root, "Angebote");
    tree.addArticle(offers, "A-1", "Hammer <groß>", "Für Nägel & Stifte");
    return tree;
}

Texts Lines(const std::string& text)
{
    Texts lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    // A rest without a line end is marked, so a missing final line break makes the comparison
    // fail. "a\r\nb" gives "a" and "b<no line end>", while "a\r\n" gives just "a".
    if (at < text.size()) lines.push_back(text.substr(at) + "<no line end>");
    return lines;
}

TEST_F(CatalogTest, TheDocumentListsCategoriesAndEveryArticleOnce)
{
    givePicture("A-1", "bild-a1", 3);
    // A new entry starts with gross prices, so 19 % is added: 10.00 becomes 11.90, and 5.95
    // becomes 7.0805, sent as 7.08.
    CatalogEntry entry = NewCatalogEntry(0, 0);
    const CatalogDocument doc = BuildCatalogDocument(window(), SmallCatalogue(), entry, false);
    ASSERT_TRUE(doc.made);
    EXPECT_EQ(doc.articles, 2);
    EXPECT_EQ(doc.picturesSent, Texts{"A-1"});
    // Categories and the articles in them appear newest first, as in the tree. A-1 is listed in
    // both categories but described once under PRODUCTS. When picture data is sent, the closing
    // PRODUCT tag follows on the same line; otherwise it has a line of its own.
    const Texts expected = {
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>",
        "<Request>",
        "<CATALOGS>",
        "<CATALOG>",
        "<CATALOG_NAME>Angebote</CATALOG_NAME>",
        "<DESCRIPTION></DESCRIPTION>",
        "<PRODUCTS_INFO>",
        "<PRODUCT_NAME NR=\"A-1\"/>",
        "</PRODUCTS_INFO>",
        "</CATALOG>",
        "<CATALOG>",
        "<CATALOG_NAME>Werkzeug</CATALOG_NAME>",
        "<DESCRIPTION>Zeile 1&lt;BR&gt;Zeile 2</DESCRIPTION>",
        "<PRODUCTS_INFO>",
        "<PRODUCT_NAME NR=\"B-1\"/>",
        "<PRODUCT_NAME NR=\"A-1\"/>",
        "</PRODUCTS_INFO>",
        "</CATALOG>",
        "</CATALOGS>",
        "<PRODUCTS>",
        "<PRODUCT>",
        "<PRODUCT_NR>A-1</PRODUCT_NR>",
        "<PRODUCT_NAME>Hammer &lt;groß&gt;</PRODUCT_NAME>",
        "<TAX_CLASS>0</TAX_CLASS>",
        "<TAX_RATE>19.00</TAX_RATE>",
        "<UNIT_OF_QUANTITY>Stk</UNIT_OF_QUANTITY>",
        "<CURRENCY>EUR</CURRENCY>",
        "<PRODUCT_DESCRIPTION>Für Nägel &amp; Stifte</PRODUCT_DESCRIPTION>",
        "<SELLING_PRICE>11.90</SELLING_PRICE>",
        "<DECIMAL_PLACES>2</DECIMAL_PLACES>",
        "<IMAGE_FILE_NAME>bild-a1.jpg</IMAGE_FILE_NAME>",
        "<IMAGE_DATA MIME_VERSION=\"1.0\" CONTENT_TYPE=\"jpg\" CONTENT_TRANSFER_ENCODING=\"base64\">" +
            qvx::forms::Base64("JJJ", false) + "</IMAGE_DATA></PRODUCT>",
        "<PRODUCT>",
        "<PRODUCT_NR>B-1</PRODUCT_NR>",
        "<PRODUCT_NAME>Zange</PRODUCT_NAME>",
        "<TAX_CLASS>0</TAX_CLASS>",
        "<TAX_RATE>19.00</TAX_RATE>",
        "<UNIT_OF_QUANTITY></UNIT_OF_QUANTITY>",
        "<CURRENCY>EUR</CURRENCY>",
        "<PRODUCT_DESCRIPTION></PRODUCT_DESCRIPTION>",
        "<SELLING_PRICE>7.08</SELLING_PRICE>",
        "<DECIMAL_PLACES>0</DECIMAL_PLACES>",
        "</PRODUCT>",
        "</PRODUCTS>",
        "</Request>",
    };
    EXPECT_EQ(Lines(doc.text), expected);

    // A net catalogue takes the net prices as they are; a picture sent
    // before goes by name only, unless every picture is to go again.
    setArticle("A-1", [](tagWUXRECORD* r) { qvx::SetLongField(r, k::ArtPicUploaded, 1); });
    entry.taxKind = kNetto;
    const std::string net = BuildCatalogDocument(window(), SmallCatalogue(), entry, false).text;
    EXPECT_NE(net.find("<SELLING_PRICE>10.00</SELLING_PRICE>"), std::string::npos);
    // The search text runs from the file name straight to the closing tag, so it also proves that
    // no picture data stands between them.
    EXPECT_NE(net.find("<IMAGE_FILE_NAME>bild-a1.jpg</IMAGE_FILE_NAME>\r\n</PRODUCT>"), std::string::npos);
    EXPECT_NE(BuildCatalogDocument(window(), SmallCatalogue(), entry, true).text.find("<IMAGE_DATA"), std::string::npos);

    // An article gone from the master, a price list that does not exist,
    // a picture file gone: no document.
    CatalogTree gone = SmallCatalogue();
    // X-9 was never stored as an article, so one unknown number is enough to give up the whole
    // document.
    gone.addArticle(gone.root(), "X-9", "Weg", "");
    EXPECT_FALSE(BuildCatalogDocument(window(), gone, entry, false).made);
    CatalogEntry listed = entry;
    // Price groups from kPriceListBase on refer to price lists, and this company has none.
    listed.priceGroup = kPriceListBase + 7;
    EXPECT_FALSE(BuildCatalogDocument(window(), SmallCatalogue(), listed, false).made);
    setArticle("A-1", [](tagWUXRECORD* r) { SetFieldValue(r, k::ArtAbbildung, "fehlt"); });
    EXPECT_FALSE(BuildCatalogDocument(window(), SmallCatalogue(), entry, false).made);
}

// ------------------------------------------------------------- the upload

class CatalogUploadTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        if (HasFatalFailure()) return;
        givePicture("A-1", "bild-a1", 3);
        // One name makes shop 1 the only known shop. It is the one upload() sends to.
        shops_.names = {"Laden"};
    }
    bool upload(const std::string& capacity = ktutils::kUnlimitedItems)
    {
        return UploadCatalog(window(), window(), shops_, 1, capacity, SmallCatalogue(), NewCatalogEntry(0, 0), false);
    }
};

TEST_F(CatalogUploadTest, AConfirmedUploadKeepsThePictureMarks)
{
    // The capacity counts different articles and may be used up completely: two articles fit a
    // shop for 2, although the tree has three article nodes.
    EXPECT_TRUE(upload("2"));
    EXPECT_EQ(Messages(), Texts{"Der Katalog wurde erfolgreich übertragen."});
    ASSERT_EQ(shops_.sent.size(), 1u);
    EXPECT_NE(shops_.sent[0].find("<IMAGE_DATA"), std::string::npos);
    // SetUp gave the article a picture but no mark, so the 1 comes from this upload.
    EXPECT_EQ(pictureMark("A-1"), 1);
}

TEST_F(CatalogUploadTest, ARefusedOrFailedUploadKeepsNothing)
{
    // Code 2 is a refusal by the shop. Two of its texts have a message of their own, and any other
    // text is quoted as it came. Codes 3 and 1 fail without a message from the upload.
    struct Case {
        int code;
        const char* text;
        Texts shown;
    } cases[] = {
        {2, "invalidCatalogData", {"Die Überprüfung anhand der DTD ist fehlgeschlagen."}},
        {2, "INVALIDNUMBEROFPRODUCTS", {"Es wurden zu viele Artikel übertragen."}},
        {2, "closedShop", {"Der Katalog konnte nicht übertragen werden!\nFolgender Fehler ist aufgetreten:\nclosedShop"}},
        {3, "7", {}},  // a transport error, told by the services themselves
        {1, "", {}},
    };
    for (const Case& c : cases) {
        qvx::HeadlessMessages().reset();
        shops_.answer = {c.code, c.text};
        // The scripted services report the sending itself as done in each of these cases, so the
        // failure comes from the answer code alone.
        EXPECT_FALSE(upload()) << c.text;
        EXPECT_EQ(Messages(), c.shown) << c.text;
        // The picture is sent along each time but stays unmarked, so a later upload sends its data
        // again.
        EXPECT_EQ(pictureMark("A-1"), 0) << c.text;
    }
    // A shop the services do not know: nothing was sent.
    qvx::HeadlessMessages().reset();
    // Only one shop is named, so number 2 makes sendCatalog return false and the answer left over
    // from the last case plays no part.
    EXPECT_FALSE(UploadCatalog(window(), window(), shops_, 2, ktutils::kUnlimitedItems, SmallCatalogue(),
                               NewCatalogEntry(0, 0), false));
    EXPECT_EQ(Messages(), Texts{"Der Katalog konnte nicht erzeugt werden."});
}

TEST_F(CatalogUploadTest, TooManyOrNoArticlesAreNotSent)
{
    // One place for two different articles: the message names both numbers.
    EXPECT_FALSE(upload("1"));
    EXPECT_EQ(Messages(), Texts{"In Ihrem Katalog sind 2 verschiedene Artikel vorhanden.\nIhr Shop kann jedoch nur 1 "
                                "Artikel aufnehmen.\nBitte entfernen Sie Artikel aus dem Katalog\noder richten Sie "
                                "einen größeren Shop ein."});
    qvx::HeadlessMessages().reset();
    CatalogTree categories;
    // A category alone does not count as content, even with unlimited capacity.
    categories.addCategory(categories.addRoot("Katalog"), "Leer");
    EXPECT_FALSE(UploadCatalog(window(), window(), shops_, 1, ktutils::kUnlimitedItems, categories, NewCatalogEntry(0, 0),
                               false));
    EXPECT_EQ(Messages(), Texts{"Ihr Katalog muß mindestens einen Artikel beinhalten."});
    // Both checks come before the sending, so neither catalogue reached the services.
    EXPECT_TRUE(shops_.sent.empty());
}

}  // namespace
}  // namespace ktapi::test
