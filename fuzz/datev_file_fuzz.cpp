// The reader of DATEV-Format files, and the writer on what it read; then the
// same bytes as a file of the import's folder, read batch by batch and
// record by record in the ledger's texts as the DATEV import takes them.
#include <filesystem>
#include <string>
#include <string_view>

#include "datev/datev.h"
#include "datev/extf.h"
#include "fuzz_target.h"

namespace qvx::fuzz {

namespace {

// Every batch and record of the folder; a file the reader took gives its
// batch with every record.
void ReadFolder(const std::string& folder)
{
    qvx::datev::Error error;
    qvx::datev::Reader* reader = qvx::datev::QVXDATEVBeginRead(folder, "", &error);
    if (!reader) return;
    qvx::datev::BatchHeader header;
    for (int batch = qvx::datev::QVXDATEVReadFirstVorlauf(reader, &header, &error); batch;
         batch = qvx::datev::QVXDATEVReadNextVorlauf(reader, &header, &error)) {
        qvx::datev::Record record;
        for (int more = qvx::datev::QVXDATEVReadFirstSatz(reader, &record, &error); more;
             more = qvx::datev::QVXDATEVReadNextSatz(reader, &record, &error)) {
        }
        if (error.code != qvx::datev::kErrEndOfRecords) __builtin_trap();
    }
    qvx::datev::QVXDATEVEndRead(reader, nullptr);
}

}  // namespace

int DatevFile(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    qvx::datev::Batch batch;
    std::string error;
    if (qvx::datev::ReadBatch(bytes, batch, error)) {
        // What the reader took must write and read again.
        std::string written;
        if (qvx::datev::WriteBatch(batch, written, error) && !qvx::datev::ReadBatch(written, batch, error))
            __builtin_trap();
    }
    const std::string folder = ScratchFolder() + "/datev";
    std::error_code ec;
    std::filesystem::create_directory(folder, ec);
    WriteScratchFile("datev/EXTF_Buchungsstapel_2026_0001_01.csv", bytes);
    ReadFolder(folder);
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::DatevFile)
