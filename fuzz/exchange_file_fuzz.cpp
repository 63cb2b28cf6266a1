// The reader of export files (db/export_file.h) as the cash-book import
// reads its line and split files: tab-separated text or CSV, with or
// without the caption line, into the table with a field of every type:
// once with every field as a column, once with a list of columns of its own
// order (as the cash book names its columns), the memo field among them.
#include <string_view>
#include <vector>

#include "db/export_file.h"
#include "fuzz_target.h"
#include "wux/record.h"
#include "wux/wux.h"

namespace qvx::fuzz {

namespace {

// Every field of the record, the last first; zero-terminated.
const std::vector<WORD>& ReversedColumns(const tagWUXRECORD* record)
{
    static const std::vector<WORD> columns = [record] {
        std::vector<WORD> ids;
        for (const auto& field : qvx::RecordGetDef(record)->fields())
            for (std::uint16_t k = 0; k < field.idSpan(); ++k) ids.insert(ids.begin(), static_cast<WORD>(field.id + k));
        ids.push_back(0);
        return ids;
    }();
    return columns;
}

}  // namespace

int ExchangeFile(const std::uint8_t* data, std::size_t size)
{
    tagWUXRECORD* record = AllTypesRecord();
    const std::string path =
        WriteScratchFile("INPUT.TXT", std::string_view(reinterpret_cast<const char*>(data), size));
    const int format = size % 2 ? EXPORT_CSV : EXPORT_TEXT;
    const DWORD flags = size % 4 >= 2 ? DWORD{EXPORTF_NOHEADER} : DWORD{0};
    for (const WORD* columns : {static_cast<const WORD*>(nullptr), ReversedColumns(record).data()}) {
        HEXPORT exp = ExportInit(ScratchWindow(), path.c_str(), record, format, EXPORT_READ, columns, flags);
        if (!exp) continue;
        for (ClearRecord(record); ExportRead(exp, record); ClearRecord(record)) {
        }
        ExportGetError(exp, FALSE);
        ExportExit(exp);
    }
    EndRun();
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::ExchangeFile)
