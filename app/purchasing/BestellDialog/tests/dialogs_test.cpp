// The dialogs the purchasing window opens: the inventory control with its
// progress row, the purchase order from a sales order, the header dialog
// and the article details of a position, each driven as a user would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BestellDialog/inventory_control.h"
#include "BestellDialog/tests/entry_test.h"
#include "BestellLib/module_instance.h"
#include "BestellLib/movement_data_deletion.h"
#include "BestellLib/purchase_records.h"
#include "KtAbf2/document_records.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "ids/BestellDialog.h"
#include "ids/BestellLib.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace bestelldlg::test {
namespace {

namespace s = ids::BestellDialog;
namespace l = ids::BestellLib;
namespace st = inventory_status;
namespace ty = inventory_type;

// The older place of the inventory progress. The control takes the values over from here into the
// progress row.
constexpr char kRegistryKey[] = "Globals\\Zudi\\Inventur";

// Returns the messages shown since the last call and empties the list, so consecutive checks do
// not see each other's boxes. Called without using the result, it just discards them.
std::vector<std::string> boxes()
{
    std::vector<std::string> texts;
    for (const auto& shown : qvx::HeadlessMessages().shown()) texts.push_back(shown.plain);
    qvx::HeadlessMessages().reset();
    return texts;
}

// ------------------------------------------------------------- inventory

class InventoryControl : public EntryTest {
protected:
    // After a fatal failure in the base set-up the rest is skipped, since it needs a working
    // window. The rights read here are the starting point from which the tests remove single bits.
    void SetUp() override
    {
        EntryTest::SetUp();
        if (HasFatalFailure()) return;
        allRights_ = GetModuleRights(window(), kPurchaseRights);
    }
    // The rights are put back while the window still exists, so a test that took some away does
    // not affect the next one.
    void TearDown() override
    {
        SetModuleRights(window(), kPurchaseRights, &allRights_);
        EntryTest::TearDown();
    }
    void rights(DWORD words) { SetModuleRights(window(), kPurchaseRights, &words); }

    // A row of the count list for the article, counted or not.
    void listRow(const char* article, bool counted)
    {
        qvx::RecordPtr row(dbCreateOpenRecord(window(), bestelllib::Instance(), "*Inventur", 1));
        ASSERT_TRUE(row);
        // Cleared first, so that fields not set below hold no leftover values when the row is
        // stored.
        ClearRecord(row.get());
        SetFieldValue(row.get(), l::InvArtNr, article);
        qvx::SetLongField(row.get(), l::InvErfasst, counted ? 1 : 0);
        ASSERT_TRUE(dbStore(row.get(), 0));
    }

    // Reads the progress row directly from the table, without the defaults LoadInventoryProgress
    // gives. The pair -1, -1 means there is no row, which a test could not tell from an inactive
    // inventory otherwise.
    InventoryProgress stored()
    {
        qvx::RecordPtr row = bestelllib::OpenInventoryProgress(window(), 3);
        InventoryProgress p{-1, -1};
        // The progress is looked up under the number 0.
        qvx::SetLongField(row.get(), l::InvNummer, 0);
        if (row && dbFind(row.get(), l::InvNummer)) {
            p.status = qvx::LongField(row.get(), l::InvStatus);
            p.type = qvx::LongField(row.get(), l::InvType);
        }
        return p;
    }

    DWORD allRights_ = 0;
};

// Puts the progress into the registry, opens and cancels the control, and expects the registry
// value gone and the same status and type in the table. Cancelling therefore still stores what was
// taken over.
TEST_F(InventoryControl, TakesTheProgressOfTheRegistryOnceAndStoresItOnClose)
{
    const LONG listed = st::kListed, blank = ty::kBlankLists;
    ASSERT_TRUE(RegistrySetValue(window(), kRegistryKey, "Inventurstatus", &listed, QVT_LONG, 0));
    ASSERT_TRUE(RegistrySetValue(window(), kRegistryKey, "Inventurtyp", &blank, QVT_LONG, 0));
    // The script is registered first and runs when InventurMainDlg opens the dialog of that name.
    // Its checks therefore happen inside that call.
    qvx::ScriptDialog("Inventur", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enabled(s::itInvEingeben));
        EXPECT_FALSE(d.enabled(s::itInvAbschliessen));
        EXPECT_EQ(d.text(s::itInvListeErledigt), "Erledigt");
        EXPECT_EQ(d.text(s::itInvHinweis1).rfind("Führen Sie jetzt", 0), 0u) << d.text(s::itInvHinweis1);
        EXPECT_TRUE(d.click(IDCANCEL));
    });
    InventurMainDlg(0);
    // Removal of the old value matters: if it stayed, a later opening could take the outdated
    // status over the stored one.
    LONG left = -1;
    EXPECT_FALSE(RegistryGetValue(window(), kRegistryKey, "Inventurstatus", &left, QVT_LONG, 0))
        << "the older place is read once";
    EXPECT_EQ(stored().status, st::kListed);
    EXPECT_EQ(stored().type, ty::kBlankLists);
}

TEST_F(InventoryControl, CountingAdvancesOnceEveryArticleIsCountedOrAPageEntered)
{
    // A case describes the counting done so far and what the control must offer for it. A count
    // list is finished when no row is left uncounted; blank lists have no such end, so a single
    // page line is enough to offer closing while entering stays possible.
    struct Case {
        const char* what;
        LONG type;
        std::vector<bool> counted;  // rows of the count list
        bool page;                  // a line of an inventory page
        bool closing;               // "Abschließen" offered
        bool entering;              // "Eingeben" offered
        const char* marker;         // of the entry step
    };
    const Case cases[] = {
        {"count list, one of two counted", ty::kCountList, {true, false}, false, false, true, ""},
        {"count list, all counted", ty::kCountList, {true, true}, false, true, false, "Erledigt"},
        {"blank lists, no page", ty::kBlankLists, {}, false, false, true, ""},
        {"blank lists, a page entered", ty::kBlankLists, {}, true, true, true, "Für bearbeitete\nArtikel erledigt"},
    };
    for (const Case& c : cases) {
        // Both tables are emptied for each case, or rows of the case before would count along. The
        // leading asterisk belongs to the name the record functions take and not to the SQL table
        // name, hence table + 1.
        for (const char* table : {"*Inventur", "*SeitIPos"})
            dbCommandSQL(window(), (std::string("DELETE FROM ") + (table + 1)).c_str());
        for (bool counted : c.counted) ASSERT_NO_FATAL_FAILURE(listRow(kArticle, counted));
        if (c.page) {
            qvx::RecordPtr line(dbCreateOpenRecord(window(), bestelllib::Instance(), "*SeitIPos", 1));
            ClearRecord(line.get());
            qvx::SetLongField(line.get(), l::SPInvSeitNr, 1);
            // The page line needs its page number, its line number and the article to count as an
            // entry made.
            SetFieldValue(line.get(), l::SPInvNr, "1");
            SetFieldValue(line.get(), l::SPInvArtNr, kArticle);
            ASSERT_TRUE(dbStore(line.get(), 0));
        }
        // Set back to the listed state each time, because a case before may have moved the stored
        // status on to counting.
        ASSERT_TRUE(StoreInventoryProgress(window(), {st::kListed, c.type}));
        // Capturing the case by reference is sound here, since the script runs within
        // InventurMainDlg in the same pass of the loop.
        qvx::ScriptDialog("Inventur", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.enabled(s::itInvAbschliessen), c.closing) << c.what;
            EXPECT_EQ(d.enabled(s::itInvEingeben), c.entering) << c.what;
            EXPECT_EQ(d.text(s::itInvErfassungErledigt), c.marker) << c.what;
            EXPECT_TRUE(d.click(IDCANCEL));
        });
        InventurMainDlg(0);
        // The step forward is stored although the dialog was cancelled. Of the four cases the
        // second and the fourth end as counting, the others stay listed.
        EXPECT_EQ(stored().status, c.closing ? st::kCounting : st::kListed) << c.what;
    }
}

// Takes the rights away one at a time and then together. With one missing, the button can still be
// clicked but is refused with a message and the dialog stays open; with both missing, the dialog
// does not open at all.
TEST_F(InventoryControl, EachStepNeedsItsRight)
{
    ASSERT_NO_FATAL_FAILURE(listRow(kArticle, true));
    // The status must be counting with a counted row, so that the button for closing is enabled
    // and the click gets as far as the check of the right.
    ASSERT_TRUE(StoreInventoryProgress(window(), {st::kCounting, ty::kCountList}));
    // Counting allowed, closing not.
    rights(allRights_ & ~kRightInventoryClose);
    qvx::ScriptDialog("Inventur", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.click(s::itInvAbschliessen));
        EXPECT_FALSE(d.ended()) << "refused, the dialog stays";
        EXPECT_TRUE(d.click(IDCANCEL));
    });
    InventurMainDlg(0);
    // The comparison takes the whole list, so a second message would fail it too. The call also
    // clears the list for the next part.
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           "Sie besitzen nicht die nötigen Rechte, um eine Inventur abschließen zu können."});
    // Closing allowed, counting not (blank lists printed, no page entered).
    ASSERT_TRUE(StoreInventoryProgress(window(), {st::kListed, ty::kBlankLists}));
    // Built from the full rights again and not from the reduced ones, so the right to close is
    // back in this part.
    rights(allRights_ & ~kRightInventory);
    qvx::ScriptDialog("Inventur", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.click(s::itInvEingeben));
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.click(IDCANCEL));
    });
    InventurMainDlg(0);
    EXPECT_EQ(boxes(),
              std::vector<std::string>{"Sie besitzen nicht die nötigen Rechte, um eine Inventur erfassen zu können."});
    // Neither: the dialog does not open.
    rights(allRights_ & ~(kRightInventoryClose | kRightInventory));
    // No script is registered here because no dialog may open; the result 0 and the message are
    // the whole reaction.
    EXPECT_EQ(InventurMainDlg(0), 0);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Sie haben keine Berechtigung für diesen Befehl."});
    EXPECT_EQ(stored().status, st::kListed) << "nothing changed";
}

// Deleting the running inventory in "DelBew" empties the count list and the
// progress row with it: the control then starts a new stock-taking instead
// of one counting on a list that is gone.
TEST_F(InventoryControl, DeletingTheRunningInventoryEmptiesTheProgressRow)
{
    // Sets up an inventory in progress, with a list row and a stored status, so that the deletion
    // has both to remove.
    ASSERT_NO_FATAL_FAILURE(listRow(kArticle, true));
    ASSERT_TRUE(StoreInventoryProgress(window(), {st::kCounting, ty::kCountList}));
    qvx::ScriptDialog("DelBew", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.setCheck(l::itDelBewInventur, 1));
        EXPECT_TRUE(d.ok());
    });
    // The answers are queued before the call and used up in the order the boxes appear. A further
    // question in the deletion would need its answer at the matching place.
    qvx::HeadlessMessages().answer(IDOK);  // sure
    qvx::HeadlessMessages().answer(IDOK);  // a consistency check is advised
    qvx::HeadlessMessages().answer(IDNO);  // and declined
    EXPECT_EQ(DeleteBewegung(window()), 1);
    boxes();
    // The two ways of reading differ on purpose of the check: the direct one shows that the row is
    // gone, the loading one that its absence is read as an inactive inventory of undefined type.
    const InventoryProgress left = stored();
    EXPECT_EQ(left.status, -1) << "no progress row";
    const InventoryProgress loaded = LoadInventoryProgress(window());
    EXPECT_EQ(loaded.status, st::kInactive);
    EXPECT_EQ(loaded.type, ty::kUndefined);
    qvx::RecordPtr list(dbCreateOpenRecord(window(), bestelllib::Instance(), "*Inventur", 3));
    ASSERT_TRUE(list);
    // No first row can be found, so the count list is empty as well.
    EXPECT_FALSE(dbGetFirst(list.get(), 0));
}

// The list menu offers only the kind of list the stock-taking started
// with (a greyed entry cannot be chosen); the last step prints the stock
// list.
TEST_F(InventoryControl, TheListMenuKeepsTheKindStartedAndTheStockListPrints)
{
    // The two flags say which entries the menu must offer: command 2052 is the count list, 2053
    // the blank lists. Before an inventory starts both are open.
    struct Case {
        LONG status, type;
        bool countList, blankLists;
    };
    const Case cases[] = {{st::kInactive, ty::kUndefined, true, true},
                          {st::kListed, ty::kCountList, true, false},
                          {st::kListed, ty::kBlankLists, false, true}};
    // The last case leaves a listed inventory with blank lists in the table. The printing part
    // below depends on that state, so a case added at the end would change it.
    for (const Case& c : cases) {
        ASSERT_TRUE(StoreInventoryProgress(window(), {c.status, c.type}));
        qvx::ScriptDialog("Inventur", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.menuOffers(s::itInvErstellen, 2052), c.countList) << c.type;
            EXPECT_EQ(d.menuOffers(s::itInvErstellen, 2053), c.blankLists) << c.type;
            EXPECT_TRUE(d.click(IDCANCEL));
        });
        InventurMainDlg(0);
    }
    company().frame().global_forms = KONTORA_FORMS;
    // Emptied first, so that the pages searched at the end come from this print and not from an
    // earlier one.
    qvx::forms::DefaultRecordingOutput().last = {};
    qvx::ScriptDialog("Inventur", [](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.menuCommand(s::itInvErstellen, 2052)) << "blank lists were started";
        EXPECT_TRUE(d.click(s::itInvLagerliste)) << d.error();
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.click(IDCANCEL));
    });
    // The stock list opens its own dialog from within the control, so its script has to be
    // registered before InventurMainDlg starts as well.
    qvx::ScriptDialog("LagerBestand", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()) << d.error(); });
    InventurMainDlg(0);
    // The text of the pages is joined, so the article is found on whichever page it was printed.
    std::string printed;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) printed += page.allText();
    EXPECT_NE(printed.find(kArticle), std::string::npos) << printed;
    EXPECT_EQ(stored().type, ty::kBlankLists) << "the stock list changes no step";
}

// ------------------------------------------------- order from a sales order

class OrderFromSalesDialog : public EntryTest {
protected:
    // A sales order A000001 with the article as its one position.
    void salesOrder()
    {
        // The document is stored before the position is built, because the position takes the
        // document's id from the stored record.
        qvx::RecordPtr doc = ktabf2::OpenDocuments(window(), 1);
        ClearRecord(doc.get());
        qvx::SetLongField(doc.get(), k::ABFDocType, 2 + 32);
        qvx::SetLongField(doc.get(), k::ABFDocVisType, 1);
        SetFieldValue(doc.get(), k::ABFDocErfNr, "A000001");
        ASSERT_TRUE(ktabf2::StoreNewDocument(window(), doc.get()));
        qvx::RecordPtr pos = ktabf2::OpenPositions(window(), 1);
        ClearRecord(pos.get());
        qvx::SetLongField(pos.get(), k::ABFPosDocId, qvx::LongField(doc.get(), k::ABFDocId));
        qvx::SetLongField(pos.get(), k::ABFPosId, 1);
        qvx::SetLongField(pos.get(), k::ABFPosSortId, 1);
        SetFieldValue(pos.get(), k::ABFPosArtNr, kArticle);
        SetFieldValue(pos.get(), k::ABFPosName1, "Schraube M8");
        // This quantity is the one the finished purchase order must show at the end of the test.
        qvx::SetMoneyField(pos.get(), k::ABFPosMenge, Currency(20));
        ASSERT_TRUE(ktabf2::StorePosition(pos.get()));
    }
};

// Runs through the three outcomes of OK in one dialog: no valid order, a valid order with an
// unknown supplier, and both valid. After each refusal the dialog must still be open with the
// entries made.
TEST_F(OrderFromSalesDialog, ChecksTheOrderBeforeTheSupplierAndMakesTheOrder)
{
    ASSERT_NO_FATAL_FAILURE(storeSupplierArticle("S-8", Currency(2), Currency()));
    ASSERT_NO_FATAL_FAILURE(salesOrder());
    qvx::RecordPtr doc = header(bestelllib::doc_kind::kBestellung);
    qvx::ScriptDialog("Auftrag", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(s::BADLieferant), kSupplier) << "the window's supplier is preset";
        // With the supplier wrong and the order missing at once, the single message shows which of
        // the two is checked first.
        EXPECT_TRUE(d.enter(s::BADLieferant, "K999999"));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(boxes(), std::vector<std::string>{"Bitte geben Sie einen gültigen Auftrag an !"})
            << "the order is checked first";
        EXPECT_TRUE(d.enter(s::BADAuftrag, "A000001"));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(boxes(), std::vector<std::string>{"Bitte geben Sie einen gültigen Lieferanten an !"});
        EXPECT_TRUE(d.enter(s::BADLieferant, kSupplier));
        // Queued before OK, because the confirmation appears while OK is being handled.
        qvx::HeadlessMessages().answer(IDOK);  // "Bestellung wurde erzeugt."
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    OrderFromSalesDlg(window(), doc.get());
    // Drops the confirmation's text, which is not part of what is checked.
    boxes();
    // The order is stored for the supplier with the sales order's quantity.
    qvx::RecordPtr orders = bestelllib::OpenDocuments(window(), 3);
    // The type is set before the first document is fetched, and the id found then leads to
    // position 1.
    qvx::SetLongField(orders.get(), k::BestDocType, bestelllib::doc_kind::kBestellung);
    ASSERT_TRUE(dbGetFirst(orders.get(), k::BestDocID));
    EXPECT_EQ(qvx::TextField(orders.get(), k::BestDocLiefNr), kSupplier);
    qvx::RecordPtr pos = bestelllib::OpenPositions(window(), 3);
    ASSERT_TRUE(bestelllib::FindPosition(pos.get(), qvx::LongField(orders.get(), k::BestDocID), 1));
    EXPECT_EQ(qvx::MoneyField(pos.get(), k::BestPosMenge), Currency(20));
}

TEST_F(OrderFromSalesDialog, CancelChangesNothing)
{
    qvx::RecordPtr doc = header(bestelllib::doc_kind::kBestellung);
    // Shows that the script really ran. A dialog that never opened could also return 0 and leave
    // the record unchanged, and the test would pass for the wrong reason.
    bool ran = false;
    qvx::ScriptDialog("Auftrag", [&ran](qvx::DlgDriver& d) {
        ran = true;
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(OrderFromSalesDlg(window(), doc.get()), 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(qvx::TextField(doc.get(), k::BestDocLiefNr), kSupplier);
}

// ---------------------------------------------------------------- header

class HeaderDialog : public EntryTest {
protected:
    // Adds a second supplier with a name and payment terms of its own. The document belongs to the
    // first supplier and gets 10 days and 3 % set by hand, so a change of supplier is visible in
    // the values.
    void SetUp() override
    {
        EntryTest::SetUp();
        if (HasFatalFailure()) return;
        masterdata::test::StoreNewPersonOfKind(window(), 'K', "K000002", [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, "Muttern Huber");
            SetFieldValue(r, k::PersKtoKurzbez, "HUBER");
            qvx::SetLongField(r, k::PersKtoSktTage1, 14);
        });
        doc_ = header(bestelllib::doc_kind::kBestellung);
        qvx::SetLongField(doc_.get(), k::BestDocSktTage1, 10);
        qvx::SetMoneyField(doc_.get(), k::BestDocSktSatz1, Currency(3));
        SetFieldValue(doc_.get(), k::BestDocName1, "Schrauben Maier");
    }
    qvx::RecordPtr doc_;
};

// Changes supplier, name and date in the dialog and then cancels. The document passed in must come
// out with its old number and name, so nothing typed may reach it before OK.
TEST_F(HeaderDialog, ASupplierTypedIsCheckedAndCancelKeepsTheDocument)
{
    bool ran = false;
    qvx::ScriptDialog("DocKopf", [&ran](qvx::DlgDriver& d) {
        ran = true;
        EXPECT_EQ(d.caption(), "Kopfdaten bearbeiten");
        EXPECT_EQ(d.cellText(s::itSkontoZeilen, 0, s::SktTage), "10");
        EXPECT_EQ(d.cellText(s::itSkontoZeilen, 0, s::SktText1), "Tage mit");
        EXPECT_EQ(d.text(s::itReinNetto), "rein netto");
        EXPECT_TRUE(d.enabled(k::BestDocWaehrungIdx)) << "never stored";
        // A different spelling of the same number must not count as a change of supplier: no
        // message appears.
        EXPECT_TRUE(d.enter(k::BestDocLiefNr, "k000001"));
        EXPECT_TRUE(qvx::HeadlessMessages().shown().empty()) << "the same supplier in other letters";
        EXPECT_TRUE(d.enter(k::BestDocLiefNr, "K999999"));
        // An unknown number is reported once and the field returns to the last valid one, so the
        // dialog never goes on with a supplier that does not exist.
        EXPECT_EQ(boxes(), std::vector<std::string>{"Dieser Lieferant existiert nicht!"});
        EXPECT_EQ(d.text(k::BestDocLiefNr), kSupplier) << "the previous number returns";
        EXPECT_TRUE(d.enter(k::BestDocLiefNr, "K000002"));
        EXPECT_EQ(d.text(k::BestDocName1), "Muttern Huber");
        EXPECT_TRUE(d.enter(k::BestDocDatum, ""));
        EXPECT_FALSE(d.text(k::BestDocDatum).empty()) << "an emptied date is filled again";
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(EditDocKopf(window(), doc_.get()), 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(qvx::TextField(doc_.get(), k::BestDocLiefNr), kSupplier);
    EXPECT_EQ(qvx::TextField(doc_.get(), k::BestDocName1), "Schrauben Maier");
}

TEST_F(HeaderDialog, OkStoresTheRowsTheOptionAndTheDeliveryWeek)
{
    // A count of 1 stands for a document already stored, and that locks the currency. The test
    // above leaves the count alone and finds the field enabled.
    qvx::SetLongField(doc_.get(), k::BestDocUsageCount, 1);
    qvx::ScriptDialog("DocKopf", [](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.enabled(k::BestDocWaehrungIdx)) << "stored once: the currency is fixed";
        EXPECT_TRUE(d.enterCell(s::itSkontoZeilen, 1, s::SktTage, "30"));
        EXPECT_TRUE(d.enterCell(s::itSkontoZeilen, 1, s::SktSatz, "2"));
        EXPECT_TRUE(d.setCheck(s::itMitLangtext, 1));
        EXPECT_TRUE(d.enter(k::BestDocLiefDatum, "11.03.2026"));
        EXPECT_EQ(d.text(k::BestDocLiefKW), "11/2026");
        // Date and week follow each other. 11 March 2026 lies in week 11, which starts on the 9th;
        // week 12 starts on the 16th, so the date is too early for it and becomes that Monday.
        EXPECT_TRUE(d.enter(k::BestDocLiefKW, "12/2026"));
        EXPECT_EQ(d.text(k::BestDocLiefDatum), "16.03.2026") << "a date before the week is replaced";
        EXPECT_TRUE(d.ok());
    });
    EXPECT_NE(EditDocKopf(window(), doc_.get()), 0);
    // The rows of the grid map to the numbered fields: row 0 keeps the 10 days set before, row 1
    // goes to the second pair of days and rate.
    EXPECT_EQ(qvx::LongField(doc_.get(), k::BestDocSktTage1), 10);
    EXPECT_EQ(qvx::LongField(doc_.get(), k::BestDocSktTage2), 30);
    EXPECT_EQ(qvx::MoneyField(doc_.get(), k::BestDocSktSatz2), Currency(2));
    EXPECT_EQ(qvx::LongField(doc_.get(), k::BestDocOptMitLangtext), 1);
}

// ------------------------------------------------------- article details

class ArticleDetails : public EntryTest {
protected:
    // Stores two more suppliers, K000003 before K000002, so the order of storing differs from the
    // order of the numbers.
    void SetUp() override
    {
        EntryTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* supplier : {"K000003", "K000002"})
            masterdata::test::StoreNewPersonOfKind(window(), 'K', supplier, [supplier](tagWUXRECORD* r) {
                SetFieldValue(r, k::PersKtoName1, supplier);
                SetFieldValue(r, k::PersKtoKurzbez, supplier);
            });
        // The details dialog is given just the window and the position. The document, and with it
        // the supplier to preselect, comes from the shared window state, which must be set before
        // the dialog opens.
        Win().docRec = header(bestelllib::doc_kind::kBestellung);
        work_ = bestelllib::CreatePositionWork(window());
        SetFieldValue(work_.get(), k::BestPosArtNr, kArticle);
        SetFieldValue(work_.get(), k::BestPosName1, "Schraube M8");
    }
    void supplierRow(const char* supplier, const char* orderNumber, int price)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 1));
        ClearRecord(r.get());
        // Comes after ClearRecord, which would wipe what it sets for the supplier. Article, order
        // number and price are then added before the row is stored under the combined key.
        ktmain2::ArtLiefInitRow(r.get(), supplier);
        SetFieldValue(r.get(), k::ArtLiefArtNr, kArticle);
        SetFieldValue(r.get(), k::ArtLiefBestellNr, orderNumber);
        qvx::SetMoneyField(r.get(), k::ArtLiefEKPreis, Currency(price));
        ASSERT_TRUE(dbStore(r.get(), k::ArtLiefArtLief));
    }
    qvx::RecordPtr work_;
};

// Three suppliers carry the article at different prices. The test edits the first page, looks
// through the second and confirms; the changed name must then be in the position record.
TEST_F(ArticleDetails, ComparesTheSuppliersAndTakesPageOneOnOk)
{
    for (const auto& [supplier, number, price] :
         {std::tuple{"K000003", "C-3", 3}, std::tuple{kSupplier, "S-8", 2}, std::tuple{"K000002", "B-2", 4}})
        ASSERT_NO_FATAL_FAILURE(supplierRow(supplier, number, price));
    qvx::ScriptDialog("Artikeldetails", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 2);
        EXPECT_TRUE(d.enter(k::BestPosName1, "Schraube M8 verzinkt"));
        EXPECT_FALSE(d.enter(k::BestPosNKS, "5")) << "at most 4 decimals";
        EXPECT_TRUE(d.selectPage(1));
        // The list shows the numbers in ascending order although the rows were stored as K000003,
        // the document's supplier, K000002. Index 2 selected below is therefore K000003 with its
        // order number C-3.
        EXPECT_EQ(d.entries(s::itPreisLieferant), (std::vector<std::string>{kSupplier, "K000002", "K000003"}));
        EXPECT_EQ(d.curIndex(s::itPreisLieferant), 0) << "the document's supplier";
        EXPECT_EQ(d.text(k::ArtLiefBestellNr), "S-8");
        EXPECT_TRUE(d.select(s::itPreisLieferant, 2));
        EXPECT_EQ(d.text(k::ArtLiefBestellNr), "C-3");
        // The second page is for comparing: the purchase price of the supplier row is shown but
        // cannot be edited here.
        EXPECT_FALSE(d.enabled(k::ArtLiefEKPreis));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(PosDetailsDlg(window(), work_.get()), 1);
    EXPECT_EQ(qvx::TextField(work_.get(), k::BestPosName1), "Schraube M8 verzinkt");
}

TEST_F(ArticleDetails, AManualPositionHasNoPricePageAndCancelKeepsTheRecord)
{
    // The type is set before the dialog opens, since it decides how many pages there are: one for
    // a manual position, two for the normal one above.
    qvx::SetLongField(work_.get(), k::BestPosType, bestelllib::pos_type::kManuell);
    bool ran = false;
    qvx::ScriptDialog("Artikeldetails", [&ran](qvx::DlgDriver& d) {
        ran = true;
        EXPECT_EQ(d.pageCount(), 1);
        EXPECT_TRUE(d.enter(k::BestPosName1, "anders"));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(PosDetailsDlg(window(), work_.get()), 0);
    EXPECT_TRUE(ran);
    // The name typed before cancelling must not have reached the record.
    EXPECT_EQ(qvx::TextField(work_.get(), k::BestPosName1), "Schraube M8");
}

}  // namespace
}  // namespace bestelldlg::test
