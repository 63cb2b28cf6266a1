// The purpose text of a single payment: where its templates come from,
// the separators between its parts, the length limit with the short
// templates, and the reasons left in the run's log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/payment_run.h"
#include "KtZvk/purpose_archive.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "ids/KtZvk.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;
namespace k = ids::KtrWin;

// Builds payments to stored accounts and compares the purpose text the run generates for them. The
// fixture stores the house bank and one person, writes templates either to the constants or to the
// account, and generate runs GenVZ with a given limit. The later tests add an archive row or let a
// whole run produce its texts. Together they pin the order of sources: archive text, the account's
// own templates, the constants, then the built-in templates.
class PurposeText : public ZvkTest {
protected:
    void SetUp() override
    {
        ZvkTest::SetUp();
        storeHouseBank(1);
        storePerson("K000001", "Müller & Co", "0123456789", "70050000");
    }

    void templates(const char* fixed, const char* variable, const char* shortFixed, const char* shortVariable)
    {
        qvx::RecordPtr konst{CreateRecord(window(), Instance(), "$sZvkK")};
        ASSERT_TRUE(konst);
        // Loads the stored constants before changing them, so that writing the record back
        // replaces the four templates and leaves its other fields as they were.
        ZvkReadKonst(window(), konst.get());
        SetFieldValue(konst.get(), z::FKZvkVZKonst, fixed);
        SetFieldValue(konst.get(), z::FKZvkVZVar, variable);
        SetFieldValue(konst.get(), z::FKZvkVZKonstKurz, shortFixed);
        SetFieldValue(konst.get(), z::FKZvkVZVarKurz, shortVariable);
        ASSERT_TRUE(ZvkWriteKonst(window(), konst.get()));
    }

    void ownTemplates(const char* account, const char* fixed, const char* variable)
    {
        masterdata::test::ChangePerson(window(), account, [&](tagWUXRECORD* r) {
            // The flag marks the account as having its own templates and is set together with
            // them.
            qvx::SetLongField(r, k::PersKtoEigenerVZ, 1);
            SetFieldValue(r, k::PersKtoVZKonst, fixed);
            SetFieldValue(r, k::PersKtoVZVar, variable);
        });
    }

    // A run with one payment to K000001 of the items; GenVZ's result.
    int generate(const std::vector<const char*>& items, int maxLength, std::string* text, std::string* log = nullptr)
    {
        // A fresh run per call, so no payment or log entry carries over from an earlier one. The
        // checks use EXPECT because ASSERT returns without a value and does not compile in a
        // function returning int.
        CZahlung run;
        EXPECT_EQ(run.Init(window(), 1, 0), 1) << run.GetLogFile();
        for (const char* op : items) {
            ZahlungsPosten p;
            p.konto = "K000001";
            p.opNummer = op;
            p.belegBrutto = p.zahlBetrag = Currency(10);
            EXPECT_EQ(run.AddOP(p), 1) << run.GetLogFile();
        }
        // The items share one account and so gather in one payment. With an empty item list, at(0)
        // throws instead of reading past the end.
        const int result = run.GenVZ(*run.Zahlungen().at(0), maxLength);
        *text = run.Zahlungen()[0]->verwendungszweck;
        if (log) *log = run.GetLogFile();
        return result;
    }
};

TEST_F(PurposeText, SeparatorsLengthAndShortTemplates)
{
    struct Case {
        const char* fixed;
        const char* variable;
        int maxLength;
        const char* text;
        int result;
    };
    // The short templates are "K" and "$O" throughout.
    const std::vector<Case> cases = {
        {"Nr:", "R $O;", 200, "Nr:R R1;R R2;", 1},         // ends in ":" and ";": nothing added
        {"Kunde", "Rg $O", 200, "Kunde Rg R1, Rg R2", 1},  // a letter: blank, then ", "
        {"Kunde 7", "", 200, "Kunde 7", 1},                // no item template: no blank
        {"Kunde", "Rg $O", 18, "Kunde Rg R1, Rg R2", 1},   // exactly the limit
        {"Kunde", "Rg $O", 17, "K R1,R2", 0},              // too long: short templates joined by ","
        {"Kunde", "Rg $O", 7, "K R...", 0},                // the short text at the limit is cut
        {"Kunde", "Rg $O", 0, "", 0},
    };
    // "Kunde Rg R1, Rg R2" has 18 characters: it passes at 18 and falls back to the short
    // templates at 17. The short "K R1,R2" has 7 and is already cut at a limit of 7, unlike the
    // long text. The cut keeps the limit less four characters and adds three dots, so "K R..." has
    // 6. The result is 0 as soon as the long text does not fit, even if the short one does.
    for (const Case& c : cases) {
        templates(c.fixed, c.variable, "K", "$O");
        std::string text;
        EXPECT_EQ(generate({"R1", "R2"}, c.maxLength, &text), c.result) << c.fixed << " " << c.maxLength;
        EXPECT_EQ(text, c.text) << c.fixed << " " << c.maxLength;
    }
}

TEST_F(PurposeText, FailedItemsAndMissingShortTemplatesAreLogged)
{
    // The item expands to R1234R1234R1234, 15 characters against a limit of 10, so it fails by
    // itself. Both short templates are empty, which leaves nothing to fall back on; the built-in
    // ones do not step in here.
    templates("", "$O$O$O", "", "");
    std::string text, log;
    EXPECT_EQ(generate({"R1234"}, 10, &text, &log), 0);
    EXPECT_EQ(text, "");
    EXPECT_NE(log.find("Der Verwendungszweck von Op-Nr. R1234 (Konto K000001) ist fehlerhaft"), std::string::npos) << log;
    EXPECT_NE(log.find("Der Verwendungszweck von  K000001 ist für die Zahlungsart zu lang geworden"), std::string::npos);
    EXPECT_NE(log.find("Es konnte kein Verwendungszweck für K000001 anglegt werden."), std::string::npos);
}

TEST_F(PurposeText, ItemsPastTheLimitAreStillCheckedAndAFailedShortTextIsKeptWhole)
{
    // "Rg R1, Rg R2" fills the limit of 12 exactly and the third item breaks it. The last item
    // alone needs 16 characters with the long template and 13 with the short one, so it fails in
    // both.
    templates("", "Rg $O", "", "$O");
    std::string text, log;
    // Too long by the third item; the last fails on its own in both templates.
    EXPECT_EQ(generate({"R1", "R2", "R3", "R4", "R5", "R123456789012"}, 12, &text, &log), 0);
    // The trailing comma was added as the separator before the last item, whose own text then
    // failed. The 15 characters stay although the limit is 12.
    EXPECT_EQ(text, "R1,R2,R3,R4,R5,") << "the failed short text is not cut";
    const std::string failed = "Op-Nr. R123456789012 (Konto K000001) ist fehlerhaft";
    const std::size_t first = log.find(failed);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find(failed, first + 1), std::string::npos) << "logged by both templates: " << log;
    // If the second search had found nothing, npos + 1 would wrap to 0 and this search would find
    // the first entry again, so the check fails in that case too.
    EXPECT_EQ(log.find(failed, log.find(failed, first + 1) + 1), std::string::npos) << "and only by them: " << log;

    templates("", "Rg $O", "", "$O");
    // The short text "R1,R2,R3,R4,R5,R6" has 17 characters and no failing item, so it is cut to 8
    // characters plus three dots.
    EXPECT_EQ(generate({"R1", "R2", "R3", "R4", "R5", "R6"}, 12, &text), 0);
    EXPECT_EQ(text, "R1,R2,R3...") << "a short text past the limit is cut";
}

TEST_F(PurposeText, TemplatesFromArchiveAccountConstantsAndDefaults)
{
    std::string text;
    templates("", "", "", "");
    generate({"R1"}, 200, &text);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(text.rfind("KNr.", 0), 0u) << "the built-in templates when the constants have none: " << text;
    // The search stops before the date because generate sets no invoice date.
    EXPECT_NE(text.find("Rg. R1 vom "), std::string::npos) << text;

    templates("", "", "Kurz:", "$O;");
    generate({"R1"}, 200, &text);
    EXPECT_EQ(text, "Kurz:R1;") << "the short templates of the constants before the built-in ones";

    templates("Konst", "$O", "K", "$O");
    // These templates stay on the account for the rest of the test, so the archive checks below
    // run against them.
    ownTemplates("K000001", "Eigen", "$O");
    generate({"R1", "R2"}, 200, &text);
    EXPECT_EQ(text, "Eigen R1, R2") << "the account's own templates before the constants";

    CVZArchiv archive;
    ASSERT_EQ(archive.Init(window()), 1);
    // Creates the row with a booking text and an empty purpose text; the row's existence alone
    // must not suppress the templates.
    ASSERT_TRUE(archive.SetBuchtext("K000001", "Miete"));
    generate({"R1"}, 200, &text);
    EXPECT_EQ(text, "Eigen R1") << "an archive row without a text does not count";
    ASSERT_TRUE(archive.SetVZweck("K000001", "Miete\nJanuar\t2027"));
    // Two items are passed, yet neither number appears: an archived text replaces the fixed part
    // and the item parts together. Its line break and tab come out as blanks.
    generate({"R1", "R2"}, 200, &text);
    EXPECT_EQ(text, "Miete Januar 2027") << "the archive's text stands alone";
}

TEST_F(PurposeText, OneRunTakesEachPaymentsTemplatesFromItsOwnSource)
{
    storePerson("K000002", "Huber", "0123456789", "70050000");
    storePerson("K000003", "Maier", "0123456789", "70050000");
    // The expected texts show the placeholders: $O gives the item number, $D its date and $S its
    // discount.
    templates("Konst", "$O/$D/$S;", "K", "$O");
    ownTemplates("K000002", "Eigen", "$O $D -$S");
    CVZArchiv archive;
    ASSERT_EQ(archive.Init(window()), 1);
    ASSERT_TRUE(archive.SetVZweck("K000001", "Miete"));
    ASSERT_TRUE(archive.SetBuchtext("K000001", "Mietzahlung"));
    ASSERT_TRUE(archive.SetBelegNummer("K000001", "B-17"));

    // One run serves the three accounts, so a template remembered from the previous payment would
    // show up in the next one's text.
    TextRun run;
    ASSERT_EQ(run.Init(window(), 1, 0), 1) << run.GetLogFile();
    struct Item {
        const char* account;
        const char* number;
        tagKDATE date;
        Currency discount;
    };
    // K000003 gets the later date first; the expected text keeps R4 before R5, so items follow the
    // order they were added, not their dates. The zero discount of R3 is printed as 0,00 and not
    // dropped.
    const std::vector<Item> items = {
        {"K000001", "R1", {1, 3, 2026}, Currency(1)}, {"K000002", "R2", {1, 3, 2026}, Currency(2)},
        {"K000002", "R3", {2, 3, 2026}, Currency()},  {"K000003", "R4", {2, 3, 2026}, Currency(2)},
        {"K000003", "R5", {1, 3, 2026}, Currency(1)},
    };
    for (const Item& item : items) {
        ZahlungsPosten p;
        p.konto = item.account;
        p.opNummer = item.number;
        p.rgDatum = item.date;
        p.skonto = item.discount;
        p.belegBrutto = p.zahlBetrag = Currency(10);
        ASSERT_EQ(run.AddOP(p), 1) << run.GetLogFile();
    }
    ASSERT_EQ(run.Do(), 1) << run.GetLogFile();
    EXPECT_EQ(run.texts, (std::vector<std::string>{
                             "K000001: Miete|Mietzahlung|B-17",
                             "K000002: Eigen R2 01.03.2026 -2,00, R3 02.03.2026 -0,00||",
                             "K000003: Konst R4/02.03.2026/2,00;R5/01.03.2026/1,00;||",
                         }));
}

// A payment added with only account and amounts has not read its recipient:
// the run finds the account's own templates for it.
TEST_F(PurposeText, AShortItemsPaymentFindsTheAccountsOwnTemplates)
{
    ownTemplates("K000001", "Eigen", "$O");
    TextRun run;
    ASSERT_EQ(run.Init(window(), 1, 0), 1) << run.GetLogFile();
    // The payment is added without a name or bank data; nothing calls ExpandShortOP before Do.
    ASSERT_EQ(run.AddShortOP("K000001", "R9", Currency(10), Currency(), 0, ""), 1);
    ASSERT_EQ(run.Do(), 1) << run.GetLogFile();
    EXPECT_EQ(run.texts, (std::vector<std::string>{"K000001: Eigen R9||"}));
}

}  // namespace
}  // namespace ktzvk::test
