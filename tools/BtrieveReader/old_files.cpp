// Data and memo files of the older product generation: names, opening with
// the layout check, stepping, counting, memo texts.
#include "old_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <memory>

#include "old_layout.h"
#include "utils/strings.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/record.h"
#include "wux/wux.h"

namespace btrv {
namespace {

// Turns table names into Btrieve files that run-time records can step through and count, and joins
// memo texts stored as chains of pieces. Opening builds the path, creates the file unless it is
// there, settles its layout description, converts rows if needed, and only then opens it and
// enters it in g_open. Closing, stepping and counting fail for a record without an entry, so
// dbBtrvMainOpen comes first. Memo files stay out of that map and belong to the caller until
// dbBtrvMemoFileClose. Status travels in the tagDBSTRUCT held as a window property, so it must be
// read before another engine call replaces it.
void PutWord(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The buffer starts zeroed, so a window that leaves it untouched yields an empty string, which
// DataFileName takes as having no folder. An answer has to fit in 260 characters plus the closing
// null.
std::string Answer(HWND window, UINT message)
{
    char buffer[261] = {};
    SendMessage(window, message, 0, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

// The Btrieve open mode of a mode of the open routine.
int BtrieveMode(int mode, int accelerate)
{
    switch (mode) {
    case kModeAccelerated: return -1;
    case kModeReadOnly: return -2;
    case kModeVerify: return -3;
    case kModeExclusive: return -4;
    // The choice follows the accelerate switch of the engine state, which dbBtrvMemoFileOpen turns
    // off while it opens.
    case kModeAccelerateChoice: return accelerate ? -1 : 0;
    default: return 0;
    }
}

bool OpenOnce(HWND owner, FileState& file, const std::string& path, int mode, bool ask, const char* name)
{
    tagDBSTRUCT* state = static_cast<tagDBSTRUCT*>(GetProp(owner, kPropState));
    std::string key = path;
    // The path goes to the engine as a null-terminated key in a writable copy; the added byte
    // makes the terminator part of the buffer.
    key.resize(std::max<std::size_t>(key.size() + 1, 1), '\0');
    std::int32_t length = 0;
    return Call(owner, ask, opOpen + file.operationBias, file.position.data(), nullptr, &length, key.data(),
                BtrieveMode(mode, state ? state->accelerate : 0), name);
}

// Bit 0x40 of openWord suppresses the retry question in dbBtrvStepRecord. The starting value 3
// leaves that bit clear, so stepping asks.
struct OpenRecord {
    std::uint16_t openWord = 3;
    FileState file;
};
// Keyed by the record's address, so a record must stay in place while its file is open. An entry
// exists from a successful dbBtrvMainOpen until dbBtrvCloseRecord, and its position block has to
// be the one passed to each later call on that file.
std::map<const tagWUXRECORD*, std::unique_ptr<OpenRecord>> g_open;

OpenRecord* OpenOf(const tagWUXRECORD* record)
{
    auto it = g_open.find(record);
    return it == g_open.end() ? nullptr : it->second.get();
}

// Creates the file from the creation block unless it exists: 0 created,
// 59 existed, -1 failure.
int CreateUnlessExists(HWND owner, FileState& file, const std::string& path, const char* name)
{
    std::string key = path + '\0';
    std::int32_t length = static_cast<std::int32_t>(file.createBlock.size());
    // The -1 asks the engine not to replace an existing file. The result of Call is ignored
    // because "already there" is a failed create but a good outcome here; the status tells the two
    // apart.
    Call(owner, 0, opCreate, file.position.data(), file.createBlock.data(), &length, key.data(), -1, name);
    tagDBSTRUCT* state = static_cast<tagDBSTRUCT*>(GetProp(owner, kPropState));
    int status = state ? state->status : -1;
    if (status == 0)
        return 0;
    // Both codes count as an existing file. Whether it can really be used shows in the layout
    // check and the open that follow.
    if (status == 25 || status == 59)
        return 59;
    return -1;
}

// Checks the stored layout against the current one, converting the rows
// when they differ; the description is rewritten when it needs to be.
bool CheckLayout(HWND owner, FileState& file, const std::string& path, const tagWUXRECORD* record)
{
    tagDBSTRUCT* state = static_cast<tagDBSTRUCT*>(GetProp(owner, kPropState));
    // Set before the read so that a missing or invalid description leaves this status behind for
    // the error box and the caller.
    state->status = kStatusNoLayout;
    state->operation = 0;
    std::string infPath = LayoutFileName(path);
    auto stored = ReadLayoutFile(infPath);
    if (!stored) {
        SevereErrorBox(owner);
        return false;
    }
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    LayoutDescription current = DescribeDefinition(def->definition());
    LayoutChange change = CompareLayouts(*stored, current);
    // Rows are converted before the description is rewritten. If the conversion fails, the old
    // description still stands beside the old rows and the next open can try again.
    if (change.convert
        && !BtrvConvertOldLayout(owner, file, path, *stored, current, def->name()))
        return false;
    if (change.rewrite && !WriteLayoutFile(infPath, current)) {
        // A conversion has left the status of its own engine calls, so the layout status is set
        // again before the error is shown.
        state->status = kStatusNoLayout;
        SevereErrorBox(owner);
        return false;
    }
    state->status = 0;
    return true;
}

}  // namespace

// An exact hit returns at once; otherwise the folder is scanned and the first name equal but for
// case wins. A folder that cannot be opened gives an empty scan, so the path comes back unchanged
// and can still be used to create the file.
std::string ExistingSpelling(const std::string& path)
{
    std::filesystem::path p(path);
    std::error_code ec;
    if (std::filesystem::exists(p, ec))
        return path;
    std::string name = p.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(p.parent_path(), ec)) {
        std::string found = entry.path().filename().string();
        // The lengths are compared first because std::equal reads as many characters from the
        // second name as the first one has. The unsigned char parameters keep bytes above 127
        // valid for tolower.
        if (found.size() == name.size()
            && std::equal(found.begin(), found.end(), name.begin(),
                          [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); }))
            return entry.path().string();
    }
    return path;
}

std::string LayoutFileName(const std::string& dataFile) { return ExistingSpelling(WithExtension(dataFile, "inf")); }

std::string WithExtension(const std::string& path, const char* extension)
{
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder, so "/a.b/FILE" becomes "/a.b/FILE.inf",
    // while "/a/FILE.DAT" becomes "/a/FILE.inf".
    std::string base = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path + "."
                                                                                                : path.substr(0, dot + 1);
    return base + extension;
}

// An empty result means there is no file to open, either because the table has none or because the
// window named no folder; both open routines stop on it.
std::string DataFileName(HWND window, const std::string& table, const char* folder, bool memo)
{
    if (table.empty() || table[0] == '#')
        return {};
    bool company = table[0] == '*' || table[0] == '$';
    // The mark only selects the folder and is not part of the file name: "*ABFPos" gives
    // "ABFPos.DAT", and its memo file is "ABFPos$.DAT".
    std::string name = company ? table.substr(1) : table;
    std::string dir;
    if (folder && *folder)
        dir = folder;
    else if (company)
        dir = std::filesystem::path(Answer(window, kMsgCompanyFile)).parent_path().string();
    else
        dir = Answer(window, kMsgDataDirectory);
    if (dir.empty())
        return {};
    if (dir.back() != '/')
        dir += '/';
    return ExistingSpelling(dir + (memo ? name.substr(0, 7) + "$.DAT" : name + ".DAT"));
}

std::vector<std::uint8_t> DataFileCreateBlock(std::uint16_t recordLength)
{
    std::vector<std::uint8_t> createBlock(16, 0);
    PutWord(createBlock, 0, recordLength);
    // The page size is the record length plus 6 bytes, rounded up to a multiple of 512: a record
    // of 100 gives 106 and so 512, one of 507 gives 513 and so 1024. The key count stays zero.
    PutWord(createBlock, 2, static_cast<std::uint16_t>((recordLength + 6 + 511) / 512 * 512));
    return createBlock;
}

std::vector<std::uint8_t> MemoFileCreateBlock()
{
    std::vector<std::uint8_t> createBlock(32, 0);
    // The fixed part of a memo piece is 12 bytes: key number, number of the next piece, a 16-bit
    // length, and the first two text bytes. dbBtrvMemoGetData relies on these offsets.
    PutWord(createBlock, 0, 12);
    PutWord(createBlock, 2, 512);
    PutWord(createBlock, 4, 1);
    // Lets records run past their fixed part, which longer memo pieces need.
    PutWord(createBlock, 10, 1);
    PutWord(createBlock, 16, 1);      // key position
    PutWord(createBlock, 18, 4);      // key length
    PutWord(createBlock, 20, 0x100);  // extended type
    createBlock[26] = 1;            // integer
    return createBlock;
}

bool OpenFile(HWND owner, FileState& file, const std::string& path, int mode, const char* name)
{
    // The sign is dropped first, then bit 0x40 is split off: 0x43 and -0x43 both mean mode 3
    // without the retry question. An accelerated open does not ask in any case.
    int base = (mode < 0 ? -mode : mode) & 0x3F;
    bool ask = ((mode < 0 ? -mode : mode) & 0x40) == 0 && base != kModeAccelerated;
    if (OpenOnce(owner, file, path, base, ask, name))
        return true;
    tagDBSTRUCT* state = static_cast<tagDBSTRUCT*>(GetProp(owner, kPropState));
    int status = state ? state->status : 0;
    // One further attempt in the other mode: a file another program holds
    // accelerated is opened accelerated, and an accelerated open refused
    // goes normal.
    if ((base == kModeReadOnly || base == kModeNormal) && status == 88)
        return OpenOnce(owner, file, path, kModeAccelerated, false, name);
    // Falls back only if the first attempt really was accelerated; with the switch off it was
    // already a normal open, and repeating it would change nothing.
    if (base == kModeAccelerateChoice && state && state->accelerate && (status == 47 || status == 88))
        return OpenOnce(owner, file, path, kModeNormal, ask, name);
    return false;
}

}  // namespace btrv

using namespace btrv;

int dbBtrvMainOpen(HWND window, tagWUXRECORD* record, const char* folder)
{
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    if (!def)
        return 0;
    tagDBSTRUCT* state = FindState(window, def->name().c_str(), opOpen);
    // A record holds at most one open file; opening it again fails and leaves the existing entry
    // alone.
    if (!state || OpenOf(record))
        return 0;
    HWND owner = state->owner;
    std::string path = DataFileName(owner, def->name(), folder, false);
    if (path.empty())
        return 0;
    auto open = std::make_unique<OpenRecord>();
    open->file.createBlock = DataFileCreateBlock(def->recordLength());
    int created = CreateUnlessExists(owner, open->file, path, def->name().c_str());
    if (created < 0)
        return 0;
    if (created == 0) {
        // A new file gets its description at once, since later opens compare against it. The
        // status is set beforehand so that a failed write is reported as a layout failure, and
        // cleared once the write succeeds.
        state->status = kStatusNoLayout;
        if (!WriteLayoutFile(LayoutFileName(path), DescribeDefinition(def->definition())))
            return 0;
        state->status = 0;
    } else if (!CheckLayout(owner, open->file, path, record)) {
        return 0;
    }
    if (!OpenFile(owner, open->file, path, kModeReadOnly, def->name().c_str()))
        return 0;
    // Entered only after the open succeeded; on the earlier returns the unique_ptr discards the
    // file state.
    g_open[record] = std::move(open);
    return 1;
}

int dbBtrvCloseRecord(HWND window, tagWUXRECORD* record)
{
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    OpenRecord* open = OpenOf(record);
    tagDBSTRUCT* state = FindState(window, def ? def->name().c_str() : nullptr, opClose);
    if (!state || !open)
        return 0;
    std::int32_t length = 0;
    Call(state->owner, 0, opClose, open->file.position.data(), nullptr, &length, nullptr, 0,
         def->name().c_str());
    // The entry goes even when the engine refuses the close, so the record can be opened again.
    // The open pointer is dangling from here on, and the result comes from the status instead.
    g_open.erase(record);
    return state->status == 0;
}

int dbBtrvStepRecord(HWND window, tagWUXRECORD* record, int direction)
{
    static const int kSteps[4] = {opStepFirst, opStepNext, opStepPrev, opStepLast};
    // Checked before the subtraction below, which uses the direction as an index: 10 maps to entry
    // 0 and 13 to entry 3.
    if (direction < 10 || direction > 13)
        return 0;
    OpenRecord* open = OpenOf(record);
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    int operation = kSteps[direction - 10];
    tagDBSTRUCT* state = FindState(window, def ? def->name().c_str() : nullptr, operation);
    if (!state || !open)
        return 0;
    auto row = qvx::RecordRowBytes(record);
    std::int32_t length = static_cast<std::int32_t>(row.size());
    return Call(state->owner, (open->openWord & 0x40) == 0, operation + open->file.operationBias,
                open->file.position.data(), row.data(), &length, nullptr, 0, def->name().c_str());
}

// Returns -1 on failure, so that an empty file can be told apart by its 0.
int dbBtrvGetRecordCount(HWND window, tagWUXRECORD* record)
{
    OpenRecord* open = OpenOf(record);
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    tagDBSTRUCT* state = FindState(window, def ? def->name().c_str() : nullptr, opStat);
    if (!state || !open)
        return -1;
    std::vector<std::uint8_t> createBlock(open->file.createBlock.size() + 265, 0);
    std::int32_t length = static_cast<std::int32_t>(open->file.createBlock.size());
    std::uint8_t key[64] = {};
    bool ok = Call(state->owner, 0, opStat, open->file.position.data(), createBlock.data(), &length, key, 0,
                   def->name().c_str());
    // Status 22 means the answer was longer than the buffer length given, as for a file with more
    // keys than the creation block describes. The count lies in bytes 6 to 9 of the leading part,
    // so it has arrived anyway.
    if (!ok && state->status != 22)
        return -1;
    std::uint32_t count;
    std::memcpy(&count, createBlock.data() + 6, 4);
    return static_cast<int>(count);
}

// ------------------------------------------------------------------ memos

struct BtrvMemoFile {
    HWND owner = nullptr;
    int mode = 0;
    std::string recordName;
    FileState file;
};

BtrvMemoFile* dbBtrvMemoFileOpen(HWND window, tagWUXRECORD* record, const char* folder, int mode)
{
    const qvx::RecordDef* def = qvx::RecordGetDef(record);
    if (!def)
        return nullptr;
    tagDBSTRUCT* state = FindState(window, def->name().c_str(), opOpen);
    if (!state)
        return nullptr;
    std::string path = DataFileName(state->owner, def->name(), folder, true);
    if (path.empty())
        return nullptr;
    auto memo = std::make_unique<BtrvMemoFile>();
    memo->owner = state->owner;
    memo->mode = mode;
    std::string file = std::filesystem::path(path).filename().string();
    // Without a dot, find returns npos and the limit of 11 characters applies.
    memo->recordName = file.substr(0, std::min<std::size_t>(file.find('.'), 11));
    memo->file.createBlock = MemoFileCreateBlock();
    if (CreateUnlessExists(state->owner, memo->file, path, memo->recordName.c_str()) < 0)
        return nullptr;
    // With the switch off, kModeAccelerateChoice opens a memo file normally and makes no second
    // attempt. The old value is put back whether or not the open worked.
    int saved = state->accelerate;
    state->accelerate = 0;
    bool opened = OpenFile(state->owner, memo->file, path, mode, memo->recordName.c_str());
    state->accelerate = saved;
    return opened ? memo.release() : nullptr;
}

int dbBtrvMemoFileClose(BtrvMemoFile* memo)
{
    if (!memo)
        return 0;
    std::int32_t length = 0;
    bool ok = Call(memo->owner, 0, opClose, memo->file.position.data(), nullptr, &length, nullptr, 0,
                   memo->recordName.c_str());
    // The handle is freed even if the close fails and must not be used again, whatever is
    // returned.
    delete memo;
    return ok;
}

bool dbBtrvMemoGetData(BtrvMemoFile* memo, std::int32_t number, std::string& text, bool append)
{
    if (!memo || number == 0 || number == -1) {
        text.clear();
        return false;
    }
    constexpr std::size_t kPiece = 4013;
    tagDBSTRUCT* state = static_cast<tagDBSTRUCT*>(GetProp(memo->owner, kPropState));
    auto readPiece = [&](std::int32_t key, std::uint8_t* buffer, std::int32_t length) {
        std::uint8_t keyValue[4];
        std::memcpy(keyValue, &key, 4);
        bool ok = Call(memo->owner, 0, opGetEqual + memo->file.operationBias, memo->file.position.data(), buffer,
                       &length, keyValue, 0, memo->recordName.c_str());
        // A piece longer than the buffer gives status 22 but fills the part asked for. The 12-byte
        // head read depends on this for longer pieces.
        return ok || (state && state->status == 22);
    };
    std::string result = append ? text : std::string();
    std::set<std::int32_t> visited;  // a damaged chain that runs in a circle is refused
    while (number != 0) {
        if (!visited.insert(number).second) {
            text.clear();
            return false;
        }
        std::uint8_t head[12] = {};
        std::vector<std::uint8_t> piece(kPiece, 0);
        if (!readPiece(number, head, sizeof head)) {
            text.clear();
            return false;
        }
        std::int32_t next;
        std::memcpy(&next, head + 4, 4);
        std::int16_t length;
        std::memcpy(&length, head + 8, 2);
        // The stored length plus 12 is requested, capped at the buffer: 20 asks for 32 bytes, 5000
        // for 4013, and a negative length counts as 0 and asks for 12.
        std::int32_t asked = std::min<std::int32_t>(std::max<std::int16_t>(length, 0) + 12, kPiece);
        if (!readPiece(number, piece.data(), asked)) {
            text.clear();
            return false;
        }
        const char* start = reinterpret_cast<const char*>(piece.data() + 10);
        // The text starts at byte 10 and ends at its first null or at the end of the buffer. The
        // buffer is zeroed for each piece, so a short piece without a null still ends properly.
        result.append(start, strnlen(start, kPiece - 10));
        number = next;
    }
    text = std::move(result);
    return true;
}
