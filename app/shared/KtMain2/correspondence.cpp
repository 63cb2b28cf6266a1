// The correspondence rows of the person accounts: the columns of a row,
// the list of one account or project edited in memory and stored in one
// transaction, rows recorded directly, and what goes with a deleted row.
#include "KtMain2/correspondence.h"

#include <algorithm>
#include <filesystem>

#include "KtMain2/correspondence_files.h"
#include "KtMain2/fields.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/queries.h"
#include "KtUtils/module_instance.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

// Control id by which FillListView recognises the project view, whose lines may start with the
// project.
constexpr WORD kProjectListView = 3030;

// A null text becomes an empty one, so the setters and add can pass their arguments on unchecked.
std::string cut(const char* text, std::size_t size) { return std::string(qvx::utf8Cut(text ? text : "", size)); }

// Packs a date into one number for comparing: 15 March 2024 gives 0x07E8030F, with the year above
// bit 16, the month in the next byte and the day in the lowest.
DWORD dateKey(const tagKDATE& d) { return (DWORD(d.year) << 16) | (DWORD(d.month) << 8) | d.day; }

// Identity is running number plus date, not content. Entries not yet stored all have number 0, so
// two of the same date look alike here; StoreKorresListe tests for 0 separately.
bool sameRow(const KorresEintrag& a, const KorresEintrag& b)
{
    return a.runningNumber == b.runningNumber && dateKey(a.date) == dateKey(b.date);
}

// Writes every column, including the running number. For an update the record must already stand
// on the stored row, for a new row it should be cleared first.
void writeEntry(tagWUXRECORD* row, const KorresEintrag& e)
{
    SetFieldValue(row, k::PersKorrLfdNr, &e.runningNumber);
    SetFieldValue(row, k::PersKorrNummer, e.account.c_str());
    SetFieldValue(row, k::PersKorrDatum, &e.date);
    SetFieldValue(row, k::PersKorrKurzbez, e.shortName.c_str());
    SetFieldValue(row, k::PersKorrPath, e.path.c_str());
    SetFieldValue(row, k::PersKorrQuelle, &e.source);
    SetFieldValue(row, k::PersKorrFremdDokNr, &e.foreignNumber);
    SetFieldValue(row, k::PersKorrProjekt, e.project.c_str());
}

// Positions the record on the stored row of the entry (index 0x8400).
bool findEntryRow(tagWUXRECORD* row, const KorresEintrag& e)
{
    // Clears what an earlier row left behind, so the search rests on number and date alone. On
    // success the record holds the stored row, which StoreKorresListe then reads.
    ClearRecord(row);
    SetFieldValue(row, k::PersKorrLfdNr, &e.runningNumber);
    SetFieldValue(row, k::PersKorrDatum, &e.date);
    return dbFind(row, k::PersKorrDate) != 0;
}

// Wider than KorresOwnsFile by the serial letter, whose file can be shown and opened but is never
// deleted along with a row.
bool namesFile(LONG source) { return KorresOwnsFile(source) || source == kKorrSerienbrief; }

bool isDunning(LONG source) { return source == kKorrMahnung || source == kKorrKontoauszug; }

// The dunning positions of a dunning letter or statement go with its row;
// a company without the dunning table has none.
bool deleteDunningPositions(HWND mainWindow, LONG dunningNumber)
{
    if (!CompanyHasTable(mainWindow, "MahnPositionen")) return true;
    return dbCommandSQL(mainWindow, sql::kKorrespondenzMahnPositionen, {qvx::SqlValue(dunningNumber)}) != 0;
}

// Deletes the file of a removed row and tells the user what was refused.
void removeFile(HWND mainWindow, const std::string& path)
{
    // Only a refusal outside the folder or a failed delete is reported; the other outcomes pass
    // silently. The caller learns nothing either way, as the row is already dealt with.
    switch (RemoveCorrespondenceFile(mainWindow, path)) {
    case FileRemoval::kOutside:
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sKorrDateiAusserhalb, path.c_str());
        break;
    case FileRemoval::kFailed:
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sKorrDateiNichtGeloescht, path.c_str());
        break;
    default: break;
    }
}

}  // namespace

KorresEintrag KorresEntryOf(const tagWUXRECORD* row)
{
    KorresEintrag e;
    GetFieldValue(row, k::PersKorrDatum, &e.date);
    e.account = TextField(row, k::PersKorrNummer);
    e.shortName = TextField(row, k::PersKorrKurzbez);
    e.path = TextField(row, k::PersKorrPath);
    e.source = qvx::LongField(row, k::PersKorrQuelle);
    e.foreignNumber = qvx::LongField(row, k::PersKorrFremdDokNr);
    e.runningNumber = qvx::LongField(row, k::PersKorrLfdNr);
    e.project = TextField(row, k::PersKorrProjekt);
    return e;
}

std::string KorresSourceText(LONG source)
{
    // The source number is the index, so the order must follow the source constants and a new
    // source needs its text at the matching place. The 21 texts cover 0 to 20; any other number
    // gives an empty text.
    static constexpr UINT kTexts[] = {m::sKorrErsetzt,     m::sKorrWord,         m::sKorrExcel,      m::sKorrPowerPoint,
                                      m::sKorrAngebot,     m::sKorrAuftrag,      m::sKorrRechnung,   m::sKorrStorno,
                                      m::sKorrSerienbrief, m::sKorrLieferschein, m::sKorrGutschrift, m::sKorrAkonto,
                                      m::sKorrSchluss,     m::sKorrProforma,     m::sKorrSammel,     m::sKorrMahnung,
                                      m::sKorrKontoauszug, m::sKorrBestellung,   m::sKorrFax,        m::sKorrEMail,
                                      m::sKorrPreisanfrage};
    if (source < 0 || source >= LONG(std::size(kTexts))) return {};
    return Text(kTexts[source]);
}

bool KorresOwnsFile(LONG source) { return source == kKorrWord || source == kKorrExcel || source == kKorrPowerPoint; }

// A replaced row shows its path without a look at the disk, since AddKorrespondenz leaves only a
// bare file name there. For the other sources with a file, a missing one is replaced by a message
// text, and sources without a file leave the column empty.
std::string KorresFileColumn(const KorresEintrag& e)
{
    if (e.source == kKorrErsetzt) return e.path;
    if (!namesFile(e.source)) return {};
    return FileExist(qvx::normalizePath(e.path).c_str()) ? e.path : Text(m::sKorrDateiFehlt);
}

// Replaced rows are excluded through namesFile, because their bare name no longer leads to a file.
bool KorresCanOpen(const KorresEintrag& e)
{
    return namesFile(e.source) && !e.path.empty() && FileExist(qvx::normalizePath(e.path).c_str());
}

bool KorresShowsDunningLetter(const KorresEintrag& e) { return isDunning(e.source); }

// Only asks; the file itself is not touched. False covers several cases: a source that owns no
// file, a file that is missing, one outside the correspondence folder, and the user's refusal.
bool KorresAgreeToDeleteFile(HWND mainWindow, HWND owner, const KorresEintrag& e)
{
    if (!KorresOwnsFile(e.source) || !FileExist(qvx::normalizePath(e.path).c_str())) return false;
    if (!FileInsideFolder(e.path, CorrespondenceFolder(mainWindow))) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sKorrDateiAusserhalb, e.path.c_str());
        return false;
    }
    return DLLMsgBox(Instance(), ktutils::kYesNoBox, owner, m::sKorrDateiLoeschenFrage, e.path.c_str()) == IDYES;
}

}  // namespace ktmain2

using namespace ktmain2;

CKorresListe::CKorresListe(HWND mainWindow) : mainWindow_(mainWindow) {}

LONG CKorresListe::InitListe(const char* account, const char* project)
{
    // One work record serves all three queries. Account and project together narrow the list,
    // either one alone selects by itself, and with neither no query is opened and the answer is 0.
    qvx::RecordPtr row(CreateRecord(mainWindow_, nullptr, "*sperskor"));
    if (!row) return 0;
    bool open = false;
    if (account && project)
        open = dbOpenQuerySQL(row.get(), ktutils::kOpenRead, sql::kKorrespondenzKontoProjekt, {account, project});
    else if (account)
        open = dbOpenQuerySQL(row.get(), ktutils::kOpenRead, sql::kKorrespondenzKonto, {account});
    else if (project)
        open = dbOpenQuerySQL(row.get(), ktutils::kOpenRead, sql::kKorrespondenzProjekt, {project});
    if (!open) return 0;
    // Cleared only after the query has opened, so a failed load keeps the previous list and its
    // pending deletions.
    current.clear();
    snapshot_.clear();
    filesToDelete_.clear();
    for (BOOL more = dbStepFirst(row.get()); more; more = dbStepNext(row.get())) {
        current.push_back(KorresEntryOf(row.get()));
        // The snapshot is the state as loaded. StoreKorresListe later finds deleted and added
        // entries by comparing it with current.
        snapshot_.push_back(current.back());
    }
    return 1;
}

std::vector<KorresLine> CKorresListe::Lines(const char* projectFilter, bool showNumber, bool withProject) const
{
    const std::string filter = projectFilter ? projectFilter : "";
    std::vector<KorresLine> lines;
    LPARAM ordinal = 0;
    for (const Entry& e : current) {
        // Counts the skipped entries too, so that At finds the right entry from a filtered line.
        // With projects A, B, A and filter A, the lines carry 0 and 2. Removing an entry shifts
        // the later ordinals, so the lines must then be built again.
        const LPARAM at = ordinal++;
        if (!filter.empty() && e.project != filter) continue;
        std::string text;
        // The account number takes precedence over the project; a line starts with one of them at
        // most.
        if (showNumber)
            text = e.account + "\t";
        else if (withProject)
            text = e.project + "\t";
        char date[16] = "";
        DateToStr(&e.date, date);
        text += std::string(date) + "\t" + e.shortName + "\t" + KorresFileColumn(e) + "\t" + KorresSourceText(e.source);
        lines.push_back({std::move(text), at});
    }
    return lines;
}

// Inserts lines without emptying the view, so a caller that refills it has to clear it first. The
// ordinal is stored with each line as the way back to its entry.
LONG CKorresListe::FillListView(HWND dialog, WORD control, const char* projectFilter, BOOL showNumber) const
{
    HWND view = DlgGetItem(dialog, control);
    if (!view) return 0;
    int row = 0;
    for (const KorresLine& line : Lines(projectFilter, showNumber != 0, control == kProjectListView))
        ListViewInsertItem(view, row++, line.text.c_str(), line.ordinal);
    return 1;
}

// The pointer leads into the list itself, so edits through it take effect directly. It must not be
// used once the entry has been removed or the list loaded again.
CKorresListe::Entry* CKorresListe::At(LPARAM ordinal)
{
    if (ordinal < 0 || ordinal >= LPARAM(current.size())) return nullptr;
    return &*std::next(current.begin(), ordinal);
}

// A null date finds nothing. Among unstored entries of the same date, which share number 0, the
// first is returned.
CKorresListe::Entry* CKorresListe::Find(LONG runningNumber, const tagKDATE* date)
{
    for (Entry& e : current)
        if (e.runningNumber == runningNumber && date && dateKey(e.date) == dateKey(*date)) return &e;
    return nullptr;
}

// The three setters cut the text to its column size but do not mark the entry. For a stored entry
// the caller must also set modified, or StoreKorresListe will not write the change.
void CKorresListe::SetKurzBez(Entry* e, const char* text) { e->shortName = cut(text, kKorrKurzbezSize); }
void CKorresListe::SetProjekt(Entry* e, const char* text) { e->project = cut(text, kKorrProjektSize); }
void CKorresListe::SetNummer(Entry* e, const char* text) { e->account = cut(text, kKorrNummerSize); }

LONG CKorresListe::add(const char* account, const tagKDATE* date, const char* shortName, const char* path, LONG source,
                       const char* project, bool isNew)
{
    // A path that is too long is refused and not cut like the other texts, because a shortened
    // path would name a different file.
    if (!KorresPathFits(path ? path : "")) return 0;
    Entry e;
    if (date) e.date = *date;
    e.account = cut(account, kKorrNummerSize);
    e.shortName = cut(shortName, kKorrKurzbezSize);
    e.path = path ? path : "";
    e.source = source;
    e.project = cut(project, kKorrProjektSize);
    e.isNew = isNew;
    current.push_back(std::move(e));
    return 1;
}

// Without the isNew flag, UnDoKorresListe leaves the entry's file alone.
LONG CKorresListe::AddNew(const char* account, const tagKDATE* date, const char* shortName, const char* path,
                          LONG source, const char* project)
{
    return add(account, date, shortName, path, source, project, false);
}

// The flag makes UnDoKorresListe delete the file again if the edit is abandoned. It is dropped
// once the list has been stored.
LONG CKorresListe::AddNewWithFlag(const char* account, const tagKDATE* date, const char* shortName, const char* path,
                                  LONG source, const char* project)
{
    return add(account, date, shortName, path, source, project, true);
}

LONG CKorresListe::Remove(Entry* entry, bool withFile)
{
    // Looks for the entry by address, so a pointer that is not in the list is answered with 0 and
    // not followed.
    const auto at = std::find_if(current.begin(), current.end(), [&](const Entry& e) { return &e == entry; });
    if (at == current.end()) return 0;
    // Only a note for later: the file is deleted after StoreKorresListe has committed. It is kept
    // by number and date because the entry itself is about to go; unstored entries have no number
    // and are not noted.
    if (withFile && at->runningNumber) filesToDelete_.insert({at->runningNumber, dateKey(at->date)});
    current.erase(at);
    return 1;
}

bool CKorresListe::inCurrent(const Entry& e) const
{
    return std::any_of(current.begin(), current.end(), [&](const Entry& c) { return sameRow(c, e); });
}

bool CKorresListe::inSnapshot(const Entry& e) const
{
    return std::any_of(snapshot_.begin(), snapshot_.end(), [&](const Entry& s) { return sameRow(s, e); });
}

// Writes the difference between snapshot and current in one transaction. With 5 and 6 loaded, 5
// modified, 6 removed and one entry added, row 6 is deleted, 5 updated and the new one stored.
// Lists and files change only after the commit.
LONG CKorresListe::StoreKorresListe(const char* key, tagWUXRECORD* record, BOOL byProject)
{
    if (!record) return 0;
    const std::string wanted = key ? key : "";
    std::vector<std::string> files;
    if (!dbBeginTrans(mainWindow_)) return 0;
    bool ok = true;
    for (const Entry& s : snapshot_) {
        // Only missing entries belonging to the given account or project are deleted. A null key
        // counts as an empty text and matches entries without that value.
        if ((byProject ? s.project : s.account) != wanted || inCurrent(s)) continue;
        if (!findEntryRow(record, s)) continue;  // gone already
        // Source, dunning number and path come from the row as it is stored now, not from the
        // snapshot. They must be read before the delete.
        const KorresEintrag stored = KorresEntryOf(record);
        if (isDunning(stored.source) && !deleteDunningPositions(mainWindow_, stored.foreignNumber)) ok = false;
        if (ok && !dbDeleteCurr(record, k::PersKorrDate)) ok = false;
        if (!ok) break;
        if (KorresOwnsFile(stored.source) && filesToDelete_.count({s.runningNumber, dateKey(s.date)}))
            files.push_back(stored.path);
    }
    // Numbers are written into the entries only when the whole pass holds.
    std::vector<std::pair<Entry*, LONG>> assigned;
    for (Entry& e : current) {
        if (!ok) break;
        // An entry whose date was changed no longer matches its snapshot row. The old row is then
        // deleted in the pass above and the entry stored here as a new one.
        if (!inSnapshot(e) || e.runningNumber == 0) {
            // Works on a copy with number 0, so the entry keeps its own number if the transaction
            // fails.
            Entry fresh = e;
            fresh.runningNumber = 0;
            ClearRecord(record);
            writeEntry(record, fresh);
            ok = dbStore(record, k::PersKorrDate) != 0;
            // The number given to the new row is read back from the record. The pointers stay
            // valid because current is neither extended nor shortened before they are used.
            if (ok) assigned.push_back({&e, qvx::LongField(record, k::PersKorrLfdNr)});
        } else if (e.modified && findEntryRow(record, e)) {  // a row deleted meanwhile is skipped
            writeEntry(record, e);
            ok = dbUpdate(record, k::PersKorrDate) != 0;
        }
    }
    // After a failure the entries, the snapshot and the noted files are unchanged, so storing can
    // be tried again. The abort is called only when a step failed, not when the commit itself did.
    if (!ok || !dbEndTrans(mainWindow_)) {
        if (!ok) dbAbortTrans(mainWindow_);
        return 0;
    }
    for (auto& [entry, number] : assigned) {
        entry->runningNumber = number;
        entry->isNew = false;
    }
    for (Entry& e : current) e.modified = false;
    // The stored state becomes the new base of comparison, so a second call without edits writes
    // nothing.
    snapshot_ = current;
    filesToDelete_.clear();
    // Comes last because a deleted file cannot be rolled back. A refused or failed deletion is
    // reported but no longer changes the answer.
    for (const std::string& path : files) removeFile(mainWindow_, path);
    return 1;
}

// Removes only the files of entries added with the flag; the list itself is not reset to the
// snapshot. Refused or failed deletions are not reported.
LONG CKorresListe::UnDoKorresListe()
{
    for (const Entry& e : current)
        if (e.isNew && !e.path.empty()) RemoveCorrespondenceFile(mainWindow_, e.path);
    return 1;
}

LONG AddKorrespondenz(HWND mainWindow, const char* account, const tagKDATE* date, const char* shortName,
                      const char* path, LONG foreignNumber, const char* project, LONG source)
{
    if (!KorresPathFits(path ? path : "")) return 0;
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, nullptr, "*sperskor", ktutils::kOpenReadWrite));
    // The transaction begins only when the record exists, so the early return leaves none open.
    if (!row || !dbBeginTrans(mainWindow)) return 0;
    KorresEintrag e;
    if (date) e.date = *date;
    e.account = qvx::utf8Cut(account ? account : "", kKorrNummerSize);
    e.shortName = qvx::utf8Cut(shortName ? shortName : "", kKorrKurzbezSize);
    e.path = path ? path : "";
    e.source = source;
    e.foreignNumber = foreignNumber;
    e.project = qvx::utf8Cut(project ? project : "", kKorrProjektSize);
    bool ok = true;
    // Rows without a file all have an empty path, so a search with one could hit an unrelated row
    // and mark it as replaced.
    if (!e.path.empty()) {
        SetFieldValue(row.get(), k::PersKorrNummer, e.account.c_str());
        SetFieldValue(row.get(), k::PersKorrPath, e.path.c_str());
        if (dbFind(row.get(), k::PersKorrFind)) {
            // The file was recorded before: that row stays as "Ersetzt"
            // with the bare file name.
            const LONG replaced = kKorrErsetzt;
            // From "/docs/a/offer.odt" only "offer.odt" remains. The old row then no longer
            // matches the full path, and the next call finds the row stored below instead.
            const std::string name = std::filesystem::path(qvx::normalizePath(e.path)).filename().string();
            SetFieldValue(row.get(), k::PersKorrQuelle, &replaced);
            SetFieldValue(row.get(), k::PersKorrPath, name.c_str());
            ok = dbUpdate(row.get(), k::PersKorrDate) != 0;
        }
    }
    if (ok) {
        // The record may still hold the replaced row, so it is emptied before the new one is
        // written into it.
        ClearRecord(row.get());
        writeEntry(row.get(), e);
        ok = dbStore(row.get(), k::PersKorrDate) != 0;
    }
    if (!ok || !dbEndTrans(mainWindow)) {
        if (!ok) dbAbortTrans(mainWindow);
        return 0;
    }
    return 1;
}

// Takes care only of what belongs to the row; the row itself is not deleted here, and no
// transaction is opened. For a dunning letter or statement the positions decide the answer, while
// for the other sources it is 1 even if the file could not be removed.
LONG KorrespondenzLoeschen(HWND mainWindow, const tagWUXRECORD* row, BOOL withFile)
{
    if (!row) return 0;
    const KorresEintrag e = KorresEntryOf(row);
    if (isDunning(e.source)) return deleteDunningPositions(mainWindow, e.foreignNumber) ? 1 : 0;
    if (withFile && KorresOwnsFile(e.source)) removeFile(mainWindow, e.path);
    return 1;
}
