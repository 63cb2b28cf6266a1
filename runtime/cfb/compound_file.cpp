/*
 * Reads a compound file into a tree of Node values and writes such a tree back, using libgsf. Both
 * readers open a libgsf input and hand it to one shared routine, which walks the storages
 * recursively and copies each stream into memory, so the finished tree holds no libgsf objects.
 * Writing checks the names in the whole tree first, then builds the file under the temporary path
 * that WriteFileAtomically supplies. The public read and write functions make sure the library is
 * loaded before their first libgsf call, and report failure by returning false with a German
 * message in error.
 */
#include "cfb/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "utils/files.h"
#include "utils/shared_library.h"
#include "utils/strings.h"

namespace qvx::cfb {
namespace {

// libgsf is loaded on the first compound file read or written, not at
// every start of the suite: it brings GLib, GObject, GIO and libxml2. The
// GLib functions come through it, as it is linked to them.
#define KONTORA_GSF_FUNCTIONS(X)  \
    X(g_error_free)               \
    X(g_object_unref)             \
    X(g_type_check_instance_is_a) \
    X(gsf_infile_child_by_index)  \
    X(gsf_infile_get_type)        \
    X(gsf_infile_msole_new)       \
    X(gsf_infile_name_by_index)   \
    X(gsf_infile_num_children)    \
    X(gsf_init)                   \
    X(gsf_input_memory_new)       \
    X(gsf_input_read)             \
    X(gsf_input_size)             \
    X(gsf_input_stdio_new)        \
    X(gsf_outfile_msole_new)      \
    X(gsf_outfile_new_child)      \
    X(gsf_output_close)           \
    X(gsf_output_stdio_new)       \
    X(gsf_output_write)

// The function list is expanded twice, for the members and again in the constructor to bind them,
// so a new function needs only an entry in the list. gsf_init runs only if binding left no error,
// because it is itself one of the bound functions.
struct GsfLibrary : SharedLibrary {
    KONTORA_GSF_FUNCTIONS(KONTORA_SHARED_MEMBER)
    GsfLibrary() : SharedLibrary("libgsf-1.so.114")
    {
        KONTORA_GSF_FUNCTIONS(KONTORA_SHARED_BIND)
        if (error().empty()) gsf_init();
    }
};

const GsfLibrary& gsf()
{
    // Built on the first call and kept until the process ends. A failed load is kept as well:
    // later calls report the same failure and do not try again.
    static const GsfLibrary library;
    return library;
}

// Whether the library is there; else error says so.
bool gsfLoaded(std::string& error)
{
    if (gsf().error().empty()) return true;
    error = gsf().failure();
    return false;
}

// The object's class checks and casts, which GObject's macros would do
// through functions of the library.
GsfInfile* asInfile(GsfInput* in)
{
    // The result is the same object under another type, with no reference added, so it must not be
    // released separately.
    return gsf().g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(in), gsf().gsf_infile_get_type())
               ? reinterpret_cast<GsfInfile*>(in)
               : nullptr;
}

// UTF-8 names as the format counts them: in UTF-16 units.
std::size_t utf16Length(std::string_view s)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        // Continuation bytes add nothing; the lead byte counts for the whole character. Lead bytes
        // from 0xF0 start four-byte sequences, which need a surrogate pair in UTF-16. A name of
        // one ASCII letter, one "ä" and one emoji has 1 + 2 + 4 = 7 bytes and counts 1 + 1 + 2 =
        // 4.
        if ((c & 0xC0) == 0x80) continue;
        n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

// Consumes err: the message is copied before the GError is freed, so the caller must not use err
// afterwards. A null err gives the fallback.
std::string takeError(GError* err, const char* fallback)
{
    std::string msg = err && err->message ? err->message : fallback;
    if (err) gsf().g_error_free(err);
    return msg;
}

bool readStream(GsfInput* in, std::vector<std::uint8_t>& out)
{
    gsf_off_t size = gsf().gsf_input_size(in);
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    // An empty stream is valid and finishes here, so a null result from the read below can be
    // taken as failure.
    if (size == 0) return true;
    return gsf().gsf_input_read(in, static_cast<std::size_t>(size), out.data()) != nullptr;
}

bool readChildren(GsfInfile* dir, Node& node, std::string& error, int depth)
{
    // Bounds the recursion on deeply nested or damaged input. The root is read at depth 0, so a
    // storage 64 levels below it still passes and one at level 65 fails the whole read.
    if (depth > 64) {
        error = "Die Verbunddatei ist zu tief verschachtelt.";
        return false;
    }
    int n = gsf().gsf_infile_num_children(dir);
    for (int i = 0; i < n; ++i) {
        GsfInput* in = gsf().gsf_infile_child_by_index(dir, i);
        if (!in) {
            error = "Ein Element der Verbunddatei kann nicht gelesen werden.";
            return false;
        }
        Node child;
        const char* name = gsf().gsf_infile_name_by_index(dir, i);
        child.name = name ? name : "";
        bool ok = true;
        // libgsf reports storages as infiles with children (or -1 for streams).
        GsfInfile* storage = asInfile(in);
        // Zero children still means a storage, so an empty storage is not mistaken for a stream.
        if (storage && gsf().gsf_infile_num_children(storage) >= 0) {
            child.storage = true;
            ok = readChildren(storage, child, error, depth + 1);
        } else if (!readStream(in, child.data)) {
            error = "Der Datenstrom \"" + child.name + "\" kann nicht gelesen werden.";
            ok = false;
        }
        // Released on success and failure alike, and only after the recursion, since storage
        // points to this same object.
        gsf().g_object_unref(in);
        if (!ok) return false;
        node.children.push_back(std::move(child));
    }
    return true;
}

bool readFromInput(GsfInput* input, Node& root, std::string& error)
{
    GError* err = nullptr;
    GsfInfile* infile = gsf().gsf_infile_msole_new(input, &err);
    if (!infile) {
        error = "Die Datei ist keine gültige Verbunddatei (" + takeError(err, "unbekannter Fehler") + ").";
        return false;
    }
    // The caller's tree is replaced only once the file has opened as a compound file. A failure
    // after this point leaves root partly filled.
    root = Node{};
    root.storage = true;
    bool ok = readChildren(infile, root, error, 0);
    gsf().g_object_unref(infile);
    return ok;
}

// The root's own name is not checked. Children are followed only below storages, which matches
// what writeChildren writes.
bool checkNames(const Node& node, std::string& error)
{
    for (const auto& c : node.children) {
        if (c.name.empty() || utf16Length(c.name) > kMaxNameLength) {
            error = "Der Elementname \"" + c.name + "\" ist leer oder länger als 31 Zeichen.";
            return false;
        }
        if (c.storage && !checkNames(c, error)) return false;
    }
    return true;
}

bool writeChildren(GsfOutfile* dir, const Node& node)
{
    for (const auto& c : node.children) {
        GsfOutput* out = gsf().gsf_outfile_new_child(dir, c.name.c_str(), c.storage);
        if (!out) return false;
        bool ok = c.storage ? writeChildren(reinterpret_cast<GsfOutfile*>(out), c)
                            : (c.data.empty() || gsf().gsf_output_write(out, c.data.size(), c.data.data()));
        // The close comes first in the expression so that it runs even after a failed write, and
        // its own failure counts too. Each child is closed and released before the next sibling is
        // created.
        ok = gsf().gsf_output_close(out) && ok;
        gsf().g_object_unref(out);
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// Returns the first match in stored order, or null. The pointer refers into children, so it should
// not be kept while that list changes.
const Node* Node::child(std::string_view childName) const
{
    for (const auto& c : children)
        if (equalNoCaseAscii(c.name, childName)) return &c;
    return nullptr;
}

Node* Node::child(std::string_view childName)
{
    return const_cast<Node*>(static_cast<const Node*>(this)->child(childName));
}

// Appends without looking for an existing child of the same name. Use the returned reference
// before adding further children to the same node, as growth may move the elements.
Node& Node::addStorage(std::string childName)
{
    Node n;
    n.name = std::move(childName);
    n.storage = true;
    children.push_back(std::move(n));
    return children.back();
}

Node& Node::addStream(std::string childName, std::vector<std::uint8_t> bytes)
{
    Node n;
    n.name = std::move(childName);
    n.data = std::move(bytes);
    children.push_back(std::move(n));
    return children.back();
}

bool readFile(const std::string& path, Node& root, std::string& error)
{
    if (!gsfLoaded(error)) return false;
    GError* err = nullptr;
    GsfInput* input = gsf().gsf_input_stdio_new(path.c_str(), &err);
    if (!input) {
        error = "Die Datei \"" + path + "\" kann nicht geöffnet werden (" +
                takeError(err, "unbekannter Fehler") + ").";
        return false;
    }
    bool ok = readFromInput(input, root, error);
    gsf().g_object_unref(input);
    return ok;
}

bool readMemory(const std::vector<std::uint8_t>& bytes, Node& root, std::string& error)
{
    if (!gsfLoaded(error)) return false;
    // FALSE leaves the buffer with the caller: libgsf reads from bytes without freeing it, and the
    // input is released before this function returns.
    GsfInput* input = gsf().gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE);
    if (!input) {
        error = "Die Verbunddatei ist leer.";
        return false;
    }
    bool ok = readFromInput(input, root, error);
    gsf().g_object_unref(input);
    return ok;
}

bool writeFile(const std::string& path, const Node& root, std::string& error)
{
    // Names are checked first, so a bad name fails before the library is loaded or a file is
    // touched.
    if (!checkNames(root, error) || !gsfLoaded(error)) return false;
    // Tells the two failures apart: the new file could not be opened, or it was opened and
    // something later went wrong. If the callback was never reached, cause is empty and errno
    // supplies the reason.
    bool created = false;
    std::string cause;  // why the new file could not be opened for writing
    bool ok = WriteFileAtomically(path, [&](const std::string& tmp) {
        GError* err = nullptr;
        GsfOutput* sink = gsf().gsf_output_stdio_new(tmp.c_str(), &err);
        if (!sink) {
            cause = takeError(err, "unbekannter Fehler");
            return false;
        }
        created = true;
        GsfOutfile* outfile = gsf().gsf_outfile_msole_new(sink);
        bool written = outfile && writeChildren(outfile, root);
        // Closing the compound file writes its directory and closes the sink.
        if (outfile) {
            written = gsf().gsf_output_close(reinterpret_cast<GsfOutput*>(outfile)) && written;
            gsf().g_object_unref(outfile);
        } else {
            // With no outfile there is nothing to close the sink on its behalf, so it is closed
            // directly.
            gsf().gsf_output_close(sink);
        }
        // Our own reference to the sink is dropped on both paths, before WriteFileAtomically gets
        // the result.
        gsf().g_object_unref(sink);
        return written;
    });
    if (ok) return true;
    if (created)
        error = "Die Datei \"" + path + "\" kann nicht geschrieben werden.";
    else
        error = "Die Datei \"" + path + "\" kann nicht angelegt werden (" +
                (cause.empty() ? std::string(std::strerror(errno)) : cause) + ").";
    return false;
}

// Compares only the first eight bytes and does not need libgsf. A file that cannot be opened or is
// shorter gives false; true does not promise that readFile will succeed.
bool isCompoundFile(const std::string& path)
{
    static const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::ifstream f(path, std::ios::binary);
    unsigned char head[8] = {};
    if (!f.read(reinterpret_cast<char*>(head), 8)) return false;
    return std::equal(head, head + 8, sig);
}

}  // namespace qvx::cfb
