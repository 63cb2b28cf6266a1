#pragma once
// The conversion of one table, one settings file (SEQ) and the special
// rules of the older product generation's data, apart from the dialog that
// starts the runs (runs.h).
//
// Rows are read through BtrieveReader into a record of the current
// definition and written through the database layer into the target
// database of the run's window, each table in one transaction: a table
// whose writing fails keeps none of its rows. Every failure is a line of
// the protocol and the run goes on with the next item.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "protocol.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace legacy {

// The caption of the converter's messages.
inline constexpr char kCaption[] = "Konvertierung";

// Where a run shows its progress (the main dialog's status text and bar).
class RunView {
public:
    virtual ~RunView() = default;
    virtual void Status(const std::string&) {}
    virtual void Range(int) {}
    virtual void Position(int) {}
};

struct RunContext {
    HWND window = nullptr;  // owner of the engine connection and of the target database
    Protocol& protocol;
    RunView& view;
    std::string source;  // folder of the old files, with a trailing "/"
};

// A record definition of the data dictionary: found under the bare name,
// else "*" + name, else "$" + name (only the bare name for the shared
// tables), in the suite's application definition first, then in every
// library.
struct TableDefinition {
    std::string name;  // as found, with its mark
    HINSTANCE library = nullptr;
    const std::vector<std::uint8_t>* bytes = nullptr;
};
std::optional<TableDefinition> FindDefinition(const std::string& table, bool bareOnly = false);
// A record of the definition, or null with the protocol's line.
tagWUXRECORD* CreateFromDefinition(RunContext& run, const std::string& table, bool bareOnly = false);

// One data file of the source folder (file name without folder).
void ConvertTable(RunContext& run, const std::string& fileName, bool sharedTable);

// A settings file into its target table.
struct SeqField {
    const char* name;
    std::uint16_t type;
    std::uint16_t count;
};
std::span<const SeqField> SeqFieldList(const std::string& fileName);
void ConvertSeqFile(RunContext& run, const std::string& fileName, const char* table);
// The fields of a SEQ data part copied into the record (also used by the
// tests' writer of SEQ files to find the packed offsets).
void CopySeqFields(std::span<const SeqField> list, int storedCount, std::span<const std::uint8_t> data,
                   tagWUXRECORD* target);

// The rules applied to each row of these tables before it is stored.
void ApplySpecialRules(HWND window, const std::string& table, tagWUXRECORD* target);
// 5 -> 2005, 95 -> 1995, others unchanged.
long FullYear(long year);

// The special steps of the company run, in this order.
void CopyChartOfAccounts(RunContext& run);
void CopyBankConnections(RunContext& run);
void InsertAdvertisingTexts(RunContext& run);
void SetCollectionFlags(RunContext& run);

}  // namespace legacy
