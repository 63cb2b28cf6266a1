// Minimal definitions of the participant context's calls: the records of the
// open company and of the logged-in participant, read straight from the
// databases of the window and kept per top-level window.
#include <map>
#include <string>

#include "KtUtils/context.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

namespace k = ids::KtrWin;

struct InterimContext {
    std::string company;  // the company file the records belong to
    qvx::RecordPtr tln;
    qvx::RecordPtr fkonst;
    qvx::RecordPtr fkabf;
};

std::map<HWND, InterimContext>& contexts()
{
    static std::map<HWND, InterimContext> all;
    return all;
}

// The records of the window, dropped when another company was opened since.
InterimContext& contextOf(HWND window)
{
    char path[260] = "";
    GetMandantInfo(window, 0, path, nullptr, sizeof path, 0);
    InterimContext& c = contexts()[GetMainWindow(window)];
    // Replacing the whole entry lets go of all three records together, so none from the previous
    // company survives beside a new one.
    if (c.company != path) c = InterimContext{path, nullptr, nullptr, nullptr};
    return c;
}

tagWUXRECORD* firstRow(HWND window, qvx::RecordPtr& slot, const char* table)
{
    // The slot is filled only after a first row was read, so a failed attempt is repeated on the
    // next call. Once filled, the same row is handed out without another read.
    if (!slot) {
        qvx::RecordPtr record(dbCreateOpenRecord(window, nullptr, table, 1));
        if (!record || !dbGetFirst(record.get(), 0)) return nullptr;
        slot = std::move(record);
    }
    return slot.get();
}

tagWUXRECORD* participant(HWND window)
{
    InterimContext& c = contextOf(window);
    const LONG number = GetTeilnehmerNr(window);
    if (!c.tln) c.tln.reset(dbCreateOpenRecord(window, nullptr, "sTln", 1));
    if (!c.tln || number == 0) return nullptr;
    // The search runs on each call, so the one shared record follows the current participant
    // number. A pointer handed out earlier refers to the same record, now repositioned.
    SetFieldValue(c.tln.get(), k::TlnNr, &number);
    return dbFind(c.tln.get(), k::TlnNr) ? c.tln.get() : nullptr;
}

BOOL give(tagWUXRECORD* found, tagWUXRECORD** record)
{
    if (record) *record = found;
    return found != nullptr;
}

}  // namespace

BOOL KtGetTln(HWND window, tagWUXRECORD** record, BOOL) { return give(participant(window), record); }

BOOL KtGetFKonst(HWND window, tagWUXRECORD** record, BOOL)
{
    return give(firstRow(window, contextOf(window).fkonst, "*sFKonst"), record);
}

BOOL KtGetFKAbf(HWND window, tagWUXRECORD** record, BOOL)
{
    return give(firstRow(window, contextOf(window).fkabf, "*sABFKons"), record);
}

BOOL KtGetTlnNr(HWND window, LONG* number)
{
    const LONG n = GetTeilnehmerNr(window);
    if (number) *number = n;
    return n != 0;
}

DWORD KtGetRights(HWND window, int module) { return module >= 0 && module < 50 ? GetModuleRights(window, module) : 0; }

LONG KtGetLand(HWND window)
{
    tagWUXRECORD* konst = nullptr;
    LONG code = 0;
    if (KtGetFKonst(window, &konst, FALSE)) GetFieldValue(konst, k::FKonstLaendercode, &code);
    return code;
}

BOOL KtUpdate(HWND window)
{
    InterimContext& c = contextOf(window);
    BOOL ok = TRUE;
    // dbUpdate stands left of && so that a failure in one record does not keep the next from being
    // written; ok still ends FALSE once one has failed.
    if (c.fkonst) ok = dbUpdate(c.fkonst.get(), 0) && ok;
    if (c.fkabf) ok = dbUpdate(c.fkabf.get(), 0) && ok;
    // participant() creates this record even while the participant number is 0, so it can exist
    // with nobody in it. A null TlnNr marks that case, and nothing is written then.
    if (c.tln && qvx::dbRecordIsOpen(c.tln.get()) && !FieldValueIsNull(c.tln.get(), k::TlnNr))
        ok = dbUpdate(c.tln.get(), k::TlnNr) && ok;
    return ok;
}

BOOL KtStop(HWND window, BOOL keep)
{
    // Erasing the entry releases its records, so pointers obtained from KtGetTln, KtGetFKonst or
    // KtGetFKAbf must not be used afterwards.
    if (!keep) contexts().erase(GetMainWindow(window));
    return 1;
}
