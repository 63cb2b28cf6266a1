/*
 * Packs named byte strings into a ZIP archive in memory and unpacks one again, with thin wrappers
 * that do the same for files. Building passes once over the members: header and body go to the
 * output while the directory entries gather in a second string, appended at the end. Reading goes
 * backwards: the end record leads to the central directory, the declared sizes are summed, and
 * only then is each member unpacked and compared with its CRC. No state is kept between calls, and
 * a failure anywhere drops the whole result.
 */
#include "utils/zip.h"

#include <zlib.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <set>

#include "utils/files.h"

namespace qvx {

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
// These sizes count the fixed part of a record with its signature. A local header is 4 bytes of
// signature plus the 26 that putCommon writes; a central one has 2 more before those and 14 after,
// 46 in all.
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kEndSize = 22;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kFlagUtf8 = 0x0800;
constexpr std::uint16_t kVersion = 20;  // 2.0: deflate, folders
// In the ZIP format a size or offset field with this value points to a ZIP64 record, so the
// largest usable value is one less.
constexpr std::uint64_t kLimit32 = std::numeric_limits<std::uint32_t>::max();

void put16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Does no bounds check: the caller must know that at + 1 lies inside the view. The casts keep a
// byte of 0x80 or more from being sign-extended into the upper bits.
std::uint16_t get16(std::string_view in, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                      (static_cast<unsigned char>(in[at + 1]) << 8));
}

std::uint32_t get32(std::string_view in, std::size_t at)
{
    // The upper half is widened before the shift; as a promoted int, a value of 0x8000 or more
    // would shift into the sign bit.
    return get16(in, at) | (static_cast<std::uint32_t>(get16(in, at + 2)) << 16);
}

std::uint32_t crcOf(std::string_view data)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // crc32 takes at most uInt bytes a call.
    while (!data.empty()) {
        const auto n = static_cast<uInt>(std::min<std::size_t>(data.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), n);
        data.remove_prefix(n);
    }
    return static_cast<std::uint32_t>(crc);
}

// Raw deflate (no zlib header), as ZIP members carry it.
std::optional<std::string> deflateRaw(std::string_view data)
{
    z_stream zs{};
    // The negative window size asks zlib for a stream without header and trailer, and inflateRaw
    // has to use the same setting.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    // deflateBound gives the worst-case size for this input, which lets a single deflate call with
    // Z_FINISH reach the end of the stream.
    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        return std::nullopt;
    }
    return out;
}

// Accepts a stream only if it ends by itself after exactly the expected number of bytes. With
// expected 5 the buffer holds 6: a stream of 4 ends early, one of 6 fills the spare byte, and both
// are refused. The buffer is allocated up front, so the caller must limit expected first, as
// readMember does.
std::optional<std::string> inflateRaw(std::string_view data, std::size_t expected)
{
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) {
        return std::nullopt;
    }
    // One spare byte shows a stream that unpacks to more than it declared.
    std::string out(expected + 1, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&zs, Z_FINISH);
    const std::size_t produced = zs.total_out;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || produced != expected) {
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}

// The current local time as the DOS date and time ZIP headers keep.
std::pair<std::uint16_t, std::uint16_t> dosNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // The year is stored as an offset from 1980, so an earlier clock is lifted to that year to
    // keep the offset from going negative. 15 March 2024 gives 44 << 9 | 3 << 5 | 15 = 0x586f.
    const int year = std::max(t.tm_year + 1900, 1980);
    const auto date = static_cast<std::uint16_t>(((year - 1980) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
    const auto time = static_cast<std::uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
    return {date, time};
}

// The fields of one member that the local and the central header share.
void putCommon(std::string& out, const ZipMember& m, std::uint16_t method, std::uint32_t crc,
               std::size_t packed, std::pair<std::uint16_t, std::uint16_t> stamp)
{
    put16(out, kVersion);
    put16(out, kFlagUtf8);
    put16(out, method);
    // The pair from dosNow has the date first, but the header wants the time first.
    put16(out, stamp.second);
    put16(out, stamp.first);
    put32(out, crc);
    put32(out, static_cast<std::uint32_t>(packed));
    put32(out, static_cast<std::uint32_t>(m.data.size()));
    put16(out, static_cast<std::uint16_t>(m.name.size()));
    put16(out, 0);  // extra field
}

// The position of the end-of-directory record: the last one whose comment
// reaches exactly to the end of the bytes.
std::optional<std::size_t> findEnd(std::string_view in)
{
    if (in.size() < kEndSize) {
        return std::nullopt;
    }
    const std::size_t lowest = in.size() > kEndSize + 0xffff ? in.size() - kEndSize - 0xffff : 0;
    // The decrement sits inside the test, so the body first sees size - 22 and last sees lowest,
    // and the unsigned index can still visit 0. For an input of 22 bytes, at starts as 1 and the
    // body runs once with 0.
    for (std::size_t at = in.size() - kEndSize + 1; at-- > lowest;) {
        if (get32(in, at) == kEndOfDirectory && at + kEndSize + get16(in, at + 20) == in.size()) {
            return at;
        }
    }
    return std::nullopt;
}

// One member as the central directory entry at `at` describes it; `at` is
// moved past the entry.
// The bytes all count members of the central directory at `at` declare
// they unpack to; nothing when the directory cannot be walked.
std::optional<std::uint64_t> declaredSize(std::string_view in, std::size_t at, std::size_t directoryEnd,
                                          std::uint16_t count)
{
    std::uint64_t total = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        if (at + kCentralHeaderSize > directoryEnd || get32(in, at) != kCentralHeader) {
            return std::nullopt;
        }
        total += get32(in, at + 24);
        at += kCentralHeaderSize + get16(in, at + 28) + get16(in, at + 30) + get16(in, at + 32);
    }
    return total;
}

// A member larger than maxMemberSize sets tooLarge.
std::optional<ZipMember> readMember(std::string_view in, std::size_t& at, std::size_t directoryEnd,
                                    std::size_t maxMemberSize, bool& tooLarge)
{
    if (at + kCentralHeaderSize > directoryEnd || get32(in, at) != kCentralHeader) {
        return std::nullopt;
    }
    const std::uint16_t flags = get16(in, at + 8);
    const std::uint16_t method = get16(in, at + 10);
    const std::uint32_t crc = get32(in, at + 16);
    // Sizes and CRC are taken from the central entry, as a local header may hold zeros when the
    // archive was written as a stream. With 64 bits the sums below cannot overflow.
    const std::uint64_t packed = get32(in, at + 20);
    const std::uint64_t size = get32(in, at + 24);
    const std::size_t nameLength = get16(in, at + 28);
    const std::size_t skip = nameLength + get16(in, at + 30) + get16(in, at + 32);
    const std::uint64_t local = get32(in, at + 42);
    if (at + kCentralHeaderSize + skip > directoryEnd || (flags & kFlagEncrypted) != 0 ||
        (method != kStored && method != kDeflated) || packed == kLimit32 || size == kLimit32 ||
        local == kLimit32) {
        return std::nullopt;
    }
    // Must come before inflateRaw, which allocates the declared size. The flag tells this failure
    // from a damaged archive, since both return nothing.
    if (size > maxMemberSize) {
        tooLarge = true;
        return std::nullopt;
    }
    ZipMember m;
    m.name.assign(in.substr(at + kCentralHeaderSize, nameLength));
    m.deflate = method == kDeflated;
    at += kCentralHeaderSize + skip;

    if (local + kLocalHeaderSize > in.size() || get32(in, local) != kLocalHeader) {
        return std::nullopt;
    }
    // The local header has name and extra lengths of its own, and its extra field may differ from
    // the central one, so the central lengths cannot locate the data.
    const std::uint64_t start = local + kLocalHeaderSize + get16(in, local + 26) + get16(in, local + 28);
    if (start + packed > in.size()) {
        return std::nullopt;
    }
    const std::string_view raw = in.substr(start, packed);
    if (m.deflate) {
        auto data = inflateRaw(raw, size);
        if (!data) {
            return std::nullopt;
        }
        m.data = std::move(*data);
    } else {
        if (packed != size) {
            return std::nullopt;
        }
        m.data.assign(raw);
    }
    if (crcOf(m.data) != crc) {
        return std::nullopt;
    }
    return m;
}

}  // namespace

std::optional<std::string> ZipBuild(const std::vector<ZipMember>& members)
{
    if (members.size() >= 0xffff) {
        return std::nullopt;
    }
    const auto stamp = dosNow();
    std::set<std::string_view> names;
    std::string out;
    std::string directory;
    for (const ZipMember& m : members) {
        if (m.name.empty() || m.name.size() > 0xffff || !names.insert(m.name).second ||
            m.data.size() >= kLimit32) {
            return std::nullopt;
        }
        const std::uint32_t crc = crcOf(m.data);
        std::optional<std::string> packed;
        if (m.deflate) {
            packed = deflateRaw(m.data);
            if (!packed) {
                return std::nullopt;
            }
        }
        const std::string_view body = packed ? std::string_view(*packed) : std::string_view(m.data);
        const std::uint16_t method = packed ? kDeflated : kStored;
        // Taken before the header is appended, because the directory entry must give the position
        // where the local header starts.
        const std::size_t offset = out.size();
        if (offset >= kLimit32) {
            return std::nullopt;
        }

        put32(out, kLocalHeader);
        putCommon(out, m, method, crc, body.size(), stamp);
        out += m.name;
        out += body;

        put32(directory, kCentralHeader);
        put16(directory, kVersion);  // made by
        putCommon(directory, m, method, crc, body.size(), stamp);
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, static_cast<std::uint32_t>(offset));
        directory += m.name;
    }
    const std::size_t directoryOffset = out.size();
    // This covers the packed sizes too: one that did not fit its 32-bit field would have pushed
    // out past this limit, so an archive with a cut-off size is not returned.
    if (directoryOffset + directory.size() >= kLimit32) {
        return std::nullopt;
    }
    out += directory;
    put32(out, kEndOfDirectory);
    put16(out, 0);  // this disk
    put16(out, 0);  // disk of the directory
    put16(out, static_cast<std::uint16_t>(members.size()));
    put16(out, static_cast<std::uint16_t>(members.size()));
    put32(out, static_cast<std::uint32_t>(directory.size()));
    put32(out, static_cast<std::uint32_t>(directoryOffset));
    put16(out, 0);  // comment
    return out;
}

std::optional<std::vector<ZipMember>> ZipReadAll(std::string_view archive, std::size_t maxMemberSize,
                                                 std::size_t maxTotalSize, ZipProblem* problem)
{
    ZipProblem ignored;
    ZipProblem& why = problem ? *problem : ignored;
    // Set first so that the early returns below report it; only the size limits and success
    // replace it.
    why = ZipProblem::Unreadable;
    const auto end = findEnd(archive);
    if (!end) {
        return std::nullopt;
    }
    const std::uint16_t count = get16(archive, *end + 10);
    const std::uint64_t directorySize = get32(archive, *end + 12);
    const std::uint64_t directoryOffset = get32(archive, *end + 16);
    // The directory must end before the end record. This keeps directoryEnd inside the bytes,
    // which declaredSize and readMember rely on when they read an entry.
    if (get16(archive, *end + 4) != 0 || get16(archive, *end + 6) != 0 || get16(archive, *end + 8) != count ||
        directoryOffset + directorySize > *end) {
        return std::nullopt;
    }
    std::vector<ZipMember> members;
    std::size_t at = directoryOffset;
    const std::size_t directoryEnd = directoryOffset + directorySize;
    const auto total = declaredSize(archive, at, directoryEnd, count);
    if (!total) {
        return std::nullopt;
    }
    // Declared sizes are enough to judge by, because readMember refuses a deflated member that
    // unpacks to another size and a stored one whose two sizes differ.
    if (*total > maxTotalSize) {
        why = ZipProblem::TooLarge;
        return std::nullopt;
    }
    bool tooLarge = false;
    for (std::uint16_t i = 0; i < count; ++i) {
        auto m = readMember(archive, at, directoryEnd, maxMemberSize, tooLarge);
        if (!m) {
            if (tooLarge) why = ZipProblem::TooLarge;
            return std::nullopt;
        }
        members.push_back(std::move(*m));
    }
    why = ZipProblem::None;
    return members;
}

std::optional<std::string> ZipReadMember(std::string_view archive, std::string_view name, std::size_t maxMemberSize)
{
    // The whole archive is unpacked to find one member, so damage in another member or a total
    // above kZipMaxTotalSize also gives nothing. If a name is repeated, the first entry wins.
    auto members = ZipReadAll(archive, maxMemberSize);
    if (!members) {
        return std::nullopt;
    }
    for (ZipMember& m : *members) {
        if (m.name == name) {
            return std::move(m.data);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<ZipMember>> ZipReadFile(const std::string& path, ZipProblem* problem)
{
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        if (problem) *problem = ZipProblem::Unreadable;
        return std::nullopt;
    }
    return ZipReadAll(*bytes, kZipMaxMemberSize, kZipMaxTotalSize, problem);
}

std::optional<std::string> ZipReadFileMember(const std::string& path, std::string_view name)
{
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return ZipReadMember(*bytes, name);
}

bool ZipWriteFile(const std::string& path, const std::vector<ZipMember>& members)
{
    const auto bytes = ZipBuild(members);
    // A failed build ends the expression before any write, so an existing file stays as it was.
    return bytes && WriteFileAtomically(path, *bytes);
}

}  // namespace qvx
