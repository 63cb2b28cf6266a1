// The charts' text sources turned into standard table files: the values as
// the import reads them, and every fault named with its file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/chart_sources.h"
#include "testing/test_dir.h"

namespace fs = std::filesystem;

namespace {

// Accounts are padded on the right: 8400 becomes S840000, and 0027 keeps its leading zeros as
// S002700. Six digits only gain the S.
TEST(ChartSources, AccountsAreStoredWithSixDigits)
{
    EXPECT_EQ(chartdata::StoredAccount("8400"), "S840000");
    EXPECT_EQ(chartdata::StoredAccount("0027"), "S002700");
    EXPECT_EQ(chartdata::StoredAccount("123456"), "S123456");
    // An empty cell must stay empty; padded like the others it would turn into an account of six
    // zeros.
    EXPECT_EQ(chartdata::StoredAccount(""), "");
    // Too many digits, a letter and a sign each have to throw, so a mistyped number is never cut
    // or stored as another account.
    for (const char* bad : {"1234567", "84a0", "-840"})
        EXPECT_THROW(chartdata::StoredAccount(bad), chartdata::ChartSourceError) << bad;
}

TEST(ChartSources, ATableTextBecomesAStandardTableFile)
{
    // A mark after a column name selects the conversion of its cells: * makes a stored account, @
    // the code of a single character. Comment and blank lines yield no row, and cells lose their
    // surrounding blanks, as " F " shows.
    const std::string text = chartdata::TableFileText("# Kopf\n"
                                                      "Tabelle sSachKto\n"
                                                      "SachKtoNummer* | SachKtoBezeichnung | SachKtoKontenArt@\n"
                                                      "\n"
                                                      "8400 | Erlöse 19 % USt | E\n"
                                                      "1200 | Bank\\Giro |  F \n"
                                                      "9000 | Vortrag | \n",
                                                      "konten.txt");
    // The marks are gone from the heading. E is written as its code 69, F as 70, and an empty @
    // cell as 0. The one backslash in the source's Bank\Giro comes out doubled.
    EXPECT_EQ(text, "QVXSTD\t1\tsSachKto\n"
                    "SachKtoNummer\tSachKtoBezeichnung\tSachKtoKontenArt\n"
                    "S840000\tErlöse 19 % USt\t69\n"
                    "S120000\tBank\\\\Giro\t70\n"
                    "S900000\tVortrag\t0\n");
}

TEST(ChartSources, FaultsNameTheFileAndLine)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"SachKtoNummer\n8400\n", "konten.txt: \"Tabelle <Name>\" und die Spaltenzeile fehlen"},
        {"Tabelle sSachKto\nSachKtoNummer* | SachKtoBezeichnung\n8400 | Erlöse | E\n", "konten.txt:3: 3 Werte statt 2"},
        {"Tabelle sSachKto\n# Kommentar\nSachKtoNummer*\n84OO\n", "konten.txt:4: keine Kontonummer: 84OO"},
        {"Tabelle sSachKto\nSachKtoKontenArt@\nEB\n", "konten.txt:3: kein einzelnes Zeichen: EB"},
    };
    for (const auto& c : cases) {
        try {
            chartdata::TableFileText(c.text, "konten.txt");
            // Without this a text accepted by mistake would pass, since the message is compared
            // only in the catch.
            ADD_FAILURE() << "no fault for " << c.text;
        } catch (const chartdata::ChartSourceError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// A chart that differs from another in a few rows: its rows replace those
// of the same key, an empty row removes one, the others are added.
TEST(ChartSources, AFurtherTextReplacesRemovesAndAddsRows)
{
    const fs::path dir = qvx::testing::TestDir("chartmerge");
    fs::create_directories(dir);
    const std::string head = "Tabelle sSachKto\nSachKtoNummer* | SachKtoBezeichnung | SachKtoKontenArt@\n";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // it is read below.
    std::ofstream(dir / "konten.txt") << head
                                      << "0870 | Festkapital | B\n0880 | Variables Kapital | B\n1200 | Bank | F\n";
    // One row for each case: 0870 is replaced, 0880 has a key but no values and is removed, 0840
    // is new.
    std::ofstream(dir / "kapital.txt") << head
                                       << "0870 | Gezeichnetes Kapital | B\n0880 | |\n0840 | Kapitalrücklage | B\n";
    const std::string base = (dir / "konten.txt").string(), further = (dir / "kapital.txt").string();
    // A replaced row keeps its place in the first text, and a new one goes to the end: 0840 comes
    // last although its number is the lowest.
    EXPECT_EQ(chartdata::TableFileText({base, further}), "QVXSTD\t1\tsSachKto\n"
                                                         "SachKtoNummer\tSachKtoBezeichnung\tSachKtoKontenArt\n"
                                                         "S087000\tGezeichnetes Kapital\t66\n"
                                                         "S120000\tBank\t70\n"
                                                         "S084000\tKapitalrücklage\t66\n");
    // A further text must have the same columns as the first, and it may remove only a row that is
    // there: 0990 is not in konten.txt.
    std::ofstream(dir / "fremd.txt") << "Tabelle sSachKto\nSachKtoNummer*\n0800\n";
    std::ofstream(dir / "fehlt.txt") << head << "0990 | |\n";
    for (const char* name : {"fremd.txt", "fehlt.txt"})
        EXPECT_THROW(chartdata::TableFileText({base, (dir / name).string()}), chartdata::ChartSourceError) << name;
}

// A chart folder read whole: its settings, a table taken from another
// chart, the catalogue; a missing entry or two charts with one number fail.
TEST(ChartSources, ChartFoldersMakeTheCatalogue)
{
    const fs::path dir = qvx::testing::TestDir("chartsources");
    // Writing to an existing path replaces its content, which the second text for chart c below
    // relies on.
    auto write = [&](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    };
    // Paths count from the chart's own folder, and + puts a further text after the first. The
    // table texts named here are never written, so reading the charts must resolve their paths
    // without opening them.
    write(dir / "a" / "rahmen.txt", "# A\nNummer = 3\nName = Rahmen A\nLand = 49\nKennung = 3\nVorlage = A.ktr\n"
                                    "IstVersteuerung = 1\nsBilzTxt = ../b/bilanz.txt\n"
                                    "sSachKto = ../b/konten.txt + kapital.txt\n");
    write(dir / "b" / "rahmen.txt", "Nummer = 41\nName = Rahmen B\nLand = 41\nKennung = K\nVorlage = B.ktr\nEÜR = 1\n"
                                    "Rechtsform = Kapitalgesellschaft\n");
    const std::vector<chartdata::ChartSource> charts = chartdata::ReadChartSources(dir.string());
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0].name, "Rahmen A");
    // The flags come from IstVersteuerung and EÜR; a chart that leaves one out has it false.
    EXPECT_TRUE(charts[0].cashBasis);
    EXPECT_FALSE(charts[0].incomeSurplus);
    EXPECT_TRUE(charts[1].incomeSurplus);
    using Files = std::vector<std::string>;
    // The indexes are positions in kChartTableKinds, 2 for sSachKto and 4 for sBilzTxt; a change
    // of its order has to be followed here.
    EXPECT_EQ(charts[0].tableSources(chartdata::kChartTableKinds[4]), Files{(dir / "b" / "bilanz.txt").string()});
    EXPECT_EQ(charts[0].tableSources(chartdata::kChartTableKinds[2]),
              (Files{(dir / "b" / "konten.txt").string(), (dir / "a" / "kapital.txt").string()}));
    // Chart b names no source for the table, so it falls back to konten.txt in its own folder.
    EXPECT_EQ(charts[1].tableSources(chartdata::kChartTableKinds[2]), Files{(dir / "b" / "konten.txt").string()});
    EXPECT_EQ(charts[1].tableFile(chartdata::kChartTableKinds[2]), "SK41.STD");
    const std::string catalogue = chartdata::CatalogueText(charts);
    EXPECT_NE(catalogue.find("[SKR]\n3=Rahmen A\n41=Rahmen B\nDefault=3\n"), std::string::npos) << catalogue;
    EXPECT_NE(catalogue.find("[41]\nsStTab=ST41.STD\n"), std::string::npos) << catalogue;
    // IstVersteuerung is written as 0 although chart b does not set it. This match also proves
    // that Rechtsform occurs, without which the find and rfind compared below would agree on
    // nothing found.
    EXPECT_NE(catalogue.find("Land=41\nKennung=K\nVorlage=B.ktr\nIstVersteuerung=0\nEÜR=1\n"
                             "Rechtsform=Kapitalgesellschaft\n"),
              std::string::npos);
    // A chart without a legal form fits any.
    EXPECT_EQ(catalogue.find("Rechtsform"), catalogue.rfind("Rechtsform"));

    write(dir / "c" / "rahmen.txt", "Nummer = 3\nName = Rahmen C\nLand = 43\nKennung = R\nVorlage = C.ktr\n");
    EXPECT_THROW(chartdata::ReadChartSources(dir.string()), chartdata::ChartSourceError);
    // The new number 5 ends the clash with chart a, so the missing Vorlage is the fault that gets
    // reported.
    write(dir / "c" / "rahmen.txt", "Nummer = 5\nName = Rahmen C\nLand = 43\nKennung = R\n");
    try {
        chartdata::ReadChartSources(dir.string());
        ADD_FAILURE() << "no fault without template";
    } catch (const chartdata::ChartSourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Angabe fehlt: Vorlage"), std::string::npos) << e.what();
    }
}

}  // namespace
