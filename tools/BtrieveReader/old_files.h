#pragma once
// BtrieveReader, upper half: the data files of the older product
// generation (table name + ".DAT"), their layout descriptions (".inf") and
// memo files (first seven characters of the table name + "$.DAT"), read for
// a record of the run time whose definition is the current one.
//
// Opening a data file makes sure it exists (an empty keyless file with its
// description when it is missing) and that its stored layout is the
// current one; a file of another layout is rewritten in the current layout
// first (old_layout.h). Every engine call leaves its status in the engine
// state of the window (btrieve.h); the functions return 0 / -1 / false on
// failure as stated.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "btrieve.h"
#include "res/dictionary.h"

struct tagWUXRECORD;

namespace btrv {

// One field or index entry of a layout description (84 bytes each).
struct LayoutField {
    std::string caption;  // Windows-1252, at most 39 bytes
    std::uint16_t keyNumber = 0;
    std::uint16_t size = 0;
    std::uint16_t type = 0;
    std::uint16_t offset = 0;
    std::uint16_t flags = 0;
};
struct LayoutSegment {
    std::uint16_t length = 0;
    std::uint16_t type = 0;
    std::uint16_t offset = 0;
    std::uint16_t flags = 0;
};
struct LayoutIndex {
    std::string caption;
    std::uint16_t keyNumber = 0;
    std::array<LayoutSegment, 5> segments{};
};
struct LayoutDescription {
    char variant = 'h';
    std::uint16_t recordLength = 0;
    std::uint32_t created = 0;  // the run time's 4-byte date
    std::uint32_t changed = 0;
    std::vector<LayoutField> fields;
    std::vector<LayoutIndex> indexes;
};

inline constexpr std::size_t kLayoutHead = 22;
inline constexpr std::size_t kLayoutEntry = 84;

// Today in the run time's 4-byte date form, as the old files store dates.
std::uint32_t StoredToday();
// The description of a definition, dated today.
LayoutDescription DescribeDefinition(const qvx::dict::Definition& def);
std::vector<std::uint8_t> EncodeLayout(const LayoutDescription& layout);
// Null for a description that is not valid: 105 bytes or fewer, or fewer
// than its header's entries need.
std::optional<LayoutDescription> DecodeLayout(std::span<const std::uint8_t> bytes);
std::optional<LayoutDescription> ReadLayoutFile(const std::string& path);
bool WriteLayoutFile(const std::string& path, const LayoutDescription& layout);

// What a stored description needs to become the current one.
struct LayoutChange {
    bool rewrite = false;  // write the current description over the stored one
    bool convert = false;  // rewrite the data file's rows
};
LayoutChange CompareLayouts(const LayoutDescription& stored, const LayoutDescription& current);

// File names: a "#" table has none (empty result). "*" and "$" tables lie in
// the given folder, else the folder of the company file the window answers
// (message 1366); tables without mark in the given folder, else the data
// folder (message 1375).
std::string DataFileName(HWND window, const std::string& table, const char* folder, bool memo);
// The data file's name with the text after its last dot replaced.
std::string WithExtension(const std::string& path, const char* extension);
// The name of the file as it exists in its folder, letter case ignored
// (old files carry upper-case DOS names); the path itself when none does.
std::string ExistingSpelling(const std::string& path);
// The layout description beside a data file.
std::string LayoutFileName(const std::string& dataFile);

// The engine's file state of one open file.
struct FileState {
    std::array<std::uint8_t, 128> position{};
    std::int16_t operationBias = 0;
    std::array<std::uint8_t, 255> key{};
    std::int16_t keyNumber = 0;
    std::vector<std::uint8_t> createBlock;  // Create/Stat file creation block
};
// File creation blocks of a data file (keyless) and a memo file.
std::vector<std::uint8_t> DataFileCreateBlock(std::uint16_t recordLength);
std::vector<std::uint8_t> MemoFileCreateBlock();

// Open modes of the open routine; the value may carry 0x40 (no retry
// question) and may be given negative.
enum OpenMode { kModeNormal = 1, kModeAccelerated = 2, kModeReadOnly = 3, kModeVerify = 4, kModeExclusive = 5,
                kModeAccelerateChoice = 6 };
// Opens the file with the mode through the window's engine state, with the
// re-open in accelerated (status 88) or normal mode (47, 88) made once.
bool OpenFile(HWND window, FileState& file, const std::string& path, int mode, const char* recordName);

}  // namespace btrv

// Data files for a record of the run time. The record's definition gives
// the current layout; rows are read raw into the record's row.
int dbBtrvMainOpen(HWND window, tagWUXRECORD* record, const char* folder);
int dbBtrvCloseRecord(HWND window, tagWUXRECORD* record);
// Direction 10 first, 11 next, 12 previous, 13 last; others return 0.
int dbBtrvStepRecord(HWND window, tagWUXRECORD* record, int direction);
int dbBtrvGetRecordCount(HWND window, tagWUXRECORD* record);

// Memo files.
struct BtrvMemoFile;
BtrvMemoFile* dbBtrvMemoFileOpen(HWND window, tagWUXRECORD* record, const char* folder, int mode);
int dbBtrvMemoFileClose(BtrvMemoFile* memo);
// The whole memo text (Windows-1252 bytes) of a chain of pieces: replaces
// `text` (append false) or is added to it. False, with `text` emptied, for a
// null handle, number 0 or -1, a piece that cannot be read, or a chain that
// comes back to a piece it passed.
bool dbBtrvMemoGetData(BtrvMemoFile* memo, std::int32_t number, std::string& text, bool append);
