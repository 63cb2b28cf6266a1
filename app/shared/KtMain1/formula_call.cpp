// Formula calls, the trial calculation and the formula toolbar's texts.
#include <string>

#include "KtMain1/calculate.h"
#include "KtMain1/formula_tree_support.h"
#include "KtMain1/formulas.h"
#include "KtMain1/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain1;

namespace ktmain1 {

namespace {

// Name trimming and the check for an empty trial formula both strip these same three characters.
constexpr char kTrimmed[] = " \t\x1a";

struct CommandText {
    const char* text;
    bool function;  // "( " follows
};
// Indexed by command minus 6800, so the order of the 19 entries must follow the toolbar's commands
// 6800 to 6818; command 6806, for example, yields "INT " and then the opening bracket.
constexpr CommandText kCommandTexts[] = {
    {"+ ", false},   {"- ", false},  {"* ", false},  {"/ ", false},     {"( ", false},  {") ", false},   {"INT ", true},
    {"FRAC ", true}, {"ABS ", true}, {"^ ", false},  {"PI ", false},    {"SQR ", true}, {"SQRT ", true}, {"LN ", true},
    {"SIN ", true},  {"COS ", true}, {"TAN ", true}, {"ARCTAN ", true}, {"EXP ", true},
};

// The money text of a value without trailing zeros after its decimal mark
// (and without the mark when nothing follows it).
std::string amountText(const tagCY& value)
{
    char text[64] = "";
    ValueToStr(QVT_CURRENCY, &value, text);
    std::string s = text;
    // Without a decimal mark the zeros belong to the number and must stay: "100" is returned as it
    // is, while "100,50" becomes "100,5" and "100,00" first "100," and then "100".
    if (s.find_first_of(",.") == std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && (s.back() == ',' || s.back() == '.')) s.pop_back();
    return s;
}

// Only digits and the operators: a text the calculator may read directly.
bool isPlainArithmetic(const std::string& text)
{
    // Blanks, letters and ';' fail the test, so "2+3*4" passes but "2 + 3" or a text with PI does
    // not. An empty text passes; CalcFormelStr has turned it away earlier.
    for (char c : text)
        if (!(c >= '0' && c <= '9') && std::string_view("+-*/().,^").find(c) == std::string_view::npos) return false;
    return true;
}

struct StoredFormula {
    std::string name, formula, unit;
};

bool findFormula(HWND window, const std::string& trueName, StoredFormula& out)
{
    qvx::RecordPtr formula(dbCreateOpenRecord(window, nullptr, "sFormeln", kOpenRead));
    if (!formula) return false;
    SetFieldValue(formula.get(), k::FormelTrueName, trueName.c_str());
    // An empty name is refused before the search, which is what sends a bracketed sum such as
    // "(2+3)" on to plain arithmetic.
    if (trueName.empty() || !dbFind(formula.get(), k::FormelTrueName)) {
        dbCloseRecord(formula.get());
        return false;
    }
    // The fields are copied into strings before the record is closed, so the caller does not
    // depend on the open record.
    out = {TextField(formula.get(), k::FormelName), TextField(formula.get(), k::FormelFormel),
           TextField(formula.get(), k::FormelEinheit)};
    dbCloseRecord(formula.get());
    return true;
}

void copyOut(char* buffer, std::size_t size, const std::string& text)
{
    // A null buffer or size 0 means the caller does not want this text.
    if (buffer && size) qvx::copyText(buffer, size, text);
}

void focusItem(HWND dialog, WORD item)
{
    // With a nonzero last argument WM_NEXTDLGCTL takes the first one as the control's window
    // handle instead of a direction.
    SendMessage(dialog, qvx::WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(DlgGetItem(dialog, item)), 1);
}

}  // namespace

std::string FormulaTrueName(const std::string& name) { return qvx::asciiUpper(qvx::trim(name, kTrimmed)); }

FormulaCall ParseFormulaCall(const std::string& text)
{
    FormulaCall call;
    const std::size_t open = text.find('(');
    // Without a bracket, open is npos and substr yields the whole text as the name.
    call.name = text.substr(0, open);
    call.isCall = open != std::string::npos && !text.empty() && text.back() == ')';
    if (!call.isCall) return call;
    // "F(2;3)" has open = 1 and six characters, so 6 - 1 - 2 = 3 characters remain: "2;3". The
    // final ')' always stands after the '(', so the length cannot fall below 0.
    const std::string inside = text.substr(open + 1, text.size() - open - 2);
    for (const std::string& part : qvx::split(inside, ';')) {
        tagCY value{};
        // A skipped part leaves no gap in the list: "F(2;;3)" gives the two values 2 and 3.
        if (qvx::trim(part).empty() || !StrToValue(std::string(qvx::trim(part)).c_str(), QVT_CURRENCY, &value, 0))
            continue;
        call.values.push_back(value);
    }
    return call;
}

std::string FormulaCallText(const std::string& name, HLIST values)
{
    std::string text = name + "(";
    // A null list gives empty brackets, "Name()".
    for (int i = 0; values && i < ListGetCount(values); ++i) {
        tagCY value{};
        ListGet(values, i, &value);
        if (i) text += ";";
        text += amountText(value);
    }
    return text + ")";
}

std::string FormulaCommandText(WORD command)
{
    // The range check guards the table index below; other commands give an empty text.
    if (command < kFirstFormulaCommand || command > kLastFormulaCommand) return "";
    const CommandText& c = kCommandTexts[command - kFirstFormulaCommand];
    return std::string(c.text) + (c.function ? Text(m::sFormelKlammerAuf) : "");
}

}  // namespace ktmain1

using namespace ktmain1;

BOOL CalcFormelStr(HWND window, char* call, std::size_t callSize, tagCY* result, char* unit, std::size_t unitSize)
{
    // Set to null first, so that an error or a cancelled variable dialog leaves no old amount in
    // the result.
    if (result) ValueSetNull(result, QVT_CURRENCY);
    const std::string text = call ? call : "";
    if (text.empty()) return FALSE;
    const FormulaCall parsed = ParseFormulaCall(text);
    StoredFormula stored;
    // A stored formula is used only for a call; any other text must be
    // plain arithmetic.
    const bool found = parsed.isCall && findFormula(window, FormulaTrueName(parsed.name), stored);
    HLIST values = ListNew(sizeof(tagCY));
    std::string formula = text;
    if (found) {
        formula = stored.formula;
        copyOut(unit, unitSize, stored.unit);
        for (const tagCY& v : parsed.values) ListAppend(values, &v);
    }
    bool ok = false;
    LONG position = 0;
    tagCY value{};
    // A stored formula may contain variables and functions and skips the character test. A text
    // that is neither stored nor plain never reaches Calculate and ends in the error message.
    if (found || isPlainArithmetic(formula)) {
        ok = Calculate(window, formula.c_str(), unit, &value, &position, FALSE, FALSE, values, FALSE) != 0;
        if (ok && result) *result = value;
        // Built from the list as it stands after Calculate and from the stored name, so the call
        // takes the stored spelling instead of the typed one.
        if (ok && found) copyOut(call, callSize, FormulaCallText(stored.name, values));
        // Cancelling counts as handled: TRUE without a message, the result still null and the call
        // text unchanged.
        if (!ok && position == kPositionCancelled) {
            ListFree(values);
            return TRUE;
        }
    }
    ListFree(values);
    if (ok) return TRUE;
    DLLErrBox(Instance(), kFormulaErrorNumber, "Formeln", "KtMain1", kErrorBox, window, m::sFormelUngueltig);
    return FALSE;
}

int FormelTest(HWND window, HWND dialog, WORD formulaItem, WORD unitItem, BOOL checkFieldNames, HLIST values)
{
    char formula[1024] = "";
    char unit[64] = "";
    DlgGetItemValue(dialog, formulaItem, QVT_TEXT, formula, sizeof formula);
    if (unitItem) DlgGetItemValue(dialog, unitItem, QVT_TEXT, unit, sizeof unit);
    // The limit is in characters, not bytes: 249 pass and 250 are refused. 250 characters need at
    // most 1000 bytes in UTF-8, which the buffer of 1024 holds.
    if (qvx::utf8Length(formula) >= static_cast<std::size_t>(kFormulaMaxLength)) {
        DLLMsgBox(Instance(), kInfoBox, window, m::sFormelZuLang, kFormulaMaxLength);
        return 0;
    }
    if (qvx::trim(formula, " \t\x1a").empty()) {
        DLLMsgBox(Instance(), kInfoBox, window, m::sFormelFehlt);
        return 0;
    }
    tagCY result{};
    LONG position = 0;
    if (Calculate(window, formula, unit, &result, &position, checkFieldNames, TRUE, values, TRUE)) return 1;
    // Only an error with a place in the text puts the user back into the formula field; a failure
    // with a negative position returns 1 like a success.
    if (position >= 0) {
        focusItem(dialog, formulaItem);
        return 0;
    }
    return 1;
}

int SetFuncInFormelEdit(HWND dialog, WORD item, WORD command, WORD firstCommand)
{
    // Toolbars may number their commands from another base: firstCommand + 2 becomes 6802 and
    // inserts "* ". A command outside the table inserts nothing.
    const std::string insert = FormulaCommandText(static_cast<WORD>(kFirstFormulaCommand + (command - firstCommand)));
    char text[1024] = "";
    DlgGetItemValue(dialog, item, QVT_TEXT, text, sizeof text);
    const std::string updated = std::string(text) + insert;
    DlgSetItemValue(dialog, item, QVT_TEXT, updated.c_str());
    focusItem(dialog, item);
    return 1;
}
