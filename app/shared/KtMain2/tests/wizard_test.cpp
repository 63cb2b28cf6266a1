// The quick change of many person accounts (selection, the wizard's pages,
// one transaction that a cancel rolls back whole) and the conversion of an
// address into an account (copy or move of its bank connections,
// communication rows and correspondence, all or nothing).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KtMain1/tests/master_data_test.h"
#include "KtMain2/address_conversion.h"
#include "KtMain2/article_suppliers.h"
#include "KtMain2/correspondence.h"
#include "KtMain2/correspondence_files.h"
#include "KtMain2/fields.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/office_documents.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/quick_change.h"
#include "KtMain2/tests/accounts_support.h"
#include "br/br_driver.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/progress.h"
#include "win/module.h"
#include "wux/record.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace masterdata::test {
namespace {

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;
namespace fs = std::filesystem;
using namespace ktmain2;
using qvx::LongField;
using Texts = std::vector<std::string>;
using Numbers = std::vector<std::string>;

constexpr int kYes = 6;

// One row as stored: the row's bytes with each memo reference replaced by
// its text (references differ from read to read, texts do not).
std::string rowImage(tagWUXRECORD* row)
{
    // The row's bytes are copied into image, and only that copy is changed below, so the record
    // stays as it was read.
    const auto bytes = qvx::RecordRowBytes(row);
    std::string image(bytes.begin(), bytes.end());
    // The definition lists where the memo references sit in the row; each is a 4-byte value that
    // may be unaligned, hence memcpy instead of a cast.
    for (std::uint16_t offset : qvx::RecordGetDef(row)->memoOffsets()) {
        std::uint32_t ref = 0;
        std::memcpy(&ref, bytes.data() + offset, sizeof ref);
        // The reference is zeroed in the copy, otherwise two reads of an unchanged row could give
        // different images.
        std::memset(image.data() + offset, 0, sizeof ref);
        // The bar is added for an empty memo too, so the texts of several memos keep their places
        // in the image.
        image += '|';
        if (ref) image += qvx::MemoText(ref);
    }
    return image;
}

// A checksum of every row of every table of the company, by table. A table
// is read through the dictionary that defines it (the company's, or a
// library's own).
std::map<std::string, std::size_t> TableChecksums(HWND window)
{
    // The result maps a table's name to its checksum, so comparing two maps with EXPECT_EQ also
    // shows which table differs.
    std::map<std::string, std::size_t> sums;
    for (int i = 0; i < dbGetMandTableDefsCount(window); ++i) {
        char name[260] = "";
        if (!dbGetMandTableName(window, i, name)) continue;
        qvx::RecordPtr row(dbCreateOpenRecord(window, nullptr, (std::string("*") + name).c_str(), 3));
        // These attempts run only while row is still empty: the first library and prefix that open
        // the table win, and the company's own dictionary has been tried before them.
        for (const char* library : {"KtMain1", "KtMain2", "KtUtils", "KtMain2Test"})
            for (const char* mark : {"*", "$"})
                if (!row)
                    row.reset(dbCreateOpenRecord(window, ModuleFind(library), (mark + std::string(name)).c_str(), 3));
        if (!row) {
            // A table that cannot be opened gets no entry in either map, so comparing the maps
            // would not reveal it; the failure recorded here does. It is not fatal, so the
            // remaining tables are still read.
            ADD_FAILURE() << "table " << name << " cannot be read";
            continue;
        }
        // The sum depends on the order of the rows as well as on their content. Rows hashing to 2
        // and 3 give 2 * 31 + 3 = 65, the other way round 3 * 31 + 2 = 95. Overflow just wraps, as
        // the type is unsigned.
        std::size_t sum = 0;
        for (bool on = dbGetFirst(row.get(), 0); on; on = dbGetNext(row.get(), 0))
            sum = sum * 31 + std::hash<std::string>{}(rowImage(row.get()));
        sums[name] = sum;
    }
    return sums;
}

// Base of both fixtures below: it stores person accounts and reads single fields back from the
// database, so the tests check what was written and not a record still in memory.
class PersonChanges : public MasterDataTest {
protected:
    qvx::RecordPtr open(const char* table) { return qvx::RecordPtr(dbCreateOpenRecord(window(), nullptr, table, 1)); }
    // The first character of the number decides the kind of account, so the number must not be
    // empty. A failed ASSERT in here leaves only this helper; the calling test goes on.
    void storeAccount(const std::string& number, LONG group = 0, const char* selection = "")
    {
        qvx::RecordPtr r = open("*sPersKto");
        // The defaults go in first because the values set below must overwrite them. An address
        // such as A000012 gets the kind 'R', while D000001 gets 'D' and K000001 gets 'K'.
        SetDefaultFields(window(), r.get(), number.front() == 'A' ? 'R' : number.front());
        SetFieldValue(r.get(), k::PersKtoNummer, number.c_str());
        SetFieldValue(r.get(), k::PersKtoName1, ("Firma " + number).c_str());
        SetFieldValue(r.get(), k::PersKtoKurzbez, number.c_str());
        SetFieldValue(r.get(), k::PersKtoGruppe, &group);
        SetFieldValue(r.get(), k::PersKtoSelmerkmal, selection);
        ASSERT_TRUE(dbStore(r.get(), k::PersKtoNummer)) << number;
    }
    // Reads the account afresh by its number; the result is an empty pointer when no such row
    // exists, which the tests also use to check that an account is gone.
    qvx::RecordPtr account(const std::string& number)
    {
        qvx::RecordPtr r = open("*sPersKto");
        SetFieldValue(r.get(), k::PersKtoNummer, number.c_str());
        // The explicit move is needed because an operand of a conditional expression is not moved
        // implicitly on return.
        return dbFind(r.get(), k::PersKtoNummer) ? std::move(r) : qvx::RecordPtr();
    }
    // A missing account yields -1, a value none of the tests expects, so it shows up as a mismatch
    // and not as a plausible 0.
    LONG field(const std::string& number, WORD id)
    {
        qvx::RecordPtr r = account(number);
        return r ? LongField(r.get(), id) : -1;
    }
    // The account must exist, as there is no fallback value here. The temporary record lives until
    // the end of the expression, long enough for the field to be read.
    char tax(const std::string& number) { return CharField(account(number).get(), k::PersKtoStBerechnung); }
};

// ---------------------------------------------------------------- quick change

class QuickChanges : public PersonChanges {
protected:
    void SetUp() override
    {
        PersonChanges::SetUp();
        // The group numbers 1, 5 and 10 tell numeric order from text order: as text, 10 would sort
        // before 5 and a range from 5 to 10 would be empty.
        for (auto [number, group] : {std::pair<LONG, const char*>{1, "Inland"}, {5, "Ausland"}, {10, "Export"}})
            StoreKey(window(), {kKundenGruppen, number, group});
        // The tests rely on this stock: four customers spread over three groups and three
        // selection codes, and one supplier that shares group number 1 and code A with the first
        // customer.
        storeAccount("D000001", 1, "A");
        storeAccount("D000002", 1, "B");
        storeAccount("D000003", 5, "B");
        storeAccount("D000004", 10, "C");
        storeAccount("K000001", 1, "A");
    }
    // A selection that fails becomes the single entry "?", so it cannot be mistaken for one that
    // validly finds nothing.
    Numbers accounts(const QuickChangeSelection& s) { return QuickChangeAccounts(window(), s).value_or(Numbers{"?"}); }
};

TEST_F(QuickChanges, TheSelectionTakesEveryBoundInclusively)
{
    // Builds a range whose upper currency and group bounds are wide enough for all the accounts of
    // the fixture, so that a case is narrowed only by the bound it sets itself.
    const auto range = [](auto set) {
        QuickChangeRange r;
        r.currencyTo = 9;
        r.groupTo = 10;
        set(r);
        return r;
    };
    struct Case {
        const char* what;
        QuickChangeSelection selection;
        Numbers expected;
    };
    // Text bounds left empty do not restrict, and equal bounds select exactly that value. The
    // bound with quotes has to be compared as plain text: D followed by a quote sorts before D0,
    // so all four customers lie above it. Picked numbers come back in the order of picking, not
    // sorted.
    const Case cases[] = {
        {"no restriction", {'D', std::nullopt, std::nullopt}, {"D000001", "D000002", "D000003", "D000004"}},
        {"suppliers", {'K', std::nullopt, std::nullopt}, {"K000001"}},
        {"from number alone",
         {'D', range([](auto& r) { r.numberFrom = "D000002"; }), {}},
         {"D000002", "D000003", "D000004"}},
        {"to number alone", {'D', range([](auto& r) { r.numberTo = "D000002"; }), {}}, {"D000001", "D000002"}},
        {"both numbers", {'D', range([](auto& r) { r.numberFrom = r.numberTo = "D000003"; }), {}}, {"D000003"}},
        {"groups", {'D', range([](auto& r) { r.groupFrom = 5; }), {}}, {"D000003", "D000004"}},
        {"selection codes",
         {'D', range([](auto& r) { r.selectionFrom = r.selectionTo = "B"; }), {}},
         {"D000002", "D000003"}},
        {"terms outside", {'D', range([](auto& r) { r.termsFrom = r.termsTo = 3; }), {}}, {}},
        {"quote in a bound",
         {'D', range([](auto& r) { r.numberFrom = "D\" OR \"1\"=\"1"; }), {}},
         {"D000001", "D000002", "D000003", "D000004"}},
        {"picked", {'D', std::nullopt, Numbers{"D000004", "D000001"}}, {"D000004", "D000001"}},
    };
    for (const Case& c : cases) EXPECT_EQ(accounts(c.selection), c.expected) << c.what;
}

TEST_F(QuickChanges, TheWizardChangesTheCustomersOfItsRange)
{
    // The script is only registered here; it runs when PersSAWizWizard opens the dialog further
    // down. The expectations inside it therefore belong to that call.
    qvx::ScriptDialog("Personenkonten-Schnelländerung", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 6);
        // The wizard starts with the selection by range, so the button for picking by hand is
        // disabled until that way is chosen.
        EXPECT_FALSE(d.enabled(m::itSAManuellAuswahl));
        // The nested script has to be in place before the click that opens the range dialog.
        qvx::ScriptDialog("PersSchAenderVonBis", [](qvx::DlgDriver& range) {
            // Unchanged, the range takes every group: up to the last one.
            EXPECT_EQ(range.text(m::itSABisGruppe), "10 Export");
            // Only the lower bound is set, so D000001 falls out and the other three customers
            // remain.
            EXPECT_TRUE(range.enter(m::itSAVonNummer, "D000002"));
            Picture(range.window(), "schnellaenderung_bereich.png");
            EXPECT_TRUE(range.ok());
        });
        EXPECT_TRUE(d.click(m::itSABereichAuswahl));
        EXPECT_EQ(d.text(m::itSABereichStatus), "Einschränkung gesetzt");
        Picture(d.window(), "schnellaenderung_1.png");
        EXPECT_TRUE(d.next());

        // Next stays disabled until at least one group of fields is ticked. The three groups
        // ticked here stand for pages 2, 3 and 4.
        EXPECT_FALSE(d.nextEnabled());
        for (WORD group : {WORD(m::itSAFibu), WORD(m::itSAZahlung), WORD(m::itSARechnung)}) EXPECT_TRUE(d.click(group));
        Picture(d.window(), "schnellaenderung_2.png");
        EXPECT_TRUE(d.next());

        EXPECT_EQ(d.page(), 2);
        // A choice list is enabled only once its own check box is ticked, which is why each click
        // comes before its selectText.
        EXPECT_FALSE(d.enabled(m::itSASteuerWahl));
        EXPECT_TRUE(d.click(m::itSASteuer));
        EXPECT_TRUE(d.selectText(m::itSASteuerWahl, "Inklusive"));
        EXPECT_TRUE(d.click(m::itSAFavorit));
        EXPECT_TRUE(d.selectText(m::itSAFavoritWahl, "Ja"));
        Picture(d.window(), "schnellaenderung_3.png");
        EXPECT_TRUE(d.next());

        EXPECT_EQ(d.page(), 3);
        EXPECT_FALSE(d.nextEnabled()) << "nothing ticked yet";
        EXPECT_TRUE(d.click(m::itSAMahnkz));
        EXPECT_TRUE(d.selectText(m::itSAMahnkzWahl, "Kontoauszug"));
        Picture(d.window(), "schnellaenderung_4.png");
        EXPECT_TRUE(d.next());

        EXPECT_EQ(d.page(), 4);
        EXPECT_TRUE(d.click(m::itSASammelRg));
        EXPECT_TRUE(d.selectText(m::itSASammelRgWahl, "Ja"));
        Picture(d.window(), "schnellaenderung_5.png");
        EXPECT_TRUE(d.next());
        EXPECT_EQ(d.page(), 5);
        // The dunning code is in the summary at this point; the way back below must make it
        // disappear again.
        EXPECT_NE(d.text(m::itSAZusammenfassung).find("Mahnkennzeichen:\t\tKontoauszug"), std::string::npos);

        // Without the payment terms their page is passed over both ways,
        // and their change is not made.
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(d.prev());
        // Four steps back from page 5 pass 4, 3 and 2 and end on page 1, where the groups are
        // chosen.
        EXPECT_EQ(d.page(), 1);
        // The second click on the box clears it, while the choice made on the payment page has
        // already been entered.
        EXPECT_TRUE(d.click(m::itSAZahlung));
        EXPECT_TRUE(d.next());
        EXPECT_TRUE(d.next());
        // From page 1 the two steps lead to 2 and then straight to 4, and the step back from 4
        // leads to 2.
        EXPECT_EQ(d.page(), 4);
        EXPECT_TRUE(d.prev());
        EXPECT_EQ(d.page(), 2);
        EXPECT_TRUE(d.next());
        EXPECT_TRUE(d.next());
        EXPECT_EQ(d.page(), 5);
        EXPECT_TRUE(d.okEnabled());
        // The whole text is compared, not just a part of it, so a leftover line for the dunning
        // code would fail the test.
        EXPECT_EQ(d.text(m::itSAZusammenfassung),
                  "Folgende Änderungen werden für die\r\ngewählten Datensätze durchgeführt:\r\n\r\n\r\n"
                  "Steuerberechnung:\t\tInklusive\r\n\r\nFavorit:\t\t\tJa\r\n\r\n"
                  "Sammelrechnung:\t\tJa\r\n\r\n\r\n\r\n"
                  "Wenn Sie mit der getroffenen Auswahl\r\nzufrieden sind klicken Sie auf \"Ausführen\".");
        Picture(d.window(), "schnellaenderung_6.png");
        // The answer must be queued before ok, because the confirmation is asked while ok is still
        // running.
        qvx::DlgDriver::answer(kYes);
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(PersSAWizWizard(window()), 1);
    EXPECT_EQ(Messages(), (Texts{"Sollen die Änderungen jetzt durchgeführt werden?\n"
                                 "Dieser Vorgang kann nicht rückgängig gemacht werden!",
                                 "Sätze wurden erfolgreich bearbeitet."}));
    for (const char* changed : {"D000002", "D000003", "D000004"}) {
        EXPECT_EQ(tax(changed), 'I') << changed;
        EXPECT_EQ(field(changed, k::PersKtoFavorit), 1) << changed;
        EXPECT_EQ(field(changed, k::PersKtoSammelRg), 1) << changed;
        // The dunning code is still 1 although Kontoauszug was selected earlier: a choice on a
        // page that is passed over must not be written.
        EXPECT_EQ(field(changed, k::PersKtoMahnkz), 1) << changed;
    }
    // D000001 lies below the range and K000001 is not a customer, so both must keep their values.
    for (const char* kept : {"D000001", "K000001"}) {
        EXPECT_NE(tax(kept), 'I') << kept;
        EXPECT_EQ(field(kept, k::PersKtoFavorit), 0) << kept;
    }
}

TEST_F(QuickChanges, HandPickedSuppliersGetTheirGroupAndNoCustomerPages)
{
    // The group goes into the suppliers' own list and must exist before the wizard opens, or the
    // choice list could not offer "3 Nord".
    StoreKey(window(), {kLieferantenGruppen, 3, "Nord"});
    // With K000001 from the set-up there are three suppliers, so rows 0 and 2 of the browser are
    // K000001 and K000003, and K000002 is the one left out in between.
    storeAccount("K000002", 1);
    storeAccount("K000003", 1);
    qvx::ScriptDialog("Personenkonten-Schnelländerung", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.click(m::itSALieferanten));
        EXPECT_TRUE(d.click(m::itSAManuell));
        // The reverse of the start state: choosing by hand disables the range button.
        EXPECT_FALSE(d.enabled(m::itSABereichAuswahl));
        qvx::ScriptBrowser("BrLieferanten", [](qvx::BrowseDriver& list) {
            EXPECT_TRUE(list.mark(0));
            EXPECT_TRUE(list.mark(2));
            EXPECT_TRUE(list.choose());
        });
        EXPECT_TRUE(d.click(m::itSAManuellAuswahl));
        EXPECT_EQ(d.text(m::itSAManuellStatus), "Einschränkung gesetzt");
        EXPECT_TRUE(d.next());
        EXPECT_FALSE(d.visible(m::itSARechnung));
        EXPECT_TRUE(d.click(m::itSAFibu));
        EXPECT_TRUE(d.click(m::itSAZahlung));
        EXPECT_TRUE(d.next());
        EXPECT_FALSE(d.visible(m::itSAKundengruppe));
        EXPECT_TRUE(d.click(m::itSALieferantengruppe));
        EXPECT_TRUE(d.selectText(m::itSAGruppeWahl, "3 Nord"));
        EXPECT_TRUE(d.next());
        EXPECT_FALSE(d.visible(m::itSAMahnkz));
        EXPECT_FALSE(d.visible(m::itSALastschrift));
        // Something has to be ticked on this page before Next is possible, and the customer-only
        // items are not visible here.
        EXPECT_TRUE(d.click(m::itSAInkasso));
        EXPECT_TRUE(d.next());
        EXPECT_EQ(d.page(), 5) << "no invoicing page for suppliers";
        EXPECT_NE(d.text(m::itSAZusammenfassung).find("Lieferantengruppe:\t\t3 Nord\r\n"), std::string::npos);
        qvx::DlgDriver::answer(kYes);
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(PersSAWizWizard(window()), 1);
    EXPECT_EQ(field("K000001", k::PersKtoGruppe), 3);
    EXPECT_EQ(field("K000002", k::PersKtoGruppe), 1) << "not picked";
    EXPECT_EQ(field("K000003", k::PersKtoGruppe), 3);
    // The customer has a group number of its own from another list, which the suppliers' change
    // must not touch.
    EXPECT_EQ(field("D000001", k::PersKtoGruppe), 1);
}

// A supplier's new currency converts its purchase prices without a further
// question; when they cannot be converted the supplier keeps its currency
// and the run goes on.
TEST_F(QuickChanges, ANewCurrencyConvertsTheSuppliersPricesOrKeepsItsCurrency)
{
    storeAccount("K000002");
    const Currency limit(1000);
    for (const char* supplier : {"K000001", "K000002"}) {
        // The stored account is read before it is updated, so only the credit limit changes and
        // the other fields keep their values.
        qvx::RecordPtr r = account(supplier);
        SetFieldValue(r.get(), k::PersKtoKreditlimit, &limit.Cy());
        ASSERT_TRUE(dbUpdate(r.get(), k::PersKtoNummer));
        qvx::RecordPtr price = open("*ArtLief");
        ArtLiefInitRow(price.get(), supplier);
        SetFieldValue(price.get(), k::ArtLiefArtNr, "A-100");
        // The temporary Currency lives until the end of this statement, so the pointer stays valid
        // during the call.
        SetFieldValue(price.get(), k::ArtLiefEKPreis, &Currency(10).Cy());
        ASSERT_TRUE(dbStore(price.get(), k::ArtLiefLiefArt));
    }
    // Another participant holds the second supplier's price row.
    qvx::RecordPtr held = open("*ArtLief");
    // The price row is found by supplier and article together, so both fields must be filled
    // before dbFind.
    SetFieldValue(held.get(), k::ArtLiefLiefNr, "K000002");
    SetFieldValue(held.get(), k::ArtLiefArtNr, "A-100");
    ASSERT_TRUE(dbFind(held.get(), k::ArtLiefLiefArt));
    // The lock has to be held over the whole run and is released only afterwards; it is what makes
    // the second supplier's conversion fail.
    ASSERT_TRUE(dbLock(held.get(), 1));

    const LONG eur = field("K000001", k::PersKtoDefWaehrungIdx), chf = eur + 1;
    QuickChange change;
    change.currency = chf;
    // The result is Done in spite of the failed supplier: a price that cannot be converted costs
    // only that supplier its change and does not roll back the first one.
    EXPECT_EQ(RunQuickChange(window(), window(), {'K', std::nullopt, std::nullopt}, change), QuickChangeResult::Done);
    dbUnlock(held.get());
    EXPECT_EQ(Messages(), (Texts{"Die Aktualisierung der EK für Lieferant K000002 schlug fehl!",
                                 "Sätze wurden erfolgreich bearbeitet."}));
    // Reads one amount as text from either table. The key decides how the row is looked up:
    // accounts by number alone, prices by supplier and article. A row that is not found leaves the
    // value zero, which matches none of the expected amounts.
    const auto amount = [&](const char* supplier, const char* table, WORD key, WORD id) {
        qvx::RecordPtr r = open(table);
        SetFieldValue(r.get(), key == k::PersKtoNummer ? k::PersKtoNummer : k::ArtLiefLiefNr, supplier);
        if (key != k::PersKtoNummer) SetFieldValue(r.get(), k::ArtLiefArtNr, "A-100");
        tagCY value{};
        if (dbFind(r.get(), key)) GetFieldValue(r.get(), id, &value);
        return Currency(value).ToStr(2, 0);
    };
    EXPECT_EQ(field("K000001", k::PersKtoDefWaehrungIdx), chf);
    // Both amounts fit a rate of 0.9312: 10 * 0.9312 = 9.312, shown with two decimals as 9,31, and
    // 1000 * 0.9312 = 931,20.
    EXPECT_EQ(amount("K000001", "*ArtLief", k::ArtLiefLiefArt, k::ArtLiefEKPreis), "9,31");
    EXPECT_EQ(amount("K000001", "*sPersKto", k::PersKtoNummer, k::PersKtoKreditlimit), "931,20");
    // Currency, price and credit limit must stay together: a new currency with an old price would
    // change what the amount is worth.
    EXPECT_EQ(field("K000002", k::PersKtoDefWaehrungIdx), eur);
    EXPECT_EQ(amount("K000002", "*ArtLief", k::ArtLiefLiefArt, k::ArtLiefEKPreis), "10,00");
    EXPECT_EQ(amount("K000002", "*sPersKto", k::PersKtoNummer, k::PersKtoKreditlimit), "1000,00");
}

// An account another participant holds: "no" lets it go unchanged and
// commits the others, "yes" aborts the whole run.
TEST_F(QuickChanges, AnAccountThatCannotBeWrittenIsLeftOrAbortsTheRun)
{
    constexpr int kNo = 7;
    // Each case gives the answer to the question, the result of the run, the favourite flag
    // expected on the accounts that are not held, and the closing message.
    const struct {
        int answer;
        QuickChangeResult result;
        LONG othersFavourite;
        const char* last;
    } cases[] = {{kNo, QuickChangeResult::Done, 1, "Sätze wurden erfolgreich bearbeitet."},
                 {kYes, QuickChangeResult::Failed, 0,
                  "Während der Bearbeitung sind Fehler aufgetreten!\nEs wurde nichts geändert."}};
    for (const auto& c : cases) {
        // Both cases use the same database. Without this reset the 1 committed by the first case
        // would still be there in the second, which expects 0 after its rollback.
        for (const char* number : {"D000001", "D000002", "D000003"}) {
            qvx::RecordPtr r = account(number);
            const LONG off = 0;
            SetFieldValue(r.get(), k::PersKtoFavorit, &off);
            ASSERT_TRUE(dbUpdate(r.get(), k::PersKtoNummer));
        }
        // The lock is taken after the reset above, which itself has to write D000002.
        qvx::RecordPtr held = account("D000002");
        ASSERT_TRUE(dbLock(held.get(), 1));
        // The messages of the previous case are cleared because the complete list is compared
        // below.
        qvx::HeadlessMessages().reset();
        qvx::HeadlessMessages().answer(c.answer);
        QuickChange change;
        change.favourite = 1;
        QuickChangeRange firstThree;
        firstThree.numberTo = "D000003";
        // The upper currency and group bounds are raised so that only the number limits the
        // selection; D000003, for instance, is in group 5.
        firstThree.currencyTo = 9;
        firstThree.groupTo = 10;
        EXPECT_EQ(RunQuickChange(window(), window(), {'D', firstThree, std::nullopt}, change), c.result);
        dbUnlock(held.get());
        EXPECT_EQ(Messages(), (Texts{"Fehler! Personenkonto D000002 konnte nicht geändert werden.\n"
                                     "Soll die Verarbeitung abgebrochen werden?",
                                     c.last}));
        EXPECT_EQ(field("D000002", k::PersKtoFavorit), 0);
        // D000001 comes before the held account and D000003 after it. With "no" both are changed,
        // so the run went on; with "yes" the change already made to D000001 is undone as well.
        for (const char* other : {"D000001", "D000003"})
            EXPECT_EQ(field(other, k::PersKtoFavorit), c.othersFavourite) << other << " answer " << c.answer;
    }
}

TEST_F(QuickChanges, CancellingMidwayLeavesEveryTableUnchanged)
{
    // Taken before anything runs, so that the comparison at the end covers all tables of the
    // company and not just the accounts.
    const auto before = TableChecksums(window());
    QuickChange change;
    change.taxChoice = 2;
    change.favourite = 1;
    // The new group differs from the 1 stored for D000001, so the last check can tell a rollback
    // from a change that made no difference.
    change.group = 5;
    // Four customers are selected, so cancelling after 3 stops the run when some accounts are
    // already written.
    qvx::HeadlessProgress().cancelAfter(3);
    EXPECT_EQ(RunQuickChange(window(), window(), {'D', std::nullopt, std::nullopt}, change),
              QuickChangeResult::Cancelled);
    EXPECT_EQ(Messages(), (Texts{"Schnelländerung wurde vom Benutzer abgebrochen.",
                                 "Während der Bearbeitung sind Fehler aufgetreten!\nEs wurde nichts geändert."}));
    const auto shown = qvx::HeadlessProgress().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Kunden-Schnelländerung");
    // The progress window must be closed on a cancel too, not only when the run reaches its end.
    EXPECT_TRUE(shown[0].closed);
    EXPECT_EQ(TableChecksums(window()), before);
    EXPECT_EQ(field("D000001", k::PersKtoGruppe), 1) << "the first account goes back too";
}

TEST_F(QuickChanges, SuppliersGetNoCustomerFieldsAndAnEmptySelectionChangesNothing)
{
    // The change mixes customer-only fields with the favourite flag, which applies to suppliers as
    // well. The flag proves that the run did write the account.
    QuickChange change;
    change.collection = 0;
    change.priceGroup = 7;
    change.dunning = 2;
    change.directDebit = 1;
    change.favourite = 1;
    // The values are read beforehand because they come from the defaults; the test needs only that
    // they stay the same.
    const LONG priceGroup = field("K000001", k::PersKtoPreisGruppe);
    const LONG dunning = field("K000001", k::PersKtoMahnkz);
    EXPECT_EQ(RunQuickChange(window(), window(), {'K', std::nullopt, std::nullopt}, change), QuickChangeResult::Done);
    EXPECT_EQ(field("K000001", k::PersKtoFavorit), 1);
    EXPECT_EQ(field("K000001", k::PersKtoPreisGruppe), priceGroup);
    EXPECT_EQ(field("K000001", k::PersKtoMahnkz), dunning);
    EXPECT_EQ(field("K000001", k::PersKtoLastschrift), 0);

    QuickChangeRange none;
    // The lower bound lies above K000001, the only supplier here, so the range is valid but empty.
    none.numberFrom = "K000002";
    EXPECT_EQ(RunQuickChange(window(), window(), {'K', none, std::nullopt}, change),
              QuickChangeResult::NothingSelected);
    // Only the last message is compared, since the first run has left its own in the list.
    EXPECT_EQ(Messages().back(), "Keine Sätze zum Bearbeiten ausgewählt!");
}

TEST_F(QuickChanges, WithoutTheMasterDataRightTheWizardDoesNotOpen)
{
    const DWORD viewer = 0x4000;
    ASSERT_TRUE(SetModuleRights(window(), 0, &viewer));
    // No dialog script is registered: the wizard has to return 0 with a message before a dialog
    // opens.
    EXPECT_EQ(PersSAWizWizard(window()), 0);
    // The size is asserted first, because the next line reads element 0.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("das Recht, Stammdaten zu bearbeiten"), std::string::npos);
}

// ---------------------------------------------------------------- converting an address

class AddressConversions : public PersonChanges {
protected:
    void SetUp() override
    {
        PersonChanges::SetUp();
        storeAccount("A000012");
        storeAccount("D000001");
        storeBank(7, "A000012");
        storeBank(9, "A000012");
        // A connection of another account with the highest index, 20: copies have to be numbered
        // after it, not merely after the address's own 7 and 9.
        storeBank(20, "D000001");
        // The connection must be stored before the account can refer to it by its index.
        setActiveBank("A000012", 7);
        storeCommRow("A000012", "0221 55");
        folder_ = CorrespondenceFolder(window());
        fs::create_directories(folder_);
        document_ = (fs::path(folder_) / "A000012_1.odt").string();
        DocumentRequest letter;
        letter.company = CompanyShortName(window());
        letter.account = "A000012";
        // The file must really exist, because a conversion copies it and changes the account
        // number kept in its properties.
        ASSERT_EQ(MakeOfficeDocument(document_, letter), DocumentResult::kMade);
        storeLetter("A000012", document_);
    }
    void storeBank(LONG index, const std::string& owner)
    {
        qvx::RecordPtr r = open("*sBankVb");
        SetFieldValue(r.get(), k::BVIndex, &index);
        SetFieldValue(r.get(), k::BVPersKto, owner.c_str());
        // The bank account repeats the index as text. A copy gets a new index but keeps this text,
        // so "21:7" shows that row 21 was copied from row 7.
        SetFieldValue(r.get(), k::BVBankKonto, std::to_string(index).c_str());
        ASSERT_TRUE(dbStore(r.get(), k::BVIndex));
    }
    void setActiveBank(const std::string& number, LONG index)
    {
        qvx::RecordPtr r = account(number);
        SetFieldValue(r.get(), k::PersKtoBankVerbindung, &index);
        ASSERT_TRUE(dbUpdate(r.get(), k::PersKtoNummer));
    }
    void storeCommRow(const std::string& owner, const char* phone)
    {
        qvx::RecordPtr r = open("*sperskom");
        SetFieldValue(r.get(), k::PersKommNummer, owner.c_str());
        SetFieldValue(r.get(), k::PersKommNr, phone);
        ASSERT_TRUE(dbStore(r.get(), k::PersKommKey));
    }
    void storeLetter(const std::string& owner, const std::string& path)
    {
        tagKDATE date{};
        GetCurDate(&date);
        ASSERT_TRUE(AddKorrespondenz(window(), owner.c_str(), &date, "Angebot", path.c_str(), 0, "", kKorrWord));
    }
    // "index:bank account" of each connection of the account, by index.
    Texts banks(const std::string& owner)
    {
        qvx::RecordPtr r(CreateRecord(window(), nullptr, "*sBankVb"));
        Texts rows;
        // A failing query gives "?" and not an empty list, which would look like an account
        // without connections.
        if (!dbOpenQuerySQL(r.get(), 3, "SELECT * FROM sBankVb WHERE BVPersKto = ? ORDER BY BVIndex", {owner.c_str()}))
            return {"?"};
        for (bool on = dbStepFirst(r.get()); on; on = dbStepNext(r.get()))
            rows.push_back(std::to_string(LongField(r.get(), k::BVIndex)) + ":" + TextField(r.get(), k::BVBankKonto));
        return rows;
    }
    // The statement must have exactly one placeholder, which is filled with the account number.
    LONG count(const char* sql, const std::string& owner)
    {
        return dbGetNumberFromSQL(window(), sql, {qvx::SqlValue(owner.c_str())});
    }
    LONG commRows(const std::string& owner)
    {
        return count("SELECT COUNT(*) FROM sperskom WHERE PersKommNummer = ?", owner);
    }
    std::vector<std::string> letters(const std::string& owner)
    {
        // The paths come from the program's own correspondence list, so the tests see what that
        // list would offer for the account.
        CKorresListe list(window());
        list.InitListe(owner.c_str(), nullptr);
        Texts paths;
        for (const KorresEintrag& e : list.current) paths.push_back(e.path);
        return paths;
    }
    // The copy lies in the same folder as the original and puts "Kopie von " before its file name.
    std::string copyOf() const { return (fs::path(folder_) / "Kopie von A000012_1.odt").string(); }

    std::string folder_;
    std::string document_;
    // The "Konto-Nummer" property of the address's document.
    std::string documentAccount() const
    {
        const auto properties = ReadDocumentProperties(document_);
        return properties ? properties->account : "(kein Dokument)";
    }
};

TEST_F(AddressConversions, AKeptContactBecomesACustomerWithItsBankRowsUnderNewNumbers)
{
    qvx::ScriptDialog("AdrUmwandeln", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.checked(m::itAdrKunde), 1);
        // D000001 is taken, so D000002 is suggested. This fixture has no supplier, so the
        // suppliers' numbers start at K000001.
        EXPECT_EQ(d.text(m::itAdrKundenNr), "D000002") << "the next free number";
        EXPECT_EQ(d.text(m::itAdrLieferantenNr), "K000001");
        // Ticking this keeps the address, which turns the conversion from a move into a copy.
        EXPECT_TRUE(d.click(m::itAdrBelassen));
        Picture(d.window(), "adresse_umwandeln.png");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(PersKtoDoAdresseUmwandeln(window(), account("A000012").get()), 1);
    EXPECT_TRUE(Messages().empty());

    qvx::RecordPtr customer = account("D000002");
    ASSERT_TRUE(customer);
    EXPECT_EQ(CharField(customer.get(), k::PersKtoArt), 'D');
    EXPECT_EQ(TextField(customer.get(), k::PersKtoName1), "Firma A000012");
    EXPECT_EQ(TextField(customer.get(), k::PersKtoAbwRgEmpf), "D000002");
    // The digits of the number are added to a base for the kind: 10000 + 2 for this customer, and
    // 70000 + 7 for K000007 in the next test.
    EXPECT_EQ(TextField(customer.get(), k::PersKtoDATEVNr), "10002") << "as the lists show D000002";
    // The highest index in the table is 20, so the copies of 7 and 9 become 21 and 22.
    EXPECT_EQ(banks("D000002"), (Texts{"21:7", "22:9"}));
    // The reference must follow the copy; an unchanged 7 would point to a row that still belongs
    // to the address.
    EXPECT_EQ(LongField(customer.get(), k::PersKtoBankVerbindung), 21) << "the copy of the active connection";
    EXPECT_EQ(commRows("D000002"), 1);

    // The address stays as it was, with a copy of its document.
    EXPECT_EQ(CharField(account("A000012").get(), k::PersKtoArt), 'R');
    EXPECT_EQ(banks("A000012"), (Texts{"7:7", "9:9"}));
    EXPECT_EQ(field("A000012", k::PersKtoBankVerbindung), 7);
    EXPECT_EQ(commRows("A000012"), 1);
    // The new customer takes over the original file, while the address's entry is redirected to
    // the copy.
    EXPECT_EQ(letters("D000002"), Texts{document_});
    EXPECT_EQ(letters("A000012"), Texts{copyOf()});
    EXPECT_TRUE(fs::exists(copyOf()));
    // The property inside the original file has to change along with its owner.
    EXPECT_EQ(documentAccount(), "D000002");
}

TEST_F(AddressConversions, TakenOverIntoTheSupplierListTheAddressMovesToItsNewNumber)
{
    qvx::ScriptDialog("AdrUmwandeln", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.checked(m::itAdrLieferant), 1);
        for (WORD fixed :
             {WORD(m::itAdrKunde), WORD(m::itAdrMitarbeiter), WORD(m::itAdrKundenNr), WORD(m::itAdrMitarbeiterNr)})
            EXPECT_FALSE(d.enabled(fixed)) << fixed;
        // A taken number is refused, on leaving the field and on OK.
        EXPECT_TRUE(d.enter(m::itAdrLieferantenNr, "K000005"));
        // OK must not close the dialog while the number is taken, so a second attempt with K000007
        // is possible.
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(m::itAdrLieferantenNr, "K000007"));
        EXPECT_TRUE(d.ok());
    });
    // This still comes before the dialog, whose script runs only in the next statement, so K000005
    // is already taken when it is entered.
    storeAccount("K000005");
    EXPECT_EQ(PersKtoDoAdresseUmwandelnEx(window(), account("A000012").get(), 'K'), 1);
    // The same message appears twice: once on leaving the field and once on OK.
    EXPECT_EQ(Messages(), Texts(2, "Die Nummer K000005 ist schon vorhanden"));
    EXPECT_FALSE(account("A000012"));
    EXPECT_EQ(CharField(account("K000007").get(), k::PersKtoArt), 'K');
    EXPECT_EQ(TextField(account("K000007").get(), k::PersKtoAbwRgEmpf), "") << "only a customer pays for itself";
    EXPECT_EQ(TextField(account("K000007").get(), k::PersKtoDATEVNr), "70007");
    // A move keeps the rows and their indexes and changes only the owner, so the active connection
    // is still 7.
    EXPECT_EQ(banks("K000007"), (Texts{"7:7", "9:9"}));
    EXPECT_EQ(field("K000007", k::PersKtoBankVerbindung), 7);
    EXPECT_EQ(commRows("K000007"), 1);
    EXPECT_EQ(letters("K000007"), Texts{document_});
    EXPECT_TRUE(letters("A000012").empty());
    EXPECT_EQ(documentAccount(), "K000007");

    EXPECT_EQ(CheckNewAccountNumber(window(), 'K', "K000007"), NewNumberCheck::Taken);
    // The letter must match the kind, the number must have its full length (K00008 is one digit
    // short), and only digits may follow the letter. M000001 meets all three and is free.
    EXPECT_EQ(CheckNewAccountNumber(window(), 'D', "K000008"), NewNumberCheck::Invalid);
    EXPECT_EQ(CheckNewAccountNumber(window(), 'K', "K00008"), NewNumberCheck::Invalid);
    EXPECT_EQ(CheckNewAccountNumber(window(), 'M', "M0000A1"), NewNumberCheck::Invalid);
    EXPECT_EQ(CheckNewAccountNumber(window(), 'M', "M000001"), NewNumberCheck::Valid);
}

TEST_F(AddressConversions, AMissingDocumentLeavesEverythingAsItWas)
{
    const std::string missing = (fs::path(folder_) / "fehlt.odt").string();
    // This second letter comes after the one from the set-up, whose document exists, so the
    // conversion fails only after a first copy has been made.
    storeLetter("A000012", missing);
    // Taken after the extra letter is stored, as that row belongs to the state that must be
    // preserved.
    const auto before = TableChecksums(window());
    // The values are the address, the kind of the new account, its number, and whether the address
    // is kept.
    const AddressConversion keep{"A000012", 'D', "D000002", true};
    EXPECT_FALSE(ConvertAddress(window(), window(), keep));
    EXPECT_EQ(Messages(), (Texts{"Die Datei " + missing + " konnte nicht kopiert werden.",
                                 "Die Adresse A000012 konnte nicht umgewandelt werden.\nEs wurde nichts geändert."}));
    EXPECT_EQ(TableChecksums(window()), before);
    EXPECT_FALSE(fs::exists(copyOf())) << "the copy made before the failure is removed";
    // The surviving document must still carry the address's number, so the rollback covers the
    // file as well as the tables.
    EXPECT_EQ(documentAccount(), "A000012");

    // A number taken meanwhile converts nothing either.
    const AddressConversion taken{"A000012", 'D', "D000001", false};
    // No dialog has checked this number, so the conversion itself must refuse D000001, which the
    // set-up has stored.
    EXPECT_FALSE(ConvertAddress(window(), window(), taken));
    EXPECT_EQ(TableChecksums(window()), before);
}

}  // namespace
}  // namespace masterdata::test
