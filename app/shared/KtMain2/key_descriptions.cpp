// Look-ups, fillers, numbering, exchange and list print of the key
// descriptions. A kind is read by stepping the key (kind, number) from
// (kind, 0) until the kind changes.
#include "KtMain2/key_descriptions.h"

#include "controls/grid_api.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/print_selection.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

constexpr WORD kTypNr = k::SchlbezTypNr;
constexpr WORD kTypName = k::SchlbezTypName;
// Lies above 300, the highest number SchlbezNumberRange hands out, so a reader of the item data
// can tell the extra first entry from a real key.
constexpr LONG kFirstEntryData = 32767;

struct Entry {
    LONG number = 0;
    std::string description;
};

// The result can be empty, so each caller tests it before use. Every call opens a record of its
// own, which is why look-ups here never move a caller's record.
qvx::RecordPtr openSchlbez(HWND mainWindow, int mode = ktutils::kOpenRead)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", mode));
}

// Positions the record on the first row at or after (kind, 0); false when
// the table holds no such key.
bool findKindStart(tagWUXRECORD* record, LONG kind)
{
    // A hit may already belong to a later kind: if kind 12 has no rows, the search can land on
    // (13, 0) and still return true. Callers must compare SchlbezTyp themselves.
    const LONG zero = 0;
    SetFieldValue(record, k::SchlbezTyp, &kind);
    SetFieldValue(record, k::SchlbezNr, &zero);
    return dbFindGreaterEq(record, kTypNr);
}

// The entries of a kind in number order; nullopt-like false when the table
// holds no key at or after (kind, 0).
bool readKind(tagWUXRECORD* record, LONG kind, std::vector<Entry>& entries)
{
    // True does not promise entries. A kind without rows gives true and an empty vector as long as
    // a later kind exists. Entries are appended, so callers pass an empty vector.
    if (!findKindStart(record, kind)) return false;
    do {
        // Tested before the row is taken, because even the first row can be of a later kind.
        // Without the break the loop would run on through the following kinds.
        if (ktutils::LongField(record, k::SchlbezTyp) != kind) break;
        entries.push_back({ktutils::LongField(record, k::SchlbezNr), TextField(record, k::SchlbezBez)});
    } while (dbGetNext(record, kTypNr));
    return true;
}

// The row of (kind, number) loaded into the record.
bool findEntry(tagWUXRECORD* record, LONG kind, LONG number)
{
    // Both parts of the key have to be set before dbFind, which searches with the values in the
    // record. This overwrites the key fields of the record passed in.
    SetFieldValue(record, k::SchlbezTyp, &kind);
    SetFieldValue(record, k::SchlbezNr, &number);
    return dbFind(record, kTypNr);
}

}  // namespace

NumberRange SchlbezNumberRange(LONG kind)
{
    if (kind == kPreisGruppen) return {1, 99};
    return {0, 300};
}

LONG NextFreeNumber(const std::vector<LONG>& used, NumberRange range)
{
    std::vector<LONG> inRange;
    // Numbers outside the range are left out, so a stray 150 among the price groups does not hide
    // the free numbers up to 99.
    for (LONG n : used)
        if (n >= range.first && n <= range.last) inRange.push_back(n);
    if (inRange.empty()) return range.first;
    std::sort(inRange.begin(), inRange.end());
    // Gaps are not filled while the top is free: 1, 2, 5 in the range 1-99 gives 6, not 3.
    if (inRange.back() < range.last) return inRange.back() + 1;
    // Reached only when the last number of the range is taken. With 1, 2, 4, 99 the expected value
    // goes 1, 2, 3 and the 4 reveals 3 as the gap. Duplicates do no harm, as they set the same
    // expected value again. The walk relies on the sorting above.
    LONG expected = range.first;
    for (LONG n : inRange) {
        if (n > expected) return expected;
        expected = n + 1;
    }
    return -1;
}

// Any width other than 2 writes the number without padding. Width 2 pads but does not cut, so 120
// stays "120". A null description leaves only the number part.
std::string SchlbezEntryText(LONG number, const char* description, bool bare, int width)
{
    char head[32] = "";
    std::snprintf(head, sizeof head, width == 2 ? "%02d " : "%d ", static_cast<int>(number));
    return std::string(head) + (bare ? "" : "- ") + (description ? description : "");
}

// Keep in step with kListKinds: a kind accepted here but absent from that table makes SchlBezList
// return 0.
bool SchlbezKindHasList(LONG kind) { return (kind >= 1 && kind <= 16) || kind == 19 || kind == 21; }

LONG FirstSchlbezNumber(HWND mainWindow, LONG kind)
{
    qvx::RecordPtr record = openSchlbez(mainWindow);
    // The last test catches a search that landed on a later kind, whose number would otherwise be
    // returned as if it belonged to this one.
    if (!record || !findKindStart(record.get(), kind) || ktutils::LongField(record.get(), k::SchlbezTyp) != kind)
        return -1;
    return ktutils::LongField(record.get(), k::SchlbezNr);
}

}  // namespace ktmain2

using namespace ktmain2;

LONG FillComboSchlbez(HWND mainWindow, HWND dialog, WORD item, LONG kind, BOOL bare, const char* first)
{
    qvx::RecordPtr record = openSchlbez(mainWindow);
    if (!record) return 0;
    // Read before the item is cleared. It is the position that is kept, not the key number, so
    // after entries were added or removed the same index can mean another key.
    const int selected = DlgListGetCurIndex(dialog, item);
    std::vector<Entry> entries;
    // Without any key at or after the kind the item keeps its entries.
    if (readKind(record.get(), kind, entries)) DlgListClear(dialog, item);
    if (first && *first) DlgListAddString(dialog, item, first, kFirstEntryData);
    for (const Entry& e : entries)
        DlgListAddString(dialog, item, SchlbezEntryText(e.number, e.description.c_str(), bare, 1).c_str(), e.number);
    // A negative index, meaning no selection so far, becomes 0 and selects the first entry.
    DlgListSetCurIndex(dialog, item, std::max(selected, 0));
    return 1;
}

LONG FillTableSchlbez(HWND mainWindow, HWND dialog, WORD table, WORD field, LONG kind, BOOL bare)
{
    qvx::RecordPtr record = openSchlbez(mainWindow);
    if (!record) return 0;
    std::vector<Entry> entries;
    // The result is ignored on purpose of the flow below: a kind without rows empties the
    // drop-down, whereas the combo filler keeps its old entries when nothing is found.
    readKind(record.get(), kind, entries);
    if (!DlgTableComboClear(dialog, table, field)) return 0;
    for (const Entry& e : entries)
        DlgTableComboAdd(dialog, table, field, SchlbezEntryText(e.number, e.description.c_str(), bare, 1).c_str(),
                         static_cast<WORD>(e.number));
    return 1;
}

// The caller's record is not moved: the entries are read through a record
// of our own.
LONG FillStringSchlbez(HWND mainWindow, tagWUXRECORD*, LONG kind, BOOL bare, char** string)
{
    if (!string || !*string) return 0;
    qvx::RecordPtr record = openSchlbez(mainWindow);
    if (!record) return 0;
    std::vector<Entry> entries;
    readKind(record.get(), kind, entries);
    // One number of 10 or more switches the whole list to two digits, so the texts line up: 3 and
    // 12 give "03 - A=3;12 - B=12". The value after the equals sign is never padded.
    const bool twoDigits = std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.number >= 10; });
    // A kind without entries still yields a complete mask, "$[]".
    std::string mask = "$[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) mask += ';';
        mask += SchlbezEntryText(entries[i].number, entries[i].description.c_str(), bare, twoDigits ? 2 : 1);
        mask += '=' + std::to_string(entries[i].number);
    }
    mask += ']';
    *string = StringSet(*string, mask.c_str());
    return 1;
}

LONG GetSchlBez(HWND mainWindow, LONG kind, LONG number, char* text)
{
    qvx::RecordPtr record = openSchlbez(mainWindow);
    if (!record || !text || !findEntry(record.get(), kind, number)) return 0;
    const std::string description = TextField(record.get(), k::SchlbezBez);
    // Longer descriptions are cut to 21 bytes plus the zero. The caller's buffer must hold 22
    // bytes.
    std::snprintf(text, 22, "%s", description.c_str());
    return 1;
}

LONG GetSchlBezFaktor(HWND mainWindow, LONG kind, LONG number, Currency* material, Currency* time)
{
    qvx::RecordPtr record = openSchlbez(mainWindow);
    tagCY mat{}, lohn{};
    // Both factors must be readable. If one fails, both fall back to 1, so a caller multiplying by
    // them leaves its amounts unchanged.
    const bool found = record && findEntry(record.get(), kind, number) &&
                       GetFieldValue(record.get(), k::SchlbezMatFaktor, &mat) &&
                       GetFieldValue(record.get(), k::SchlbezLohnFaktor, &lohn);
    if (material) *material = found ? Currency(mat) : Currency(1);
    if (time) *time = found ? Currency(lohn) : Currency(1);
    return found ? 1 : 0;
}

LONG SchlbezGetSatz(HWND mainWindow, LONG kind, LONG number, Currency* rate)
{
    // Set before anything can fail, so the caller has a defined rate on every return.
    if (rate) *rate = Currency(0);
    qvx::RecordPtr record = openSchlbez(mainWindow);
    tagCY value{};
    if (!record || !findEntry(record.get(), kind, number) || !GetFieldValue(record.get(), k::SchlbezSatz, &value))
        return 0;
    if (rate) *rate = Currency(value);
    return 1;
}

LONG SchlbezGetIdFromName(HWND mainWindow, LONG kind, const char* text, LONG* number)
{
    if (number) *number = -1;
    qvx::RecordPtr record = openSchlbez(mainWindow);
    if (!record || !text) return 0;
    SetFieldValue(record.get(), k::SchlbezTyp, &kind);
    SetFieldValue(record.get(), k::SchlbezBez, text);
    // The index hit alone is not enough. The description is read back and must equal the text
    // exactly, so a hit that differed only in case would be refused.
    if (!dbFind(record.get(), kTypName) || TextField(record.get(), k::SchlbezBez) != text) return 0;
    if (number) *number = ktutils::LongField(record.get(), k::SchlbezNr);
    return 1;
}

// The article's rate, plus the representative's when the article key says
// so (or when there is no article key).
LONG GetProvSatz(HWND mainWindow, LONG articleKey, LONG representativeKey, Currency* rate)
{
    if (rate) *rate = Currency(0);
    qvx::RecordPtr record = openSchlbez(mainWindow);
    if (!record) return 0;
    // Without a representative there is no commission: the rate stays 0, yet the call counts as
    // done.
    if (representativeKey == 0) return 1;
    Currency total(0);
    tagCY value{};
    if (articleKey != 0) {
        const bool found = findEntry(record.get(), kProvArtikel, articleKey);
        if (found && GetFieldValue(record.get(), k::SchlbezSatz, &value)) total = Currency(value);
        // The flag is read while the record still stands on the article's row, so this must come
        // before the second findEntry. With article rate 3 and representative rate 2, a set flag
        // gives 5 and a cleared one 3. An unknown article key ends here with 0.
        if (!found || !ktutils::LongField(record.get(), k::SchlbezFlag1)) {
            if (rate) *rate = total;
            return 1;
        }
    }
    // A missing representative key is no failure; the total keeps the article's share.
    if (findEntry(record.get(), kProvVertreter, representativeKey) &&
        GetFieldValue(record.get(), k::SchlbezSatz, &value))
        total += Currency(value);
    if (rate) *rate = total;
    return 1;
}

LONG SchlbezNextFreeNumber(HWND mainWindow, tagWUXRECORD* record, LONG kind)
{
    if (!record) return 0;
    // The kind is read through a second record, because stepping through it would move the
    // caller's.
    qvx::RecordPtr reader = openSchlbez(mainWindow);
    if (!reader) return 0;
    std::vector<Entry> entries;
    readKind(reader.get(), kind, entries);
    std::vector<LONG> used;
    for (const Entry& e : entries) used.push_back(e.number);
    const LONG next = NextFreeNumber(used, SchlbezNumberRange(kind));
    if (next < 0) return 0;
    // Only the fields are set and nothing is stored. Until the caller stores the record, another
    // call can return the same number.
    SetFieldValue(record, k::SchlbezTyp, &kind);
    SetFieldValue(record, k::SchlbezNr, &next);
    return 1;
}

LONG ImExSchlBez(HWND mainWindow, BOOL import)
{
    return DoStdImportExport(mainWindow, nullptr, "SSCHLBEZ.STD", "*sSchlbez", kTypNr, import);
}

namespace {

// The head and row members are block numbers handed to the print call. In each line of the table
// the row block is the head block plus 5.
struct ListKind {
    LONG kind;
    UINT title;
    int head;
    int row;
};

constexpr ListKind kListKinds[] = {
    {kKundenGruppen, m::sListKundenGr, 2, 7},
    {kLieferantenGruppen, m::sListLieferantenGr, 2, 7},
    {kMitarbeiterGruppen, m::sListMitarbeiterGr, 1, 6},
    {kSteuerKunden, m::sListSteuerKunden, 1, 6},
    {kSteuerLieferanten, m::sListSteuerLieferanten, 1, 6},
    {kSteuerSachkonten, m::sListSteuerSachkonten, 1, 6},
    {kSteuerArtikel, m::sListSteuerArtikel, 1, 6},
    {kVersandArten, m::sListVersandArt, 1, 6},
    {kErloesGruppen, m::sListErloesgr, 1, 6},
    {kPreisGruppen, m::sListPreisgr, 4, 9},
    {kMaZusatzZeilen, m::sListMaZusatz, 1, 6},
    {kLagerorte, m::sListLagerorte, 1, 6},
    {kStbezUst, m::sListStbezUst, 1, 6},
    {kStbezVst, m::sListStbezVst, 1, 6},
    {kProvArtikel, m::sListProvArtikel, 5, 10},
    {kProvVertreter, m::sListProvVertreter, 5, 10},
    {kAnlagenGruppen, m::sListAnlGruppe, 3, 8},
    {kEurHauptkonten, m::sListEURMaske, 2, 7},
};
constexpr int kClosingBlock = 11;

// The user pointer leads to the kind held by SchlBezList, which must stay valid until printing
// ends. A kind of 0 would let every row through, but SchlBezList refuses it beforehand.
int keyListFilter(tagWUXRECORD* record, void* user)
{
    const LONG kind = *static_cast<const LONG*>(user);
    return kind == 0 || ktutils::LongField(record, k::SchlbezTyp) == kind ? 1 : 0;
}

}  // namespace

LONG SchlBezList(HWND mainWindow, tagWUXRECORD* record, const LONG* kind)
{
    if (!kind) return 0;
    const ListKind* list = nullptr;
    for (const ListKind& l : kListKinds)
        if (l.kind == *kind) list = &l;
    if (!list) return 0;
    // Holds the table open until the function returns when the caller brought no record; record
    // then only points into it.
    qvx::RecordPtr own;
    if (!record) {
        own = openSchlbez(mainWindow);
        record = own.get();
    }
    // The two ends of the selection need records of their own, apart from the one that is printed
    // from.
    qvx::RecordPtr from(record ? CreateDuplicateRecord(record) : nullptr);
    qvx::RecordPtr to(record ? CreateDuplicateRecord(record) : nullptr);
    if (!record || !from || !to) return 0;
    const std::string title = Text(list->title);
    LONG kindWord = *kind;
    const int blocks[5] = {list->head, list->head, list->row, kClosingBlock, kClosingBlock};
    const int result = PrintSelectionEx2(mainWindow, record, from.get(), to.get(), k::SchlbezNrTyp, title.c_str(),
                                         title.c_str(), "KtMain2", "Schlüssel", blocks, keyListFilter, nullptr,
                                         &kindWord);
    // Only a negative result is reported to the user. Zero returns 0 without a message.
    if (result < 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sSchlbezDruckFehler);
        return 0;
    }
    return result > 0 ? 1 : 0;
}
