// The replay of a print spool: the bytes follow the start record of a job's
// spool, each page found in them is replayed onto the recording painter.
#include <cstdio>

#include "forms/qvxform.h"
#include "forms/recording.h"
#include "forms/spool.h"
#include "fuzz_target.h"

namespace qvx::fuzz {
namespace {

constexpr std::size_t kPagesReplayed = 32;
constexpr long kStartRecordSize = 6;

// The page table as the writer keeps it: the start record opens the first
// page, every new-page record the next one. The heads are read as the
// writer wrote them; the replay has to cope with any length they claim.
void findPages(const std::uint8_t* data, std::size_t size, forms::Spool& spool)
{
    std::size_t pos = 0;
    while (size - pos >= 6 && spool.pages.size() < kPagesReplayed) {
        std::uint16_t kind = static_cast<std::uint16_t>(data[pos] | (data[pos + 1] << 8));
        std::uint64_t length = data[pos + 2] | (data[pos + 3] << 8) | (data[pos + 4] << 16) |
                               (static_cast<std::uint64_t>(data[pos + 5]) << 24);
        if (length > size - pos - 6) break;
        pos += 6 + length;
        if (kind == forms::SPOOL_NEWPAGE) spool.pages.push_back(kStartRecordSize + pos);
    }
}

}  // namespace

int Spool(const std::uint8_t* data, std::size_t size)
{
    HFORM form = FormInit(nullptr, nullptr);
    if (!form || !form->SpoolData) std::abort();
    forms::Spool& spool = *form->SpoolData;
    std::fseek(spool.file, 0, SEEK_END);
    if (size > 0) std::fwrite(data, 1, size, spool.file);
    findPages(data, size, spool);
    // A page index past the table is refused as well.
    for (std::size_t page = 0; page <= spool.pages.size(); ++page) {
        form->PageIndex = static_cast<int>(page);
        forms::RecordingPainter painter;
        forms::ReplayPage(form, painter);
    }
    FormExit(form);
    EndRun();
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::Spool)
