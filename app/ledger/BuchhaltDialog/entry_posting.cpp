// The posting text with its open items, and open-item rows onto a posting.
#include "BuchhaltDialog/entry_posting.h"

#include "BuchhaltDialog/module_instance.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "utils/msgbox.h"
#include "controls/toolbar_control.h"
#include "host/text_services.h"
#include "host/window_services.h"
#include "ids/BuchhaltDialog.h"
#include "ids/Zavi.h"
#include "utils/strings.h"

namespace buchhalt {

std::string PeriodText(HWND mainWindow, PERIODE periode)
{
    // Starts empty, so the result is an empty string if the conversion writes nothing.
    char text[64] = "";
    PeriodeToStr(mainWindow, periode, text, sizeof text);
    return text;
}

bool PeriodBookable(HWND owner, HWND mainWindow, PERIODE periode)
{
    PERIODE first = 0, last = 0;
    FibuGetFirstLastBuchPeriode(mainWindow, &first, &last);
    // Both comparisons are strict, so the first and the last period are themselves bookable.
    const bool closed = PeriodBefore(periode, first), noYear = PeriodBefore(last, periode);
    if (!closed && !noYear) return true;
    // A closed period takes precedence in the choice of message; both messages receive the period
    // and the two limits.
    DLLMsgBox(Instance(), ktutils::kInfoBox, owner,
              closed ? ids::BuchhaltDialog::sPeriodeAbgeschlossen : ids::BuchhaltDialog::sPeriodeOhneJahr,
              PeriodText(mainWindow, periode).c_str(), PeriodText(mainWindow, first).c_str(),
              PeriodText(mainWindow, last).c_str());
    return false;
}

bool EditPostingMemo(HWND mainWindow, std::string* memo)
{
    // The editor gets the address of a copy and may leave another pointer or null in it. The
    // caller's memo changes only when the edit is taken, null counting as empty, while the copy is
    // freed either way.
    char* raw = StringNew(memo->c_str());
    const bool taken = TextEdit(mainWindow, &raw, Text(ids::BuchhaltDialog::sBuchungsmemo).c_str()) != 0;
    if (taken) {
        *memo = raw ? raw : "";
        ShowMemoButton(mainWindow, !memo->empty());
    }
    StringFree(&raw);
    return taken;
}

void ShowMemoButton(HWND mainWindow, bool hasMemo)
{
    ToolbarChangeBitmap(ToolbarGetHandle(mainWindow), ids::Zavi::cmdQVX_EditBuchMemo,
                        hasMemo ? kMemoBitmap : kMemoEmptyBitmap);
}

std::vector<std::string> OpNumbers(const ktfibu::OpZeilen& rows)
{
    std::vector<std::string> numbers;
    for (const ktfibu::OpZeile& row : rows) numbers.push_back(row.opNummer);
    return numbers;
}

// Tries the long list of items first, then the short one, and cuts the text only if that is still
// too long. The values are passed by value, so the caller's open items stay as they were. Lengths
// are in bytes: an umlaut in UTF-8 counts as two.
std::string PostingTextWithItems(const std::string& text, TextMacros values, const std::vector<std::string>& numbers)
{
    values.openItems = OpenItemsLong(numbers);
    std::string expanded = ExpandPostingText(text, values);
    if (expanded.size() <= kLongestPostingText) return expanded;
    values.openItems = OpenItemsShort(numbers, Text(ids::BuchhaltDialog::sKeinOp));
    // Expands the original text again, because the first result already has the long list in place
    // of its macro.
    expanded = ExpandPostingText(text, values);
    return std::string(qvx::utf8Cut(expanded, kLongestPostingText));
}

// Hands one row to the open posting and returns whether it was accepted. Amounts, days and rates
// go by address, so they are first copied into locals that last until the call returns. Only a row
// flagged kRowNew is passed as a new item.
bool AddOpZeile(BUCHHANDLE handle, const ktfibu::OpZeile& row, DWORD opFlags)
{
    const ktfibu::OpKondition& k = row.kondition;
    const tagCY betrag = row.betrag.Cy();
    const tagCY skonto = row.skonto.Cy();
    const tagCY provision = row.provision.Cy();
    const int tage[3] = {static_cast<int>(k.days[0]), static_cast<int>(k.days[1]), static_cast<int>(k.days[2])};
    const tagCY saetze[2] = {k.rates[0].Cy(), k.rates[1].Cy()};
    const DWORD inkassoFlags = k.inkassoFlags;
    const PERIODE kredDat = k.kredDat;
    return BuchungAddOp(handle, row.flag == ktfibu::kRowNew ? 1 : 0, row.opNummer.c_str(), row.refNr.c_str(), &betrag,
                        &skonto, static_cast<int>(row.mahnKz), static_cast<int>(k.zkd), tage, saetze,
                        row.vertreter.c_str(), &provision, static_cast<int>(k.inkassoIdx), &inkassoFlags,
                        k.kredKart.c_str(), &kredDat, row.ausgleich ? 1 : 0, opFlags, row.zediert ? 1 : 0,
                        &row.zessionDate, row.zessionPart.c_str(), nullptr) != 0;
}

}  // namespace buchhalt
