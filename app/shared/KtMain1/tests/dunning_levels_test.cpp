// Dunning levels on the fixture company: the first levels, the drop-down,
// the text slots per country, the look-ups of the dunning run, the edit page
// with its country texts, the list print, the standard table file and the
// euro conversion of the fees.
#include <filesystem>
#include <functional>

#include "KtMain1/dunning_levels.h"
#include "KtMain1/tests/terms_support.h"
#include "KtUtils/company_defaults.h"
#include "KtUtils/company_setup.h"
#include "testing/test_dir.h"
#include "utils/files.h"
#include "wux/field_values.h"
#include "controls/memo.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "rtf/rtftext.h"
#include "utils/strings.h"

namespace masterdata::test {
namespace {

constexpr LONG kGermany = 49;
constexpr LONG kAustria = 43;
constexpr LONG kSwitzerland = 41;

class Dunning : public TermsTest {
protected:
    void SetUp() override
    {
        TermsTest::SetUp();
        qvx::RecordPtr land(dbCreateOpenRecord(window(), nullptr, "sLand", 1));
        for (auto [code, name] : {std::pair{kGermany, "Deutschland"}, std::pair{kAustria, "Österreich"},
                                  std::pair{kSwitzerland, "Schweiz"}}) {
            ClearRecord(land.get());
            SetFieldValue(land.get(), ids::KtrWin::LandCode, &code);
            SetFieldValue(land.get(), ids::KtrWin::LandLand, name);
            ASSERT_TRUE(dbStore(land.get(), ids::KtrWin::LandCode));
        }
    }
    // The level's row, read-write and current.
    qvx::RecordPtr level(DWORD number)
    {
        auto r = table("$sMahn");
        SetFieldValue(r.get(), m::MahnNr, &number);
        EXPECT_TRUE(dbFind(r.get(), m::MahnNr)) << number;
        return r;
    }
    static std::string plain(const std::string& rtf) { return qvx::rtfToPlain(rtf); }
    // Opens the list's row in the edit page and runs the script on the page
    // and its text editor; stored: whether the page is to end stored.
    void editLevel(long row, bool stored, std::function<void(DlgDriver&, qvx::MemoEditor&)> script)
    {
        ScriptBrowser("BrMahn", [=](BrowseDriver& list) {
            EXPECT_TRUE(list.select(row));
            ScriptDialog("Mahn", [=](DlgDriver& d) {
                HWND page = DlgMultiGetDlg(d.window(), 0);
                auto* editor = qvx::ControlAs<qvx::MemoEditor>(RichEditGetControl(DlgGetItem(page, m::itMahnText)));
                ASSERT_TRUE(editor);
                script(d, *editor);
            });
            EXPECT_EQ(list.editRow(), stored) << list.error();
            EXPECT_TRUE(list.close());
        });
        BrowseMahn(window());
    }
};

TEST_F(Dunning, TheFirstListCreatesLevelsZeroToThree)
{
    const auto showLevels = [&](BrowseDriver& list) {
        ASSERT_EQ(list.rowCount(), 4);
        EXPECT_EQ(list.cell(0, m::MahnBez), "Nicht gemahnt");
        EXPECT_EQ(list.cell(3, m::MahnNr), "3");
        EXPECT_EQ(list.cell(3, m::MahnBez), "Mahnstufe 3");
        EXPECT_TRUE(list.close());
    };
    ScriptBrowser("BrMahn", [&](BrowseDriver& list) {
        listPicture(list, "mahn_liste.png");
        showLevels(list);
    });
    ScriptBrowser("BrMahn", showLevels);
    BrowseMahn(window());
    BrowseMahn(window());
    LONG last = -1;
    ASSERT_TRUE(GetLastMahnStufe(window(), &last));
    EXPECT_EQ(last, 3);

    HWND dialog = comboDialog();
    ASSERT_TRUE(FillComboMahn(window(), dialog, kCombo, FALSE));
    auto lines = entries(dialog, kCombo);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (Entry{"0 - Nicht gemahnt", 0}));
    EXPECT_EQ(lines[2], (Entry{"2 - Mahnstufe 2", 2}));
    auto r = table("$sMahn");
    const DWORD ten = 10;
    SetFieldValue(r.get(), m::MahnNr, &ten);
    SetFieldValue(r.get(), m::MahnBez, "Inkasso");
    ASSERT_TRUE(dbStore(r.get(), m::MahnNr));
    FillComboMahn(window(), dialog, kCombo, TRUE);
    lines = entries(dialog, kCombo);
    EXPECT_EQ(lines[1], (Entry{"01 Mahnstufe 1", 1}));
    EXPECT_EQ(lines[4], (Entry{"10 Inkasso", 10}));
    DlgClose(dialog);
}

// Every new company file gets the first levels from the step the company
// creation runs: its open-item list works from the first day.
TEST_F(Dunning, EveryNewCompanyFileGetsTheFirstLevels)
{
    // The creation writes into a file beside the company's before it is
    // put in place.
    const std::string file = qvx::CreateFileBeside((qvx::testing::TestDir("neuer-mandant") / "Neu.ktr").string());
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(ktutils::WriteCompanyDefaults(window(), file, ktutils::NewCompany{}));
    qvx::RecordPtr levels = ktutils::OpenInCompanyFile(window(), file, "$sMahn", ktmain1::Instance());
    ASSERT_TRUE(levels);
    std::vector<std::string> names;
    for (BOOL more = dbGetFirst(levels.get(), m::MahnNr); more; more = dbGetNext(levels.get(), m::MahnNr))
        names.push_back(qvx::TextField(levels.get(), m::MahnBez));
    EXPECT_EQ(names, (std::vector<std::string>{"Nicht gemahnt", "Mahnstufe 1", "Mahnstufe 2", "Mahnstufe 3"}));
}

// Ten countries fit on a level; an eleventh is refused until one country's
// text is emptied, which frees its slot.
TEST_F(Dunning, ALevelHoldsTenCountryTexts)
{
    ASSERT_TRUE(ktmain1::EnsureMahnLevels(window()));
    auto r = level(1);
    tagWUXRECORD* row = r.get();
    for (LONG country = 1; country <= ktmain1::kMahnTextSlots; ++country)
        ASSERT_TRUE(ktmain1::PutMahnText(row, country, "Text " + std::to_string(country)));
    EXPECT_FALSE(ktmain1::PutMahnText(row, 99, "Text 99"));
    EXPECT_EQ(ktmain1::MahnTextSlot(row, 99), -1);
    // A changed text stays in its slot.
    ASSERT_TRUE(ktmain1::PutMahnText(row, 3, "Neu 3"));
    EXPECT_EQ(ktmain1::MahnTextSlot(row, 3), 2);
    EXPECT_EQ(ktmain1::MahnTextFor(row, 3), "Neu 3");
    // An empty text (also as rich text) frees the slot for another country.
    ASSERT_TRUE(ktmain1::PutMahnText(row, 5, "{\\rtf1\\ansi \\par }"));
    EXPECT_EQ(ktmain1::MahnTextSlot(row, 5), -1);
    ASSERT_TRUE(ktmain1::PutMahnText(row, 99, "Text 99"));
    EXPECT_EQ(ktmain1::MahnTextSlot(row, 99), 4);
    // A country without a text gets the text of slot 0.
    EXPECT_EQ(ktmain1::MahnTextFor(row, 5), "Text 1");
}

TEST_F(Dunning, TheDunningRunFindsTheTextOfTheCountryGiven)
{
    ASSERT_TRUE(ktmain1::EnsureMahnLevels(window()));
    {
        auto r = level(2);
        ASSERT_TRUE(ktmain1::PutMahnText(r.get(), kAustria, "Zahlen Sie bis $Z."));
        ASSERT_TRUE(ktmain1::PutMahnText(r.get(), kGermany, "Bitte zahlen Sie bis $Z."));
        const tagCY fee{50000};
        const LONG days = 10;
        SetFieldValue(r.get(), m::MahnGeb, &fee);
        SetFieldValue(r.get(), m::MahnFrist, &days);
        ASSERT_TRUE(dbUpdate(r.get(), m::MahnNr));
    }
    HMAHN handle = nullptr;
    ASSERT_TRUE(MahnOpen(window(), &handle));
    struct Case {
        LONG country;
        const char* text;
    };
    // Country 0 is the company's (Germany); Switzerland has no text.
    for (const Case& c : {Case{kAustria, "Zahlen Sie bis $Z."}, Case{kGermany, "Bitte zahlen Sie bis $Z."},
                          Case{0, "Bitte zahlen Sie bis $Z."}, Case{kSwitzerland, "Zahlen Sie bis $Z."}}) {
        char* text = nullptr;
        Currency fee;
        char name[ktmain1::kMahnNameSize] = "";
        BOOL percent = TRUE;
        ASSERT_TRUE(MahnFindEx(handle, 2, c.country, &fee, &text, name, &percent));
        EXPECT_STREQ(text, c.text) << c.country;
        EXPECT_EQ(fee, Currency(5));
        EXPECT_STREQ(name, "Mahnstufe 2");
        EXPECT_FALSE(percent);
        StringFree(&text);
    }
    EXPECT_FALSE(MahnFind(handle, 7, 0, nullptr, nullptr));
    EXPECT_TRUE(MahnClose(handle));

    LONG days = -1;
    EXPECT_TRUE(GetMahnFrist(window(), 2, &days));
    EXPECT_EQ(days, 10);
    EXPECT_FALSE(GetMahnFrist(window(), 7, &days));
    EXPECT_EQ(days, 0);
    Currency fee;
    EXPECT_TRUE(GetMahnGeb(window(), 2, &fee));
    EXPECT_EQ(fee, Currency(5));
}

// The editor shows one country's text at a time: the text typed for
// Germany is kept when the user turns to Austria.
TEST_F(Dunning, TheEditPageKeepsATextPerCountry)
{
    editLevel(1, true, [](DlgDriver& d, qvx::MemoEditor& editor) {
        EXPECT_EQ(d.text(m::itMahnLand), "Deutschland");
        EXPECT_EQ(d.text(m::itMahnEinheit), "EUR");
        EXPECT_TRUE(editor.insertText("Bitte zahlen Sie bis "));
        EXPECT_TRUE(d.click(m::itMahnZahltermin)) << d.error();
        EXPECT_TRUE(d.selectText(m::itMahnLand, "Österreich")) << d.error();
        EXPECT_EQ(editor.document().plainText(), "");
        EXPECT_TRUE(editor.insertText("Stichtag "));
        EXPECT_TRUE(d.click(m::itMahnStichtag));
        EXPECT_TRUE(d.enter(m::MahnGeb, "2"));
        EXPECT_TRUE(d.setCheck(m::itMahnProzent, 1));
        EXPECT_EQ(d.text(m::itMahnEinheit), " % ");
        Picture(d.window(), "mahn_dialog.png");
        EXPECT_TRUE(d.selectText(m::itMahnLand, "Deutschland"));
        EXPECT_NE(editor.document().plainText().find("Bitte zahlen Sie bis $Z"), std::string::npos);
        EXPECT_TRUE(d.ok()) << d.error();
    });
    auto r = level(1);
    EXPECT_EQ(plain(ktmain1::MahnTextFor(r.get(), kGermany)).find("Bitte zahlen Sie bis $Z"), 0u);
    EXPECT_EQ(plain(ktmain1::MahnTextFor(r.get(), kAustria)).find("Stichtag $S"), 0u);
    EXPECT_EQ(ktmain1::MahnTextSlot(r.get(), kSwitzerland), -1);
    BOOL percent = FALSE;
    GetFieldValue(r.get(), m::MahnBerechArt, &percent);
    EXPECT_TRUE(percent);
}

// With ten other countries on the level, a text for an eleventh is refused
// and the level stays as it was.
TEST_F(Dunning, TheEditPageRefusesAnEleventhCountry)
{
    ASSERT_TRUE(ktmain1::EnsureMahnLevels(window()));
    {
        auto r = level(1);
        for (LONG country = 1; country <= ktmain1::kMahnTextSlots; ++country)
            ASSERT_TRUE(ktmain1::PutMahnText(r.get(), country, "Text " + std::to_string(country)));
        ASSERT_TRUE(dbUpdate(r.get(), m::MahnNr));
    }
    editLevel(1, false, [](DlgDriver& d, qvx::MemoEditor& editor) {
        EXPECT_TRUE(editor.insertText("Bitte zahlen Sie."));
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.cancel());
    });
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].find("Sie könen nur maximal 10 Länder"), 0u) << Messages()[0];
    auto r = level(1);
    EXPECT_EQ(ktmain1::MahnTextSlot(r.get(), kGermany), -1);
    EXPECT_EQ(ktmain1::MahnTextFor(r.get(), 10), "Text 10");
}

TEST_F(Dunning, TheListAndTheStandardFileCarryEveryLevel)
{
    ASSERT_TRUE(ktmain1::EnsureMahnLevels(window()));
    {
        auto r = level(1);
        ASSERT_TRUE(ktmain1::PutMahnText(r.get(), kGermany, "Erinnerung"));
        ASSERT_TRUE(dbUpdate(r.get(), m::MahnNr));
    }
    PicturedPrint picture("mahn_druck");
    printAll();
    EXPECT_EQ(MahnList(window(), nullptr, nullptr), 1);
    const std::string text = printed();
    for (const char* expected : {"Mahnstufen", "Nicht gemahnt", "Mahnstufe 3"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    char data[260] = "";
    ASSERT_TRUE(GetDataPath(window(), data, sizeof data));
    std::filesystem::create_directories(std::filesystem::path(data) / "STAMM");
    ASSERT_TRUE(ImExMahn(window(), FALSE));
    ASSERT_TRUE(dbReset(table("$sMahn").get()));
    ASSERT_TRUE(ImExMahn(window(), TRUE));
    LONG last = 0;
    GetLastMahnStufe(window(), &last);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(ktmain1::MahnTextFor(level(1).get(), kGermany), "Erinnerung");
}

// Amounts go over to the other currency; a percentage stays as it is.
TEST_F(Dunning, TheEuroConversionLeavesPercentagesAlone)
{
    ASSERT_TRUE(ktmain1::EnsureMahnLevels(window()));
    const auto setFee = [&](DWORD number, tagCY fee, BOOL percent) {
        auto r = level(number);
        SetFieldValue(r.get(), m::MahnGeb, &fee);
        SetFieldValue(r.get(), m::MahnBerechArt, &percent);
        ASSERT_TRUE(dbUpdate(r.get(), m::MahnNr));
    };
    setFee(1, Currency(5).Cy(), FALSE);
    setFee(2, Currency(10).Cy(), TRUE);
    ASSERT_TRUE(KonvertMahnBetrag(window()));
    Currency fee;
    ASSERT_TRUE(GetMahnGeb(window(), 1, &fee));
    Currency expected(5);
    ASSERT_TRUE(expected.DoConvert(0, 1));
    EXPECT_EQ(fee, Currency(expected.Cy()));
    EXPECT_NE(fee, Currency(5));
    ASSERT_TRUE(GetMahnGeb(window(), 2, &fee));
    EXPECT_EQ(fee, Currency(10));
}

}  // namespace
}  // namespace masterdata::test
