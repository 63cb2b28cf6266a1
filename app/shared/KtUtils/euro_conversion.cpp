/*
 * Reaches the ledger conversions through function slots and offers the helpers for progress,
 * questions and amounts that the table passes use. The four slot calls hand the run to callSlot,
 * which calls a filled slot or shows a message and returns the failure value given: 1 for the
 * conversions, but 0 for the check, because there nonzero means go on.
 */
#include "KtUtils/euro_conversion.h"

#include "ids/KtUtils.h"
#include "res/dictionary.h"
#include "utils/msgbox.h"
#include "wux/record.h"
#include "wux/wux.h"

namespace u = ids::KtUtils;

namespace ktutils {

namespace {

// The slot's result, or the German "not available" message and the
// failure value when the ledger library did not fill the slot.
template <typename Slot, typename... Args>
int callSlot(const Slot& slot, HWND owner, UINT what, int failure, Args&&... args)
{
    if (slot) return slot(std::forward<Args>(args)...);
    DLLMsgBox(Instance(), kInfoBox, owner, u::sEuroNichtVerfuegbar, LoadText(what).c_str());
    return failure;
}

}  // namespace

EuroLedgerSide& EuroLedger()
{
    // Built on the first call, so a library that fills its slots during start-up finds the object
    // ready whatever the order of initialization.
    static EuroLedgerSide side;
    return side;
}

int EuroConvertFiBu(EuroRun& run)
{
    return callSlot(EuroLedger().convertFiBu, run.mainWindow, u::sEuroFktFibu, 1, run);
}

int EuroConvertFiBu2(EuroRun& run)
{
    return callSlot(EuroLedger().convertFiBu2, run.mainWindow, u::sEuroFktFibu2, 1, run);
}

int EuroConvertAnBu(EuroRun& run)
{
    return callSlot(EuroLedger().convertAnBu, run.mainWindow, u::sEuroFktAnbu, 1, run);
}

int EuroCheckSaldenOPs(EuroRun& run)
{
    return callSlot(EuroLedger().checkSaldenOPs, run.mainWindow, u::sEuroFktAbgleich, 0, run);
}

void EuroStatus(const EuroRun& run, const std::string& text)
{
    if (run.progress) DlgCompUpdateText(run.progress, text.c_str());
}

void EuroRange(const EuroRun& run, long count)
{
    if (run.progress) DlgCompReset(run.progress, nullptr, count);
}

void EuroStep(const EuroRun& run, long position)
{
    if (run.progress) DlgCompUpdate(run.progress, position);
}

bool EuroStoreFailedCancels(const EuroRun& run)
{
    return DLLMsgBox(Instance(), kYesNoBox, run.mainWindow, u::sEuroZeileFehler) == IDYES;
}

bool EuroCancelRequested(const EuroRun& run)
{
    // The question appears only after a cancel was requested; a run without a progress window
    // cannot be cancelled here.
    if (!run.progress || !run.progress->cancelled()) return false;
    return DLLMsgBox(Instance(), kYesNoBox, run.mainWindow, u::sEuroAbbrechenFrage) == IDYES;
}

bool EuroConvert(Currency& amount)
{
    return amount.DoConvert(kNational, kEuro);
}

bool EuroConvertField(tagWUXRECORD* record, WORD id)
{
    int element = 0;
    const qvx::dict::FieldDef* field = record && record->def ? record->def->field(id, &element) : nullptr;
    if (!field || field->type != qvx::dict::ftMoney) return false;
    // The definition's own id is that of the first element, so naming any element converts the
    // whole vector: with first id 200 and count 3 the loop handles 200, 201 and 202.
    const WORD first = static_cast<WORD>(field->id);
    for (WORD i = 0; i < field->count; ++i) {
        tagCY value{};
        if (!GetFieldValue(record, static_cast<WORD>(first + i), &value)) return false;
        Currency amount(value);
        if (!EuroConvert(amount)) return false;
        SetFieldValue(record, static_cast<WORD>(first + i), &amount.Cy());
    }
    return true;
}

}  // namespace ktutils
