// chartc: builds the charts of accounts of the suite from their text
// sources. Writes the standard table files and SKR.INF, then makes each
// chart's company template (a company file holding the chart's tables,
// loaded as a company loads a chart, and the booking types and the tree of
// business transactions every company starts with) and puts all of it into
// the output folder, which the host copies into a data folder's STAMM.
//
//   chartc SOURCES WORK OUTPUT
//
// SOURCES: app/data/charts; WORK: a scratch data folder of the build;
// OUTPUT: the STAMM folder beside the program. Exits 1 with the reason on
// standard error when a source is faulty or a chart does not load.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/charts_of_accounts.h"
#include "KtUtils/services.h"
#include "data/chart_sources.h"
#include "db/db.h"
#include "host/frame.h"
#include "host/startup.h"
#include "utils/files.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace fs = std::filesystem;

namespace {

void removeDatabase(const fs::path& file)
{
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", ".lck"}) fs::remove(file.string() + suffix, ec);
}

// The id of the table's import key in the ledger's dictionary.
WORD keyField(HWND window, const chartdata::TemplateTable& table)
{
    qvx::RecordPtr record(CreateRecord(window, ktfibu::Instance(), table.table));
    const qvx::RecordDef* def = record ? qvx::RecordGetDef(record.get()) : nullptr;
    if (def)
        for (const FIELDDEF& field : def->definition().fields)
            if (field.name == table.key) return field.id;
    throw std::runtime_error(std::string(table.table) + ": Feld " + table.key + " fehlt");
}

// The chart loaded into a new company file of the work folder's STAMM.
void makeTemplate(HWND window, const chartdata::ChartSource& chart, const fs::path& stamm)
{
    const fs::path file = stamm / chart.templateFile;
    removeDatabase(file);
    char uuid[40];
    std::snprintf(uuid, sizeof uuid, "00000000-0000-4000-8000-%012d", chart.number);
    if (!dbCreateMandant(window, file.string().c_str()) ||
        !SetMandant(window, 1, file.string().c_str(), "VORLAGE", uuid))
        throw std::runtime_error("Vorlage " + file.string() + " nicht anlegbar");
    if (!FibuInitSKR(window, chart.number, 0))
        throw std::runtime_error("Kontenrahmen " + std::to_string(chart.number) + " nicht ladbar");
    for (const chartdata::TemplateTable& table : chartdata::kTemplateTables)
        if (!DoExtImport(window, ktfibu::Instance(), table.file, table.table, keyField(window, table)))
            throw std::runtime_error(std::string(table.file) + " nicht in " + file.string() + " ladbar");
}

void makeTemplates(const std::vector<chartdata::ChartSource>& charts, const fs::path& work)
{
    qvx::HostFrame frame;
    const qvx::DataFolderResult folder = qvx::OpenDataFolder(frame, work.string());
    if (!folder.ok) throw std::runtime_error(folder.error);
    try {
        for (const chartdata::ChartSource& chart : charts) makeTemplate(frame.window(), chart, work / "STAMM");
    } catch (...) {
        frame.closeAll();
        dbExit(frame.window());
        throw;
    }
    // Closing folds each company's journal into its file.
    frame.closeAll();
    dbExit(frame.window());
}

// Whether a file of the work folder belongs to the output: the database's
// journal and lock files and unfinished writes do not.
bool shipped(const std::string& name)
{
    return name.find(".tmp-") == std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm") &&
           !name.ends_with(".lck");
}

// The output folder made equal to the work folder's STAMM: changed files
// written, files of charts no longer built removed.
void mirror(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(to))
        if (entry.is_regular_file() && !fs::exists(from / entry.path().filename())) fs::remove(entry.path());
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !shipped(name)) continue;
        const std::optional<std::string> bytes = qvx::ReadWholeFile(entry.path().string());
        if (!bytes) throw std::runtime_error(entry.path().string() + " nicht lesbar");
        if (qvx::ReadWholeFile((to / name).string()) != bytes &&
            !qvx::WriteFileAtomically((to / name).string(), *bytes))
            throw std::runtime_error((to / name).string() + " nicht schreibbar");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "Aufruf: chartc QUELLEN ARBEITSVERZEICHNIS AUSGABE\n");
        return 2;
    }
    try {
        const fs::path sources = argv[1], work = argv[2], output = argv[3];
        const std::vector<chartdata::ChartSource> charts = chartdata::ReadChartSources(sources.string());
        // Made afresh each time, so that nothing of a removed chart remains.
        fs::remove_all(work / "STAMM");
        chartdata::WriteStammFiles(sources.string(), charts, (work / "STAMM").string());
        makeTemplates(charts, work);
        mirror(work / "STAMM", output);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "chartc: %s\n", e.what());
        return 1;
    }
    return 0;
}
