// Calculation formulas: calls and their texts, the evaluation of a call,
// the browse list with its edit page and toolbar, and the formula list.
#include <string>
#include <vector>

#include "KtMain1/formulas.h"
#include "KtMain1/tests/formula_support.h"
#include "dlg/dlg.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/values.h"

namespace masterdata::test {
namespace {

using namespace ktmain1;
namespace k = ids::KtrWin;
namespace m = ids::KtMain1;
using Texts = std::vector<std::string>;
// The selection prompt's "from" field of the first key field and its
// export button.

TEST(FormulaCalls, NameValuesAndTheirText)
{
    // Semicolons separate the values and the comma is the decimal sign, so 2, 3.5 and 4 remain.
    FormulaCall call = ParseFormulaCall("Flaeche(2;3,5; ;x;4)");
    EXPECT_EQ(call.name, "Flaeche");
    EXPECT_TRUE(call.isCall);
    ASSERT_EQ(call.values.size(), 3u);  // empty and unreadable values are skipped
    EXPECT_EQ(call.values[1].int64, 35000);
    // Without the closing bracket, or without brackets at all, the text does not count as a call.
    EXPECT_FALSE(ParseFormulaCall("Flaeche(2").isCall);
    EXPECT_FALSE(ParseFormulaCall("Flaeche").isCall);
    // Blanks, tabs and the 0x1A character are stripped at the ends and the rest is put in upper
    // case. The blank inside the name stays.
    EXPECT_EQ(FormulaTrueName(" \tFlaeche 2\x1a "), "FLAECHE 2");

    HLIST values = ListNew(sizeof(tagCY));
    // Amounts in ten-thousandths: 2, 3.5, 100 and -0.25. The call text drops trailing zeros and
    // writes a decimal comma.
    for (long long v : {20000LL, 35000LL, 1000000LL, -2500LL}) {
        const tagCY money{v};
        ListAppend(values, &money);
    }
    EXPECT_EQ(FormulaCallText("Flaeche", values), "Flaeche(2;3,5;100;-0,25)");
    ListFree(values);
    // The texts end in a blank so that whatever is inserted next stands apart. A command without a
    // text gives an empty string.
    EXPECT_EQ(FormulaCommandText(6814), "SIN ( ");
    EXPECT_EQ(FormulaCommandText(6809), "^ ");
    EXPECT_EQ(FormulaCommandText(6819), "");
}

class Formulas : public ListFormTest {
protected:
    // Stores a formula directly, without the edit page. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    void store(const char* name, const char* formula, const char* unit)
    {
        qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "sFormeln", 1));
        ASSERT_TRUE(row);
        SetFieldValue(row.get(), k::FormelName, name);
        SetFieldValue(row.get(), k::FormelFormel, formula);
        SetFieldValue(row.get(), k::FormelEinheit, unit);
        // The look-up name has to be filled in here, since the record is stored as it stands. It
        // lets a call find its formula whatever the case of its letters.
        SetFieldValue(row.get(), k::FormelTrueName, FormulaTrueName(name).c_str());
        ASSERT_TRUE(dbStore(row.get(), k::FormelName));
        dbCloseRecord(row.get());
    }
    // The stored formula of that name: its formula and look-up name.
    Texts stored(const char* name)
    {
        qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "sFormeln", 3));
        SetFieldValue(row.get(), k::FormelName, name);
        // An unknown name gives an empty list, which fails the caller's comparison.
        if (!dbFind(row.get(), k::FormelName)) return {};
        // The order is formula, look-up name, unit; callers compare against it.
        Texts out{TextField(row.get(), k::FormelFormel), TextField(row.get(), k::FormelTrueName),
                  TextField(row.get(), k::FormelEinheit)};
        dbCloseRecord(row.get());
        return out;
    }
};

TEST_F(Formulas, ACallEvaluatesItsStoredFormulaAndIsWrittenAnew)
{
    store("Flaeche", "A*B", "m2");
    // The buffer is input and output: the call comes back with the name spelled as stored and with
    // the values actually used.
    char call[64] = "FLAECHE(2;3)";
    char unit[kFormulaUnitSize] = "";
    tagCY result{};
    EXPECT_TRUE(CalcFormelStr(window(), call, sizeof call, &result, unit, sizeof unit));
    EXPECT_EQ(result.int64, 60000);
    EXPECT_STREQ(call, "Flaeche(2;3)");
    EXPECT_STREQ(unit, "m2");

    // Too few values: the variable dialog asks, prefilled.
    qvx::ScriptDialog("FormelVars", [](qvx::DlgDriver& d) {
        // The 2 from the call fills the first row, and only B is left to enter. 2*4 gives 8, and
        // the 4 is then written into the call.
        EXPECT_EQ(d.cellText(m::FormelVarsTitle, 0, m::FormelVarsValue), "2,00");
        EXPECT_TRUE(d.enterCell(m::FormelVarsTitle, 1, m::FormelVarsValue, "4"));
        EXPECT_TRUE(d.ok());
    });
    std::snprintf(call, sizeof call, "Flaeche(2)");
    EXPECT_TRUE(CalcFormelStr(window(), call, sizeof call, &result, unit, sizeof unit));
    EXPECT_EQ(result.int64, 80000);
    EXPECT_STREQ(call, "Flaeche(2;4)");

    // A text that names no formula is plain arithmetic, or refused.
    std::snprintf(call, sizeof call, "2*(3+4)");
    EXPECT_TRUE(CalcFormelStr(window(), call, sizeof call, &result, unit, sizeof unit));
    EXPECT_EQ(result.int64, 140000);
    EXPECT_STREQ(call, "2*(3+4)");
    // An unknown variable in plain arithmetic opens no dialog: the text is refused and the result
    // set to zero.
    std::snprintf(call, sizeof call, "2*X");
    EXPECT_FALSE(CalcFormelStr(window(), call, sizeof call, &result, unit, sizeof unit));
    EXPECT_EQ(result.int64, 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Die Formel ist keine gültige Formel"), std::string::npos);

    // A faulty stored formula: the calculator's box, then the formula's.
    store("Kaputt", "A*(B", "");
    std::snprintf(call, sizeof call, "kaputt(1;2)");
    EXPECT_FALSE(CalcFormelStr(window(), call, sizeof call, &result, unit, sizeof unit));
    const Texts shown = Messages();
    // The count includes the box from "2*X" above, so the two new ones are at 1 and 2.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[1].find("Schließende Klammer erwartet"), std::string::npos);
    EXPECT_NE(shown[2].find("Die Formel ist keine gültige Formel"), std::string::npos);
    char empty[8] = "";
    EXPECT_FALSE(CalcFormelStr(window(), empty, sizeof empty, &result, unit, sizeof unit));
}

TEST_F(Formulas, TheEditPageChecksTheFormulaAndTheToolbarWritesIt)
{
    store("Volumen", "L*B*H", "m3");
    // The scripts are nested like the windows: the list runs inside BrowseFormeln, the edit page
    // inside newRow and the variable dialog inside the trial. Each has to be registered before the
    // step that opens its window.
    qvx::ScriptBrowser("BrFormeln", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 1);
        qvx::ScriptDialog("Formeln", [&](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(k::FormelName, "  Kreis "));
            // ok() reports only that the button could be pressed. Whether the page accepted its
            // input shows in ended().
            EXPECT_TRUE(d.ok());  // no formula yet
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(k::FormelFormel, "R*R*"));
            EXPECT_TRUE(d.ok());  // unexpected end
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.command(6810)) << d.error();  // "PI "
            EXPECT_EQ(d.text(k::FormelFormel), "R*R*PI ");
            EXPECT_TRUE(d.command(6814)) << d.error();  // "SIN ( "
            EXPECT_EQ(d.text(k::FormelFormel), "R*R*PI SIN ( ");
            // A formula of 250 characters or more is refused by the trial.
            const std::string tooLong(250, '1');
            // Sets the item directly instead of typing into it. The text has 250 characters, the
            // shortest length that is refused.
            DlgSetItemValue(DlgMultiGetDlg(d.window(), 0), k::FormelFormel, QVT_TEXT, tooLong.c_str());
            EXPECT_TRUE(d.click(m::itFormeltest));
            EXPECT_TRUE(d.enter(k::FormelFormel, "R*R*PI"));
            EXPECT_TRUE(d.enter(k::FormelEinheit, "m2"));
            // The trial asks for R and shows the result.
            qvx::ScriptDialog("FormelVars", [](qvx::DlgDriver& v) {
                // 2*2*PI is 12.56637..., cut to 12,5663 in the notice.
                EXPECT_TRUE(v.enterCell(m::FormelVarsTitle, 0, m::FormelVarsValue, "2"));
                EXPECT_TRUE(v.ok());
            });
            EXPECT_TRUE(d.click(m::itFormeltest));
            Picture(d.window(), "formeln.png");
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        EXPECT_EQ(list.rowCount(), 2);
        BrowsePicture(list.window(), "brformeln.png");
        EXPECT_TRUE(list.close());
    });
    // Closing the list without choosing a formula returns 0.
    EXPECT_EQ(BrowseFormeln(window(), nullptr, nullptr, nullptr, nullptr, 0), 0);
    // The name is stored as typed, with its blanks, while the look-up name is trimmed and in upper
    // case.
    EXPECT_EQ(stored("  Kreis "), (Texts{"R*R*PI", "KREIS", "m2"}));
    // The second message is compared with itself here and checked by a search below, as only part
    // of its text is fixed. The size test keeps a missing message from being read.
    EXPECT_EQ(Messages(), (Texts{"Bitte geben Sie eine Formel an !", Messages().size() > 1 ? Messages()[1] : "",
                                 "Die Formel überschreitet die maximale Länge (max 250 Zeichen)",
                                 "Das Ergebnis der Berechnung beträgt : 12,5663 m2"}));
    EXPECT_NE(Messages()[1].find("Unerwartes Ende der Eingabe"), std::string::npos);
}

TEST_F(Formulas, AChosenFormulaIsEvaluatedAndItsUnitFiltersTheList)
{
    store("Flaeche", "A*B", "m2");
    store("Stueck", "N", "");
    store("Liter", "L*10", "l");
    // Input and output: it filters the list on entry and holds the unit of the chosen formula
    // afterwards.
    char unit[kFormulaUnitSize] = "m2";
    char call[64] = "Flaeche(3;4)";
    tagCY result{};
    qvx::ScriptBrowser("BrFormeln", [&](qvx::BrowseDriver& list) {
        // "Stueck" has no unit and passes the filter, so it is listed beside "Flaeche".
        EXPECT_EQ(list.rowCount(), 2);  // "Liter" has another unit
        // The list opens on the formula named in the call.
        EXPECT_EQ(list.rowTexts(list.current())[0], "Flaeche");
        // Choosing a formula opens the dialog even though the call has both values. They are only
        // prefilled, and changing 4 to 5 gives 3*5 = 15.
        qvx::ScriptDialog("FormelVars", [](qvx::DlgDriver& d) {
            EXPECT_EQ(d.cellText(m::FormelVarsTitle, 1, m::FormelVarsValue), "4,00");
            EXPECT_TRUE(d.enterCell(m::FormelVarsTitle, 1, m::FormelVarsValue, "5"));
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.choose());
    });
    EXPECT_EQ(BrowseFormeln(window(), nullptr, unit, &result, call, sizeof call), 1);
    EXPECT_EQ(result.int64, 150000);
    EXPECT_STREQ(call, "Flaeche(3;5)");
    EXPECT_STREQ(unit, "m2");

    // "Alle Einheiten" lifts the filter.
    qvx::ScriptBrowser("BrFormeln", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.command(183)) << list.error();
        EXPECT_EQ(list.rowCount(), 3);
        EXPECT_TRUE(list.close());
    });
    // The unit still holds "m2" from the first call. It comes back empty because the filter was
    // lifted. Result and call may be null when only browsing.
    EXPECT_EQ(BrowseFormeln(window(), "L", unit, nullptr, nullptr, 0), 0);
    EXPECT_STREQ(unit, "");
}

TEST_F(Formulas, TheFormulaListPrintsTheChosenRange)
{
    store("Flaeche", "A*B", "m2");
    store("Volumen", "L*B*H", "m3");
    qvx::ScriptBrowser("BrFormeln", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("Auswahl", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.click(1)); });
        // The answers for the selection prompt and the print selection have to be in place before
        // print() asks for them.
        qvx::HeadlessHostDialogs().answerSelection({true, "", "", true});
        EXPECT_TRUE(list.print());
        EXPECT_TRUE(list.close());
    });
    BrowseFormeln(window(), nullptr, nullptr, nullptr, nullptr, 0);
    // If no job was printed, the message boxes are listed to show why.
    EXPECT_EQ(printedJobs(), 1) << ::testing::PrintToString(Messages());
    const std::string text = printedText();
    for (const char* expected : {"Formelliste", "Flaeche", "A*B", "m2", "Volumen", "L*B*H"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;

    // The export writes the range from "G" on to the file chosen.
    const std::string file = company().folder() + "/formeln.txt";
    qvx::ScriptBrowser("BrFormeln", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("Auswahl", [](qvx::DlgDriver& d) {
            // "Flaeche" sorts before "G" and drops out, which leaves only "Volumen" in the file.
            EXPECT_TRUE(d.enter(kPromptFrom, "G"));
            EXPECT_TRUE(d.click(kPromptExport));
        });
        qvx::HeadlessFiles().pick(file);
        EXPECT_TRUE(list.print());
        EXPECT_TRUE(list.close());
    });
    BrowseFormeln(window(), nullptr, nullptr, nullptr, nullptr, 0);
    // One heading line, then one line per formula, with tabs between the columns. A file that was
    // not written reads as empty and fails the comparison.
    EXPECT_EQ(qvx::ReadWholeFile(file).value_or(""), "Name\tEinheit\tFormel\tSuchname\nVolumen\tm3\tL*B*H\tVOLUMEN\n");
}

}  // namespace
}  // namespace masterdata::test
