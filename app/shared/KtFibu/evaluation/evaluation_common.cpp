// Progress windows, titles and the walk over the definition rows of the
// evaluation lists.
#include "KtFibu/evaluation/evaluation_common.h"

#include "KtFibu/evaluation/balance_lists.h"
#include "KtFibu/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

// Gives the evaluation lists a progress window bound to an object's lifetime, step titles, values
// out of balance vectors and a walk over definition rows. The walk keeps its place in the caller's
// record: FirstDefinitionRow positions it, then NextDefinitionRow moves on until it returns false.
// The other functions keep nothing between calls.
ProgressWindow::ProgressWindow(HWND mainWindow, const std::string& title, long range)
    : comp_(DlgCompOpen(mainWindow, 0, title.c_str(), 0, range))
{
}

ProgressWindow::~ProgressWindow()
{
    if (comp_) DlgCompClose(comp_);
}

// Without a window there is nothing to cancel, so the step counts as accepted.
bool ProgressWindow::step(long position) { return !comp_ || DlgCompUpdate(comp_, position); }

std::string EvaluationProgressTitle(UINT formatId, int list, UINT wordsId)
{
    const std::vector<std::string> words = qvx::split(Text(wordsId ? wordsId : f::sEvalKontenWorte), ';');
    // Lists 0 to 2 have their own word, any other number takes the fourth; a missing word leaves
    // the placeholder empty.
    const std::size_t at = list >= 0 && list < 3 ? static_cast<std::size_t>(list) : 3;
    const std::string word = at < words.size() ? words[at] : std::string();
    char* text = StringLoadf(nullptr, Instance(), formatId, FALSE, word.c_str());
    std::string title = text ? text : "";
    StringFree(&text);
    return title;
}

Currency BalanceElement(const tagWUXRECORD* balances, WORD field, int slot)
{
    tagCY value{};
    GetVectorFieldValue(balances, field, slot, &value);
    return Currency(value);
}

Currency ValueKindElement(const tagWUXRECORD* balances, int valueKind, int slot)
{
    if (valueKind == kOpeningValues) return BalanceElement(balances, k::SaldenVortrag, slot);
    // Debit 500 and credit 200 give 300; a surplus of credit gives a negative value.
    if (valueKind == kMovementValues)
        return BalanceElement(balances, k::SaldenSoll, slot) - BalanceElement(balances, k::SaldenHaben, slot);
    return BalanceElement(balances, k::SaldenSaldo, slot);
}

bool IsEuroCurrency(int currency)
{
    const qvx::CurrencyList list = qvx::currencyList();
    // An index outside the list is not the euro, which also covers a negative, unknown currency.
    return currency >= 0 && static_cast<std::size_t>(currency) < list.codes.size() &&
           list.codes[static_cast<std::size_t>(currency)] == "EUR";
}

std::string EvaluationCode(const tagWUXRECORD* record, WORD id)
{
    return std::string(qvx::trim(qvx::TextField(record, id)));
}

namespace {

bool InList(tagWUXRECORD* definitions, char letter)
{
    const std::string code = EvaluationCode(definitions, k::BilanzTxtKz);
    return !code.empty() && code[0] == letter;
}

}  // namespace

bool FirstDefinitionRow(tagWUXRECORD* definitions, char letter)
{
    const char first[2] = {letter, '\0'};
    SetFieldValue(definitions, k::BilanzTxtKz, first);
    // The search may land on a later list's row when this letter has none, so the row found is
    // checked again.
    return dbFindGreaterEq(definitions, k::BilanzTxtKz) && InList(definitions, letter);
}

bool NextDefinitionRow(tagWUXRECORD* definitions, char letter)
{
    return dbGetNext(definitions, k::BilanzTxtKz) && InList(definitions, letter);
}

}  // namespace ktfibu
