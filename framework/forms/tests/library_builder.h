/*
 * Builds small form libraries as trees of compound-file nodes and writes them to disk for the
 * tests. Field records are made first, then blocks from records, variants from blocks, forms from
 * variants and a library from forms; write and read move the finished tree to and from a file.
 * Blocks exist in two generations: the newer one compacts its records and splits off the fonts,
 * while the older one stores the open records unchanged. Texts are copied byte for byte into
 * records, so a caller wanting umlauts there supplies them in the file's encoding.
 */
#pragma once
// Small form libraries built in tests through the compound-file layer.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "cfb/compound_file.h"
#include "testing/test_dir.h"
#include "forms/formlib_format.h"
#include "forms/formlib_records.h"

namespace fixture {

using qvx::cfb::Node;
using qvx::forms::Bytes;
namespace fs = std::filesystem;
namespace open = qvx::forms::open;

// Every directory lies below "forms/", so a name needs to be distinct only among the form tests.
inline fs::path tempDir(const std::string& sub)
{
    return qvx::testing::TestDir("forms/" + sub);
}

inline Bytes openRecord(std::uint8_t kind, int x, int line, int width, int lineCount, const std::string& extra = {})
{
    Bytes r(qvx::forms::kOpenRecordSize, 0);
    // Taken before the extra bytes are appended; adding their length gives the size the record
    // ends up with.
    qvx::forms::putU32(r, open::RecordSize, static_cast<std::uint32_t>(r.size() + extra.size()));
    qvx::forms::putU32(r, open::Kind, kind);
    qvx::forms::putU32(r, open::X, static_cast<std::uint32_t>(x));
    qvx::forms::putU32(r, open::FirstLine, static_cast<std::uint32_t>(line));
    qvx::forms::putU32(r, open::Width, static_cast<std::uint32_t>(width));
    qvx::forms::putU32(r, open::LineCount, static_cast<std::uint32_t>(lineCount));
    qvx::forms::putU32(r, open::Visible, 1);
    qvx::forms::putU32(r, open::ExtraLength, static_cast<std::uint32_t>(extra.size()));
    r.insert(r.end(), extra.begin(), extra.end());
    return r;
}

// The text travels as extra bytes without a closing NUL; its length is known from ExtraLength.
inline Bytes textField(const std::string& text, int x, int line, int width = 400)
{
    return openRecord(qvx::forms::kText, x, line, width, 1, text);
}

inline Bytes dataField(int id, const std::string& name, int x, int line, int width = 400, int type = 12)
{
    Bytes r = openRecord(qvx::forms::kDataField, x, line, width, 1);
    qvx::forms::putU32(r, open::FieldId, static_cast<std::uint32_t>(id));
    // At most 47 bytes of the name are copied. The record is zeroed beforehand, so a cut name
    // still ends in a NUL.
    std::memcpy(r.data() + open::FieldName, name.data(), std::min<std::size_t>(name.size(), 47));
    qvx::forms::putU32(r, open::DataType, static_cast<std::uint32_t>(type));
    return r;
}

inline Bytes joinRecords(const std::vector<Bytes>& records)
{
    // No padding between records: each begins with its own size, and that is how a reader finds
    // the next one.
    Bytes all;
    for (const Bytes& r : records) all.insert(all.end(), r.begin(), r.end());
    return all;
}

// The older library header ("FormLib": "FRF32", version 203, name at 12,
// release at 88) and form header ("FormHeader": name at 4, subject at 52,
// id at 339).
inline Bytes libraryHeader20(const std::string& name, const std::string& release)
{
    Bytes h(qvx::forms::kLibraryHeader20Size, 0);
    qvx::forms::putU32(h, 0, qvx::forms::kLibraryHeader20Size);
    std::memcpy(h.data() + 4, "FRF32", 5);
    // The version is stored low byte first; 203 gives 0xCB and 0.
    h[10] = qvx::forms::kLegacyVersion & 0xFF;
    h[11] = qvx::forms::kLegacyVersion >> 8;
    // Each text is cut one byte short of its space, and the zeroed header supplies the NUL.
    std::memcpy(h.data() + 12, name.data(), std::min<std::size_t>(name.size(), 63));
    std::memcpy(h.data() + 88, release.data(), std::min<std::size_t>(release.size(), 127));
    return h;
}

inline Bytes formHeader20(const std::string& name, const std::string& subject, std::uint32_t id)
{
    Bytes h(qvx::forms::kFormHeader20Size, 0);
    qvx::forms::putU32(h, 0, qvx::forms::kFormHeader20Size);
    std::memcpy(h.data() + 4, name.data(), std::min<std::size_t>(name.size(), 47));
    // The longest subject ends at byte 306, well before the id at 339.
    std::memcpy(h.data() + 52, subject.data(), std::min<std::size_t>(subject.size(), 254));
    qvx::forms::putU32(h, 339, id);
    return h;
}

// A block in the current generation.
inline Node block30(const std::string& name, int id, int band, const std::vector<Bytes>& records)
{
    // The field count in the header is taken from the number of records and is passed on to the
    // compactor too, so the two streams of the block agree. Tests that want a damaged block have
    // to patch the header afterwards.
    Node b;
    b.name = name;
    b.storage = true;
    qvx::forms::BlockHeader h{name, static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(band),
                              static_cast<std::uint32_t>(records.size())};
    b.addStream(qvx::forms::element::BlockHeader30, qvx::forms::BuildBlockHeader30(h));
    Bytes fields, fonts;
    qvx::forms::CompactFieldRecords(joinRecords(records), h.fieldCount, fields, &fonts);
    b.addStream(qvx::forms::element::BlockFields30, fields);
    // A block whose records have no font of their own gets no font stream at all, so loading it
    // also covers the missing stream.
    if (!fonts.empty()) b.addStream(qvx::forms::element::BlockFonts30, fonts);
    return b;
}

// A block in the older generation: 323-byte header, open-form records.
inline Node block20(const std::string& name, int id, int band, const std::vector<Bytes>& records)
{
    // The joined open records go into the stream as they are, so an own font would stay inside its
    // record and no font stream is written.
    Node b;
    b.name = name;
    b.storage = true;
    qvx::forms::BlockHeader h{name, static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(band),
                              static_cast<std::uint32_t>(records.size())};
    b.addStream(qvx::forms::element::BlockHeader, qvx::forms::BuildBlockHeader20(h, false));
    b.addStream(qvx::forms::element::BlockFields, joinRecords(records));
    return b;
}

inline Node variant(const std::string& name, std::initializer_list<Node> blocks)
{
    Node v;
    v.name = name;
    v.storage = true;
    // The nodes are copied in the order given, but in the file the elements are sorted by name,
    // shorter names first. A test must not expect blocks to come back in this order.
    for (const Node& b : blocks) v.children.push_back(b);
    return v;
}

inline Node form30(const std::string& name, int id, std::initializer_list<Node> variants)
{
    Node f;
    f.name = name;
    f.storage = true;
    // The subject is the same for every form, so tests can tell forms apart by name and id only.
    f.addStream(qvx::forms::element::FormHeader30, qvx::forms::BuildFormHeader30({name, "Betreff", static_cast<std::uint32_t>(id), {}}));
    for (const Node& v : variants) f.children.push_back(v);
    return f;
}

inline Node library30(const std::string& release, std::uint16_t version = 300,
                      std::initializer_list<Node> forms = {})
{
    // The root storage carries no name. The version is a parameter so that a test can produce a
    // library newer than the loader accepts.
    Node root;
    root.storage = true;
    qvx::forms::LibraryHeader h;
    h.version = version;
    h.release = release;
    root.addStream(qvx::forms::element::FormLib30, qvx::forms::BuildLibraryHeader30(h));
    for (const Node& f : forms) root.children.push_back(f);
    return root;
}

inline void write(const fs::path& path, const Node& root)
{
    std::string error;
    // Throws instead of using an assertion, so a library that could not be written stops the test
    // right here and not with a puzzling load error later.
    if (!qvx::cfb::writeFile(path.string(), root, error)) throw std::runtime_error(error);
}

inline Node read(const fs::path& path)
{
    // Throws too, because the fatal assertions of the test framework cannot be used in a function
    // that returns a value. With write it lets a test load a tree, change one node and store it
    // again.
    Node root;
    std::string error;
    if (!qvx::cfb::readFile(path.string(), root, error)) throw std::runtime_error(error);
    return root;
}

inline std::string fileBytes(const fs::path& path)
{
    // Binary mode keeps line ends as they are on every platform. A file that cannot be opened
    // gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The block names of a loaded form in slot order.
template <class Form>
std::vector<std::string> blockNames(const Form* form)
{
    // Slot order matters to the callers, since it shows in which order the loader took the blocks.
    // An empty form gives an empty list.
    std::vector<std::string> names;
    for (int i = 0; i < form->BlockCount; ++i) names.emplace_back(qvx::forms::BlockName(form->Blocks[i]));
    return names;
}

}  // namespace fixture
