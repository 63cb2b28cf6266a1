// The tests' Btrieve engine; see test_engine.h.
#include "test_engine.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

namespace btrvtest {
namespace {

// Stands in for a Btrieve client by keeping whole files in memory. Open reads a file into g_files
// under a new id and stores that id in the first four bytes of the caller's position block, which
// later calls use to find it. Steps, key search and insert work on that copy, and close writes it
// back if something was inserted, so inserted rows reach the disk at close. Create writes straight
// to disk. Before any of this, BTRCALL counts the call and answers a failure ordered through
// TestEngineFail.
void PutU32(std::ofstream& out, std::uint32_t v)
{
    // Shifting fixes the byte order whatever the host: 300 (0x12C) is stored as 2C 01 00 00.
    char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}

// False at the end of the stream, which is how ReadTestFile notices that no further record
// follows; v then keeps its old value.
bool GetU32(std::ifstream& in, std::uint32_t& v)
{
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4))
        return false;
    // The top byte is made unsigned before the shift, as a promoted int would be shifted into its
    // sign bit from 0x80 on.
    v = b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t(b[3]) << 24;
    return true;
}

}  // namespace

bool WriteTestFile(const std::string& path, const TestFile& file)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write("TBTR", 4);
    PutU32(out, static_cast<std::uint32_t>(file.createBlock.size()));
    out.write(reinterpret_cast<const char*>(file.createBlock.data()), static_cast<std::streamsize>(file.createBlock.size()));
    for (const auto& r : file.records) {
        PutU32(out, static_cast<std::uint32_t>(r.size()));
        out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
    }
    return static_cast<bool>(out);
}

std::vector<std::uint8_t> MemoPiece(std::int32_t number, std::int32_t next, const std::string& text)
{
    // At least 12 bytes, so a text of none or one character is followed by zero bytes; "im " gives
    // 10 + 3 = 13.
    std::vector<std::uint8_t> r(std::max<std::size_t>(12, 10 + text.size()), 0);
    std::memcpy(r.data(), &number, 4);
    std::memcpy(r.data() + 4, &next, 4);
    auto length = static_cast<std::int16_t>(text.size());
    std::memcpy(r.data() + 8, &length, 2);
    std::memcpy(r.data() + 10, text.data(), text.size());
    return r;
}

bool ReadTestFile(const std::string& path, TestFile& file)
{
    std::ifstream in(path, std::ios::binary);
    char magic[4];
    std::uint32_t size = 0;
    if (!in.read(magic, 4) || std::memcmp(magic, "TBTR", 4) != 0 || !GetU32(in, size))
        return false;
    file.createBlock.resize(size);
    if (!in.read(reinterpret_cast<char*>(file.createBlock.data()), size))
        return false;
    file.records.clear();
    // No further length ends the file normally, but a length without its full record makes the
    // whole read fail.
    while (GetU32(in, size)) {
        std::vector<std::uint8_t> r(size);
        if (!in.read(reinterpret_cast<char*>(r.data()), size))
            return false;
        file.records.push_back(std::move(r));
    }
    return true;
}

}  // namespace btrvtest

namespace {

using btrvtest::TestFile;

struct OpenFile {
    std::string path;
    TestFile content;
    // Index of the current record; -1 stands before the first and the record count behind the
    // last.
    long current = -1;
    bool changed = false;
};

std::map<std::uint32_t, std::unique_ptr<OpenFile>> g_files;
// Ids start at 1, so a zeroed position block finds no open file.
std::uint32_t g_next = 1;
// -2 matches no operation, because operation numbers are unsigned and -1 means any.
int g_failOperation = -2;
int g_failStatus = 0;
int g_failTimes = 0;
std::map<int, int> g_calls;
int g_lastKeyLength = 0;

// Reading past the end gives 0, so a creation block too short for a key definition counts as one
// without a key.
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return at + 2 <= b.size() ? static_cast<std::uint16_t>(b[at] | b[at + 1] << 8) : 0;
}

OpenFile* FileOf(void* positionBlock)
{
    std::uint32_t id;
    std::memcpy(&id, positionBlock, 4);
    auto it = g_files.find(id);
    return it == g_files.end() ? nullptr : it->second.get();
}

// A buffer too small gets the part that fits and status 22: with room for 10 of 26 bytes, 10 are
// copied and length becomes 10.
std::int16_t Deliver(const std::vector<std::uint8_t>& record, void* data, std::uint32_t* length)
{
    std::uint32_t room = *length;
    std::uint32_t n = std::min<std::uint32_t>(room, static_cast<std::uint32_t>(record.size()));
    std::memcpy(data, record.data(), n);
    *length = n;
    return n < record.size() ? 22 : 0;
}

std::int16_t Step(OpenFile* f, int operation, void* data, std::uint32_t* length)
{
    long count = static_cast<long>(f->content.records.size());
    switch (operation) {
    case 33: f->current = 0; break;
    case 34: f->current = count - 1; break;
    case 24: f->current = f->current + 1; break;
    default: f->current = f->current - 1; break;
    }
    if (f->current < 0 || f->current >= count) {
        // Holding the position just outside the rows keeps repeated steps from drifting. With two
        // records, two steps past the end both leave it at 2, and one step back delivers the last
        // record.
        f->current = f->current < 0 ? -1 : count;
        return 9;
    }
    return Deliver(f->content.records[static_cast<std::size_t>(f->current)], data, length);
}

std::int16_t GetEqual(OpenFile* f, const void* key, void* data, std::uint32_t* length)
{
    std::uint16_t position = U16(f->content.createBlock, 16);
    std::uint16_t keyLength = U16(f->content.createBlock, 18);
    // Position is 1-based, so 0 must be refused before 1 is subtracted from it below.
    if (U16(f->content.createBlock, 4) == 0 || position == 0)
        return 6;
    for (std::size_t i = 0; i < f->content.records.size(); ++i) {
        const auto& r = f->content.records[i];
        // Rows too short to hold the key are passed over. Among duplicates the first in file order
        // wins, and a failed search leaves the current position alone.
        if (r.size() >= position - 1u + keyLength && std::memcmp(r.data() + position - 1, key, keyLength) == 0) {
            f->current = static_cast<long>(i);
            return Deliver(r, data, length);
        }
    }
    return 4;
}

std::int16_t Stat(OpenFile* f, void* data, std::uint32_t* length)
{
    // The count goes into a copy, bytes 6 to 9, so the stored creation block stays as Create
    // received it.
    std::vector<std::uint8_t> createBlock = f->content.createBlock;
    createBlock.resize(std::max<std::size_t>(createBlock.size(), 16));
    std::uint32_t count = static_cast<std::uint32_t>(f->content.records.size());
    std::memcpy(createBlock.data() + 6, &count, 4);
    return Deliver(createBlock, data, length);
}

}  // namespace

extern "C" {

std::int16_t BTRCALL(std::uint16_t operation, void* positionBlock, void* data, std::uint32_t* dataLength,
                     void* key, std::uint8_t keyLength, std::int8_t keyNumber)
{
    // Counted before the ordered failure is checked, so refused calls show up in TestEngineCalls
    // too.
    ++g_calls[operation];
    g_lastKeyLength = keyLength;
    if (g_failTimes > 0 && (g_failOperation == -1 || g_failOperation == operation)) {
        --g_failTimes;
        return static_cast<std::int16_t>(g_failStatus);
    }
    switch (operation) {
    case 26: {
        // Version 6, revision 15, both as little-endian 16-bit values, then the type letter.
        std::uint8_t answer[5] = {6, 0, 15, 0, 'N'};
        std::memcpy(data, answer, std::min<std::uint32_t>(*dataLength, 5));
        return 0;
    }
    case 25: return 0;
    case 14: {
        std::string path(static_cast<const char*>(key));
        // Key number -1 refuses to replace an existing file; other values overwrite it.
        if (keyNumber == -1 && std::ifstream(path))
            return 59;
        TestFile file;
        auto* createBlock = static_cast<const std::uint8_t*>(data);
        file.createBlock.assign(createBlock, createBlock + *dataLength);
        return btrvtest::WriteTestFile(path, file) ? 0 : 25;
    }
    case 0: {
        auto f = std::make_unique<OpenFile>();
        f->path = static_cast<const char*>(key);
        if (!btrvtest::ReadTestFile(f->path, f->content))
            return 12;
        std::uint32_t id = g_next++;
        std::memcpy(positionBlock, &id, 4);
        g_files[id] = std::move(f);
        return 0;
    }
    default: break;
    }
    // Operations above need no open file; those below answer 3 when the position block holds an
    // unknown id.
    OpenFile* f = FileOf(positionBlock);
    if (!f)
        return 3;
    switch (operation) {
    case 1: {
        bool ok = !f->changed || btrvtest::WriteTestFile(f->path, f->content);
        std::uint32_t id;
        std::memcpy(&id, positionBlock, 4);
        // The file is forgotten even when writing failed, so the position block is invalid after
        // either result.
        g_files.erase(id);
        return ok ? 0 : 2;
    }
    case 2: {
        auto* bytes = static_cast<const std::uint8_t*>(data);
        // Appended at the end without moving the current position.
        f->content.records.emplace_back(bytes, bytes + *dataLength);
        f->changed = true;
        return 0;
    }
    case 5: return GetEqual(f, key, data, dataLength);
    case 15: return Stat(f, data, dataLength);
    case 24:
    case 33:
    case 34:
    case 35: return Step(f, operation, data, dataLength);
    default: return 1;
    }
}

void TestEngineFail(int operation, int status, int times)
{
    g_failOperation = operation;
    g_failStatus = status;
    g_failTimes = times;
}

// An operation not called since the reset gets a zero entry here.
int TestEngineCalls(int operation) { return g_calls[operation]; }
int TestEngineLastKeyLength() { return g_lastKeyLength; }

void TestEngineReset()
{
    g_calls.clear();
    g_failTimes = 0;
    // Open files are dropped without being written, so pending inserts are lost. g_next runs on,
    // so an old position block does not match a file opened later.
    g_files.clear();
}
}
