/*
 * Brings form libraries from the older stream format to the current one and aligns a library with
 * an update library. FormVersionCheck and FormFRTtoFRF change the opened library's tree in memory
 * and write it with one save at the end; FormConvert20to30 builds a second tree and leaves its
 * source alone. Synchronising descends from library to form, variant and block, and only at the
 * block are field records compared. Older blocks of the library are upgraded on the way down,
 * whereas the update's blocks must already be in the current format. Document forms have to be
 * migrated before synchronising, which deletes forms the update lacks.
 */
#include "forms/formlib_convert.h"

#include <cstring>
#include <filesystem>
#include <optional>

#include "forms/formlib_format.h"
#include "forms/formlib_read.h"
#include "forms/library_file.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "utils/strings.h"

namespace qvx::forms {
namespace {

using cfb::Node;

// Only name and release are carried over; the version is the current one and all other members
// keep the defaults of LibraryHeader.
Bytes freshLibraryHeader(const std::string& name, const std::string& release)
{
    LibraryHeader h;
    h.version = kCurrentVersion;
    h.name = name;
    h.release = release;
    return BuildLibraryHeader30(h);
}

}  // namespace

std::optional<Bytes> ConvertFormHeader(const Node& legacy)
{
    auto h = ParseFormHeader20(legacy.data);
    if (!h) return std::nullopt;
    // Whatever the older parse left in rest is dropped before the current header is built.
    h->rest.clear();
    return BuildFormHeader30(*h);
}

namespace {

// In a form storage: "FormHeader" replaced by "FormHeader30". The old
// stream stays when it cannot be read, so nothing is lost.
void upgradeFormHeader(Node& form)
{
    const Node* legacy = childStream(form, element::FormHeader);
    if (!legacy) return;
    if (auto converted = ConvertFormHeader(*legacy)) {
        // The converted bytes are complete before the form changes. Do not use legacy from here
        // on: it points into the form's children, which these two calls alter.
        putStream(form, element::FormHeader30, std::move(*converted));
        removeChild(form, element::FormHeader);
    }
}

// In a block storage: the older header and field stream replaced by the
// current ones. False (block unchanged) when the older streams are damaged.
bool upgradeBlock(Node& block)
{
    const Node* header = childStream(block, element::BlockHeader);
    // No older header means there is nothing to upgrade, so a block already in the current format
    // passes through. Callers that need a header must check for it themselves, as mergeBlock and
    // ConvertBlock do.
    if (!header) return true;
    auto h = ParseBlockHeader20(header->data);
    if (!h) return false;
    Bytes fields, fonts;
    if (const Node* legacy = childStream(block, element::BlockFields)) {
        // The records are checked against the header's count before they are compacted; a failure
        // in either step leaves before the block is touched.
        auto used = CheckOpenRecords(legacy->data.data(), legacy->data.size(), h->fieldCount);
        if (!used || !CompactFieldRecords(legacy->data, h->fieldCount, fields, &fonts)) return false;
    } else {
        // Without a field stream the count from the header would promise records that the empty
        // stream written below does not have.
        h->fieldCount = 0;
    }
    // Everything that can fail lies above this line, which is what keeps the block unchanged on
    // false. New streams go in first, then the older ones leave.
    putStream(block, element::BlockHeader30, BuildBlockHeader30(*h));
    putStream(block, element::BlockFields30, std::move(fields));
    if (!fonts.empty()) putStream(block, element::BlockFonts30, std::move(fonts));
    removeChild(block, element::BlockHeader);
    removeChild(block, element::BlockFields);
    return true;
}

// Merges block T of the library with block S of the update's "Default".
bool mergeBlock(Node& t, const Node& s)
{
    // Only t is upgraded. If s still has just the older streams, its current header is not found
    // and the merge fails. Apart from this upgrade, t is not modified until all checks have
    // passed.
    if (!upgradeBlock(t)) return false;
    const Node* tHeaderNode = childStream(t, element::BlockHeader30);
    const Node* sHeaderNode = childStream(s, element::BlockHeader30);
    if (!tHeaderNode || !sHeaderNode) return false;
    auto tHeader = ParseBlockHeader30(tHeaderNode->data);
    auto sHeader = ParseBlockHeader30(sHeaderNode->data);
    const Node* tFields = childStream(t, element::BlockFields30);
    const Node* sFields = childStream(s, element::BlockFields30);
    if (!tHeader || !sHeader || !tFields || !sFields) return false;
    auto mine = SplitStoredRecords(tFields->data, tHeader->fieldCount);
    auto theirs = SplitStoredRecords(sFields->data, sHeader->fieldCount);
    if (!mine || !theirs) return false;

    // Looks up a data field by exact name and returns the first match; texts, lines and other
    // kinds never match, even with an equal name.
    auto findData = [](const std::vector<StoredRecord>& list, const std::string& name) -> const StoredRecord* {
        for (const StoredRecord& r : list)
            if (r.kind() == kDataField && r.fieldName() == name) return &r;
        return nullptr;
    };

    // The user's layout stays; data fields follow the update's ids and types,
    // fields gone from the update leave, new ones arrive hidden in font 0.
    std::vector<StoredRecord> merged;
    // Works on a copy of each record, so mine stays intact for the lookup in the second loop.
    // Example: mine holds data A, data B and a line, theirs holds data A and data C. A stays in
    // place with the update's id and type, B leaves, the line stays, and C is appended below,
    // giving a field count of 3.
    for (StoredRecord r : *mine) {
        if (r.kind() == kDataField) {
            const StoredRecord* u = findData(*theirs, r.fieldName());
            if (!u) continue;
            r.set(stored::FieldId, 2, u->get(stored::FieldId, 2));
            r.set(stored::DataType, 1, u->get(stored::DataType, 1));
        }
        merged.push_back(std::move(r));
    }
    for (const StoredRecord& u : *theirs) {
        // Only data fields are brought in; new texts, lines or pictures of the update are not
        // added to the user's layout.
        if (u.kind() != kDataField || findData(*mine, u.fieldName())) continue;
        StoredRecord added = u;
        added.set(stored::Visible, 1, 0);
        // The update's font stream is not copied into this block, so its font index is not carried
        // over either.
        added.set(stored::FontIndex, 1, 0);
        merged.push_back(std::move(added));
    }

    // Name, id and band type follow the update, the other header values remain the library's own.
    // The count must equal the number of merged records, because SplitStoredRecords is given it on
    // the next merge.
    tHeader->name = sHeader->name;
    tHeader->id = sHeader->id;
    tHeader->bandType = sHeader->bandType;
    tHeader->fieldCount = static_cast<std::uint32_t>(merged.size());
    putStream(t, element::BlockFields30, JoinStoredRecords(merged));
    putStream(t, element::BlockHeader30, BuildBlockHeader30(*tHeader));
    return true;
}

// Aligns one variant of the library with d, the "Default" of the update's form. On false, the
// blocks handled before the failing one stay merged or erased.
bool mergeVariant(Node& v, const Node& d, bool addNewBlocks)
{
    // The index advances only when the child is kept: after an erase the next child has moved to
    // position i. Streams directly in the variant are skipped.
    for (std::size_t i = 0; i < v.children.size();) {
        Node& b = v.children[i];
        if (!b.storage) {
            ++i;
            continue;
        }
        const Node* update = childStorage(d, b.name);
        if (!update) {
            v.children.erase(v.children.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!mergeBlock(b, *update)) return false;
        ++i;
    }
    // child() is asked rather than childStorage(), so a stream of the same name also keeps the
    // block from being added.
    if (addNewBlocks)
        for (const Node& b : d.children)
            if (b.storage && !v.child(b.name)) v.children.push_back(b);
    return true;
}

// Every variant of the library's form is merged with the update's "Default", whatever its own
// name; other variants of the update are not looked at. Without a "Default" in the update only the
// form header is brought up to date.
bool mergeForm(Node& t, const Node& s, bool global)
{
    upgradeFormHeader(t);
    if (const Node* header = childStream(s, element::FormHeader30)) putStream(t, element::FormHeader30, header->data);
    const Node* d = childStorage(s, element::Default);
    if (!d) return true;
    for (Node& v : t.children) {
        if (!v.storage) continue;
        // New blocks arrive only in the "Default" variant of a global library. Other variants lose
        // and adapt blocks but gain none.
        if (!mergeVariant(v, *d, global && equalNoCaseAscii(v.name, element::Default))) return false;
    }
    return true;
}

constexpr char kProgressTitle[] = "Formulare werden angepasst...";

// The user setting "ShowUpdate" (section "Profile"): missing or nonzero shows
// the progress of the synchronisation.
bool showUpdateProgress(HWND owner)
{
    LONG show = 1;
    return !RegistryGetValue(owner, "Profile", "ShowUpdate", &show, 3, 0) || show != 0;
}

// A progress window closed when it goes out of scope.
class ProgressWindow {
public:
    ProgressWindow(HWND owner, int kind, long range, bool visible)
        : comp_(visible ? DlgCompOpen(owner, kind, kProgressTitle, 0, range) : nullptr)
    {
    }
    ~ProgressWindow()
    {
        if (comp_) DlgCompClose(comp_);
    }
    void step(const char* text = nullptr)
    {
        if (!comp_) return;
        if (text) DlgCompUpdateText(comp_, text);
        DlgCompUpdate(comp_, ++pos_);
    }

private:
    HDLGCOMP comp_;
    long pos_ = 0;
};

// Compares at most the first three characters as text: "2.05" still counts as at most "2.0", and
// "2.51" as at least "2.5". An empty release sorts before any bound, so it counts as old.
bool releaseAtMost(const std::string& release, const char* bound) { return std::strncmp(release.c_str(), bound, 3) <= 0; }
bool releaseAtLeast(const std::string& release, const char* bound) { return std::strncmp(release.c_str(), bound, 3) >= 0; }

bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    // equivalent() recognises one file behind two spellings of its path. It yields false on an
    // error, for example when a file is missing, and then only identical text counts as the same.
    if (std::filesystem::equivalent(a, b, ec)) return true;
    return a == b;
}

}  // namespace

void SynchroniseLibrary(Node& library, const Node& update, bool global, const std::string& release, HWND owner)
{
    removeChild(library, element::FormLib);
    // The header is rebuilt with an empty name and the given release, whatever the library's
    // header held before.
    putStream(library, element::FormLib30, freshLibraryHeader("", release));
    ProgressWindow progress(owner, 0, 100, showUpdateProgress(owner));

    for (std::size_t i = 0; i < library.children.size();) {
        Node& f = library.children[i];
        if (!f.storage) {
            ++i;
            continue;
        }
        progress.step();
        const Node* u = childStorage(update, f.name);
        if (!u) {
            // A form the update does not have is deleted with all its variants; i stays, as the
            // next child moves into this position.
            library.children.erase(library.children.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A form whose merge fails stops the walk; the rest keep their state.
        if (!mergeForm(f, *u, global)) break;
        ++i;
    }
    // Only a global library receives forms it lacks, copied whole with all variants of the update.
    // This also runs after the walk above has stopped early.
    if (global)
        for (const Node& f : update.children)
            if (f.storage && !library.child(f.name)) library.children.push_back(f);
}

// Collects the variants of the document forms as variants of the form kProcessForm. The original
// forms are only read. Returns 0 when a needed storage name is already taken by a stream,
// otherwise 1, even if single variants could not be copied.
int MigrateDocumentForms(Node& library, const Node* second, HWND owner)
{
    Node* target = childStorage(library, kProcessForm);
    if (!target) {
        if (library.child(kProcessForm)) return 0;
        target = &library.addStorage(kProcessForm);
    }
    if (!childStorage(*target, element::Default)) {
        if (target->child(element::Default)) return 0;
        target->addStorage(element::Default);
    }
    const Node* secondForm = second ? childStorage(*second, kProcessForm) : nullptr;
    ProgressWindow progress(owner, 3, 7, true);

    for (const char* name : kDocumentForms) {
        const Node* form = childStorage(library, name);
        if (!form) continue;
        progress.step(name);
        const Node* formDefault = childStorage(*form, element::Default);
        for (const Node& v : form->children) {
            if (!v.storage) continue;
            bool isDefault = equalNoCaseAscii(v.name, element::Default);
            // The form's "Default" is passed as an empty name, so its adapted name equals base.
            std::string adapted = AdaptedVariantName(name, isDefault ? "" : v.name);
            std::string base = AdaptedVariantName(name, "");

            Node* variant = childStorage(*target, adapted);
            if (!variant) variant = &target->addStorage(adapted);
            // The sources are merged from general to specific: the base variant of the second
            // library, the form's "Default", then the variant itself. "Default" skips the middle
            // step, as it would be merged twice. Only a failure of the last merge is reported.
            if (secondForm)
                if (const Node* b = childStorage(*secondForm, base)) mergeInto(*variant, *b);
            if (!isDefault && formDefault) mergeInto(*variant, *formDefault);
            if (!mergeInto(*variant, v))
                DLLMsgBox(nullptr, 320, owner, "die Variante %s konnte nicht kopiert werden", v.name.c_str());

            // Where these blocks exist they must end up with both current streams. A missing
            // header is filled in with its size in the first four bytes and zeros after it, a
            // missing field list as an empty stream; existing streams stay, and absent blocks are
            // not created.
            for (const char* blockName : {"Spaltentitel", "Vorgangsinfo", "Vorgangsinfo_Auftrag"}) {
                Node* block = childStorage(*variant, blockName);
                if (!block) continue;
                if (!block->child(element::BlockHeader30)) {
                    Bytes header(kBlockHeader30Size, 0);
                    putU32(header, 0, kBlockHeader30Size);
                    block->addStream(element::BlockHeader30, std::move(header));
                }
                if (!block->child(element::BlockFields30)) block->addStream(element::BlockFields30, {});
            }
        }
    }
    return 1;
}

}  // namespace qvx::forms

using namespace qvx::forms;
using qvx::cfb::Node;

// Returns 1 when the library was handled or no update file exists, and 0 when it cannot be opened,
// is refused, cannot be saved, or has a header while the update's is unreadable. The form handle
// is used only if no update path is given.
BOOL FormVersionCheck(HFORM form, const char* library, BOOL global, const char* update)
{
    if (!library || !*library) return 0;
    std::string libraryPath = library;
    std::string updatePath;
    HWND owner = nullptr;
    if (update && *update) {
        updatePath = update;
    } else {
        std::string globalPath;
        if (!GetGlobalLibraryPath(form, globalPath)) return 1;  // no update file can be named
        updatePath = ReplaceExtension(globalPath, "FRT");
        // The owner window is set only on this path; with an explicit update path the dialogs get
        // a null owner.
        owner = form->hWndMain;
    }
    std::string siblingPath = ReplaceExtension(updatePath, "FRM");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(updatePath, ec)) return 1;

    LibraryFile lib;
    if (!lib.open(libraryPath, LibraryFile::Mode::Write)) return 0;

    // Everything that would refuse the library is checked before anything
    // changes: a library of a later format stays exactly as it is.
    bool changed = false;
    std::optional<LibraryHeader> header;
    if (const Node* h = childStream(lib.root, element::FormLib30)) {
        header = ParseLibraryHeader30(h->data);
        // A current header that is present but unreadable is refused too, unlike an older one,
        // which leaves header empty and leads to a full synchronisation below.
        if (!header || header->signature != kSignature || header->version > kCurrentVersion) return 0;
    } else if (const Node* h = childStream(lib.root, element::FormLib)) {
        header = ParseLibraryHeader20(h->data);
        if (header) {
            // This changes the tree in memory only; the file is written by save() at the end.
            putStream(lib.root, element::FormLib30, freshLibraryHeader(header->name, header->release));
            removeChild(lib.root, element::FormLib);
            changed = true;
        }
    }

    BOOL result = 1;
    LibraryFile upd;
    bool updateOpen = upd.open(updatePath, LibraryFile::Mode::Read);
    auto updateHeader = updateOpen ? ReadLibraryHeader(upd.root) : std::nullopt;
    if (!header) {
        // With no readable library header there is no release to compare, so any update that opens
        // is applied. If the update has no readable header either, the release stays empty.
        if (updateOpen) {
            SynchroniseLibrary(lib.root, upd.root, global != 0, updateHeader ? updateHeader->release : "", owner);
            changed = true;
        }
    } else if (!updateHeader) {
        // Not a return: a library header already upgraded above is still saved.
        result = 0;
    } else {
        // Migration comes first because synchronising deletes document forms the update no longer
        // has. Both conditions together also mean the releases differ, for instance "2.0" against
        // "2.5", so the synchronisation below follows in the same call.
        if (releaseAtLeast(updateHeader->release, "2.5") && releaseAtMost(header->release, "2.0")) {
            LibraryFile second;
            // The sibling library is optional, and it is not opened a second time when it is the
            // very library being updated.
            bool haveSecond = !sameFile(siblingPath, libraryPath) && second.open(siblingPath, LibraryFile::Mode::Read);
            MigrateDocumentForms(lib.root, haveSecond ? &second.root : nullptr, owner);
            changed = true;
        }
        // Any difference triggers the synchronisation, including an update with a lower release;
        // the texts are compared whole, not just three characters.
        if (header->release != updateHeader->release) {
            SynchroniseLibrary(lib.root, upd.root, global != 0, updateHeader->release, owner);
            changed = true;
        }
    }
    if (changed && !lib.save()) return 0;
    return result;
}

// Synchronises without comparing releases and stores text as the new release, empty if null.
// Returns 0 only when saving fails; missing arguments, files that do not open and a library of a
// later format return 1 with nothing written.
BOOL FormFRTtoFRF(const char* library, const char* update, BOOL global, const char* text)
{
    if (!library || !update) return 1;
    LibraryFile lib, upd;
    if (!lib.open(library, LibraryFile::Mode::Write) || !upd.open(update, LibraryFile::Mode::Read)) return 1;
    // The update never turns a library of a later format into this one's.
    if (auto h = ReadLibraryHeader(lib.root); h && h->version > kCurrentVersion) return 1;
    SynchroniseLibrary(lib.root, upd.root, global != 0, text ? text : "", nullptr);
    return lib.save() ? 1 : 0;
}

namespace {

// Passes progress and error texts to the caller's callback; a null callback makes it silent. The
// pointer handed over often belongs to a temporary string, so the callback must copy a text it
// wants to keep.
class Reporter {
public:
    Reporter(FORMCONVERTPROC cb, DWORD word) : cb_(cb), word_(word) {}
    void operator()(const std::string& text) const
    {
        if (cb_) cb_(text.c_str(), word_);
    }

private:
    FORMCONVERTPROC cb_;
    DWORD word_;
};

}  // namespace

namespace qvx::forms {

// Fills an empty target block in the current format. On false the target has received nothing.
bool ConvertBlock(const Node& source, Node& target)
{
    if (const Node* h = childStream(source, element::BlockHeader30)) {
        // Blocks already in the current format are copied byte for byte, without parsing them.
        target.addStream(element::BlockHeader30, h->data);
        for (const char* name : {element::BlockFields30, element::BlockFonts30})
            if (const Node* s = childStream(source, name)) target.addStream(name, s->data);
    } else {
        // upgradeBlock works in place and the source is const, hence the copy. The header is
        // tested first because upgradeBlock reports success for a block without one.
        Node copy = source;
        if (!childStream(copy, element::BlockHeader) || !upgradeBlock(copy)) return false;
        for (const char* name : {element::BlockHeader30, element::BlockFields30, element::BlockFonts30})
            if (const Node* s = childStream(copy, name)) target.addStream(name, s->data);
    }
    if (const Node* objects = childStream(source, element::Objects)) target.addStream(element::Objects, objects->data);
    return true;
}

// Both formats start with a 32-bit record count followed by the records; only the records are
// rewritten, the count is kept. A stream shorter than four bytes or records that do not fit the
// count give nullopt.
std::optional<Bytes> ConvertGlobalList(const Node& stream)
{
    const Bytes& d = stream.data;
    if (d.size() < 4) return std::nullopt;
    std::uint32_t count = getU32(d, 0);
    Bytes records(d.begin() + 4, d.end());
    if (!CheckOpenRecords(records.data(), records.size(), count)) return std::nullopt;
    Bytes out(4, 0);
    putU32(out, 0, count);
    Bytes fields;
    // No font output is requested here, unlike in upgradeBlock, where the fonts go into a stream
    // of the block.
    if (!CompactFieldRecords(records, count, fields, nullptr)) return std::nullopt;
    out.insert(out.end(), fields.begin(), fields.end());
    return out;
}

}  // namespace qvx::forms

namespace {

// Copies one form into the empty storage target. Faults in a block or list are reported and that
// part is left out, while the rest of the form is still converted.
void convertForm(const Node& source, Node& target, const std::string& sourcePath, const Reporter& report)
{
    // A current header wins over an older one. If only an older one exists and it cannot be
    // parsed, the form is written without a header.
    if (const Node* h = childStream(source, element::FormHeader30))
        target.addStream(element::FormHeader30, h->data);
    else if (const Node* legacy = childStream(source, element::FormHeader))
        if (auto converted = ConvertFormHeader(*legacy)) target.addStream(element::FormHeader30, std::move(*converted));

    for (const Node& e : source.children) {
        if (e.storage) {
            report(e.name + " Variante konvertieren");
            Node& variant = target.addStorage(e.name);
            for (const Node& b : e.children) {
                // Only block storages are taken over; streams lying directly in a variant are not.
                if (!b.storage) continue;
                Node block;
                block.name = b.name;
                block.storage = true;
                if (!ConvertBlock(b, block)) {
                    report("-20-Block konnte nicht geöffnet");
                    continue;
                }
                variant.children.push_back(std::move(block));
            }
            report(e.name + " Variante konvertieren stop");
            continue;
        }
        // Streams are matched by exact name and stored with "30" appended; form streams that are
        // neither a header nor one of these lists are dropped.
        for (const char* list : kGlobalFieldStreams) {
            if (e.name != list) continue;
            if (auto converted = ConvertGlobalList(e))
                target.addStream(std::string(list) + "30", std::move(*converted));
            else
                report(sourcePath + "\\" + source.name + "\\" + e.name + " konnte nicht geöffnet werden");
        }
    }
    // Runs after the loop so that a list already in the current format takes precedence over one
    // converted from the older stream. putStream is used because the name may already have been
    // added above.
    for (const char* list : kGlobalFieldStreams) {
        std::string name30 = std::string(list) + "30";
        if (const Node* s = childStream(source, name30)) putStream(target, name30, s->data);
    }
}

}  // namespace

// Returns 1 in every case; failures reach the caller only through the callback.
BOOL FormConvert20to30(const char* source, const char* target, FORMCONVERTPROC callback, DWORD word)
{
    Reporter report(callback, word);
    std::string src = source ? source : "", dst = target ? target : "";
    report("Konvert " + src + " in " + dst);

    LibraryFile in, out;
    if (!in.open(src, LibraryFile::Mode::Read)) {
        report(src + " konnte nicht geöffnet werden");
    } else if (!out.create(dst)) {
        report(dst + " konnte nicht geöffnet werden");
    } else {
        if (const Node* h = childStream(in.root, element::FormLib30)) {
            out.root.addStream(element::FormLib30, h->data);
        } else {
            auto legacy = childStream(in.root, element::FormLib);
            auto old = legacy ? ParseLibraryHeader20(legacy->data) : std::nullopt;
            // An unreadable library header does not end the conversion: it is reported, and the
            // forms follow under a header with empty name and release.
            if (!old) report(src + "\\FORMLIB konnte nicht geöffnet werden");
            out.root.addStream(element::FormLib30,
                               old ? freshLibraryHeader(old->name, old->release) : freshLibraryHeader("", ""));
        }
        for (const Node& f : in.root.children) {
            if (!f.storage) continue;
            report(f.name + " Formular konvertieren");
            convertForm(f, out.root.addStorage(f.name), src, report);
            report(f.name + " Formular konvertieren stop");
        }
        if (!out.save()) report(dst + " konnte nicht geöffnet werden");
    }
    report("Konvertierung abgeschloßen");
    return 1;
}
