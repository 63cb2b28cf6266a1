/*
 * Loads a form from the global and the company library into an open job, and answers questions
 * about the names a library holds. LoadForm finds both paths, reads the trees, gathers blocks and
 * global fields of either generation in the open-form layout and hands them to the job only when
 * everything has succeeded; LoadFormRetrying repeats it with growing pauses. Settings go through
 * the job's own callbacks where set, else through the registry. The Find functions work on a list
 * of names taken at the start, whose handle must be run to its end to be freed.
 */
#include "forms/formlib_read.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "forms/formlib_format.h"
#include "forms/library_file.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "win/host.h"
#include "win/window.h"

// A snapshot of the names, so a search does not need the library again after its first call. next
// is the index of the name to hand out next.
struct tagFORMFIND {
    std::vector<std::string> names;
    std::size_t next = 0;
};

namespace qvx::forms {
namespace {

// Milliseconds for the first pause; later pauses are multiples of it.
int g_retryPause = 60;

// Asks the top-level window, which fills the buffer and answers nonzero. A zero answer gives an
// empty text, and strnlen keeps the read inside the buffer if no NUL was written.
std::string hostText(HWND main, UINT msg, WPARAM wParam)
{
    char buffer[HOST_TEXT_BUFFER] = {};
    if (!SendMessage(GetTopLevelWindow(main), msg, wParam, reinterpret_cast<LPARAM>(buffer))) return {};
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

// What a load collects before it changes the job.
struct Loaded {
    // Each entry is a 323-byte block header followed directly by its open-form records; ids holds
    // the block id at the same index.
    std::vector<Bytes> blocks;
    std::vector<std::int32_t> ids;
    // In the order of kGlobalFieldStreams: general, position, head, foot. LoadForm relies on this
    // order when it moves them into the job.
    Bytes lists[4];
    std::string formName;

    bool hasId(std::int32_t id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
};

// The library header as the loader checks it: the older header's version
// as it stands; a current header reads as the older version unless it is of
// a later format than this runtime reads.
std::optional<std::uint16_t> loaderVersion(const cfb::Node& root)
{
    bool legacy = false;
    auto header = ReadLibraryHeader(root, &legacy);
    if (!header) return std::nullopt;
    if (legacy) return header->version;
    // A current library of version 300 is reported as 203 and passes LoadForm's check, while 301
    // stays 301 and is turned away.
    return header->version > kCurrentVersion ? header->version : kLegacyVersion;
}

// A global-field list: u32 count and open-form records. Empty when the
// stream is missing or damaged.
Bytes loadGlobalList(const cfb::Node& form, const char* name)
{
    if (const cfb::Node* s = childStream(form, name)) {
        const Bytes& d = s->data;
        if (d.size() < 4) return {};
        std::uint32_t count = getU32(d, 0);
        auto used = CheckOpenRecords(d.data() + 4, d.size() - 4, count);
        if (!used) return {};
        // Keeps the count and the checked records only, without anything that follows them.
        return Bytes(d.begin(), d.begin() + 4 + static_cast<std::ptrdiff_t>(*used));
    }
    std::string name30 = std::string(name) + "30";
    if (const cfb::Node* s = childStream(form, name30)) {
        StreamReader in{s->data};
        std::uint32_t count = 0;
        // Reserves the four bytes of the count. The records are appended behind them, and the
        // count is filled in once they have been expanded.
        Bytes list(4, 0);
        if (!in.readU32(count) || !ExpandFieldRecords(in, count, nullptr, list)) return {};
        putU32(list, 0, count);
        return list;
    }
    return {};
}

// The exact name wins over the adapted one: for variant "Kurz" of "Rechnung" the second try is
// "Rechnung Kurz (angepaßt)". Null when neither exists, which loadBlocks accepts.
const cfb::Node* findVariant(const cfb::Node& form, const std::string& variant, const std::string& formName2)
{
    if (const cfb::Node* v = childStorage(form, variant)) return v;
    return childStorage(form, AdaptedVariantName(formName2, variant));
}

// Added and Skipped both let the load go on; Damaged ends it.
enum class BlockLoad { Added, Skipped, Damaged };

// Appends one block to out, or leaves out untouched. The id is checked before the fields are read,
// so the source loaded first wins and damage in the fields of a later duplicate does not matter.
BlockLoad loadBlock(const cfb::Node& storage, Loaded& out)
{
    if (const cfb::Node* h = childStream(storage, element::BlockHeader)) {
        auto header = ParseBlockHeader20(h->data);
        if (!header) return BlockLoad::Damaged;
        if (out.hasId(static_cast<std::int32_t>(header->id))) return BlockLoad::Skipped;
        const cfb::Node* fields = childStream(storage, element::BlockFields);
        if (!fields) return BlockLoad::Skipped;
        auto used = CheckOpenRecords(fields->data.data(), fields->data.size(), header->fieldCount);
        if (!used) return BlockLoad::Damaged;
        // The header is built anew instead of copied, because the open form keeps the block name
        // in UTF-8 and the file has it in Windows-1252.
        Bytes buffer = BuildBlockHeader20(*header, true);
        buffer.insert(buffer.end(), fields->data.begin(), fields->data.begin() + static_cast<std::ptrdiff_t>(*used));
        out.blocks.push_back(std::move(buffer));
        out.ids.push_back(static_cast<std::int32_t>(header->id));
        return BlockLoad::Added;
    }
    if (const cfb::Node* h = childStream(storage, element::BlockHeader30)) {
        auto header = ParseBlockHeader30(h->data);
        if (!header) return BlockLoad::Damaged;
        if (out.hasId(static_cast<std::int32_t>(header->id))) return BlockLoad::Skipped;
        const cfb::Node* fields = childStream(storage, element::BlockFields30);
        if (!fields) return BlockLoad::Skipped;
        const cfb::Node* fonts = childStream(storage, element::BlockFonts30);
        // Both generations end up in the same buffer layout. The records are expanded behind the
        // header, with the block's own fonts where it has any, and a failure discards the buffer.
        Bytes buffer = BuildBlockHeader20(*header, true);
        StreamReader in{fields->data};
        if (!ExpandFieldRecords(in, header->fieldCount, fonts ? &fonts->data : nullptr, buffer))
            return BlockLoad::Damaged;
        out.blocks.push_back(std::move(buffer));
        out.ids.push_back(static_cast<std::int32_t>(header->id));
        return BlockLoad::Added;
    }
    return BlockLoad::Skipped;  // a storage without block header is no block
}

// A missing variant counts as success, so LoadForm can pass all four sources without testing them.
// The limit spans all sources and is tested before the id: with 100 blocks collected, even a
// storage with a known id is logged and passed over.
bool loadBlocks(const cfb::Node* variant, Loaded& out)
{
    if (!variant) return true;
    for (const cfb::Node& c : variant->children) {
        if (!c.storage) continue;
        if (out.blocks.size() >= static_cast<std::size_t>(kMaxBlocks)) {
            // The open form has 100 block slots; further blocks stay out.
            LogMsg(-1, "QVXForm: Formular hat mehr als %d Blöcke, Block \"%s\" nicht geladen", kMaxBlocks,
                   c.name.c_str());
            continue;
        }
        if (loadBlock(c, out) == BlockLoad::Damaged) return false;
    }
    return true;
}

}  // namespace

// Negative values become 0, which switches the waiting off.
void SetLibraryRetryPause(int milliseconds) { g_retryPause = std::max(0, milliseconds); }

void LibraryRetryPause(int attempt)
{
    if (g_retryPause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(g_retryPause * attempt));
}

// A dot before the last slash belongs to a directory, so "/data/v1.2/forms" comes back unchanged.
// The new extension follows the case of the old: "frf" gives "frt", but "FRF" and "Frf" give
// "FRT". An extension without letters, such as "001", counts as lower case.
std::string ReplaceExtension(const std::string& path, const std::string& upperExtension)
{
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    std::string oldExt = path.substr(dot + 1);
    bool lower = !oldExt.empty() && std::all_of(oldExt.begin(), oldExt.end(), [](char c) {
        return !std::isalpha(static_cast<unsigned char>(c)) || std::islower(static_cast<unsigned char>(c));
    });
    return path.substr(0, dot + 1) + (lower ? qvx::asciiLower(upperExtension) : upperExtension);
}

// A path set in the job wins; the host is asked only when it is empty.
bool GetGlobalLibraryPath(HFORM form, std::string& path)
{
    if (!form) return false;
    path = !form->GlobalPath.empty() ? form->GlobalPath : hostText(form->hWndMain, HM_GLOBAL_FORMS, 0);
    return !path.empty();
}

bool GetCompanyLibraryPath(HFORM form, std::string& path, std::string* companyName)
{
    if (!form) return false;
    if (!form->MandantPath.empty()) {
        path = form->MandantPath;
        if (companyName) *companyName = form->MandantName;
        return true;
    }
    char name[HOST_TEXT_BUFFER] = {};
    char buffer[HOST_TEXT_BUFFER] = {};
    // wParam carries a second buffer, in which the host puts the company name; lParam takes the
    // path.
    if (!SendMessage(GetTopLevelWindow(form->hWndMain), HM_COMPANY_FORMS, reinterpret_cast<WPARAM>(name),
                     reinterpret_cast<LPARAM>(buffer)))
        return false;
    path.assign(buffer, strnlen(buffer, sizeof buffer));
    if (companyName) companyName->assign(name, strnlen(name, sizeof name));
    return !path.empty();
}

// The global library must hold the form, its header and its "Default" variant. Block ids are then
// taken from four sources in turn: an id in both the company's "Default" and the global variant
// comes from the company. Every check comes before the job is changed, so after 0 the job is as it
// was and the call can be repeated.
BOOL LoadForm(HFORM form, const char* /*library*/, const char* name)
{
    if (!form || !name || !*name) return 0;
    bool wantVariant = !form->VariantName.empty() && form->OrigVariant == 0;

    std::string globalPath;
    // The node pointers below point into this tree, so the shared pointer must live until the
    // blocks are loaded; the same goes for company.
    std::shared_ptr<const cfb::Node> global;
    if (!GetGlobalLibraryPath(form, globalPath) || !(global = LibraryFile::readShared(globalPath))) return 0;
    const cfb::Node* gForm = childStorage(*global, name);
    if (!gForm) return 0;
    auto version = loaderVersion(*global);
    if (!version) return 0;

    Loaded loaded;
    // Global fields come from the global library alone. A missing or damaged list is left empty
    // and does not stop the load, unlike a damaged block.
    for (int i = 0; i < 4; ++i) loaded.lists[i] = loadGlobalList(*gForm, kGlobalFieldStreams[i]);
    auto formHeader = ReadFormHeader(*gForm);
    if (!formHeader) return 0;
    const cfb::Node* gDefault = childStorage(*gForm, element::Default);
    if (!gDefault) return 0;
    const cfb::Node* gVariant = wantVariant ? findVariant(*gForm, form->VariantName, form->FormName2) : nullptr;
    if (*version != kLegacyVersion) return 0;
    loaded.formName = formHeader->name;

    std::shared_ptr<const cfb::Node> company;
    const cfb::Node* cDefault = nullptr;
    const cfb::Node* cVariant = nullptr;
    // Unless GlobVariant is set, the company library and its copy of the form are required.
    if (!form->GlobVariant) {
        std::string companyPath;
        if (!GetCompanyLibraryPath(form, companyPath) || !(company = LibraryFile::readShared(companyPath))) return 0;
        const cfb::Node* cForm = childStorage(*company, name);
        if (!cForm) return 0;
        // A company library without readable header supplies no blocks, but the load goes on with
        // the global ones.
        if (auto cVersion = loaderVersion(*company)) {
            cDefault = childStorage(*cForm, element::Default);
            if (wantVariant) cVariant = findVariant(*cForm, form->VariantName, form->FormName2);
            version = cVersion;
        }
        if (*version != kLegacyVersion) return 0;
    }

    // The first source that has a block id supplies it: company before
    // global, the requested variant before "Default".
    for (const cfb::Node* source : {cVariant, cDefault, gVariant, gDefault})
        if (!loadBlocks(source, loaded)) return 0;

    form->FormName = loaded.formName;
    form->GlobalFields = std::move(loaded.lists[0]);
    form->PosGlobalFields = std::move(loaded.lists[1]);
    form->HeadGlobalFields = std::move(loaded.lists[2]);
    form->FootGlobalFields = std::move(loaded.lists[3]);
    for (Bytes& b : loaded.blocks) AddBlock(form, std::move(b));
    return 1;
}

// Four tries with pauses in between, by default 60, 120 and 180 ms, so a lasting failure costs 360
// ms of waiting before the message appears.
BOOL LoadFormRetrying(HFORM form, const char* library, const char* name)
{
    if (!form) return 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (attempt > 0) LibraryRetryPause(attempt);
        if (LoadForm(form, library, name)) return 1;
    }
    DLLMsgBox(nullptr, 320, form->hWndMain,
              "$FDas Formular\n$S%s\n$Fkonnte nicht geladen werden.\nVersuchen Sie es später wieder.",
              name ? name : "");
    return 0;
}

// Bytes a value of this type takes; 0 for types without a fixed size here, for which callers
// should pass the size themselves.
int SettingValueSize(int type)
{
    switch (type) {
    case 1:
    case 2: return 1;
    case 4: return 2;
    case 3: case 5: case 6: case 8: case 13: case 14: case 15: case 16: case 17: case 18: case 21: case 22:
        return 4;
    case 7:
    case 11: return 8;
    case 20: return 20;
    default: return 0;
    }
}

// The callback receives a worked-out size when size is 0, whereas the registry function gets the 0
// as it is. The cast is needed because the callback takes a non-const buffer.
BOOL WriteSetting(HFORM form, const char* key, const char* name, const void* buffer, int type, int flag, int size)
{
    if (!form) return 0;
    if (form->SettingsWrite)
        return form->SettingsWrite(form->hWndMain, key, name, type, const_cast<void*>(buffer),
                                   size ? size : SettingValueSize(type), flag);
    return RegistrySetValueEx(form->hWndMain, 0, 0, key, name, buffer, type, flag, size);
}

BOOL ReadSetting(HFORM form, const char* key, const char* name, void* buffer, int type, int flag, int size)
{
    if (!form) return 0;
    if (form->SettingsRead)
        return form->SettingsRead(form->hWndMain, key, name, type, buffer, size ? size : SettingValueSize(type), flag);
    return RegistryGetValueEx(form->hWndMain, 0, 0, key, name, buffer, type, flag, size);
}

}  // namespace qvx::forms

using namespace qvx::forms;

// Compares the id in each form header but returns the name of the storage, which is what LoadForm
// looks up. The first match wins, forms without readable header are passed over, and name must
// have room for 256 bytes.
BOOL FormGetFormNameFromId(HFORM form, int id, char* name)
{
    std::string path;
    LibraryFile lib;
    if (!name || !GetGlobalLibraryPath(form, path) || !lib.open(path, LibraryFile::Mode::Read)) return 0;
    for (const qvx::cfb::Node& c : lib.root.children) {
        if (!c.storage) continue;
        auto header = ReadFormHeader(c);
        if (header && header->id == static_cast<std::uint32_t>(id)) {
            qvx::copyText(name, 256, c.name);
            return 1;
        }
    }
    return 0;
}

namespace {

// Hands out the first name at once, hence the start index 1. With no names there is no handle, so
// the caller has nothing to free.
HFORMFIND startFind(std::vector<std::string> names, char* out)
{
    if (names.empty() || !out) return nullptr;
    auto* h = new tagFORMFIND{std::move(names), 1};
    qvx::copyText(out, HOST_TEXT_BUFFER, h->names[0]);
    return h;
}

// Returning 0 also frees the handle, which must not be used again. With three names the first call
// delivers one, two further calls return 1 and the next returns 0. A null out ends a search early
// and frees it too.
BOOL nextFind(HFORMFIND h, char* out)
{
    if (!h) return 0;
    if (h->next >= h->names.size() || !out) {
        delete h;
        return 0;
    }
    qvx::copyText(out, HOST_TEXT_BUFFER, h->names[h->next++]);
    return 1;
}

// Streams are left out, so the headers do not appear as names. For a form the result includes
// "Default" beside the other variants.
std::vector<std::string> storageNames(const qvx::cfb::Node& node)
{
    std::vector<std::string> names;
    for (const qvx::cfb::Node& c : node.children)
        if (c.storage) names.push_back(c.name);
    return names;
}

}  // namespace

HFORMFIND FormFindFirst(const char* path, char* name)
{
    LibraryFile lib;
    if (!path || !lib.open(path, LibraryFile::Mode::Read)) return nullptr;
    return startFind(storageNames(lib.root), name);
}

BOOL FormFindNext(HFORMFIND handle, char* name) { return nextFind(handle, name); }

// Null can mean an unreadable library, an unknown form or a form without variants. The variant
// buffer must hold HOST_TEXT_BUFFER bytes, here and in the calls that follow.
HFORMFIND FormFindFirstVariant(const char* path, const char* formName, char* variant)
{
    LibraryFile lib;
    if (!path || !formName || !lib.open(path, LibraryFile::Mode::Read)) return nullptr;
    const qvx::cfb::Node* form = childStorage(lib.root, formName);
    if (!form) return nullptr;
    return startFind(storageNames(*form), variant);
}

BOOL FormFindNextVariant(HFORMFIND handle, char* variant) { return nextFind(handle, variant); }
