// Old form files; see old_forms.h.
#include "old_forms.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "BtrieveReader/old_files.h"
#include "files.h"
#include "forms/formlib_convert.h"
#include "utils/codepage.h"
#include "utils/date.h"
#include "utils/msgbox.h"

namespace legacy {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Rebuilds old form files as nested storages and folds the result into a library. ConvertForms
// drives it: for each file ConvertOldFormFile loads one stream into memory and walks it from front
// to back through a single Reader, with ConvertForm taking forms, blocks and field records in turn
// and ConvertFieldRecord rewriting each record. The Reader's position is the shared state, so
// pieces must be taken in file order; take refuses a piece that runs past the end and leaves the
// position where it was. MergeFormFile reads the rewritten file from disk, so it has to follow a
// successful conversion.
struct Reader {
    const Bytes& bytes;
    std::size_t at = 0;
    bool take(std::size_t n, const std::uint8_t*& p)
    {
        if (at + n > bytes.size())
            return false;
        p = bytes.data() + at;
        at += n;
        return true;
    }
};

// The cast to 16 bits sets the sign before widening: the bytes FF FF give -1 here and 65535 in
// U16.
std::int32_t S16(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | p[1] << 8); }
std::int32_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::int32_t S32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t S8(const std::uint8_t* p) { return static_cast<std::int8_t>(p[0]); }
void Put32(Bytes& b, std::size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); }
void Put16(Bytes& b, std::size_t at, std::uint16_t v) { std::memcpy(b.data() + at, &v, 2); }
// Copies at most room - 1 bytes and writes no terminator itself, so the buffer must already be
// zeroed for the text to end in a zero byte.
void PutText(Bytes& b, std::size_t at, const std::string& text, std::size_t room)
{
    std::memcpy(b.data() + at, text.data(), std::min(text.size(), room - 1));
}
// Stops at the first zero byte or after room bytes, so a field filled to its last byte needs no
// terminator.
std::string TextAt(const std::uint8_t* p, std::size_t room)
{
    const char* c = reinterpret_cast<const char*>(p);
    return std::string(c, strnlen(c, room));
}

// The length test comes first because std::equal gets no end for b and would otherwise read past
// it.
bool SameText(const std::string& a, const char* b)
{
    return a.size() == std::strlen(b)
           && std::equal(a.begin(), a.end(), b, [](unsigned char x, unsigned char y) {
                  return std::tolower(x) == std::tolower(y);
              });
}

// The name gets bytes 12 to 75, at most 63 characters and a zero, so that it ends right before the
// first date at 76. Without dated, the dates and the form count stay zero.
Bytes LibraryHeader(const std::string& name, std::int32_t forms, bool dated)
{
    Bytes b(343, 0);
    Put32(b, 0, 343);
    std::memcpy(b.data() + 4, "FRF32", 5);
    Put16(b, 10, 203);
    PutText(b, 12, name, 64);
    if (dated) {
        Put32(b, 76, static_cast<std::int32_t>(btrv::StoredToday()));
        Put32(b, 80, static_cast<std::int32_t>(btrv::StoredToday()));
        Put32(b, 84, forms);
    }
    return b;
}

// Reuses a storage of that name, so two forms that map to the same storage name end up in one
// storage, where the later one replaces the header and the blocks of equal name.
cfb::Node& StorageOf(cfb::Node& parent, const std::string& name)
{
    if (cfb::Node* n = parent.child(name); n && n->storage)
        return *n;
    return parent.addStorage(name);
}

void SetStream(cfb::Node& parent, const std::string& name, Bytes bytes)
{
    if (cfb::Node* n = parent.child(name); n && !n->storage)
        n->data = std::move(bytes);
    else
        parent.addStream(name, std::move(bytes));
}

// The streams of one form read from "CONTENTS".
bool ConvertForm(Reader& in, int version, cfb::Node& root, RunView& view)
{
    const std::uint8_t* h;
    // The newer version's head is two bytes longer, and the two values read behind the name move
    // by the same two bytes: 55 becomes 57 and 91 becomes 93.
    std::size_t headSize = version == 101 ? 93 : 95;
    if (!in.take(headSize, h))
        return false;
    // Names are held as UTF-8 for storage names and messages, and turned back to Windows-1252 for
    // the fixed header fields.
    std::string name = qvx::cp1252ToUtf8(TextAt(h, 53));
    std::int32_t a = U16(h + (version == 101 ? 55 : 57));
    std::int32_t blocks = S16(h + (version == 101 ? 91 : 93));
    cfb::Node& form = StorageOf(root, FormStorageName(name));
    Bytes header(419, 0);
    Put32(header, 0, 419);
    PutText(header, 4, qvx::utf8ToCp1252(name), 48);
    Put32(header, 339, a);
    Put32(header, 411, blocks);
    SetStream(form, "FormHeader", std::move(header));
    cfb::Node& variant = StorageOf(form, "Default");
    view.Status("Konvertiere Formular " + name);
    view.Range(blocks);
    for (std::int32_t b = 0; b < blocks; ++b) {
        const std::uint8_t* bh;
        if (!in.take(30, bh))
            return false;
        std::string blockName = qvx::cp1252ToUtf8(TextAt(bh, 21));
        std::int32_t fields = S16(bh + 28);
        Bytes blockHeader(323, 0);
        Put32(blockHeader, 0, 323);
        PutText(blockHeader, 4, qvx::utf8ToCp1252(blockName), 48);
        Put32(blockHeader, 307, U16(bh + 23));
        Put32(blockHeader, 311, S8(bh + 25));
        Put32(blockHeader, 315, S16(bh + 26));
        Put32(blockHeader, 319, fields);
        Bytes records;
        for (std::int32_t f = 0; f < fields; ++f) {
            const std::uint8_t* fr;
            if (!in.take(75, fr))
                return false;
            // A negative length counts as zero; cast directly to size_t it would become a huge
            // number. With a length of 10 the record takes 85 bytes from the stream and yields
            // 226.
            std::size_t extra = static_cast<std::size_t>(std::max(S16(fr + 73), 0));
            const std::uint8_t* tail;
            if (!in.take(extra, tail))
                return false;
            // ConvertFieldRecord expects the extra bytes directly behind the 75 fixed ones, so
            // both parts are joined first.
            Bytes whole(fr, fr + 75);
            whole.insert(whole.end(), tail, tail + extra);
            Bytes converted = ConvertFieldRecord(whole.data(), extra);
            records.insert(records.end(), converted.begin(), converted.end());
        }
        cfb::Node& block = StorageOf(variant, blockName);
        SetStream(block, "BlockHeader", std::move(blockHeader));
        SetStream(block, "BlockFields", std::move(records));
        view.Position(b + 1);
    }
    return true;
}

}  // namespace

std::string FormStorageName(const std::string& original)
{
    std::string name = original;
    // The two renamings run before the slash is replaced; otherwise "Mahnung/Kontoauszug" would
    // become "Mahnung_Kontoauszug" and no longer match.
    if (SameText(name, "Mahnung/Kontoauszug"))
        name = "Mahnung-Kontoauszug";
    else if (SameText(name, "Inventur-Protokoll"))
        name = "Inv.prot.-Zählliste";
    std::size_t slash = name.find('/');
    if (slash == std::string::npos)
        slash = name.find('\\');
    if (slash != std::string::npos)
        name[slash] = '_';
    if (SameText(name, "Lastschrift") || SameText(name, "Scheck") || SameText(name, "Überweisung"))
        name += " (D)";
    return name;
}

// The source must hold 75 + extra readable bytes. The first 56 bytes of the result have the same
// layout for all kinds; what follows depends on the kind, and an unknown kind leaves that part
// zero.
Bytes ConvertFieldRecord(const std::uint8_t* o, std::size_t extra)
{
    Bytes n(216 + extra, 0);
    Put32(n, 0, static_cast<std::int32_t>(216 + extra));
    std::int32_t kind = o[2];
    Put32(n, 4, kind);
    // Position and width are scaled by 15, so 100 becomes 1500. They are kept in variables and
    // stored only after the switch, because kind 3 may still change them.
    std::int32_t x = S16(o + 3) * 15;
    Put32(n, 12, S16(o + 5));
    std::int32_t width = S16(o + 7) * 15;
    Put32(n, 20, S16(o + 9));
    Put32(n, 24, S16(o + 11));
    Put32(n, 28, S16(o + 13));
    switch (kind) {
    case 1:
        Put32(n, 56, S16(o + 15));
        Put32(n, 60, S8(o + 17));
        Put32(n, 64, S8(o + 18));
        break;
    case 2:
    case 7:
        Put32(n, 56, U16(o + 15));
        // The old text may have 51 bytes, the new field has 48: longer text is cut to 47
        // characters so that it ends before the value at 108.
        PutText(n, 60, TextAt(o + 17, 51), 48);
        Put32(n, 108, S16(o + 68));
        Put32(n, 112, S8(o + 70));
        Put32(n, 116, S8(o + 71));
        Put32(n, 120, S8(o + 72));
        break;
    case 3: {
        Put32(n, 56, U16(o + 15));
        Put32(n, 60, U16(o + 17));
        Put32(n, 64, S32(o + 19));
        std::int32_t style = U16(o + 23);
        Put32(n, 68, style);
        Put32(n, 72, S16(o + 25));
        // An old width of 1 becomes width 0, and the style decides the shift. From an old position
        // of 100, styles 6 and 7 stay at 1500, styles 8 and 9 move to 1515 and turn into 0 and 1,
        // and other styles keep their number and move to 1507.
        if (S16(o + 7) == 1) {
            width = 0;
            switch (style) {
            case 6: Put32(n, 68, 0); break;
            case 7: Put32(n, 68, 1); break;
            case 8: Put32(n, 68, 0); x += 15; break;
            case 9: Put32(n, 68, 1); x += 15; break;
            default: x += 7; break;
            }
        }
        break;
    }
    case 4:
    case 5:
        Put32(n, 56, U16(o + 15));
        Put32(n, 60, U16(o + 17));
        Put32(n, 64, S32(o + 19));
        Put32(n, 68, S8(o + 23));
        Put32(n, 72, U16(o + 24));
        Put32(n, 76, S32(o + 26));
        Put32(n, 80, U16(o + 30));
        Put32(n, 84, S16(o + 32));
        break;
    case 6:
        Put32(n, 60, S16(o + 17));
        Put32(n, 64, U16(o + 19));
        break;
    default: break;
    }
    Put32(n, 8, x);
    Put32(n, 16, width);
    // The extra bytes are carried over unchanged, from offset 75 to offset 216.
    std::memcpy(n.data() + 216, o + 75, extra);
    return n;
}

// Everything is built in memory and the file is written only at the very end, so each earlier
// return leaves it as it was, even when a form breaks off halfway.
bool ConvertOldFormFile(RunView& view, const std::string& path)
{
    view.Status("Konvertiere " + std::filesystem::path(path).filename().string());
    cfb::Node root;
    std::string error;
    if (!cfb::readFile(path, root, error))
        return false;
    const cfb::Node* contents = root.child("CONTENTS");
    if (!contents || contents->storage)
        return false;
    // Copied because the steps below add children to root, which could move the node that contents
    // points to. The Reader keeps only a reference, so this copy must outlive it.
    Bytes data = contents->data;
    Reader in{data};
    const std::uint8_t* head;
    if (!in.take(32, head))
        return false;
    std::int32_t version = S16(head + 3);
    std::int32_t forms = S16(head + 30);
    if (version != 101 && version != 112)
        return false;
    SetStream(root, "FormLib", LibraryHeader(TextAt(head + 5, 25), forms, true));
    for (std::int32_t f = 0; f < forms; ++f)
        if (!ConvertForm(in, version, root, view))
            return false;
    // With "CONTENTS" gone, a second conversion of the same file fails at the lookup above instead
    // of converting twice.
    root.children.erase(std::remove_if(root.children.begin(), root.children.end(),
                                       [](const cfb::Node& n) { return !n.storage && SameText(n.name, "CONTENTS"); }),
                        root.children.end());
    return cfb::writeFile(path, root, error);
}

// Replaces the given variant of each form as a whole and leaves the form's other variants alone,
// while the form header is overwritten for all of them. The library on disk changes only through
// the final write.
bool MergeFormFile(RunContext& run, const std::string& library, const std::string& path, const std::string& variant)
{
    cfb::Node target, source;
    target.storage = true;
    std::string error;
    std::error_code ec;
    // A company converted just now has no library of its own yet: it is
    // made here.
    bool exists = std::filesystem::exists(library, ec);
    if ((exists && !cfb::readFile(library, target, error)) || !cfb::readFile(path, source, error))
        return false;
    const cfb::Node* header = source.child("FormLib");
    // The size check also covers the version read at offset 10 below.
    if (!header || header->storage || header->data.size() < 343)
        return false;
    std::int32_t version = U16(header->data.data() + 10);
    if (version != 203) {
        char line[600];
        std::snprintf(line, sizeof line, "%s hat nicht die aktuelle Version (%d!=%d)\n", path.c_str(), version, 203);
        run.protocol.Write(line);
        return false;
    }
    // A library of the current layout keeps its own header.
    if (!target.child("FormLib30"))
        SetStream(target, "FormLib", LibraryHeader("QVXGlobalFormularLibrary", 0, false));
    for (const cfb::Node& form : source.children) {
        if (!form.storage)
            continue;
        run.view.Status("Merge Formular " + form.name);
        run.view.Range(1);
        cfb::Node& into = StorageOf(target, form.name);
        if (const cfb::Node* header30 = form.child("FormHeader"))
            SetStream(into, "FormHeader", header30->data);
        if (const cfb::Node* defaults = form.child("DEFAULT")) {
            cfb::Node copy = *defaults;
            copy.name = variant;
            if (cfb::Node* old = into.child(variant))
                *old = std::move(copy);
            else
                into.children.push_back(std::move(copy));
        }
        run.view.Position(1);
    }
    if (!cfb::writeFile(library, target, error)) {
        LogMsg(-1, "OLE-Fehler %s", error.c_str());
        return false;
    }
    return true;
}

// A file that fails is noted in the protocol and the next one is tried. The source folder must end
// with a separator, since the file name is appended directly.
void ConvertForms(RunContext& run, const FormStepOptions& options)
{
    run.protocol.FormsStart();
    std::vector<std::string> files;
    for (const auto& name : FilesMatching(options.sourceFolder, "*.frf"))
        if (name.find('~') == std::string::npos)
            files.push_back(name);
    if (!files.empty()) {
        run.protocol.Write("Konvertiere vorhandene Formulare in die Datei:\n" + options.library);
        for (const auto& name : files) {
            std::string path = options.sourceFolder + name;
            run.protocol.Write("\nKonvertiere Formular:   " + name + "\nStatus");
            bool converted = ConvertOldFormFile(run.view, path);
            run.protocol.Write(std::string("\nKonvertierung:          ") + (converted ? "OK" : "Fehlerhaft"));
            if (converted) {
                bool merged = MergeFormFile(run, options.library, path, options.variant);
                run.protocol.Write(std::string("\nMerging:                ") + (merged ? "OK" : "Fehlerhaft"));
            }
        }
        // Runs once after all files, as soon as at least one was found, even if none of them could
        // be converted or merged.
        bool adjusted = FormVersionCheck(nullptr, options.library.c_str(), options.global ? 1 : 0,
                                         options.formTemplate.c_str());
        run.protocol.Write(std::string("\n\nAnpassung:              ") + (adjusted ? "OK" : "Fehlerhaft"));
    }
    run.protocol.FormsEnd();
}

}  // namespace legacy
