// Look-ups of single open items.
#include "KtFibu/open_items/open_item_lookups.h"

#include "KtFibu/records_p.h"
#include "ids/KtFibu.h"
#include "wux/field_values.h"

namespace f = ids::KtFibu;

namespace ktfibu {
namespace {

// Turns a head row into the return code shared by GetOpo, GetOpoEx and GetOpoFromKtoOnly. An empty
// pointer gives 0 before details is touched, so a miss leaves the caller's structure alone; a null
// details with a row still gives 1, which is enough for a mere existence test.
int deliver(const qvx::RecordPtr& head, OpoDetails* details)
{
    if (!head) return 0;
    if (details) *details = ReadOpoDetails(head.get());
    return 1;
}

}  // namespace

}  // namespace ktfibu

using namespace ktfibu;
using ktfibu::detail::MoneyOf;
using ktfibu::detail::OpenForReading;
using ktfibu::detail::ValueOf;

int GetOpo(HWND mainWindow, const char* konto, const char* nummer, OpoDetails* details)
{
    return deliver(detail::FindOpoItem(mainWindow, konto, nummer), details);
}

int GetOpoMainInfo(HWND mainWindow, const char* konto, const char* nummer, LONG* zkd)
{
    if (zkd) *zkd = 0;
    const qvx::RecordPtr head = detail::FindOpoItem(mainWindow, konto, nummer);
    if (!head) return 0;
    if (zkd) *zkd = ValueOf<LONG>(head.get(), f::OpMainZKD);
    return 1;
}

int GetOpoEx(HWND mainWindow, const char* konto, const char* nummer, BOOL* ausgleich, OpoDetails* details)
{
    if (ausgleich) *ausgleich = FALSE;
    const qvx::RecordPtr head = detail::FindOpoItem(mainWindow, konto, nummer);
    // Whatever non-zero value the field holds is reduced to TRUE here.
    if (head && ausgleich) *ausgleich = qvx::LongField(head.get(), f::OpMainAusgleich) != 0;
    return deliver(head, details);
}

int GetOpoFromKtoOnly(HWND mainWindow, const char* konto, const char* after, OpoDetails* details)
{
    if (!konto) return 0;
    qvx::RecordPtr head = OpenForReading(mainWindow, "$bOpoMain");
    if (!head) return 0;
    // A null and an empty number both mean the start of the account.
    const bool fromStart = !after || !*after;
    SetFieldValue(head.get(), f::OpMainKonto, konto);
    SetFieldValue(head.get(), f::OpMainNummer, fromStart ? "" : after);
    // The first step may land on the key itself, but a later one must go past it, or a walk that
    // feeds back the returned number would stand still. With items 10 and 12, "" gives 10, "10"
    // gives 12, and "12" finds nothing more in this account.
    const BOOL found = fromStart ? dbFindGreaterEq(head.get(), f::OpMainMainIndex)
                                 : dbFindGreater(head.get(), f::OpMainMainIndex);
    // The search does not stop at the end of the account: after its last item it can land on the
    // next account's first one. Comparing the account is what ends the walk.
    if (!found || CompareFieldValue(head.get(), f::OpMainKonto, konto) != 0) return 0;
    return deliver(head, details);
}

int GetOpoNr(HWND mainWindow, DWORD buchungsNr, PERIODE periode, std::string* konto, std::string* nummer)
{
    qvx::RecordPtr sub = OpenForReading(mainWindow, "$bOpoSub");
    if (!sub) return 0;
    SetFieldValue(sub.get(), f::OpSubBuchungsNr, &buchungsNr);
    SetFieldValue(sub.get(), f::OpSubPeriode, &periode);
    if (!dbFindGreaterEq(sub.get(), f::OpSubSuchIndex)) return 0;
    // Greater-or-equal also succeeds on a later posting when the wanted one has no movement, so
    // both keys are compared again before anything is handed out.
    if (ValueOf<DWORD>(sub.get(), f::OpSubBuchungsNr) != buchungsNr ||
        ValueOf<PERIODE>(sub.get(), f::OpSubPeriode) != periode)
        return 0;
    if (konto) *konto = qvx::TextField(sub.get(), f::OpSubKonto);
    if (nummer) *nummer = qvx::TextField(sub.get(), f::OpSubNummer);
    return 1;
}

int GetMainOpoCount(HWND mainWindow, DWORD* count)
{
    qvx::RecordPtr head = OpenForReading(mainWindow, "$bOpoMain");
    // -1 marks a table that could not be opened. It keeps that case (result 0) apart from an empty
    // table, which has 0 rows and gives result 1; the count is 0 in both.
    const long rows = head ? dbGetRecordCount(head.get()) : -1;
    if (count) *count = rows > 0 ? static_cast<DWORD>(rows) : 0;
    return rows >= 0 ? 1 : 0;
}

int OpGetRestbetrag(HWND mainWindow, const char* konto, const char* nummer, Currency* rest)
{
    // Without both keys there is no item to answer for (never the sum of
    // every account's rests).
    if (!konto || !*konto || !nummer || !*nummer) return 0;
    const qvx::RecordPtr head = detail::FindOpoItem(mainWindow, konto, nummer);
    if (!head) return 0;
    if (rest) *rest = MoneyOf(head.get(), f::OpMainRestBetrag);
    return 1;
}
