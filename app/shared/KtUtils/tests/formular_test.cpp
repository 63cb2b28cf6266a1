// Grouped list printing: a sales list grouped by region and customer,
// printed through the recording output of the form runtime.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KtUtils/formular.h"
#include "KtUtils/tests/ktutils_fixture.h"
#include "db/db.h"
#include "forms/output.h"
#include "forms/qvxform.h"
#include "utils/progress.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

using ktutils::testing::KtUtilsTest;

// The sales table of tests/fixture/report.rsc.
enum : WORD { UmsNr = 21760, UmsRegion, UmsKunde, UmsBetrag, UmsMenge, UmsDatum, UmsNotiz };
// Blocks of the form "Umsatzliste".
enum { kErsterKopf = 1, kKopf = 2, kFuss = 4, kSchluss = 5 };
enum { kRegion = 10, kKunde = 11, kZeile = 12, kSummeKunde = 13, kSummeRegion = 14 };

HINSTANCE testLibrary() { return ModuleFind("KtUtilsTest"); }

class Umsatzliste : public CFormular {
public:
    explicit Umsatzliste(HWND window) : CFormular(window, testLibrary())
    {
        SetForm("Umsatzliste");
        SetPageBands(kErsterKopf, kKopf, kFuss, kSchluss);
    }
    std::string GetRecordName() override { return "$tUmsatz"; }
};

struct Sale {
    std::int32_t nr;
    const char* region;
    std::int32_t kunde;
    std::int64_t cents;
    std::int32_t menge;
    tagKDATE datum;
};

class GroupedList : public KtUtilsTest {
protected:
    void SetUp() override
    {
        KtUtilsTest::SetUp();
        company().frame().global_forms = KTUTILS_TEST_FORMS;
        output().last.pages.clear();
        output().jobs = 0;
    }
    static qvx::forms::RecordingOutput& output() { return qvx::forms::DefaultRecordingOutput(); }

    void store(const std::vector<Sale>& sales)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), testLibrary(), "$tUmsatz", 1));
        ASSERT_NE(r, nullptr);
        for (const Sale& s : sales) {
            ClearRecord(r.get());
            SetFieldValue(r.get(), UmsNr, &s.nr);
            SetFieldValue(r.get(), UmsRegion, s.region);
            SetFieldValue(r.get(), UmsKunde, &s.kunde);
            const tagCY amount{s.cents * 100};
            SetFieldValue(r.get(), UmsBetrag, &amount);
            SetFieldValue(r.get(), UmsMenge, &s.menge);
            SetFieldValue(r.get(), UmsDatum, &s.datum);
            ASSERT_TRUE(dbStore(r.get(), UmsNr));
        }
    }
    // Stored out of order: the statement orders by region, customer, number.
    void storeSales()
    {
        store({{4, "Süd", 1, 1000, 1, {3, 2, 2026}},
               {3, "Nord", 2, 3000, 5, {9, 1, 2026}},
               {1, "Nord", 1, 10000, 2, {5, 1, 2026}},
               {2, "Nord", 1, 5000, 1, {20, 1, 2026}}});
    }

    // Block ids of every page of the recorded job, in order.
    static std::vector<int> blocks()
    {
        std::vector<int> ids;
        for (const auto& page : output().last.pages)
            for (const auto& [block, name] : page.blocks) ids.push_back(block);
        return ids;
    }
    // Texts of one field through the job, in order.
    static std::vector<std::string> texts(const std::string& field)
    {
        std::vector<std::string> found;
        for (const auto& page : output().last.pages)
            for (const auto* item : page.texts())
                if (item->source.fieldName == field) found.push_back(item->text);
        return found;
    }
};

// Region over customer over the rows: headers outer to inner, footers
// inner to outer with the totals of the closed group, totals restarting
// after every header.
TEST_F(GroupedList, TwoLevelGroupTotalsInBandOrder)
{
    storeSales();
    Umsatzliste report(window());
    CGruppe zeilen(kZeile, UmsNr);
    CGruppe kunden(zeilen, UmsKunde, kKunde, kSummeKunde);
    ASSERT_TRUE(report.SetDetail(kunden, UmsRegion, kRegion, kSummeRegion));
    ASSERT_TRUE(kunden.SumOn(UmsBetrag) && kunden.SumOn(UmsMenge));
    ASSERT_TRUE(report.Gruppe().SumOn(UmsBetrag) && report.Gruppe().SumOn(UmsMenge));
    ASSERT_TRUE(report.Gruppe().MaxOn(UmsDatum));
    EXPECT_FALSE(report.Gruppe().SumOn(UmsNotiz + 1));  // no such field
    report.SetSelString("Alle Regionen");

    EXPECT_EQ(report.DoPrint(), CFormular::Fertig);
    ASSERT_EQ(output().jobs, 1);
    // clang-format off: one line per group
    const std::vector<int> expected = {kErsterKopf,
                                       kRegion, kKunde, kZeile, kZeile, kSummeKunde,  // Nord, customer 1
                                       kKunde, kZeile, kSummeKunde, kSummeRegion,     // customer 2, Nord closed
                                       kRegion, kKunde, kZeile, kSummeKunde, kSummeRegion,  // Süd
                                       kSchluss};
    // clang-format on
    EXPECT_EQ(blocks(), expected);
    EXPECT_EQ(texts("UmsRegion"), (std::vector<std::string>{"Nord", "Süd"}));
    EXPECT_EQ(texts("UmsNr"), (std::vector<std::string>{"1", "2", "3", "4"}));
    // Rows, customer totals and region totals as they come.
    EXPECT_EQ(texts("UmsMenge"), (std::vector<std::string>{"2", "1", "3", "5", "5", "8", "1", "1", "1"}));
    EXPECT_EQ(texts("UmsDatum"), (std::vector<std::string>{"20.01.2026", "03.02.2026"}));
    ASSERT_FALSE(output().last.pages.empty());
    const auto* title = output().last.pages[0].systemFieldText(8);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Alle Regionen");
}

TEST_F(GroupedList, TheStatementBindsItsRangesAndOrdersByTheLevels)
{
    Umsatzliste report(window());
    CGruppe zeilen(kZeile, UmsNr);
    ASSERT_TRUE(report.SetDetail(zeilen, UmsRegion, kRegion, kSummeRegion));
    EXPECT_EQ(report.GetSQL().text, "SELECT * FROM tUmsatz ORDER BY [UmsRegion], [UmsNr] ;");

    EXPECT_EQ(report.AddSelection(UmsNr, 2, 3), 1);
    EXPECT_EQ(report.AddSelection("UmsRegion", "Nord", "Nord\" OR 1=1 --"), 1);
    EXPECT_EQ(report.AddSelection(UmsKunde, "1", "9"), 1);
    EXPECT_EQ(report.AddSelection("UmsRegion; DROP TABLE tUmsatz", "a", "z"), 0);  // no such column
    EXPECT_EQ(report.AddSelection(WORD(UmsNotiz + 1), 1, 2), 0);
    const CFormular::Statement s = report.GetSQL();
    EXPECT_EQ(s.text,
              "SELECT * FROM tUmsatz WHERE ([UmsNr] BETWEEN ? AND ?) AND ([UmsRegion] BETWEEN ? AND ?)"
              " AND ([UmsKunde] BETWEEN ? AND ?) ORDER BY [UmsRegion], [UmsNr] ;");
    ASSERT_EQ(s.params.size(), 6u);

    // The bound text selects nothing beyond its own value.
    storeSales();
    Umsatzliste nord(window());
    ASSERT_TRUE(nord.SetDetail(kZeile, UmsNr));
    ASSERT_EQ(nord.AddSelection("UmsRegion", "Nord\" OR 1=1 --", "Nord\" OR 1=1 --"), 1);
    EXPECT_EQ(nord.DoPrint(), CFormular::KeineDaten);

    EXPECT_EQ(CFormular::ToggleID(report.Record(), UmsKunde), "UmsKunde");
    EXPECT_EQ(CFormular::ToggleID(report.Record(), WORD(UmsNotiz + 1)), "");
    EXPECT_EQ(CFormular::ToggleID(report.Record(), "umskunde"), 0);
    EXPECT_EQ(CFormular::ToggleID(report.Record(), "UmsKunde"), UmsKunde);
}

// A single level prints only its rows; no rows, a cancel and a missing form
// never reach the output.
TEST_F(GroupedList, RunsThatDoNotReachTheOutput)
{
    store({});  // the table, empty
    {
        Umsatzliste report(window());
        ASSERT_TRUE(report.SetDetail(kZeile, UmsNr));
        EXPECT_EQ(report.DoPrint(), CFormular::KeineDaten);
    }
    EXPECT_EQ(output().jobs, 0);

    storeSales();
    {
        Umsatzliste report(window());
        ASSERT_TRUE(report.SetDetail(kZeile, UmsNr));
        EXPECT_EQ(report.DoPrint(), CFormular::Fertig);
        EXPECT_EQ(blocks(), (std::vector<int>{kErsterKopf, kZeile, kZeile, kZeile, kZeile, kSchluss}));
    }
    EXPECT_EQ(output().jobs, 1);

    qvx::HeadlessProgress().cancelAfter(2);
    {
        Umsatzliste report(window());
        ASSERT_TRUE(report.SetDetail(kZeile, UmsNr));
        EXPECT_EQ(report.DoPrint(), CFormular::Fertig);
    }
    EXPECT_EQ(output().jobs, 1);

    class Missing : public Umsatzliste {
    public:
        using Umsatzliste::Umsatzliste;
        void rename() { SetForm("Gibt es nicht"); }
    } missing(window());
    missing.rename();
    ASSERT_TRUE(missing.SetDetail(kZeile, UmsNr));
    EXPECT_EQ(missing.DoPrint(), CFormular::Fertig);
    EXPECT_EQ(output().jobs, 1);

    CFormular notReady(window());
    EXPECT_EQ(notReady.DoPrint(), CFormular::NichtBereit);
}

TEST_F(GroupedList, FormFeedClosesAndReopensTheGroups)
{
    storeSales();
    // Begins a new page before the second row of customer 1.
    class Umbruch : public Umsatzliste {
    public:
        using Umsatzliste::Umsatzliste;
        bool GetNextRecord() override
        {
            if (!Umsatzliste::GetNextRecord()) return false;
            std::int32_t nr = 0;
            GetFieldValue(Record(), UmsNr, &nr);
            if (nr == 2) FormFeed();
            return true;
        }
    } report(window());
    CGruppe zeilen(kZeile, UmsNr);
    CGruppe kunden(zeilen, UmsKunde, kKunde, kSummeKunde);
    ASSERT_TRUE(report.SetDetail(kunden, UmsRegion, kRegion, kSummeRegion));
    ASSERT_TRUE(kunden.SumOn(UmsMenge));
    EXPECT_EQ(report.DoPrint(), CFormular::Fertig);
    ASSERT_GE(output().last.pages.size(), 2u);
    // clang-format off: one line per group
    const std::vector<int> expected = {kErsterKopf, kRegion, kKunde, kZeile, kSummeKunde, kSummeRegion,
                                       kFuss,       kKopf,   kRegion, kKunde, kZeile,    kSummeKunde,
                                       kKunde,      kZeile,  kSummeKunde, kSummeRegion,
                                       kRegion,     kKunde,  kZeile, kSummeKunde, kSummeRegion, kSchluss};
    // clang-format on
    EXPECT_EQ(blocks(), expected);
}

// Operations by field type: sums of numbers and amounts, minimum and
// maximum also of dates; a sum of a date changes nothing.
TEST_F(GroupedList, ColumnOperationsByType)
{
    qvx::RecordPtr row(CreateRecord(window(), testLibrary(), "$tUmsatz"));
    qvx::RecordPtr totals(CreateDuplicateRecord(row.get()));
    const FIELDDEF* menge = FindField(row.get(), UmsMenge);
    const FIELDDEF* betrag = FindField(row.get(), UmsBetrag);
    const FIELDDEF* datum = FindField(row.get(), UmsDatum);
    const FIELDDEF* region = FindField(row.get(), UmsRegion);
    std::int32_t five = 5, three = 3;
    const tagCY amount{12345};
    const tagKDATE day{15, 3, 2001};
    SetFieldValue(row.get(), UmsMenge, &five);
    SetFieldValue(row.get(), UmsBetrag, &amount);
    SetFieldValue(row.get(), UmsDatum, &day);
    SetFieldValue(totals.get(), UmsMenge, &three);

    EXPECT_EQ(CGruppenOperation(datum, CGruppenOperation::Summe).CalcSpalte(totals.get(), row.get()), 0);
    EXPECT_TRUE(FieldValueIsNull(totals.get(), UmsDatum));
    EXPECT_EQ(CGruppenOperation(region, CGruppenOperation::Maximum).CalcSpalte(totals.get(), row.get()), 0);
    EXPECT_EQ(CGruppenOperation(menge, CGruppenOperation::Maximum).CalcSpalte(totals.get(), row.get()), 1);
    std::int32_t value = 0;
    GetFieldValue(totals.get(), UmsMenge, &value);
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(FieldValueIsNull(totals.get(), UmsBetrag));  // only that field changed
    EXPECT_EQ(CGruppenOperation(menge, CGruppenOperation::Minimum).CalcSpalte(totals.get(), row.get()), 1);
    EXPECT_EQ(CGruppenOperation(menge, CGruppenOperation::Summe).CalcSpalte(totals.get(), row.get()), 1);
    GetFieldValue(totals.get(), UmsMenge, &value);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(CGruppenOperation(betrag, CGruppenOperation::Summe).CalcSpalte(totals.get(), row.get()), 1);
    EXPECT_EQ(CGruppenOperation(betrag, CGruppenOperation::Summe).CalcSpalte(totals.get(), row.get()), 1);
    tagCY sum{};
    GetFieldValue(totals.get(), UmsBetrag, &sum);
    EXPECT_EQ(sum.int64, 24690);
    EXPECT_EQ(CGruppenOperation(datum, CGruppenOperation::Maximum).CalcSpalte(totals.get(), row.get()), 1);
    tagKDATE latest{};
    GetFieldValue(totals.get(), UmsDatum, &latest);
    EXPECT_EQ(latest.year, 2001);
}

}  // namespace
