#pragma once
// A small Btrieve engine of the tests, built as a shared library the reader
// loads as it loads an installed client. It keeps each "Btrieve file" in a
// file of its own simple format and knows the operations the reader uses:
// open, close, insert, get equal (on a 4-byte integer key), create, stat,
// step first/next/previous/last, stop and version.
//
// File format (little-endian): "TBTR", u32 length of the file creation block,
// the creation block as Create passed it (record length at 0, page size at
// 2, key count at 4, flags at 10, 16-byte key definitions from 16 with the
// key position (1-based) at 0 and length at 2), then the records, each a
// u32 length and its bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace btrvtest {

struct TestFile {
    std::vector<std::uint8_t> createBlock;
    std::vector<std::vector<std::uint8_t>> records;
};

bool WriteTestFile(const std::string& path, const TestFile& file);

// One piece of a memo text as the old programs stored it: number, next
// number, text length, text.
std::vector<std::uint8_t> MemoPiece(std::int32_t number, std::int32_t next, const std::string& text);
bool ReadTestFile(const std::string& path, TestFile& file);

}  // namespace btrvtest

extern "C" {
// The engine's entry.
std::int16_t BTRCALL(std::uint16_t operation, void* positionBlock, void* data, std::uint32_t* dataLength,
                     void* key, std::uint8_t keyLength, std::int8_t keyNumber);
// Makes the next `times` calls of `operation` (-1: any) answer `status`
// without doing anything.
void TestEngineFail(int operation, int status, int times);
// Calls of an operation since the last reset, and the last key length seen.
int TestEngineCalls(int operation);
int TestEngineLastKeyLength();
void TestEngineReset();
}
