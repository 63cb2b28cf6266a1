// The container of the freelancer export files and the records in it, read
// from files the tests write byte by byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "KtApi/freelancer/file_records.h"
#include "KtApi/freelancer/section_file.h"
#include "freelancer_files.h"
#include "utils/msgbox.h"

using namespace ktapi::freelancer;
using namespace freelancer_test;

namespace {

// Gives a test a directory of its own and an empty message list, so that the files it writes and
// the boxes it counts come from that test alone. TearDown removes the directory with all its
// contents, so nothing written here may be needed by a later test.
class FreelancerReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Boxes recorded by an earlier test in the same process would otherwise be counted by the
        // size checks on boxes().
        qvx::HeadlessMessages().reset();
        const char* tmp = std::getenv("KONTORA_TEST_TMP");
        // The process id keeps parallel runs of the program apart, the test name keeps the tests
        // of one run apart.
        dir_ = std::filesystem::path(tmp ? tmp : "/tmp") /
               ("freelancer_reader_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    // Returns a copy of the texts in the order shown, so it has to be called again after a step
    // that may add a box.
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> texts;
        for (const auto& box : qvx::HeadlessMessages().shown()) texts.push_back(box.plain);
        return texts;
    }
    std::filesystem::path dir_;
};

// One repeated byte per record makes the first byte of the read buffer enough to tell which record
// came back.
Bytes recordWith(std::uint32_t length, char fill)
{
    return Bytes(length, fill);
}

}  // namespace

TEST_F(FreelancerReader, ATableGivesItsRecordsInUseUpToTheSectionEnd)
{
    Table table(10);
    table.add(recordWith(10, 'a'));
    table.add(recordWith(10, 'b'), 'd');  // not in use
    table.add(recordWith(10, 'c'));
    table.add(recordWith(10, 'e'), 'x');  // last, not in use
    // A record that would end beyond the section, with a further section after it.
    const Bytes section = table.bytes() + "l" + recordWith(6, 'z');
    // The header counts as section 1, so the table is section 2. Its tail is the mark "l" and six
    // bytes, too short for a record of ten. The 'q' bytes behind it give a reader that ran past
    // the section end something to read: the tail would then come back as a record starting with
    // 'z'.
    writeFile(path("a.EUR"), {headerSection({"QVX_EUR"}), section, recordWith(40, 'q')});

    CSectionFile file;
    ASSERT_TRUE(file.OpenTableSection(path("a.EUR"), 2, "EUR", 10, true));
    std::uint8_t buffer[10];
    std::string seen;
    while (file.ReadTableRecord(buffer, 10)) seen += static_cast<char>(buffer[0]);
    // The records marked 'd' and 'x' are passed over in the middle and at the end, and the cut
    // tail adds no "z".
    EXPECT_EQ(seen, "ac");
    // Reaching the end of the table is a normal result and not an error to report.
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(file.ReadTableRecord(buffer, 9)) << "another length is refused";
}

TEST_F(FreelancerReader, ASectionOfLengthZeroOrAnotherRecordLengthIsRefusedWithItsMessage)
{
    Table customers(312);
    customers.add(customers.record());
    writeFile(path("b.LAR"), {headerSection({"QVX OV_RA LAR"}), Bytes(), customers.bytes()});
    CSectionFile file;
    // The records written have 312 bytes while 352 are asked for, and the second section is empty,
    // unlike in c.LAR below.
    EXPECT_FALSE(file.OpenTableSection(path("b.LAR"), 3, "LAR", 352, true));
    ASSERT_EQ(boxes().size(), 1u);
    // The kind passed as third argument, LAR, is the one named in the text.
    EXPECT_EQ(boxes()[0], "Datei ist keine aktuelle LAR-Datei oder passwortgeschützt.");

    // The older shorter record is read; without report nothing is shown.
    Table older(312);
    older.add(older.record());
    writeFile(path("c.LAR"), {headerSection({"QVX OV_RA LAR"}), Texts{}.bytes(), older.bytes()});
    // Clears the box of the refused file above, so that the empty checks below speak for the calls
    // that follow.
    qvx::HeadlessMessages().reset();
    // The last argument decides on the box, not on the result: the wrong length still fails. The
    // same object then opens the same section with 312, so a refused open leaves it usable.
    EXPECT_FALSE(file.OpenTableSection(path("c.LAR"), 3, "LAR", 352, false));
    EXPECT_TRUE(file.OpenTableSection(path("c.LAR"), 3, "LAR", 312, true));
    std::uint8_t buffer[312];
    EXPECT_TRUE(file.ReadTableRecord(buffer, 312));
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(file.OpenTableSection(path("missing.LAR"), 3, "LAR", 312, true));
    EXPECT_TRUE(boxes().empty()) << "a file that cannot be opened shows nothing";
}

TEST_F(FreelancerReader, TextsFollowTheirBlockChains)
{
    Texts texts;
    // Blocks are numbered from 1 and carry the number of their successor: block 1 of kind 'a'
    // leads to 2, the 'c' block 2 leads to 3. The 'e' block 3 ends the text although it names 4,
    // which is why "nicht mehr" must not appear.
    const auto a = texts.add('a', 2, "Erster Teil, ");
    texts.add('c', 3, "zweiter Teil, ");
    texts.add('e', 4, "Ende.");
    texts.add('a', 0, "nicht mehr");
    const auto wrong = texts.add('x', 0, "falsch");
    // The link back to block 1 is a trap: if the reader followed it from this 's' block, "Erster
    // Teil" would be appended.
    const auto single = texts.add('s', 1, "Einzeln");
    // Heads are added last to first, because a head needs the number of the next one. The chain
    // then runs from "Anschreiben" to "Gruß", whose 0 ends it.
    const auto second = texts.addHead(0, "Gruß", single);
    texts.head = texts.addHead(second, "Anschreiben", a);
    writeFile(path("t.LAR"), {headerSection({"QVX OV_RA LAR"}), texts.bytes()});

    CSectionFile file;
    ASSERT_TRUE(file.OpenMemoSection(path("t.LAR"), 2, nullptr));
    // The fallback "?" keeps a missing text apart from an empty one, which matters for block 99
    // below: that one yields a text, but an empty one.
    EXPECT_EQ(file.ReadMemoText(a).value_or("?"), "Erster Teil, zweiter Teil, Ende.");
    EXPECT_EQ(file.ReadMemoText(single).value_or("?"), "Einzeln") << "an end block ends the text";
    EXPECT_FALSE(file.ReadMemoText(wrong)) << "a block of another kind drops the text";
    EXPECT_FALSE(file.ReadMemoText(texts.head)) << "a head block is no text";
    // Number 0 stands for no block, as in the links.
    EXPECT_FALSE(file.ReadMemoText(0));
    EXPECT_EQ(file.ReadMemoText(99).value_or("?"), "") << "a block beyond the file";

    std::string name;
    std::vector<std::string> seen;
    // The second round shows that RewindTexts goes back to the first head after the list has been
    // read to its end. Without it the second loop would add nothing.
    for (int round = 0; round < 2; ++round) {
        while (auto text = file.ReadNextTextBlock(&name)) seen.push_back(name + "=" + *text);
        file.RewindTexts();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Anschreiben=Erster Teil, zweiter Teil, Ende.", "Gruß=Einzeln",
                                               "Anschreiben=Erster Teil, zweiter Teil, Ende.", "Gruß=Einzeln"}));

    texts.mark = 1;
    writeFile(path("bad.LAR"), {headerSection({"QVX OV_RA LAR"}), texts.bytes()});
    // Two refusals with two boxes: first a changed mark in the text section, then section 3 of a
    // file that has just the header and the texts.
    EXPECT_FALSE(file.OpenMemoSection(path("bad.LAR"), 2, nullptr));
    EXPECT_FALSE(file.OpenMemoSection(path("t.LAR"), 3, nullptr));
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1], "Datei ist keine aktuelle Textbaustein-Datei oder passwortgeschützt.");
}

// Two blanks in a row enclose an empty field, so "7  16" has three fields. A blank at the end
// opens no further field, and an empty line has none at all.
TEST(FreelancerFields, HeaderLinesSplitAtEveryBlank)
{
    struct Case {
        const char* line;
        std::vector<std::string> fields;
    } cases[] = {
        {"7 16 19", {"7", "16", "19"}},
        {"7  16", {"7", "", "16"}},
        {"7 16 ", {"7", "16"}},
        {"", {}},
    };
    // The old entry shows that the result replaces the contents of the vector instead of being
    // appended.
    std::vector<std::string> fields{"alt"};
    for (const auto& c : cases) {
        EXPECT_EQ(SplitAtBlanks(c.line, fields), c.fields.size()) << c.line;
        EXPECT_EQ(fields, c.fields) << c.line;
    }
}

TEST(FreelancerFields, DatesAmountsAndCodes)
{
    struct DateCase {
        const char* text;
        // The two-digit year turns between 49 and 50: 49 becomes 2049, 50 becomes 1950. Dots and
        // slashes are both accepted between the parts.
        int day, month, year;
    } dates[] = {{"03.11.49", 3, 11, 2049}, {"03.11.50", 3, 11, 1950}, {"31/12/99", 31, 12, 1999}};
    for (const auto& c : dates) {
        const tagKDATE d = DateAt(reinterpret_cast<const std::uint8_t*>(c.text), 0);
        EXPECT_EQ(d.day, c.day) << c.text;
        EXPECT_EQ(d.month, c.month) << c.text;
        EXPECT_EQ(d.year, c.year) << c.text;
    }
    // Money counts in ten-thousandths. 12.34567 is 123456.7 of them, cut to 123456; MoneyRounded
    // goes to whole cents first, 12.35, hence 123500.
    EXPECT_EQ(Money(12.34567).Value(), 123456);
    EXPECT_EQ(MoneyRounded(12.34567).Value(), 123500);
    EXPECT_EQ(Money(-1.99999).Value(), -19999) << "truncated toward zero";
    EXPECT_EQ(DigitValue('7'), 7);
    EXPECT_EQ(DigitValue(2), 2) << "a character below the digit 0 counts by its byte value";
    const std::uint8_t number[] = "0042x1";
    // Reading stops at the first character that is no digit, so six characters from 0 give 42.
    // Starting on the 'x' gives 0 even though a digit follows.
    EXPECT_EQ(NumberAt(number, 0, 6), 42);
    EXPECT_EQ(NumberAt(number, 4, 2), 0);
}

TEST(FreelancerRules, AccountNumbersPostcodesAndPersonNumbers)
{
    // Without the flag the number takes the last four places, S84 and 4711. With it the number
    // follows the letter directly and zeros fill up to seven characters.
    EXPECT_EQ(EurAccountNumber("S840000", "4711", false), "S844711");
    EXPECT_EQ(EurAccountNumber("S840000", "4711", true), "S471100");
    EXPECT_EQ(EurAccountNumber("S840000", "1234", false), "S841234");

    struct Case {
        const char* text;
        const char* postcode;
        const char* city;
    } cases[] = {
        {"D-12345 Berlin", "D-12345", "Berlin"},
        {"12345 Bad Homburg", "12345", "Bad Homburg"},
        {"  80331   München", "  80331", "München"},
        {"Berlin", "Berlin", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // The split is at the first blanks after the postcode has begun: leading blanks stay with
        // the postcode, those between the parts are dropped, and later ones belong to the city.
        // Without such a blank the whole text is the postcode.
        auto [postcode, city] = SplitPostcodeCity(c.text);
        EXPECT_EQ(postcode, c.postcode) << c.text;
        EXPECT_EQ(city, c.city) << c.text;
    }
    // A leading letter is split off, and 'D' stands in where there is none. A letter without
    // digits gives the number 0.
    EXPECT_EQ(PersonNumberParts("K000007"), std::make_pair('K', 7L));
    EXPECT_EQ(PersonNumberParts("42"), std::make_pair('D', 42L));
    EXPECT_EQ(PersonNumberParts("D"), std::make_pair('D', 0L));
}

TEST_F(FreelancerReader, TheHeadersOfTheThreeFileKinds)
{
    std::vector<std::string> eur{"QVX_EUR", "Büro Kern", "Inh. A. Kern", "Gartenweg 3", "10115 Berlin",
                                 "030 1234", "Finanzamt Mitte"};
    eur.resize(15, "x");
    eur.push_back("7 16 19,5 0.5");
    writeFile(path("h.EUR"), {headerSection(eur)});
    auto header = ReadEurHeader(path("h.EUR"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->line(2), "Büro Kern");
    // The four rates of the line go to the indexes 1 to 4; index 0 and the unused last one stay 0.
    // Comma and point both work as decimal sign: "19,5" gives 195000, "0.5" gives 5000.
    const std::int64_t rates[] = {0, 70000, 160000, 195000, 5000, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(header->rates[static_cast<std::size_t>(i)].Value(), rates[i]) << i;
    EXPECT_FALSE(ReadLarHeader(path("h.EUR"))) << "another tag";

    std::vector<std::string> lar{"QVX OV_RA LAR", "1", "", "", "", "Ja", "Std."};
    lar.resize(18, "t");
    lar.push_back("7 16 0 0 0");
    // Ten lines follow the rates, one per price group counted from 0, so group 3 is the fourth.
    // Its factors turn the price 80 into 80, 96 and 120.
    for (int g = 0; g < 10; ++g) lar.push_back(g == 3 ? "1 1,2 1,5" : "1 1 1");
    writeFile(path("h.LAR"), {headerSection(lar)});
    auto service = ReadLarHeader(path("h.LAR"));
    ASSERT_TRUE(service);
    EXPECT_EQ(service->unit, "Std.");
    EXPECT_EQ(service->rates[2].Value(), 160000);
    LarService s;
    s.price = 80;
    s.priceGroup = 3;
    auto prices = ServicePrices(s, *service);
    EXPECT_EQ(prices[0].Value(), 800000);
    EXPECT_EQ(prices[1].Value(), 960000);
    EXPECT_EQ(prices[2].Value(), 1200000);

    // The list ends after the three lines of the first bank, so reading the second one has to cope
    // with missing lines.
    std::vector<std::string> zvk{"QVX OV_RA ZVK", "1", "2", "3", "10010010", "123456789", "Postbank"};
    writeFile(path("h.ZVK"), {headerSection(zvk)});
    auto banks = ReadZvkHeader(path("h.ZVK"));
    ASSERT_TRUE(banks);
    EXPECT_EQ(banks->bank1.name, "Postbank");
    EXPECT_EQ(banks->bank2.name, "") << "a file without second bank";
}

TEST(FreelancerRules, TheYearsOfAnAssetFollowItsFileDepreciation)
{
    EurAsset asset;
    asset.cost = 1000;
    asset.acquired = tagKDATE{15, 3, 2024};
    asset.life = 5;
    // The amounts bring 1000 down to 900, 600, 350 and 0, so the fifth is not used. The sign of
    // -300 does not matter for the total, which counts 300.
    asset.depreciation = {100, -300, 250, 350, 100};
    asset.specialPercent[1] = 10;
    asset.decliningBalance = true;
    asset.decliningYears = 2;
    // Two years before the first fiscal year: history rows, then the plan.
    AssetPlan plan = PlanAssetYears(asset, 2026);
    ASSERT_EQ(plan.years.size(), 4u) << "the residual reaches 0 in year 3";
    // The first two years lie before 2026 and carry method 3.
    const int methods[] = {3, 3, 0, 0};
    const std::int64_t totals[] = {100, 300, 250, 350}, residuals[] = {900, 600, 350, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(plan.years[i].year, 2024 + int(i));
        EXPECT_EQ(plan.years[i].method, methods[i]) << i;
        EXPECT_EQ(plan.years[i].total.Value(), totals[i] * 10000) << i;
        EXPECT_EQ(plan.years[i].residual.Value(), residuals[i] * 10000) << i;
        EXPECT_EQ(plan.years[i].accumulated.Value(), (1000 - residuals[i]) * 10000) << i;
        EXPECT_TRUE(plan.years[i].written);
    }
    // The special part is 10 percent of the cost of 1000, thus 100. The other 200 of that year's
    // 300 are the ordinary part.
    EXPECT_EQ(plan.years[1].special.Value(), 100 * 10000);
    EXPECT_EQ(plan.years[1].ordinary.Value(), 200 * 10000);
    EXPECT_EQ(plan.years[3].accumulatedSpecial.Value(), 100 * 10000);
    ASSERT_TRUE(plan.costAtFirstYear);
    // What is left at the end of 2025, just before the first fiscal year 2026.
    EXPECT_EQ(plan.costAtFirstYear->Value(), 600 * 10000);

    // Bought in the first fiscal year: the declining years take the method.
    plan = PlanAssetYears(asset, 2024);
    EXPECT_EQ(plan.years[0].method, 1);
    EXPECT_EQ(plan.years[2].method, 0);

    // A long life stops after eleven years; the year at the end of the life
    // is written only with depreciation.
    asset.life = 15;
    asset.depreciation.fill(10);
    // Ten a year leaves most of the 1000, so the list ends by its length and not by a residual of
    // 0.
    EXPECT_EQ(PlanAssetYears(asset, 2024).years.size(), 11u);
    asset.life = 2;
    asset.depreciation = {10, 10, 0};
    plan = PlanAssetYears(asset, 2024);
    ASSERT_EQ(plan.years.size(), 3u);
    // With a life of 2 the third year, 2026, is still listed, but its amount is 0.
    EXPECT_FALSE(plan.years[2].written);
    EXPECT_FALSE(PlanAssetYears(asset, 2030).costAtFirstYear) << "the plan ends before the first fiscal year";
}
