// Table conversion, settings files and the special rules; see conversion.h.
#include "conversion.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include "BtrieveReader/old_files.h"
#include "db/db.h"
#include "db/errors.h"
#include "files.h"
#include "queries.h"
#include "utils/codepage.h"
#include "utils/currency.h"
#include "utils/msgbox.h"
#include "utils/profile_file.h"
#include "win/module.h"
#include "wux/record.h"
#include "wux/wux.h"

namespace legacy {
namespace {


std::string Format(const char* format, const std::string& value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value.c_str());
    return buffer;
}

std::string Format(const char* format, long value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Equal apart from letter case and one leading mark: "*SFKONST" is the same as "sFKonst". Where
// "*x" and "$x" must be told apart, MarkOf() is compared as well. The bytes go to tolower as
// unsigned char, since a negative value would be undefined there.
bool SameName(std::string_view a, std::string_view b)
{
    auto strip = [](std::string_view s) {
        return !s.empty() && (s[0] == '*' || s[0] == '$') ? s.substr(1) : s;
    };
    a = strip(a);
    b = strip(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

const qvx::dict::FieldDef* FieldByName(const tagWUXRECORD* record, std::string_view name)
{
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    if (!def)
        return nullptr;
    for (const auto& f : def->fields())
        if (SameName(f.name, name))
            return &f;
    return nullptr;
}

// Whole numbers of the field's own width.
bool GetNumber(const tagWUXRECORD* record, const char* name, long& value)
{
    const auto* f = FieldByName(record, name);
    if (!f)
        return false;
    auto row = qvx::RecordRowBytes(record);
    switch (qvx::dict::ElementSize(f->type)) {
    case 1: value = row[f->offset]; return true;
    case 2: {
        std::int16_t v;
        std::memcpy(&v, row.data() + f->offset, 2);
        // Through uint16 so that the number comes out unsigned: a stored -1 (FF FF) is read as
        // 65535, the value ApplySpecialRules tests for. Four-byte fields keep their sign.
        value = static_cast<std::uint16_t>(v);
        return true;
    }
    case 4: {
        std::int32_t v;
        std::memcpy(&v, row.data() + f->offset, 4);
        value = v;
        return true;
    }
    default: return false;
    }
}

// Cuts the value to the field's width: -1 becomes FF FF in a two-byte field. False when the field
// is missing, has another width or is not accepted by SetFieldValue.
bool SetNumber(tagWUXRECORD* record, const char* name, long value)
{
    const auto* f = FieldByName(record, name);
    if (!f)
        return false;
    switch (qvx::dict::ElementSize(f->type)) {
    case 1: {
        auto v = static_cast<std::uint8_t>(value);
        return SetFieldValue(record, f->id, &v);
    }
    case 2: {
        auto v = static_cast<std::int16_t>(value);
        return SetFieldValue(record, f->id, &v);
    }
    case 4: {
        auto v = static_cast<std::int32_t>(value);
        return SetFieldValue(record, f->id, &v);
    }
    default: return false;
    }
}

// Texts of the old rows are Windows-1252; the row holds UTF-8.
void TextsToUtf8(tagWUXRECORD* record)
{
    // May run only once per row: a second pass would take the UTF-8 bytes for Windows-1252 and
    // turn "ü" into "Ã¼". Memo fields are left out, as ReadMemos converts those itself.
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    auto row = qvx::RecordRowBytes(record);
    for (const auto& f : def->fields()) {
        if (f.type != qvx::dict::ftText)
            continue;
        const char* p = reinterpret_cast<const char*>(row.data() + f.offset);
        // A text that fills its field has no terminator, so strnlen stops at the field's size. The
        // text is copied out before SetFieldValue writes to the same record.
        std::string text = qvx::cp1252ToUtf8(std::string_view(p, strnlen(p, f.size)));
        SetFieldValue(record, f.id, text.c_str());
    }
}

// One memo field of a row: the id and row offset of its first element and the number of elements.
// Element k has the id id + k and lies 4 * k bytes further on.
struct MemoField {
    std::uint16_t id;
    std::uint16_t offset;
    std::uint16_t count;
};

std::vector<MemoField> MemoFields(const tagWUXRECORD* record)
{
    std::vector<MemoField> memos;
    for (const auto& f : qvx::RecordGetDef(record)->fields())
        if (f.type == qvx::dict::ftMemo && memos.size() < 6)
            memos.push_back({f.id, f.offset, f.count});
    return memos;
}

// The memo numbers of the row become the memo texts.
void ReadMemos(BtrvMemoFile* file, const std::vector<MemoField>& memos, tagWUXRECORD* record)
{
    std::string text;
    for (const auto& m : memos)
        for (std::uint16_t k = 0; k < m.count; ++k) {
            auto row = qvx::RecordRowBytes(record);
            std::int32_t number;
            std::memcpy(&number, row.data() + m.offset + 4 * k, 4);
            // The slot is emptied before the checks: with number 0, no memo file or an unreadable
            // memo the field ends up as zero instead of carrying a number that means something
            // only in the old file.
            std::memset(row.data() + m.offset + 4 * k, 0, 4);
            if (number == 0 || !file)
                continue;
            if (dbBtrvMemoGetData(file, number, text, false)) {
                std::string utf8 = qvx::cp1252ToUtf8(text);
                const char* value = utf8.c_str();
                // A memo is handed over as the address of a char pointer, not as the text itself.
                SetFieldValue(record, static_cast<WORD>(m.id + k), &value);
            }
        }
}

bool FirstRow(tagWUXRECORD* record)
{
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    return def && !def->keys().empty() && dbGetFirst(record, def->keys().front().id);
}

// Owns a record for the length of a function, so that the early returns below need no clean-up of
// their own. It may hold null, which CreateFromDefinition returns on failure.
struct RecordGuard {
    tagWUXRECORD* record = nullptr;
    ~RecordGuard()
    {
        if (record)
            DestroyRecord(record);  // closes it
    }
};

char MarkOf(std::string_view name) { return !name.empty() && (name[0] == '*' || name[0] == '$') ? name[0] : 0; }

// The table name as the dictionary's table lists spell it: the database
// names tables and their indexes by it, and old file names are often
// upper case.
std::string SpellingOf(const std::string& name, const std::vector<HINSTANCE>& libraries)
{
    // The first match in the order of the libraries wins: "SBANKVB" comes back as "sBankVb" if a
    // list has that spelling. The mark has to agree too, because SameName alone would also accept
    // "*sBankVb". Without a match the name is returned as it came.
    for (HINSTANCE library : libraries)
        for (const ResEntry& entry : ModuleListResources(library)) {
            if (!(entry.type == ResId(qvx::dict::kTableListType)))
                continue;
            const auto* bytes = ModuleFindResource(library, entry.type, entry.name);
            auto list = bytes ? qvx::dict::ReadTableList(*bytes) : std::nullopt;
            if (!list)
                continue;
            for (const auto& listed : list->names)
                if (listed.size() == name.size() && SameName(listed, name) && MarkOf(listed) == MarkOf(name))
                    return listed;
        }
    return name;
}

}  // namespace

// Years below 80 belong to the 2000s, so 26 gives 2026 and 79 gives 2079. From 80 to 999 the
// number counts from 1900: 95 gives 1995, 104 gives 2004. From 1000 on the year is taken as
// complete, so a second call changes nothing.
long FullYear(long year)
{
    if (year < 80)
        return year + 2000;
    if (year < 1000)
        return year + 1900;
    return year;
}

// The name decides before the library: the bare name is tried in all loaded modules, then "*name",
// then "$name", so a bare definition in any library wins over a marked one in KtrWin. For the same
// name KtrWin comes first, then the others in the order of ModuleList.
std::optional<TableDefinition> FindDefinition(const std::string& table, bool bareOnly)
{
    std::vector<HINSTANCE> libraries;
    if (HINSTANCE suite = ModuleFind("KtrWin"))
        libraries.push_back(suite);
    for (HINSTANCE library : ModuleList())
        if (std::find(libraries.begin(), libraries.end(), library) == libraries.end())
            libraries.push_back(library);
    std::vector<std::string> names{table};
    if (!bareOnly) {
        names.push_back("*" + table);
        names.push_back("$" + table);
    }
    for (const auto& name : names)
        for (HINSTANCE library : libraries)
            if (const auto* bytes = ModuleFindResource(library, ResId(qvx::dict::kDefinitionType), ResId(name)))
                return TableDefinition{SpellingOf(name, libraries), library, bytes};
    return std::nullopt;
}

// The caller owns the result and has to destroy it. On null the reason is already in the protocol.
// The record takes the dictionary's spelling of the name, not the one passed in.
tagWUXRECORD* CreateFromDefinition(RunContext& run, const std::string& table, bool bareOnly)
{
    auto def = FindDefinition(table, bareOnly);
    if (!def) {
        run.protocol.Write("\tRecordresource nicht gefunden\n");
        return nullptr;
    }
    tagWUXRECORD* record =
        CreateRecordIndirect(run.window, def->name.c_str(), def->bytes->data(), def->bytes->size(), def->library);
    if (!record)
        run.protocol.Write("\tFehler beim Erstellen des Records:\n");
    return record;
}

// The source record reads the old file, a duplicate of it writes the new table, and each row
// passes memos, code page, copy and special rules before it is stored. All rows go into one
// transaction, so an error other than a duplicate gives up the whole table. The outcome goes to
// the protocol; the caller gets no return value.
void ConvertTable(RunContext& run, const std::string& fileName, bool sharedTable)
{
    std::size_t dot = fileName.find('.');
    std::string base = fileName.substr(0, dot);
    // A name such as "KUNDE$.DAT" is passed over without a line in the protocol, so this test
    // comes before the first Write.
    if (!base.empty() && base.back() == '$')
        return;
    run.protocol.Write(fileName + "\n");
    if (dot == std::string::npos) {
        run.protocol.Write("\tFehlerhafter Dateiname\n\n");
        return;
    }
    tagWUXRECORD* source = CreateFromDefinition(run, base, sharedTable);
    if (!source) {
        run.protocol.Write("\n");
        return;
    }
    // The guard covers only the target. The source also has to be closed on the Btrieve side and
    // is released by hand at the end, so no return may be added in between.
    RecordGuard target{CreateDuplicateRecord(source)};
    std::vector<MemoField> memos = sharedTable ? std::vector<MemoField>{} : MemoFields(source);
    run.view.Status(Format("Record %s öffnen", base));
    BtrvMemoFile* memoFile = nullptr;
    bool opened = false;
    // Each branch is reached only if the openings before it succeeded. A failure leaves opened
    // false and goes on to the clean-up below.
    if (!dbBtrvMainOpen(run.window, source, run.source.c_str())) {
        run.protocol.Write("\tFehler beim Öffnen des Btrv-Records\n");
    } else if (!memos.empty() && !(memoFile = dbBtrvMemoFileOpen(run.window, source, run.source.c_str(), 1))) {
        run.protocol.Write("\tFehler beim Öffnen des Btrv-Memofiles\n");
    } else if (!dbOpenRecord(target.record, 1)) {
        run.protocol.Write("\tFehler beim Öffnen des Jet-Records\n");
    } else {
        opened = true;
    }
    if (opened) {
        run.view.Status(Format("Record %s konvertieren", base));
        long count = dbBtrvGetRecordCount(run.window, source);
        run.view.Range(static_cast<int>(std::max(count, 0L)));
        run.view.Position(0);
        run.protocol.Write(Format("\tgelesen: %ld\n", count));
        long written = 0, duplicates = 0;
        bool failed = false;
        std::string tableName = qvx::RecordGetDef(source)->name();
        dbBeginTrans(run.window);
        for (int direction = 10; dbBtrvStepRecord(run.window, source, direction); direction = 11) {
            // The memos come first, while the row still holds their numbers. Both conversions are
            // done on the source, so CopyRecord hands the target finished UTF-8; the special rules
            // then change the copy alone.
            ReadMemos(memoFile, memos, source);
            TextsToUtf8(source);
            CopyRecord(target.record, source);
            if (!sharedTable)
                ApplySpecialRules(run.window, tableName, target.record);
            // A row whose key is already there is counted and left out, and the loop goes on; any
            // other error ends it and costs the whole table.
            if (dbStoreEx(target.record))
                ++written;
            else if (dbError(run.window) == DBERR_DUPLICATE)
                ++duplicates;
            else {
                failed = true;
                break;
            }
            // Drops this row's values before the next one is read.
            ClearRecord(source);
            run.view.Position(static_cast<int>(written + duplicates));
        }
        if (failed) {
            // Read before the rollback, which could replace the last error.
            std::string reason = dbErrorMessage(run.window);
            dbAbortTrans(run.window);
            run.protocol.Write("\tFehler beim Schreiben des Records: " + reason
                               + "\n\tDie Tabelle wurde nicht übernommen.\n");
        } else if (!dbEndTrans(run.window)) {
            run.protocol.Write("\tFehler beim Schreiben der Tabelle: " + dbErrorMessage(run.window) + "\n");
        } else {
            run.protocol.Write(Format("\tgeschrieben: %ld\n", written));
            if (duplicates)
                run.protocol.Write(Format("\tdoppelte Sätze: %ld\n", duplicates));
        }
    }
    if (memoFile)
        dbBtrvMemoFileClose(memoFile);
    dbBtrvCloseRecord(run.window, source);
    ClearRecord(source);
    DestroyRecord(source);
    run.protocol.Write("\n");
}

// ------------------------------------------------------------- SEQ files

namespace {

// Name, type and count of each field, in the order they lie in the file. No offsets are stored:
// CopySeqFields adds up the sizes, so a line removed, moved or resized shifts the fields after it.
// FKonstID takes bytes 0 and 1, FKonstNr 2 and 3, FKonstKurzbez 4 to 45.
const SeqField kFKonst[] = {
    {"FKonstID", 4, 1},
    {"FKonstNr", 4, 1},
    {"FKonstKurzbez", 12, 42},
    {"FKonstName1", 12, 42},
    {"FKonstName2", 12, 42},
    {"FKonstStrasse", 12, 42},
    {"FKonstLaendercode", 4, 1},
    {"FKonstLandPlz", 12, 12},
    {"FKonstOrt", 12, 36},
    {"FKonstTelefon", 12, 24},
    {"FKonstTelefax", 12, 24},
    {"FKonstSteuerNrOld", 12, 14},
    {"FKonstUStIDNr", 12, 16},
    {"FKonstNotiz", 18, 1},
    {"FKonstAnfBuchJahr", 13, 1},
    {"FKonstFinanzAnschrift", 12, 42},
    {"FKonstFinanzStrasse", 12, 42},
    {"FKonstFinanzPlz", 12, 12},
    {"FKonstFinanzOrt", 12, 36},
    {"FKonstFinanzTelefon", 12, 24},
    {"FKonstFinanzTelefax", 12, 24},
    {"FKonstSteuerName1", 12, 42},
    {"FKonstSteuerName2", 12, 42},
    {"FKonstSteuerStrasse", 12, 42},
    {"FKonstSteuerPlz", 12, 12},
    {"FKonstSteuerOrt", 12, 36},
    {"FKonstSteuerTelefon", 12, 24},
    {"FKonstSteuerTelefax", 12, 24},
    {"FKonstSteuerNr", 12, 25},
};
// The alignment shows here: the first five numbers take 10 bytes, the 9 bytes of
// FKFibuKontrollSumKz bring the offset to 19, and FKFibuKontrollSumme, with 8 bytes, starts at 20.
// The whole block is 60 bytes long.
const SeqField kFibuK[] = {
    {"FKFibuMandantenNr", 4, 1},
    {"FKFibuIsStatistikBuch", 16, 1},
    {"FKFibuManInclExcl", 16, 1},
    {"FKFibuShowOp", 16, 1},
    {"FKFibuGetLastBuch", 8, 1},
    {"FKFibuKontrollSumKz", 12, 9},
    {"FKFibuKontrollSumme", 11, 1},
    {"FKFibuMaxSkonto", 11, 1},
    {"FKFibuMahnKopf", 12, 24},
};
// Counts above 1 on number types are arrays: FKAbfUSTPauschal is 3 values of 2 bytes,
// FKAbfPreisEinheit 10 values of 8 bytes.
const SeqField kAbfKons[] = {
    {"FKAbfKey", 5, 1},
    {"FKAbfFormKopf", 12, 24},
    {"FKAbfOrphaned1", 18, 1},
    {"FKAbfRundenBis1", 11, 1},
    {"FKAbfRundung1", 11, 1},
    {"FKAbfRundenBis2", 11, 1},
    {"FKAbfRundung2", 11, 1},
    {"FKAbfRundung3", 11, 1},
    {"FKAbfOrphaned2", 11, 1},
    {"FKAbfLohnErlFaktor", 11, 1},
    {"FKABFTGKFaktor", 11, 1},
    {"FKABFVGKFaktor", 11, 1},
    {"FKABFMatGKProzent", 11, 1},
    {"FKABFMatGewProzent", 11, 1},
    {"FKABFFertGKProzent", 11, 1},
    {"FKABFFertGewProzent", 11, 1},
    {"FKAbfOrphaned3", 12, 9},
    {"FKAbfOrphaned4", 12, 42},
    {"FKAbfDirRgKto", 12, 9},
    {"FKAbfDirRgKurzbez", 12, 42},
    {"FKAbfOptMenge", 8, 1},
    {"FKAbfOptKdMemo", 8, 1},
    {"FKAbfOptAuftAngl", 8, 1},
    {"FKAbfOptSteuer", 8, 1},
    {"FKAbfOptEPreis", 8, 1},
    {"FKAbfOptImmerLS", 8, 1},
    {"FKAbfOrphaned5", 12, 8},
    {"FKAbfNrAngebot", 12, 8},
    {"FKAbfNrAuftrag", 12, 8},
    {"FKAbfNrLS", 12, 8},
    {"FKAbfNrRechnung", 12, 8},
    {"FKAbfNrProforma", 12, 8},
    {"FKAbfNrBestellung", 12, 8},
    {"FKAbfKopienAngebot", 4, 1},
    {"FKAbfKopienAuftrag", 4, 1},
    {"FKAbfKopienLS", 4, 1},
    {"FKAbfKopienRechnung", 4, 1},
    {"FKAbfKopienProforma", 4, 1},
    {"FKAbfKopienBestellung", 4, 1},
    {"FKAbfDocDefault", 4, 1},
    {"FKAbfOrphaned4a", 4, 1},
    {"FKAbfOrpahned5", 12, 9},
    {"FKAbfOrphaned6", 12, 9},
    {"FKAbfStFrei", 4, 1},
    {"FKAbfOrphaned7", 12, 2},
    {"FKAbfOrphaned8", 12, 2},
    {"FKAbfOrphaned9", 16, 1},
    {"FKAbfOptWEFibu", 8, 1},
    {"FKAbfPreisGrp1", 12, 21},
    {"FKAbfPreisGrp2", 12, 21},
    {"FKAbfPreisGrp3", 12, 21},
    {"FKAbfUSTPauschal", 4, 3},
    {"FKAbfZeitGrp1", 12, 21},
    {"FKAbfZeitGrp2", 12, 21},
    {"FKAbfZeitGrp3", 12, 21},
    {"FKAbfMitLager", 8, 1},
    {"FKAbfMitNeMetall", 8, 1},
    {"FKAbfNEMaterial1", 12, 21},
    {"FKAbfNEMaterial2", 12, 21},
    {"FKAbfNEMaterial3", 12, 21},
    {"FKAbfNEMaterial4", 12, 21},
    {"FKAbfPreisEinheit", 11, 10},
    {"FKAbfSeiteRABuch", 4, 1},
    {"FKAbfSeiteWEBuch", 4, 1},
    {"FKAbfGrafikPfad", 12, 65},
    {"FKAbfLogo", 12, 13},
    {"FKAbfOptLiefEKNeu", 8, 1},
    {"FKAbfFormKopfMemo", 18, 1},
    {"FKAbfWerbung", 12, 24},
    {"FKAbfWerbungMemo", 18, 1},
    {"FKABFRundungSumme", 16, 1},
    {"FKAbfOptRgInFuss", 8, 1},
    {"FKAbfOptLangtext", 8, 1},
    {"FKAbfErlKtoAufbau", 16, 1},
    {"FKAbfMitKalkulation", 8, 1},
    {"FKAbfDocDrucktyp", 16, 1},
    {"FKAbfNEKursBasis", 11, 4},
    {"FKAbfNrAconto", 12, 8},
    {"FKAbfKopienAconto", 4, 1},
    {"FKAbfHausbank", 4, 1},
    {"FKAbfHausbankName", 12, 42},
    {"FKAbfVerwZweck1", 12, 55},
    {"FKAbfVerwZweck2", 12, 55},
    {"FKAbfFussZeile", 4, 1},
    {"FKAbfOptBetragSkonto", 8, 1},
    {"FKAbfOptUebwFormular", 8, 1},
};
// Bytes of one element in the file. The types used in the lists above all have a case; a new one
// needs its own, or the default logs it and counts 2 bytes.
std::uint16_t SeqElementSize(std::uint16_t type)
{
    switch (type) {
    case 4:
    case 8:
    case 16: return 2;
    case 5:
    case 13:
    case 18: return 4;
    case 11: return 8;
    case 12: return 1;
    default:
        LogMsg(-1, "Seq-Konvert: Typ nicht implementiert: %d", type);
        return 2;
    }
}

}  // namespace

std::span<const SeqField> SeqFieldList(const std::string& fileName)
{
    if (SameName(fileName, "sFKonst.seq"))
        return kFKonst;
    if (SameName(fileName, "sFibuK.seq"))
        return kFibuK;
    if (SameName(fileName, "sAbfKons.seq"))
        return kAbfKons;
    return {};
}

// Walks the list and the data side by side. The walk ends at the field count stored in the file,
// at the end of the list or where the data would run out, whichever comes first; fields copied up
// to there stay in the record, the rest keep what they had.
void CopySeqFields(std::span<const SeqField> list, int storedCount, std::span<const std::uint8_t> data,
                   tagWUXRECORD* target)
{
    std::size_t offset = 0;
    std::size_t fields = std::min<std::size_t>(static_cast<std::size_t>(std::max(storedCount, 0)), list.size());
    for (std::size_t i = 0; i < fields; ++i) {
        const SeqField& s = list[i];
        // Types 1, 2 and 12 may start at an odd byte, all others begin at an even one.
        if (s.type != 1 && s.type != 2 && s.type != 12 && offset % 2)
            ++offset;
        std::size_t element = SeqElementSize(s.type);
        std::size_t total = element * s.count;
        if (offset + total > data.size())
            return;
        const auto* f = FieldByName(target, s.name);
        if (f && s.type == 12) {
            const char* p = reinterpret_cast<const char*>(data.data() + offset);
            std::string text = qvx::cp1252ToUtf8(std::string_view(p, strnlen(p, total)));
            SetFieldValue(target, f->id, text.c_str());
        } else if (f && s.type != 18 && f->type != qvx::dict::ftMemo && f->type != qvx::dict::ftText) {
            auto row = qvx::RecordRowBytes(target);
            // f->size covers the whole array, so one element's width is the size divided by the
            // count; max keeps a count of 0 from dividing by zero.
            std::size_t targetElement = f->size / std::max<std::uint16_t>(f->count, 1);
            for (std::size_t k = 0; k < s.count && k < f->count; ++k) {
                std::uint8_t value[8] = {};
                std::memcpy(value, data.data() + offset + k * element, element);
                if (s.type == 13) {
                    // Type 13 has its year in bytes 2 and 3, low byte first. 95 becomes 1995 (CB
                    // 07), as all years from 1 to 99 go to the 1900s here; 0 stays 0.
                    std::uint16_t year = static_cast<std::uint16_t>(value[2] | value[3] << 8);
                    if (year != 0 && year < 100)
                        year = static_cast<std::uint16_t>(year + 1900);
                    value[2] = static_cast<std::uint8_t>(year);
                    value[3] = static_cast<std::uint8_t>(year >> 8);
                }
                // The smaller width decides, low bytes first. A wider target keeps its upper
                // bytes, so the record has to be cleared beforehand.
                std::memcpy(row.data() + f->offset + k * targetElement, value, std::min(element, targetElement));
            }
        }
        // Also for fields that were not copied, such as type 18 memos or names the target does not
        // know, because their bytes are in the data all the same.
        offset += total;
    }
}

// A SEQ file becomes one row. The record is filled in memory and stored at the very end, so a
// failure at an earlier step adds nothing to the table.
void ConvertSeqFile(RunContext& run, const std::string& fileName, const char* table)
{
    run.protocol.Write(fileName + "\n");
    run.view.Status(Format("Record %s konvertieren", fileName));
    RecordGuard record{CreateFromDefinition(run, table)};
    auto fail = [&](const char* line) {
        run.protocol.Write(line);
        run.protocol.Write("\n");
    };
    // CreateFromDefinition has already written the reason, so only the blank line is left to add.
    if (!record.record)
        return fail("");
    if (!dbOpenRecord(record.record, 1))
        return fail("\tFehler beim Öffnen des Jet-Records\n");
    ClearRecord(record.record);
    std::string path = FindInFolder(run.source, fileName);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in)
        return fail("\tFehler beim Öffnen der SEQ-Datei\n");
    // The head has the letters SQ, the data length in bytes 2 and 3 and the field count in 4 and
    // 5, both low byte first; the other eight bytes are not looked at. 53 51 3C 00 09 00 announces
    // 60 bytes with 9 fields, which fits the kFibuK list.
    std::uint8_t head[14];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return fail("\tFehler beim Lesen der SEQ-Datei\n");
    if (head[0] != 'S' || head[1] != 'Q')
        return fail("\tFehlerhafte SEQ-Datei\n");
    std::size_t length = head[2] | head[3] << 8;
    auto stored = static_cast<std::int16_t>(head[4] | head[5] << 8);
    std::vector<std::uint8_t> data(length);
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(length)))
        return fail("\tFehler beim Lesen der SEQ-Datei\n");
    CopySeqFields(SeqFieldList(fileName), stored, data, record.record);
    if (SameName(table, "*SFKONST")) {
        // FKonstSteuerNr is the last of the 29 fields. If the file stores only 28 and it stays
        // null, the value of FKonstSteuerNrOld takes its place; a number that is there is not
        // overwritten.
        const auto* number = FieldByName(record.record, "FKonstSteuerNr");
        const auto* oldNumber = FieldByName(record.record, "FKonstSteuerNrOld");
        if (number && oldNumber && FieldValueIsNull(record.record, number->id))
            CopyField(record.record, number->id, record.record, oldNumber->id);
    }
    dbBeginTrans(run.window);
    if (!dbStoreEx(record.record)) {
        dbAbortTrans(run.window);
        return fail("\tFehler beim Schreiben des Records\n");
    }
    dbEndTrans(run.window);
    run.protocol.Write("\n");
}

// ---------------------------------------------------------- special rules

void ApplySpecialRules(HWND window, const std::string& table, tagWUXRECORD* target)
{
    long value = 0;
    if (SameName(table, "tKasBuch")) {
        // GetNumber reads two-byte fields unsigned, so a stored -1 arrives here as 65535.
        if (GetNumber(target, "Belegart", value) && value == 65535)
            SetNumber(target, "Belegart", -1);
        return;
    }
    const char* yearField = SameName(table, "bFibuHd") ? "FKopfBuchJahr"
                            : SameName(table, "bSalden") ? "SaldenJahr"
                            : SameName(table, "ArtStat") ? "ArtStatJahr"
                                                         : nullptr;
    if (yearField) {
        if (GetNumber(target, yearField, value))
            SetNumber(target, yearField, FullYear(value));
        return;
    }
    if (!SameName(table, "ABFPos"))
        return;
    // All three amounts are read before the first write, since ABFPosGPreis is overwritten further
    // down. The total and unit price as they were go to ABFPosGPreisEnd and ABFPosEPreisInt; then
    // ABFPosGPreis and ABFPosRabatt are worked out from total and rate.
    tagCY total{}, unit{}, rate{}, zero{};
    GetFieldSzValue(target, "ABFPosGPreis", &total);
    GetFieldSzValue(target, "ABFPosEPreis", &unit);
    GetFieldSzValue(target, "ABFPosRabattSatz", &rate);
    if (GetNumber(target, "ABFPosPreisBasis", value) && value == 65535)
        SetNumber(target, "ABFPosPreisBasis", -1);
    SetFieldSzValue(target, "ABFPosGPreisEnd", &total);
    SetFieldSzValue(target, "ABFPosEPreisInt", &unit);
    SetFieldSzValue(target, "ABFPosRabattSatzInt", &zero);
    tagCY hundred{};
    // A tagCY counts ten-thousandths, so 100 is 1000000.
    hundred.int64 = 1000000;
    if (CurrCompare(rate, hundred) == 0) {
        long document = 0;
        GetNumber(target, "ABFPosDocId", document);
        char text[160];
        std::snprintf(text, sizeof text,
                      "WARNUNG! Eine der Positionen in ABFPOS (ABFDOCID#%ld) hat den Rabattsatz 100%%", document);
        qvx::showMessageCaptioned(MB_OK | MB_ICONWARNING, window, kCaption, text);
        total = zero;
    } else {
        CurrAddPercent(&total, rate, 0);
    }
    SetFieldSzValue(target, "ABFPosGPreis", &total);
    tagCY discount{};
    CurrGetPercent(&discount, total, rate, 1, 1);
    // The discount is stored as zero or negative: 5.00 becomes -5.00, and a negative result stays.
    if (!CurrIsNeg(discount))
        CurrNeg(&discount);
    SetFieldSzValue(target, "ABFPosRabatt", &discount);
}

// ----------------------------------------------------------- special steps

void CopyChartOfAccounts(RunContext& run)
{
    run.protocol.Write("\tKontenrahmen umkopieren\n");
    RecordGuard header{CreateFromDefinition(run, "*bFibuHd")};
    RecordGuard constants{CreateFromDefinition(run, "*sFKonst")};
    if (!header.record || !constants.record)
        return;
    if (!dbOpenRecord(header.record, 3))
        return run.protocol.Write("\tFehler beim Öffnen des Jet-Records(1)\n");
    if (!dbOpenRecord(constants.record, 1))
        return run.protocol.Write("\tFehler beim Öffnen des Jet-Records(2)\n");
    long chart = 0;
    if (!FirstRow(header.record) || !FirstRow(constants.record) || !GetNumber(header.record, "FKopfKontenRahmen", chart))
        return;
    // With a source such as "alt/fibu/" the first parent_path only takes off the final slash and
    // the second the folder, so "stamm" is looked for in "alt", beside the source folder.
    std::filesystem::path parent = std::filesystem::path(run.source).parent_path().parent_path();
    std::string stamm = FindInFolder(parent.string(), "stamm");
    std::string ini = stamm.empty() ? std::string() : FindInFolder(stamm, "skr.ini");
    std::optional<std::string> name;
    if (auto file = ini.empty() ? std::nullopt : qvx::ProfileFile::load(ini))
        name = file->get("SKR", std::to_string(chart));
    // A missing folder, file or entry gives the fallback text with the number. The name is cut to
    // 63 characters before the conversion, where one character is one byte, so no UTF-8 sequence
    // is split.
    std::string text = name ? qvx::cp1252ToUtf8(name->substr(0, 63)) : Format("(unbekannter Kontenrahmen %ld)", chart);
    SetFieldSzValue(constants.record, "FKonstKontenrahmen", text.c_str());
    dbUpdate(constants.record, 0);
}

void CopyBankConnections(RunContext& run)
{
    run.protocol.Write("\tBankverbindung umkopieren\n");
    RecordGuard banks{CreateFromDefinition(run, "*sBankVb")};
    if (!banks.record)
        return;
    if (!dbOpenRecord(banks.record, 1))
        return run.protocol.Write("\tFehler beim Öffnen des Jet-Records(1)\n");
    run.protocol.Write("sBankVb angelegt\n");
    RecordGuard persons{CreateFromDefinition(run, "*sPersKto")};
    if (!persons.record || !dbOpenRecord(persons.record, 3))
        return;
    // Each person's bank pairs, once per account, bank code and bank
    // account, numbered in the order met.
    static const char* const kPairs[3][2] = {{"PersKtoBLZ1", "PersKtoBankKto1"},
                                             {"PersKtoBLZ2", "PersKtoBankKto2"},
                                             {"PersKtoPostBLZ", "PersKtoPostKto"}};
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    long index = 0;
    WORD key = qvx::RecordGetDef(persons.record)->keys().front().id;
    dbBeginTrans(run.window);
    for (BOOL ok = dbGetFirst(persons.record, key); ok; ok = dbGetNext(persons.record, key)) {
        char account[64] = {}, code[64] = {}, number[64] = {};
        GetFieldSzValue(persons.record, "PersKtoNummer", account);
        for (const auto& pair : kPairs) {
            GetFieldSzValue(persons.record, pair[0], code);
            GetFieldSzValue(persons.record, pair[1], number);
            // Empty pairs are sorted out first and do not get into seen. emplace reports false for
            // a combination met before: if the first and second pair of an account are equal, one
            // row is written.
            if ((!*code && !*number) || !seen.emplace(account, code, number).second)
                continue;
            ClearRecord(banks.record);
            // Raised only for rows that are to be stored, so the numbers run from 1 without gaps.
            SetNumber(banks.record, "BVIndex", ++index);
            SetFieldSzValue(banks.record, "BVPersKto", account);
            SetFieldSzValue(banks.record, "BVBLZ", code);
            SetFieldSzValue(banks.record, "BVBankKonto", number);
            if (!dbStoreEx(banks.record)) {
                dbAbortTrans(run.window);
                return run.protocol.Write("\tFehler beim Schreiben der Bankverbindungen: " + dbErrorMessage(run.window)
                                          + "\n");
            }
        }
    }
    dbEndTrans(run.window);
}

void InsertAdvertisingTexts(RunContext& run)
{
    run.protocol.Write("\tWerbetext einsetzen\n");
    RecordGuard constants{CreateFromDefinition(run, "*sABFKons")};
    RecordGuard module{CreateFromDefinition(run, "*Tbs")};
    if (!constants.record || !module.record || !dbOpenRecord(constants.record, 1) || !FirstRow(constants.record))
        return;
    // Puts the text of the module named in nameField into memoField of the same row. Each call
    // stands alone: a missing name or module skips one text, and the other is still tried.
    auto take = [&](const char* nameField, const char* memoField) {
        char name[256] = {};
        if (!GetFieldSzValue(constants.record, nameField, name))
            return;
        // Ends the query of the previous call before a new one is opened on the same record.
        dbCloseRecord(module.record);
        if (!dbOpenQuerySQL(module.record, 3, sql::kTextModuleByName, {qvx::SqlValue(name)})
            || !dbStepFirst(module.record))
            return;
        const char* text = nullptr;
        if (GetFieldSzValue(module.record, "TbsText", &text)) {
            SetFieldSzValue(constants.record, memoField, &text);
            dbUpdate(constants.record, 0);
        }
    };
    take("FKAbfWerbung", "FKAbfWerbungMemo");
    take("FKAbfFormKopf", "FKAbfFormKopfMemo");
}

void SetCollectionFlags(RunContext& run)
{
    RecordGuard items{CreateFromDefinition(run, "$bOpoMain")};
    // The statement runs only when the table could be opened; no row is read through the record,
    // and the guard closes it afterwards.
    if (items.record && dbOpenRecord(items.record, 1))
        dbCommandSQL(run.window, sql::kSetCollectionFlags);
}

}  // namespace legacy
