/*
 * Moves the lines of a log file into the table $DbProt, prints a date range of the rows and
 * deletes that range on request. ShowDbProtocol imports first and opens the range dialog only if
 * that succeeded; PrintDbProtocol reads the range from the dialog and, after good output and a
 * yes, passes the same dialog to DeleteDbProtocol, so the dialog must stay open until both return.
 * Printing and deleting share firstInRange and nextInRange and so select rows by the same rule.
 * The pending file carries unfinished work between runs and is removed only after the transaction
 * has ended.
 */
#include "KtUtils/db_protocol.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "KtUtils/module_instance.h"
#include "KtUtils/participants.h"
#include "KtUtils/queries.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "forms/qvxform.h"
#include "ids/KtUtils.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

namespace fs = std::filesystem;
namespace id = ids::KtUtils;

constexpr int kProgressKind = 3;
constexpr UINT kErrorBox = 1040;
constexpr int kFieldsCode = 10;
constexpr DWORD kProtocolRight = 0x100;  // of the system module
constexpr char kFormName[] = "Datenbankprotokoll";
constexpr char kLfdNr[] = "ProtLfdNr";
constexpr char kSource[] = "SysSet";

// Bands of the protocol form.
enum { kProtocolFirstHeader = 1, kProtocolHeader = 2, kProtocolBlock = 3, kProtocolFooter = 4 };

void errorBox(HWND mainWindow, int line, UINT sid)
{
    DLLErrBox(ktutils::Instance(), line, __FILE__, kSource, kErrorBox, mainWindow, sid);
}

// Moves the lines of the protocol file behind those of an earlier import
// that did not finish, so that the database layer starts a new file and
// nothing it writes meanwhile is lost. False when there is nothing to take.
bool takeProtocolLines(const std::string& log, const std::string& pending)
{
    std::error_code ec;
    if (fs::exists(log, ec)) {
        if (!fs::exists(pending, ec)) {
            // The rename takes the whole file in one step; with a pending file already there the
            // lines are appended instead, since a rename would replace those still waiting.
            fs::rename(log, pending, ec);
            if (ec) return false;
        } else {
            std::ifstream in(log, std::ios::binary);
            std::ofstream out(pending, std::ios::binary | std::ios::app);
            out << in.rdbuf();
            // Flushed before the check, so that a write error shows up while the log still exists.
            out.flush();
            if (!out) return false;
            // Closed first because Windows refuses to remove a file that this stream still holds
            // open.
            in.close();
            fs::remove(log, ec);
        }
    }
    // Also true when there is no new log but an earlier import left its pending file, which is
    // then tried again.
    return fs::exists(pending, ec);
}

// One decoded line into the record: date, time, record, action,
// participant and the rest as the changed fields.
void fillRow(tagWUXRECORD* row, const std::string& decoded)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Only the first five tabs separate; the sixth part keeps any further ones. A line with two
    // tabs yields three parts, and resize adds three empty ones, so the indexes 0 to 5 below exist
    // for every line.
    while (parts.size() < 5) {
        const std::size_t tab = decoded.find('\t', start);
        if (tab == std::string::npos) break;
        parts.push_back(decoded.substr(start, tab - start));
        start = tab + 1;
    }
    parts.push_back(decoded.substr(start));
    parts.resize(6);
    tagKDATE date{};
    tagKTIME time{};
    // Date and time are set only if their text parses; otherwise the field stays as ClearRecord
    // left it.
    if (StrToDate(std::string(qvx::utf8Cut(parts[0], 25)).c_str(), &date)) SetFieldValue(row, id::DbpDate, &date);
    if (StrToTime(parts[1].c_str(), &time)) SetFieldValue(row, id::DbpTime, &time);
    SetFieldValue(row, id::DbpRecId, parts[2].c_str());
    SetFieldValue(row, id::DbpAction, parts[3].c_str());
    SetFieldValue(row, id::DbpTln, parts[4].c_str());
    // This field is set through the address of a char pointer, not the text itself;
    // DbProtFormEvent reads it back the same way.
    const char* fields = parts[5].c_str();
    SetFieldValue(row, id::DbpFields, &fields);
}

// The running number to continue from: the profile's, or the highest
// stored when that is greater.
std::uint32_t lastNumber(HWND mainWindow)
{
    // The profile's number still counts after the newest rows were deleted: with 120 there and 90
    // as the highest in the table, the next row gets 121, not 91.
    std::int32_t stored = 0;
    RegistryGetValue(mainWindow, "Profile", kLfdNr, &stored, QVT_LONG, ktutils::kProfileScope);
    const auto highest = static_cast<std::uint32_t>(dbGetNumberFromSQL(mainWindow, ktutils::sql::kProtHoechsteNummer));
    return std::max(static_cast<std::uint32_t>(stored), highest);
}

// Stores every line of the file; false on a failure or a cancel.
bool storeLines(tagWUXRECORD* row, const std::string& file, HDLGCOMP progress, std::uint32_t& n)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string line;
    for (int count = 1; std::getline(in, line); ++count) {
        // Raised before storing, so the first row gets the last number plus one and the caller
        // ends up with the last number used.
        ++n;
        qvx::StringPtr text(StringLoadf(nullptr, ktutils::Instance(), id::sProtVorgang, FALSE, count));
        if (progress && !DlgCompUpdateText(progress, text.get())) return false;
        // The record is reused, so without this a line with an unreadable date would inherit the
        // previous line's.
        ClearRecord(row);
        fillRow(row, qvx::ProtoDecodeLine(line));
        SetFieldValue(row, id::DbpNummer, &n);
        if (!dbStore(row, id::DbpNummer)) return false;
    }
    return true;
}

struct Range {
    tagKDATE from{};
    tagKDATE to{};
};

Range readRange(HWND dialog)
{
    Range range;
    qvx::RecordPtr record(CreateRecord(GetMainWindow(dialog), ktutils::Instance(), 5010));
    if (record && DlgTableGetRecord(dialog, id::TPVonDatum, record.get(), 0) >= 0) {
        GetFieldValue(record.get(), id::TPVonDatum, &range.from);
        GetFieldValue(record.get(), id::TPBisDatum, &range.to);
    }
    return range;
}

bool afterEnd(const tagWUXRECORD* row, const Range& range)
{
    // A Julian number of 0 means no end date, and the range is then open towards later rows.
    // Otherwise the end day itself still belongs to it.
    if (DateToJulian(&range.to) == 0) return false;
    tagKDATE date{};
    GetFieldValue(row, id::DbpDate, &date);
    return DateToJulian(&date) > DateToJulian(&range.to);
}

// Positions on the first row of the range in date and time order; false
// when it has none.
bool firstInRange(tagWUXRECORD* row, const Range& range)
{
    ClearRecord(row);
    SetFieldValue(row, id::DbpDate, &range.from);
    // In this key order the first row past the end date means that all later ones are past it too,
    // so the walk can stop there.
    return dbFindGreaterEq(row, id::DbpDateTime) && !afterEnd(row, range);
}

bool nextInRange(tagWUXRECORD* row, const Range& range)
{
    return dbGetNext(row, id::DbpDateTime) && !afterEnd(row, range);
}

// The rows of the range on the form; the number printed, -1 on failure.
int printRange(HFORM form, tagWUXRECORD* row, const Range& range)
{
    int printed = 0;
    for (bool more = firstInRange(row, range); more; more = nextInRange(row, range)) {
        // The form is opened only once a row is found, so an empty range returns 0 without opening
        // it.
        if (printed == 0) {
            if (!FormOpen(form, "KtUtils", kFormName, ktutils::kFormOptions)) return -1;
            FormSetEvent(form, &DbProtFormEvent, nullptr);
            MouseWait();
            // All four bands share the one record; nextInRange refills it before the next block is
            // printed.
            FormSetRecord(form, SETFIRSTHEADER, kProtocolFirstHeader, row);
            FormSetRecord(form, SETHEADER, kProtocolHeader, row);
            FormSetRecord(form, SETBLOCK, kProtocolBlock, row);
            FormSetRecord(form, SETFOOTER, kProtocolFooter, row);
            FormPrintHeader(form);
        }
        if (!FormPrintBlock(form, kProtocolBlock)) {
            MouseNormal();
            return -1;
        }
        ++printed;
    }
    if (printed) MouseNormal();
    return printed;
}

}  // namespace

namespace ktutils {

std::string ProtocolFile(HWND mainWindow)
{
    char company[260] = {};
    if (!GetMandantInfo(mainWindow, 0, company, nullptr, sizeof company) || !*company) return {};
    return fs::path(company).replace_extension(".Log").string();
}

std::string ProtocolImportFile(HWND mainWindow)
{
    const std::string log = ProtocolFile(mainWindow);
    return log.empty() ? log : log + ".einlesen";
}

}  // namespace ktutils

int ImportDbProtocol(HWND mainWindow)
{
    const std::string pending = ktutils::ProtocolImportFile(mainWindow);
    if (pending.empty() || !takeProtocolLines(ktutils::ProtocolFile(mainWindow), pending)) return 1;

    MouseWait();
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, ktutils::Instance(), "$DbProt", ktutils::kOpenReadWrite));
    HDLGCOMP progress = DlgCompOpen(mainWindow, kProgressKind, ktutils::LoadText(id::sProtEinlesen).c_str(), 0, 0);
    // A transaction is begun only with an open table, and begun alone decides whether there is one
    // to abort, including after a failed dbEndTrans.
    const bool begun = row && dbBeginTrans(mainWindow);
    std::uint32_t n = begun ? lastNumber(mainWindow) : 0;
    const bool ok = begun && storeLines(row.get(), pending, progress, n) && dbEndTrans(mainWindow, 0);
    if (!ok && begun) dbAbortTrans(mainWindow);
    if (progress) DlgCompClose(progress);
    row.reset();
    MouseNormal();
    if (!ok) {
        errorBox(mainWindow, __LINE__, id::sProtEinlesenFehler);
        return 0;
    }
    const auto number = static_cast<std::int32_t>(n);
    // Saved only after the commit, so a rolled-back import leaves the number as it was.
    RegistrySetValue(mainWindow, "Profile", kLfdNr, &number, QVT_LONG, ktutils::kProfileScope);
    std::error_code ec;
    fs::remove(pending, ec);
    return 1;
}

int ShowDbProtocol(HWND mainWindow)
{
    if (!HasModuleRight(mainWindow, 0, kProtocolRight)) {
        DLLMsgBox(ktutils::Instance(), ktutils::kInfoBox, mainWindow, id::sProtKeinRecht);
        return 0;
    }
    if (!ImportDbProtocol(mainWindow)) return 0;
    qvx::RecordPtr range(CreateRecord(mainWindow, ktutils::Instance(), 5010));
    HWND dialog = DlgOpen(mainWindow, ktutils::Instance(), "ProtAusw", 0);
    if (!range || !dialog) return 1;
    tagKDATE today{};
    GetCurDate(&today);
    const tagKDATE newYear{1, 1, today.year};
    SetFieldValue(range.get(), id::TPVonDatum, &newYear);
    SetFieldValue(range.get(), id::TPBisDatum, &today);
    DlgTableAddRecord(dialog, id::TPVonDatum, range.get(), -1);
    if (DlgDo(dialog) == 1) PrintDbProtocol(mainWindow, dialog);
    DlgClose(dialog);
    return 1;
}

int PrintDbProtocol(HWND mainWindow, HWND rangeDialog)
{
    const Range range = readRange(rangeDialog);
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, ktutils::Instance(), "$DbProt", ktutils::kOpenRead));
    if (!row) return 0;
    HFORM form = FormInit(mainWindow, kFormName);
    const int printed = form ? printRange(form, row.get(), range) : -1;
    if (printed > 0) FormPrintFooter(form);
    // Each step runs only if the one before succeeded; FormExit below follows in every case in
    // which FormInit gave a form.
    const BOOL output = printed > 0 && FormClose(form) && FormPrint(form);
    if (form) FormExit(form);
    row.reset();
    if (printed < 0) {
        DLLMsgBox(ktutils::Instance(), ktutils::kInfoBox, mainWindow, id::sProtDruckFehler);
        return 0;
    }
    if (printed == 0) {
        DLLMsgBox(ktutils::Instance(), ktutils::kInfoBox, mainWindow, id::sProtKeineAenderungen);
        return 0;
    }
    // Rows that did not come out are not offered for deletion.
    if (!output) return 1;
    if (DLLMsgBox(ktutils::Instance(), ktutils::kYesNoBox, mainWindow, id::sProtLoeschenFrage) == IDYES)
        DeleteDbProtocol(mainWindow, rangeDialog);
    return 1;
}

int DeleteDbProtocol(HWND mainWindow, HWND rangeDialog)
{
    if (!ktutils::IsAdministrator(GetModuleRights(mainWindow, 0))) {
        DLLMsgBox(ktutils::Instance(), ktutils::kInfoBox, mainWindow, id::sProtNurAdmin);
        return 0;
    }
    const Range range = readRange(rangeDialog);
    MouseWait();
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, ktutils::Instance(), "$DbProt", ktutils::kOpenReadWrite));
    HDLGCOMP progress = DlgCompOpen(mainWindow, kProgressKind, ktutils::LoadText(id::sProtLoeschen).c_str(), 0, 0);
    const bool begun = row && dbBeginTrans(mainWindow);
    bool ok = begun;
    int deleted = 0;
    // No new search is made after a delete, so nextInRange relies on dbDeleteCurr keeping the
    // position in DbpDateTime order.
    for (bool more = ok && firstInRange(row.get(), range); ok && more; more = nextInRange(row.get(), range)) {
        qvx::StringPtr text(StringLoadf(nullptr, ktutils::Instance(), id::sProtDatensatz, FALSE, deleted));
        // A cancel counts as a failure here, so the rows already deleted in this run come back
        // with the abort.
        ok = (!progress || DlgCompUpdateText(progress, text.get())) && dbDeleteCurr(row.get(), id::DbpDateTime);
        if (ok) ++deleted;
    }
    if (progress) DlgCompClose(progress);
    ok = ok && dbEndTrans(mainWindow, 0);
    if (!ok && begun) dbAbortTrans(mainWindow);
    row.reset();
    MouseNormal();
    if (!ok) {
        errorBox(mainWindow, __LINE__, id::sProtLoeschenFehler);
        return 0;
    }
    DLLMsgBox(ktutils::Instance(), ktutils::kInfoBox, mainWindow, id::sProtGeloescht, deleted);
    return 1;
}

int DbProtFormEvent(unsigned long event, tagFORMEVENTPARAMS* params, void*)
{
    if (event != FORMEVENT_VALUE || !params || params->iField != kFieldsCode || !params->hRecord) return 0;
    const char* fields = nullptr;
    GetFieldValue(params->hRecord, id::DbpFields, &fields);
    // A null text is delivered as an empty string, and the handle returned by StringSet replaces
    // the old one in params.
    params->hValue = StringSet(params->hValue, fields ? fields : "");
    return 1;
}
