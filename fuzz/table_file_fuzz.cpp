// Import of standard table files (dbImport) into a table with a field of
// every type, in a company of the scratch folder made once per process.
// The table is emptied after every run so that each input starts alike.
#include <stdexcept>
#include <string_view>

#include "db/db.h"
#include "fuzz_target.h"
#include "res/dictionary.h"
#include "res/source.h"
#include "win/host.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

namespace qvx::fuzz {
namespace {

constexpr std::string_view kDictionary = R"(
dictionary part=9 {
    table *Alles 160 {
        field ANr serial key=0 keyflags=2
        field AText text[12]
        field AZeichen char
        field AByte byte
        field AKurz short
        field ALang long
        field AOhne ulong
        field ADouble double
        field AJaNein yesno
        field ABetrag currency[2]
        field ADatum date
        field AZeit time
        field AOption options
        field AWahl choice
        field ANotiz memo
        field ASuch searchcode
        field APeriode period
        field AWoche week
        index AIndex key=1 AText ALang
    }
}
)";

constexpr WORD kKeyTextLong = 0x8400;

struct Company {
    HeadlessHost host;
    HWND window = nullptr;
    tagWUXRECORD* record = nullptr;

    Company()
    {
        HINSTANCE library = ModuleRegister("FuzzTableFile");
        Diagnostics diag;
        SourceSet set;
        set.blocks = ParseResourceSource(kDictionary, "FuzzTableFile", diag);
        for (auto& r : dict::CompileDictionaries(set, diag))
            ModuleAddResource(library, r.type, r.name, std::move(r.data));
        host.data_folder = ScratchFolder();
        host.participant = "Fuzz";
        window = CreateWindowHandle(nullptr);
        SetWindowHost(window, &host);
        std::string company = ScratchFolder() + "/Fuzz.ktr";
        if (!diag.ok() || !dbInit(window) || !dbCreateMandant(window, company.c_str()) ||
            !dbOpenMandant(window, company.c_str()))
            throw std::runtime_error("no company for the table-file target");
        record = dbCreateOpenRecord(window, library, "*Alles", 1);
        if (!record) throw std::runtime_error("no record for the table-file target");
    }
};

}  // namespace

int TableFile(const std::uint8_t* data, std::size_t size)
{
    static Company company;
    WriteScratchFile("INPUT.STD", std::string_view(reinterpret_cast<const char*>(data), size));
    // With a key (rows found again are updated) and without.
    dbImport(ScratchFolder().c_str(), "INPUT.STD", company.record, size % 2 ? kKeyTextLong : 0);
    dbReset(company.record);
    EndRun();
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::TableFile)
