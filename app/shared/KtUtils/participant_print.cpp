// The participant sheet and the participant list: per participant his
// number, name, start module, default company and state, then each module
// with the rights granted and not granted. The password is never printed.
#include <string>
#include <vector>

#include "KtUtils/module_instance.h"
#include "KtUtils/participants.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace ktutils {

namespace {

// Blocks of the forms and the fields the form event fills.
enum : int { kHeader = 1, kParticipant = 2, kModule = 3, kGranted = 4, kNotGranted = 5, kFooter = 6 };
enum : int { kFieldStartModule = 1, kFieldCompany = 2, kFieldActive = 3 };
// Covers bits 0 to 14, the single rights and the access bit; a name at index 15 is not printed.
constexpr std::size_t kPrintedRights = 15;

// What the form event needs while a print runs. The event gets a raw pointer to it, so it has to
// live until the form is closed. The record is only borrowed from the caller.
struct PrintJob {
    HWND mainWindow = nullptr;
    tagWUXRECORD* participant = nullptr;
    std::vector<ModuleLine> modules;
};

// Looks the stored start module up by word number, not by its position in the list. A number of 0
// or one that no line carries ends in the fallback text; without the test for start > 0 a
// participant with no start module would get the name of the general line, which is word 0.
std::string startModuleText(const PrintJob& job)
{
    LONG start = 0;
    GetFieldValue(job.participant, k::TlnStartModule, &start);
    for (const ModuleLine& m : job.modules)
        if (start > 0 && m.word == start) return m.name;
    return LoadText(u::sTlnDruckStartOhne);
}

// The short name of the default company, or the note that it cannot be read.
std::string companyText(const PrintJob& job)
{
    char path[260] = "";
    GetFieldValue(job.participant, k::TlnMandantDatei, path);
    // Having no default company is a normal state and prints nothing; the note below is for a path
    // that is set but cannot be read.
    if (!*path) return "";
    qvx::RecordPtr konst(CreateRecord(job.mainWindow, nullptr, "*sFKonst"));
    char name[42] = "";
    // The order matters: the record is tested before it is opened, and the name is read only once
    // the first row is loaded. The first failure skips the rest.
    if (!FileExist(path) || !konst || !dbOpenRecordEx(konst.get(), path, 3) || !dbGetFirst(konst.get(), 0) ||
        !GetFieldValue(konst.get(), k::FKonstKurzbez, name))
        return LoadText(u::sTlnDruckMandantFehlt);
    return name;
}

// Works out the values of three fields from what the record holds at that moment, so in the list
// each participant gets his own. Other events and fields are left alone.
int onFormEvent(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    if (event != FORMEVENT_VALUE) return 0;
    const PrintJob& job = *static_cast<const PrintJob*>(user);
    std::string value;
    switch (p->iField) {
    case kFieldStartModule: value = startModuleText(job); break;
    case kFieldCompany: value = companyText(job); break;
    case kFieldActive: {
        DWORD active = 0;
        GetFieldValue(job.participant, k::TlnActive, &active);
        value = LoadText(active ? u::sTlnAktivJa : u::sTlnAktivNein);
        break;
    }
    default: return 0;
    }
    p->hValue = StringSet(p->hValue, value.c_str());
    return 0;
}

void printRights(HFORM form, tagWUXRECORD* line, const PrintJob& job, bool lineFeeds)
{
    // Read again for each participant, because next() changes the record while the module lines
    // stay the same for the whole job.
    const Rights rights = ReadRights(job.participant);
    for (const ModuleLine& m : job.modules) {
        SetFieldValue(line, u::ktTlnPrintModule, m.name.c_str());
        FormPrintBlock(form, kModule);
        bool named = false;
        for (std::size_t bit = 0; bit < m.rights.size() && bit < kPrintedRights; ++bit) {
            // An empty name holds the place of a right that is not shown. Skipping it here keeps
            // index and bit in step: index 3 tests 0x0008.
            if (m.rights[bit].empty()) continue;
            named = true;
            SetFieldValue(line, u::ktTlnPrintRights, m.rights[bit].c_str());
            FormPrintBlock(form, rights[m.word] & (DWORD{1} << bit) ? kGranted : kNotGranted);
        }
        // A module without a printable right name still gets one line, which counts as granted as
        // soon as any bit of its word is set.
        if (!named) {
            SetFieldValue(line, u::ktTlnPrintRights, LoadText(u::sTlnAusfuehren).c_str());
            FormPrintBlock(form, rights[m.word] > 0 ? kGranted : kNotGranted);
        }
        if (lineFeeds) FormPrintLineFeed(form);
    }
}

// Prints the participants that next() loads into the record, one per page.
template <typename Next>
int printParticipants(HWND mainWindow, const char* formName, tagWUXRECORD* participant, bool sheet, Next next)
{
    PrintJob job{mainWindow, participant, ModuleLines(mainWindow)};
    qvx::RecordPtr line(CreateRecord(mainWindow, Instance(), 5004));
    HFORM form = FormInit(mainWindow, LoadText(u::sTlnTitel).c_str());
    bool ok = line && form && FormOpen(form, "KtUtils", formName, 0);
    if (ok) {
        FormSetEvent(form, onFormEvent, &job);
        // The sheet's record is loaded before the header prints. In the list next() loads the
        // first participant only afterwards, so header and footer get no record there.
        tagWUXRECORD* bound = sheet ? participant : nullptr;
        FormSetRecord(form, SETFIRSTHEADER, kHeader, bound);
        FormSetRecord(form, SETHEADER, kHeader, bound);
        FormSetRecord(form, SETFOOTER, kFooter, bound);
        FormSetRecord(form, SETLASTFOOTER, kFooter, bound);
        FormSetRecord(form, SETBLOCK, kParticipant, participant);
        for (int block : {kModule, kGranted, kNotGranted}) FormSetRecord(form, SETBLOCK, block, line.get());
        ok = FormPrintHeader(form);
        // Testing ok first means no record is fetched after a failed header. An empty list still
        // prints header and footer.
        for (bool first = true; ok && next(); first = false) {
            if (!first) FormNewPage(form);
            FormPrintBlock(form, kParticipant);
            printRights(form, line.get(), job, !sheet);
        }
        ok = ok && FormPrintFooter(form) && FormPrint(form);
        FormClose(form);
    }
    // Needed also when FormOpen failed; FormClose above is only for an opened form.
    if (form) FormExit(form);
    return ok ? 1 : 0;
}

}  // namespace

int PrintParticipantSheet(HWND mainWindow, tagWUXRECORD* participant)
{
    bool printed = false;
    // The caller has already loaded the record, so this only has to answer true once: the
    // assignment yields true on the first call, and !printed ends the loop on the second.
    return printParticipants(mainWindow, "Teilnehmer", participant, true, [&] { return !printed && (printed = true); });
}

int PrintParticipantList(HWND mainWindow)
{
    qvx::RecordPtr participant(dbCreateOpenRecord(mainWindow, nullptr, "sTln", 3));
    if (!participant) return 0;
    bool started = false;
    return printParticipants(mainWindow, "Teilnehmerliste", participant.get(), false, [&] {
        const BOOL ok = started ? dbGetNext(participant.get(), k::TlnNr) : dbGetFirst(participant.get(), k::TlnNr);
        started = true;
        return ok != 0;
    });
}

}  // namespace ktutils
