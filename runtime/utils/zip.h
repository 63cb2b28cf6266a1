#pragma once
// ZIP containers, as OpenDocument and DOCX files are: an archive is built
// whole in memory from its members (stored or deflated through zlib) and
// read back member by member. Only what those formats use is supported: no
// encryption, no ZIP64 (no archive or member of 4 GiB or more), no split
// archives. Reading never trusts the archive: every offset and size is
// checked against the bytes at hand and every member's CRC is verified; an
// archive that fails a check is not read at all (nothing is answered).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvx {

struct ZipMember {
    std::string name;  // "content.xml", "META-INF/manifest.xml" (UTF-8, "/" as separator)
    std::string data;  // the member's bytes, uncompressed
    bool deflate = true;  // false stores it as it is (an OpenDocument's "mimetype" must be stored)
};

// The archive's bytes with the members in the given order. Nothing when a
// member name is empty or repeated, or a size does not fit the format.
std::optional<std::string> ZipBuild(const std::vector<ZipMember>& members);

// What a reader unpacks at most: per member, and all members together
// (a small archive may declare huge members; each is checked against what
// it declares before anything is unpacked).
inline constexpr std::size_t kZipMaxMemberSize = 64u << 20;
inline constexpr std::size_t kZipMaxTotalSize = 256u << 20;

// Why an archive was not read.
enum class ZipProblem { None, Unreadable, TooLarge };

// All members of an archive, in their order in its central directory.
// Nothing when the bytes are no readable archive (see above), a member
// would unpack to more than maxMemberSize bytes or all of them to more than
// maxTotalSize; problem (when given) tells which.
std::optional<std::vector<ZipMember>> ZipReadAll(std::string_view archive, std::size_t maxMemberSize = kZipMaxMemberSize,
                                                 std::size_t maxTotalSize = kZipMaxTotalSize,
                                                 ZipProblem* problem = nullptr);

// One member's bytes; nothing when the archive cannot be read or has no
// member of that name.
std::optional<std::string> ZipReadMember(std::string_view archive, std::string_view name,
                                         std::size_t maxMemberSize = kZipMaxMemberSize);

// The same for archive files; nothing also when the file cannot be read.
std::optional<std::vector<ZipMember>> ZipReadFile(const std::string& path, ZipProblem* problem = nullptr);
std::optional<std::string> ZipReadFileMember(const std::string& path, std::string_view name);

// Writes the archive to path whole or not at all (WriteFileAtomically);
// false when it cannot be built or written.
bool ZipWriteFile(const std::string& path, const std::vector<ZipMember>& members);

}  // namespace qvx
