// The catalogue of the charts of accounts (STAMM/SKR.INF): read as the
// chart loading reads it, and as the shipped charts are registered in the
// settings of the data folder's countries. The charts' table files are
// standard table files (table_file).
#include <filesystem>
#include <string_view>

#include "KtFibu/postings/charts_of_accounts.h"
#include "KtUtils/shipped_charts.h"
#include "fuzz_target.h"
#include "utils/values.h"

namespace qvx::fuzz {

int ChartCatalogue(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ktfibu::ChartCatalogue catalogue = ktfibu::ChartCatalogue::Parse(bytes);
    for (const ktfibu::ChartEntry& chart : catalogue.charts()) {
        // A number the list names twice has the name of its last entry.
        catalogue.name(chart.number);
        for (const char* key : {"sStTab", "sSchlBez", "sSachKto", "sFestKto", "sBilzTxt", "sUStVor"})
            ktfibu::IsPlainFileName(catalogue.value(chart.number, key));
    }
    for (const ktutils::ShippedChart& chart : ktutils::ShippedCharts(bytes))
        if (chart.country <= 0 || chart.id == 0) __builtin_trap();  // left out, says the reader
    std::filesystem::create_directories(ScratchFolder() + "/STAMM");
    WriteScratchFile("STAMM/SKR.INF", bytes);
    HWND window = ScratchWindow();
    ktutils::RegisterShippedCharts(window);
    LONG year = 0;
    char name[81] = {};
    GetSKRInfo(window, catalogue.defaultChart(), "Jahr", QVT_LONG, &year);
    GetSKRName(window, catalogue.defaultChart(), name, sizeof name);
    EndRun();
    return 0;
}

}  // namespace qvx::fuzz

KONTORA_FUZZ_ENTRY(qvx::fuzz::ChartCatalogue)
