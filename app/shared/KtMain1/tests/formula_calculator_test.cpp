// The formula calculator: results and error codes as a table, bad input of
// every shape without a crash or a hang, and the exports with the variable
// dialog and the error boxes.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "KtMain1/calculate.h"
#include "KtMain1/formula_calculator.h"
#include "KtMain1/tests/master_data_test.h"
#include "ids/KtMain1.h"
#include "testing/qt_app.h"
#include "utils/list.h"

namespace masterdata::test {
namespace {

using namespace ktmain1;
namespace m = ids::KtMain1;

// The result in ten-thousandths, or the error code.
struct Case {
    const char* formula;
    long long money;  // ignored when an error is expected
    int error;
    // Zero-based offset of the character the parser objects to, or the text length when the text
    // ends too early. It stays -1 when parsing succeeds, even if the evaluation then fails.
    int position;
};

constexpr int kOk = calc::kNoError;

TEST(FormulaCalculator, ResultsAndErrorsOfTheCaseTable)
{
    // Results are cut to four decimals, not rounded: 2*PI is 6.28318..., so 62831 and not 62832.
    // INT cuts toward zero and FRAC keeps the sign. 10^12 would fit 64 bits as 10^16
    // ten-thousandths, yet INT refuses it. In the row with eleven variables, A1+ to A9+ take 27
    // characters and A10+ four more, so the eleventh name starts at 31. The constant of twenty
    // nines has position 0 where the other arithmetic rows have -1.
    const Case cases[] = {
        {"2+3*4", 140000, kOk, -1},
        {"(2+3)*4", 200000, kOk, -1},
        {"2^3^2", 640000, kOk, -1},  // (2^3)^2: left-associative
        {"-2^2", 40000, kOk, -1},    // (-2)^2: the sign binds first
        {"2^-1", 5000, kOk, -1},
        {"10/4", 25000, kOk, -1},
        {"1/3", 3333, kOk, -1},
        {"2,5*2", 50000, kOk, -1},
        {"2.5*2", 50000, kOk, -1},
        {"1,23456*1", 12345, kOk, -1},  // a constant keeps four decimals
        {" +2 *\t3 ", 60000, kOk, -1},
        {"sin(pi)", 0, kOk, -1},
        {"2*PI", 62831, kOk, -1},
        {"INT(-2.7)", -20000, kOk, -1},
        {"FRAC(-2.75)", -7500, kOk, -1},
        {"SQR(3)", 90000, kOk, -1},
        {"SQRT(16)+ABS(-3)", 70000, kOk, -1},
        {"LN(1)+EXP(0)+COS(0)+TAN(0)+ARCTAN(0)", 20000, kOk, -1},
        {"(-2)^3", -80000, kOk, -1},
        {"SIN 3", 0, calc::kOpeningBracket, 4},
        {"INTX(2)", 0, calc::kOpeningBracket, 3},
        {"(2+3", 0, calc::kClosingBracket, 4},
        {"SQRT(2", 0, calc::kClosingBracket, 6},
        {"2+", 0, calc::kUnexpectedEnd, 2},
        {"", 0, calc::kUnexpectedEnd, 0},
        {"2*)", 0, calc::kOperandExpected, 2},
        {"--2", 0, calc::kOperandExpected, 1},
        {"2 3", 0, calc::kBadCharacter, 2},
        {"2,", 0, calc::kBadCharacter, 2},
        {"A=3", 0, calc::kBadCharacter, 1},
        {"ABCDEFGHIJKLMNOPQRSTU+1", 0, calc::kNameTooLong, 0},
        {"A1+A2+A3+A4+A5+A6+A7+A8+A9+A10+A11", 0, calc::kTooManyVariables, 31},
        {"1/0", 0, calc::kArithmetic, -1},
        {"LN(0)", 0, calc::kArithmetic, -1},  // the most negative double is no money amount
        {"SQRT(-1)", 0, calc::kArithmetic, -1},
        {"0^0", 0, calc::kArithmetic, -1},
        {"(-8)^(1/3)", 0, calc::kArithmetic, -1},
        {"LN(-1)", 0, calc::kArithmetic, -1},
        {"10^300", 0, calc::kArithmetic, -1},
        {"INT(10^12)", 0, calc::kArithmetic, -1},
        {"99999999999999999999", 0, calc::kArithmetic, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const calc::Formula f = calc::ParseFormula(c.formula, false);
        tagCY money{};
        // Runs for refused formulas too, so Evaluate must bear a formula that failed to parse. Its
        // result is then ignored.
        const std::optional<double> value = calc::Evaluate(f, {});
        // A parse error wins. After a good parse, a missing value and a value that ToMoney refuses
        // both count as kArithmetic, and the && keeps an empty optional from being read.
        const int error = !f.ok() ? f.error : (value && calc::ToMoney(*value, &money)) ? kOk : calc::kArithmetic;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(f.position, c.position);
        if (c.error == kOk) {
            EXPECT_EQ(money.int64, c.money);
        }
    }
}

TEST(FormulaCalculator, VariablesAndFieldPlaceholders)
{
    // Names are folded to upper case and listed once each, in the order they first appear. That
    // order decides which entry of the value list a variable takes.
    calc::Formula f = calc::ParseFormula("laenge*breite+laenge", false);
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.variables, (std::vector<std::string>{"LAENGE", "BREITE"}));
    // In the compacted text the variables are coded by letter from F on, so the repeated LAENGE
    // becomes F both times.
    EXPECT_EQ(f.compacted, "F*G+F");
    // 2*3+2 = 8; with the second value left out below, 2*0+2 = 2.
    EXPECT_EQ(calc::Evaluate(f, {2, 3}), 8.0);
    EXPECT_EQ(calc::Evaluate(f, {2}), 2.0);  // a variable without value counts 0
    // A name that begins with a function name is read as that function.
    EXPECT_EQ(calc::ParseFormula("SINUS*2", false).error, calc::kOpeningBracket);
    // A 20-character name is allowed.
    EXPECT_TRUE(calc::ParseFormula("ABCDEFGHIJKLMNOPQRST*2", false).ok());

    EXPECT_TRUE(calc::ParseFormula("#01*#12", true).ok());
    // A placeholder is # and two digits, from 01 to 12. The # of the refused #13 is the seventh
    // character, hence position 6.
    f = calc::ParseFormula("#01*2+#13", true);
    EXPECT_EQ(f.error, calc::kBadFieldName);
    EXPECT_EQ(f.errorName, "#13");
    EXPECT_EQ(f.position, 6);
    EXPECT_EQ(calc::ParseFormula("#00", true).error, calc::kBadFieldName);
    EXPECT_EQ(calc::ParseFormula("#1", true).error, calc::kBadFieldName);
}

// BuildCompacted is called directly, with the text, the number of variables in use and the number
// of nodes allowed. This reaches errors that the first pass of ParseFormula would otherwise keep
// away from the tree builder.
TEST(FormulaCalculator, TheTreeBuilderRefusesWhatTheFirstPassWouldNotWrite)
{
    // Leftovers of the compacted text: an operator was expected.
    calc::Formula f = calc::BuildCompacted("2)", 0, 10);
    EXPECT_EQ(f.error, calc::kOperatorExpected);
    EXPECT_EQ(f.position, 1);
    // More nodes than the first pass counted: not enough memory.
    EXPECT_EQ(calc::BuildCompacted("1+2", 0, 2).error, calc::kNoMemory);
    // A variable code beyond those in use is no operand.
    EXPECT_EQ(calc::BuildCompacted("Q", 0, 1).error, calc::kOperandExpected);
    // Four nodes are exactly enough: c, P, * and F. The result is compared with a tolerance
    // because floating point may bring c(P) only close to zero.
    f = calc::BuildCompacted("c(P)*F", 1, 4);
    ASSERT_TRUE(f.ok());
    EXPECT_NEAR(*calc::Evaluate(f, {3}), 0, 1e-12);
}

TEST(FormulaCalculator, BadInputNeverCrashesOrRunsAway)
{
    // Deep nesting and overlong texts are refused with error 0.
    EXPECT_EQ(calc::ParseFormula(std::string(5000, '(') + "1" + std::string(5000, ')'), false).error, calc::kNoMemory);
    // The next two checks hold the limit from both sides: one bracket more than kMaxNesting is
    // refused, exactly kMaxNesting is accepted.
    EXPECT_EQ(calc::ParseFormula(
                  std::string(calc::kMaxNesting + 1, '(') + "1" + std::string(calc::kMaxNesting + 1, ')'), false)
                  .error,
              calc::kNoMemory);
    EXPECT_TRUE(
        calc::ParseFormula(std::string(calc::kMaxNesting, '(') + "1" + std::string(calc::kMaxNesting, ')'), false)
            .ok());
    // Grows by two characters up to the length limit, so one more "+1" is bound to exceed it,
    // whether the limit is odd or even.
    std::string chain = "1";
    while (chain.size() + 2 <= calc::kMaxFormulaLength) chain += "+1";
    const calc::Formula sum = calc::ParseFormula(chain, false);
    ASSERT_TRUE(sum.ok());
    // A chain of n characters holds n/2+1 ones in integer division: "1+1+1" has five characters
    // and gives 3.
    EXPECT_EQ(calc::Evaluate(sum, {}), static_cast<double>(chain.size() / 2 + 1));
    EXPECT_EQ(calc::ParseFormula(chain + "+1", false).error, calc::kNoMemory);

    // The list does not say which texts are valid. It only requires that an accepted text can be
    // evaluated and converted, and that a refused one has a known error code and a position within
    // the text.
    const char* bad[] = {"(((((", ")))))",    "-",     "+", "^2", "2^^2", "\xff\xfe", "SQRTSQRT(2)", "PI(2)", "2..5",
                         ",5",    "((((1)))", "ABS()", "#", "=",  "\t\t", "2*-",      "EXP(1000)*0", "1e5"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        const calc::Formula f = calc::ParseFormula(text, false);
        if (f.ok()) {
            tagCY money{};
            const std::optional<double> v = calc::Evaluate(f, {1, 2, 3});
            if (v) calc::ToMoney(*v, &money);
        } else {
            EXPECT_GE(f.error, calc::kNoMemory);
            EXPECT_LE(f.error, calc::kBadFieldName);
            EXPECT_GE(f.position, 0);
            // The length itself is allowed, as it marks an error at the end of the text.
            EXPECT_LE(f.position, static_cast<int>(std::string(text).size()));
        }
    }
    // Random texts over the grammar's alphabet: every one parses or reports
    // an error at a place inside the text.
    std::mt19937 random(4711);
    // The letters can form function names such as SIN, SQRT, ABS and EXP. The last byte is above
    // 127 and so negative where char is signed, which the parser has to bear as well.
    const std::string alphabet = "0123456789+-*/^().,  \tABPISNQRTXLE#=\xe4";
    for (int i = 0; i < 3000; ++i) {
        std::string text(random() % 40, ' ');
        for (char& ch : text) ch = alphabet[random() % alphabet.size()];
        // Even rounds read the text with field placeholders, odd ones with free names.
        const calc::Formula f = calc::ParseFormula(text, i % 2 == 0);
        if (f.ok()) {
            // Only the return matters here. The three values may be more or fewer than the
            // variables found.
            calc::Evaluate(f, {1, -1, 0.5});
            continue;
        }
        // A refused text must name a place, so -1 is not accepted. The text is printed because it
        // exists nowhere else.
        ASSERT_TRUE(f.position >= 0 && f.position <= static_cast<int>(text.size())) << text;
    }
}

// ------------------------------------------------------------ the exports

class Calculator : public MasterDataTest {
protected:
    void TearDown() override
    {
        // Frees the list even when a test stops early at an ASSERT. Tests that never call values()
        // arrive here with null.
        ListFree(values_);
        MasterDataTest::TearDown();
    }
    // Builds the money list handed to the calculator and keeps it in values_, which the fixture
    // owns. A test that calls this twice has to free the first list in between, because the
    // pointer is simply replaced.
    HLIST values(std::initializer_list<double> list)
    {
        values_ = ListNew(sizeof(tagCY));
        for (double v : list) {
            tagCY money{};
            calc::ToMoney(v, &money);
            ListAppend(values_, &money);
        }
        return values_;
    }
    // Reads the list back after a call, to show how the calculator shortened or extended it.
    std::vector<double> listed() const
    {
        std::vector<double> out;
        for (int i = 0; i < ListGetCount(values_); ++i) {
            tagCY v{};
            ListGet(values_, i, &v);
            out.push_back(calc::FromMoney(v));
        }
        return out;
    }
    HLIST values_ = nullptr;
};

TEST_F(Calculator, ValuesComeFromTheListByPositionOrByName)
{
    tagCY result{};
    LONG position = 0;
    EXPECT_TRUE(Calculate(window(), "A*B", "m2", &result, &position, FALSE, FALSE, values({2, 3, 9}), FALSE));
    EXPECT_EQ(result.int64, 60000);
    EXPECT_EQ(position, -1);
    EXPECT_EQ(listed(), (std::vector<double>{2, 3}));  // cut to the variables
    EXPECT_TRUE(Messages().empty());

    // With a name list each variable takes the value at its name's place.
    HLIST names = ListNew(kFormulaNameSize);
    for (const char* name : {"#01", "#02", "#03"}) {
        // Entries have a fixed size and are copied whole, so the buffer is zeroed to leave no
        // stray bytes behind the name.
        char entry[kFormulaNameSize] = "";
        std::snprintf(entry, sizeof entry, "%s", name);
        ListAppend(names, entry);
    }
    ListFree(values_);
    EXPECT_TRUE(
        CalculateEx(window(), "#03-#01", "", &result, &position, TRUE, FALSE, values({1, 2, 10}), FALSE, names));
    // #03 takes 10 and #01 takes 1, which gives 9. Matched by position the values would be 1 and
    // 2, and the result -1.
    EXPECT_EQ(result.int64, 90000);
    // A name without a value: error 10 naming it, then the calculation fails.
    EXPECT_FALSE(CalculateEx(window(), "#04", "", &result, &position, FALSE, FALSE, values_, FALSE, names));
    ListFree(names);
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("Unerlaubte Feldbezeichnung : #04"), std::string::npos);
    EXPECT_NE(shown[1].find("Fehler bei Rechenoperationen"), std::string::npos);
}

TEST_F(Calculator, ErrorsAreShownWithTheirPosition)
{
    // Starts off zero, so that the check after the failed call proves the result was reset.
    tagCY result{1};
    LONG position = 0;
    EXPECT_FALSE(Calculate(window(), "(2+3", "", &result, &position, FALSE, FALSE, nullptr, FALSE));
    EXPECT_EQ(position, 4);
    EXPECT_EQ(result.int64, 0);  // null on failure
    EXPECT_FALSE(MakeMathCheck("2*", &position, FALSE));
    EXPECT_EQ(position, 2);
    EXPECT_TRUE(MakeMathCheck("#01*#12", &position, TRUE));
    EXPECT_EQ(position, -1);
    // The formula parses and fails only in the evaluation, so there is no position to report.
    EXPECT_FALSE(Calculate(window(), "1/0", "", &result, &position, FALSE, FALSE, nullptr, FALSE));
    EXPECT_EQ(position, -1);
    const auto shown = Messages();
    // MakeMathCheck shows a box of its own for the faulty text and none for the valid one, which
    // makes three boxes in all.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[0].find("Schließende Klammer erwartet"), std::string::npos);
    EXPECT_NE(shown[1].find("Unerwartes Ende der Eingabe"), std::string::npos);
    EXPECT_NE(shown[2].find("Fehler bei Rechenoperationen"), std::string::npos);

    // The result notice names value and unit.
    EXPECT_TRUE(Calculate(window(), "2,5*2", "kg", &result, &position, FALSE, TRUE, nullptr, FALSE));
    EXPECT_EQ(Messages().back(), "Das Ergebnis der Berechnung beträgt : 5,00 kg");
}

TEST_F(Calculator, TheVariableDialogAsksForMissingValues)
{
    // The script has to be registered before Calculate, which returns only once the dialog is
    // closed.
    qvx::ScriptDialog("FormelVars", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Eingabe Variablen");
        ASSERT_EQ(d.rows(m::FormelVarsTitle), 2);
        EXPECT_EQ(d.cellText(m::FormelVarsTitle, 0, m::FormelVarsTitle), "LAENGE");
        EXPECT_EQ(d.cellText(m::FormelVarsTitle, 1, m::FormelVarsTitle), "BREITE");
        EXPECT_FALSE(d.cellEditable(m::FormelVarsTitle, 0, m::FormelVarsTitle));
        EXPECT_TRUE(d.enterCell(m::FormelVarsTitle, 1, m::FormelVarsValue, "3,5")) << d.error();
        Picture(d.window(), "formelvars.png");
        EXPECT_TRUE(d.ok()) << d.error();
    });
    tagCY result{};
    LONG position = 0;
    EXPECT_TRUE(Calculate(window(), "Laenge*Breite", "", &result, &position, FALSE, FALSE, values({2}), FALSE));
    EXPECT_EQ(result.int64, 70000);
    // The value typed in is added to the caller's list behind the one already there.
    EXPECT_EQ(listed(), (std::vector<double>{2, 3.5}));

    // Cancelled: nothing shown, the result untouched, position -2.
    qvx::ScriptDialog("FormelVars", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    result.int64 = 123;
    // The list already holds both values, so it is the TRUE at the end that brings up the dialog.
    EXPECT_FALSE(Calculate(window(), "A+B", "", &result, &position, FALSE, FALSE, values_, TRUE));
    EXPECT_EQ(position, kPositionCancelled);
    EXPECT_EQ(result.int64, 123);
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace masterdata::test
