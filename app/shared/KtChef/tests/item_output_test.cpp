// The views and outputs of an item work only on its result model: a small
// table set by the test stands in for a calculated result. The spreadsheet
// is read back by an independent reader (xlsx2csv).
#include <cstdio>
#include <filesystem>
#include <map>

#include "KtChef/tests/chef_support.h"
#include "db/export_file.h"
#include "forms/output.h"
#include "utils/files.h"

namespace ktchef::test {
namespace {

// An item whose result the test sets.
class TableItem : public CCLItem {
public:
    using CCLItem::CCLItem;
    // Fills the base item's result fields directly, so the output methods find a finished result
    // without any calculation. The last argument is a bit mask with bit n for column n: 2 marks
    // column 1 as a value column, 6 marks columns 1 and 2. The mask of visible columns is left
    // untouched, which is why hide is a separate call.
    void set(std::vector<std::string> titles, std::vector<int> flags, std::vector<std::vector<std::string>> rows,
             unsigned values)
    {
        m_Titles = std::move(titles);
        m_ValueFlags = std::move(flags);
        // The size must come from m_Titles, since the parameter has already been moved from.
        m_Widths.assign(m_Titles.size(), 80);
        m_Rows = std::move(rows);
        m_nValueColumns = values;
        m_bCalculated = 1;
    }
    // Takes a mask with one bit per column, counted from the lowest: 0b101 shows columns 0 and 2
    // and hides column 1.
    void hide(unsigned visible) { m_nVisibleColumns = visible; }
    std::string GetTitle(int) override { return "Probe"; }
};

// Runs the command through the shell and collects its standard output until fread returns 0. The
// exit status is dropped, and a pipe that cannot be opened gives an empty string.
std::string Output(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
    return out;
}

class ItemOutputTest : public ChefTest {
protected:
    // The fixture keeps ownership through items_, so the returned pointer is valid until the
    // fixture is destroyed and a test must not delete it.
    TableItem* table()
    {
        auto* item = make<TableItem>();
        items_.emplace_back(item);
        return item;
    }
    std::vector<std::unique_ptr<TableItem>> items_;
};

TEST_F(ItemOutputTest, ClipboardTextHasAnEmptyLineTheTitlesAndOneLinePerRow)
{
    TableItem* item = table();
    item->set({"Konto", "Saldo [EUR]"}, {0, 1}, {{"S1200", "1.234,56"}, {"S1400", "-7,00"}}, 2);
    item->hide(1);  // the clipboard takes every column all the same
    EXPECT_EQ(item->GetClipboardText(), "\r\nKonto\tSaldo [EUR]\r\nS1200\t1.234,56\r\nS1400\t-7,00\r\n");
    ASSERT_EQ(item->ExportClipboard(), 1);
    EXPECT_EQ(qvx::CurrentExportClipboard().text(), item->GetClipboardText());
}

TEST_F(ItemOutputTest, SpreadsheetHoldsAmountsAsNumbersAndTextAsText)
{
    TableItem* item = table();
    // The second column is hidden: its letter stays empty.
    item->set({"Konto", "Verborgen", "Saldo", "Name"}, {0, 1, 1, 0},
              {{"S1200", "9,00", "1.234,56", "=HYPERLINK(\"x\")"}, {"S1400", "1,00", "-7,00", "Müller"}}, 4);
    item->hide(0b1101);
    const std::string file = (folder_ / "export.xlsx").string();
    ASSERT_EQ(item->ExportExcel(file), 1);
    // The German amounts arrive as numbers: "1.234,56" reads back as 1234.56 and "-7,00" as -7.
    // The doubled quotes around HYPERLINK are only CSV quoting of the cell's text.
    EXPECT_EQ(Output("xlsx2csv -d ';' '" + file + "'"),
              "Konto;;Saldo;Name\nS1200;;1234.56;\"=HYPERLINK(\"\"x\"\")\"\nS1400;;-7;Müller\n");
    // The number carries the format "#,##0.00" and the text stays text.
    const std::string styles = Output("unzip -p '" + file + "' xl/styles.xml");
    EXPECT_NE(styles.find("#,##0.00"), std::string::npos);
    // A formula cell would have an <f> element in the sheet's XML; without one, the text starting
    // with "=" was not stored as a formula.
    EXPECT_EQ(Output("unzip -p '" + file + "' xl/worksheets/sheet1.xml").find("<f>"), std::string::npos);
    // A file that cannot be written is told.
    EXPECT_EQ(item->ExportExcel((folder_ / "fehlt" / "x.xlsx").string()), 0);
    EXPECT_EQ(ledger::test::Messages().back(),
              "Die Datei " + (folder_ / "fehlt" / "x.xlsx").string() + " konnte nicht geschrieben werden.");
}

TEST_F(ItemOutputTest, WordDocumentIsATableOfTheVisibleColumns)
{
    TableItem* item = table();
    item->set({"Konto", "Verborgen", "Saldo"}, {0, 1, 1}, {{"S1200", "9,00", "1.234,56"}}, 4);
    item->hide(0b101);
    const std::string file = (folder_ / "export.rtf").string();
    ASSERT_EQ(item->ExportWord(file), 1);
    const std::string rtf = qvx::ReadWholeFile(file).value_or("");
    // Saldo follows Konto directly, so a hidden column leaves no empty cell here, unlike in the
    // spreadsheet.
    EXPECT_NE(rtf.find("Konto\\cell \\pard\\intbl Saldo\\cell"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("S1200\\cell \\pard\\intbl 1.234,56\\cell"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("Verborgen"), std::string::npos);
}

TEST_F(ItemOutputTest, PrintShowsTheTitleTheShownColumnsAndEveryRow)
{
    company().frame().global_forms = KONTORA_FORMS;
    // Clears the shared recording, so that the pages read below can only come from this Print.
    qvx::forms::DefaultRecordingOutput().last = {};
    TableItem* item = table();
    item->set({"Konto", "Verborgen", "Saldo"}, {0, 1, 1}, {{"S1200", "9,00", "1.234,56"}, {"S1400", "8,00", "-7,00"}},
              4);
    item->hide(0b101);
    ASSERT_EQ(item->Print(), 1);
    std::vector<std::string> lines;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) {
        // Texts with the same y1 and block form one line, joined with "|", as in "Konto|Saldo".
        // The map's key order then gives the lines from the smallest y1 to the largest on each
        // page.
        std::map<std::pair<int, int>, std::string> byLine;
        for (const auto* text : page.texts()) {
            // Of block 1 only the text with the item's title is compared; its other texts are
            // skipped.
            if (text->source.blockId == 1 && text->text != " - Probe") continue;
            std::string& line = byLine[{text->y1, text->source.blockId}];
            line += (line.empty() ? "" : "|") + text->text;
        }
        for (const auto& [key, line] : byLine) lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{" - Probe", "Konto|Saldo", "S1200|1.234,56", "S1400|-7,00"}));
}

TEST_F(ItemOutputTest, PossibleViewsStatusTextAndValue)
{
    TableItem* item = table();
    item->set({"Konto", "Saldo"}, {0, 1}, {}, 2);
    EXPECT_EQ(item->GetPossibleViews(), 0u);
    item->set({"Konto", "Saldo"}, {0, 1}, {{"S1", "1,00"}}, 2);
    // One row allows only bars; the second row below adds the remaining views, and a second value
    // column takes the pies away again.
    EXPECT_EQ(item->GetPossibleViews(), kPossibleBars);
    item->set({"Konto", "Saldo"}, {0, 1}, {{"S1", "1,00"}, {"S2", "-3,50"}}, 2);
    EXPECT_EQ(item->GetPossibleViews(), kPossibleAll);
    // The value is the sum of the column: 1,00 - 3,50 = -2,50, written as -2 whole units and -5000
    // ten-thousandths.
    EXPECT_EQ(Currency(item->GetValue()), Currency(-2, -5000));
    item->set({"Konto", "Soll", "Haben"}, {0, 1, 1}, {{"S1", "1,00", "2,00"}, {"S2", "3,00", "4,00"}}, 6);
    EXPECT_EQ(item->GetPossibleViews(), kPossibleNoPies);
    // Both indexes count from 0, and the one for the column counts value columns only: 1 is Haben,
    // although it is column 2 of the table.
    EXPECT_EQ(item->GetStatusText(1, 1), "S2 Haben 4,00");
    EXPECT_EQ(item->GetStatusText(0, 0), "S1 Soll 1,00");
}

TEST_F(ItemOutputTest, ListShowsEveryRowAndTheChartTheFirstTwenty)
{
    TableItem* item = table();
    std::vector<std::vector<std::string>> rows;
    // 25 rows exceed the chart's limit of twenty, and only the first amount is negative, so the
    // sign can be checked at point 0.
    for (int i = 1; i <= 25; ++i) rows.push_back({"K" + std::to_string(i), i == 1 ? "-5,00" : "1,00"});
    item->set({"Konto", "Saldo"}, {0, 1}, rows, 2);
    item->SetViewType(kViewList);
    ASSERT_EQ(item->Draw(), 1);
    EXPECT_EQ(ListViewGetItemCount(windows_.list), 25);
    char text[100] = "";
    ListViewGetItemText(windows_.list, 0, text, sizeof text);
    EXPECT_STREQ(text, "K1\t-5,00");
    EXPECT_TRUE(qvx::ControlFromWindow(windows_.list)->visible());
    EXPECT_FALSE(qvx::ControlFromWindow(windows_.chart)->visible());

    // A pie draws the negative amount by its size, a bar chart keeps its sign.
    for (auto [view, first] : {std::pair{kView2DPie, 5.0}, std::pair{kView2DBar, -5.0}}) {
        item->SetViewType(view);
        ASSERT_EQ(item->Draw(), 1);
        EXPECT_TRUE(qvx::ControlFromWindow(windows_.chart)->visible());
        tagCY value{};
        ASSERT_TRUE(GrDataGetAmp(0, 0, &value));
        EXPECT_EQ(Currency(value), Currency(first));
        // Points count from 0: index 20 would be the 21st row and has no data, while index 19 is
        // the last one charted.
        EXPECT_FALSE(GrDataGetAmp(20, 0, &value));
        EXPECT_TRUE(GrDataGetAmp(19, 0, &value));
    }
    // Without rows only the picture shows.
    item->set({"Konto", "Saldo"}, {0, 1}, {}, 2);
    // The loop above left the bar view set; choosing the list again shows that it stays hidden
    // without rows even when it is the selected view.
    item->SetViewType(kViewList);
    item->Draw();
    EXPECT_TRUE(qvx::ControlFromWindow(windows_.picture)->visible());
    EXPECT_FALSE(qvx::ControlFromWindow(windows_.list)->visible());
}

}  // namespace
}  // namespace ktchef::test
