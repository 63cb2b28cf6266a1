#pragma once
// The fuzz targets: one plain function per reader of outside data. Each
// takes any bytes, runs them through its reader and answers 0; a fault is
// a crash, a hang or a sanitizer report, never a result. The same functions
// run under libFuzzer (build-fuzz/, KONTORA_FUZZ) and in the normal test
// run, which feeds them the seed corpora and the kept regressions.
//
// Readers that need files or a database get them in one scratch folder of
// the process, made on first use and removed at its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "win/types.h"

struct tagWUXRECORD;

namespace qvx::fuzz {

int Resources(const std::uint8_t* data, std::size_t size);
int Rtf(const std::uint8_t* data, std::size_t size);
int JetSql(const std::uint8_t* data, std::size_t size);
int TableFile(const std::uint8_t* data, std::size_t size);
int CompoundFile(const std::uint8_t* data, std::size_t size);
int FormLibrary(const std::uint8_t* data, std::size_t size);
int Spool(const std::uint8_t* data, std::size_t size);
int XmlRequest(const std::uint8_t* data, std::size_t size);
int DatevFile(const std::uint8_t* data, std::size_t size);
int ExchangeFile(const std::uint8_t* data, std::size_t size);
int OfficeDocument(const std::uint8_t* data, std::size_t size);
int ChartCatalogue(const std::uint8_t* data, std::size_t size);
int BookingFile(const std::uint8_t* data, std::size_t size);
int BankStatement(const std::uint8_t* data, std::size_t size);
int ArticlePicture(const std::uint8_t* data, std::size_t size);

// The process's scratch folder ($KONTORA_TEST_TMP, else $TMPDIR, else /tmp,
// below it "fuzz-XXXXXX"); it also takes the log and the settings file.
const std::string& ScratchFolder();
// Writes the bytes to the file of that name in the scratch folder and gives
// its path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);
// The window of a company in the scratch folder, made on first use, and
// the record of its table *Alles, which has a field of every type.
HWND ScratchWindow();
tagWUXRECORD* AllTypesRecord();
// Forgets what a run left in process-wide state (message boxes answered).
void EndRun();

}  // namespace qvx::fuzz

// The libFuzzer entry of a target; compiled in only for the fuzz programs.
#ifdef KONTORA_LIBFUZZER
#define KONTORA_FUZZ_ENTRY(fn) \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { return fn(data, size); }
#else
#define KONTORA_FUZZ_ENTRY(fn)
#endif
