// The reader of export files (db/export_file.h) as the cash-book import
// reads its line and split files: tab-separated text or CSV, with or
// without the caption line, into the table with a field of every type.
#include <string_view>

#include "db/export_file.h"
#include "fuzz_target.h"
#include "wux/wux.h"

namespace qvx::fuzz {

int ExchangeFile(const std::uint8_t* data, std::size_t size)
{
    tagWUXRECORD* record = AllTypesRecord();
    const std::string path =
        WriteScratchFile("INPUT.TXT", std::string_view(reinterpret_cast<const char*>(data), size));
    const int format = size % 2 ? EXPORT_CSV : EXPORT_TEXT;
    const DWORD flags = size % 4 >= 2 ? DWORD{EXPORTF_NOHEADER} : DWORD{0};
    if (HEXPORT exp = ExportInit(ScratchWindow(), path.c_str(), record, format, EXPORT_READ, nullptr, flags)) {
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
