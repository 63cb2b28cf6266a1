// Charts of accounts: the catalogue, the list of charts, loading a chart
// into the company and removing it again.
#include "KtFibu/postings/charts_of_accounts.h"

#include <charconv>
#include <filesystem>

#include "KtFibu/module_instance.h"
#include "KtMain1/module_instance.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/codepage.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/text.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace fs = std::filesystem;
namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

constexpr char kChartSection[] = "SKR";
constexpr char kDefaultKey[] = "Default";
constexpr char kAccountsKey[] = "sSachKto";
constexpr char kStandardKeyDescriptions[] = "SSCHLBEZ.STD";

// One table of a chart: its catalogue key, where its definition lives (the
// suite's company tables, or KtFibu's own), the key an import matches and
// whether a chart may leave it out.
struct ChartTable {
    const char* key;
    bool ownTable;
    const char* table;
    WORD importKey;
    bool optional = false;
};

// In loading order. The tax proposals are optional: a catalogue written
// before charts shipped them loads as before, and the proposals then fall
// back to the designation itself.
constexpr ChartTable kChartTables[] = {
    {"sStTab", true, "$sStTab", f::StTabTypNummerGueltigab}, {"sSchlBez", false, "*sSchlbez", k::SchlbezTypNr},
    {kAccountsKey, false, "*sSachKto", k::SachKtoNummer},    {"sFestKto", true, "$sFestKto", f::FestJahr},
    {"sBilzTxt", false, "*sBilzTxt", k::BilanzTxtKz},        {"sUStVor", false, "*sUstVor", k::UstVorZeile},
    {"sStVor", true, "$sStVor", f::StVorschlag, true},
};

// The tables a removal empties. The booking types belong to the chart too
// but are not read from the catalogue; a company whose dictionary does not
// define them or the tax proposals yet has none to empty.
struct EmptiedTable {
    bool ownTable;
    const char* table;
    bool optional;
};
constexpr EmptiedTable kEmptiedTables[] = {
    {false, "*sSachKto", false}, {true, "$sStTab", false},    {true, "$sFestKto", false}, {false, "*sBilzTxt", false},
    {false, "*sUstVor", false},  {false, "*sSchlbez", false}, {true, "$sStVor", true},    {true, "$sBuchArt", true},
};

HINSTANCE instanceOf(bool ownTable) { return ownTable ? Instance() : nullptr; }

std::optional<int> wholeNumber(std::string_view text)
{
    text = qvx::trim(text);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Runs the steps in one company transaction: committed when they succeed,
// rolled back whole when they fail.
template <typename Steps>
bool inOneTransaction(HWND mainWindow, Steps steps)
{
    if (!dbBeginTrans(mainWindow)) return false;
    if (!steps()) {
        dbAbortTrans(mainWindow);
        return false;
    }
    return dbEndTrans(mainWindow) != 0;
}

// Imports the chart's files; the key of the first that fails, "" when all
// were read.
std::string importChartTables(HWND mainWindow, const ChartCatalogue& catalogue, int chart)
{
    for (const ChartTable& t : kChartTables) {
        const std::string file = catalogue.value(chart, t.key);
        if (file.empty() && t.optional) continue;
        if (!IsPlainFileName(file)) return t.key;
        if (!DoExtImport(mainWindow, instanceOf(t.ownTable), file.c_str(), t.table, t.importKey)) return t.key;
    }
    return {};
}

bool emptyTable(HWND mainWindow, const EmptiedTable& t)
{
    qvx::RecordPtr record(dbCreateOpenRecord(mainWindow, instanceOf(t.ownTable), t.table, ktutils::kOpenReadWrite));
    if (!record) return t.optional;
    return dbReset(record.get()) != 0;
}

// The company constants lose the start of their first fiscal year, which
// the next chart's set-up asks for again.
bool clearFirstYearStart(HWND mainWindow)
{
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKonst(mainWindow, &constants, TRUE)) return true;  // no constants: nothing to clear
    tagKDATE none{};
    ValueSetNull(&none, QVT_DATE);
    SetFieldValue(constants, k::FKonstAnfBuchJahr, &none);
    return KtUpdate(mainWindow) != 0;
}

bool removeChart(HWND mainWindow)
{
    for (const EmptiedTable& t : kEmptiedTables)
        if (!emptyTable(mainWindow, t)) return false;
    if (!DoStdImportExport(mainWindow, nullptr, kStandardKeyDescriptions, "*sSchlbez", k::SchlbezTypNr, TRUE)) {
        const std::string path = (fs::path(StammFolder(mainWindow)) / kStandardKeyDescriptions).string();
        DLLMsgBox(Instance(), ktutils::kWarningBox, mainWindow, f::sSkrKatalogFehlt, path.c_str());
        return false;
    }
    return clearFirstYearStart(mainWindow);
}

}  // namespace

std::string StammFolder(HWND mainWindow)
{
    char data[260] = {};
    if (!GetDataPath(mainWindow, data, sizeof data) || !*data) return {};
    return (fs::path(data) / "STAMM").string();
}

bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

ChartCatalogue ChartCatalogue::Parse(std::string_view text)
{
    ChartCatalogue c;
    c.ini_ = qvx::invalidUtf8At(text) == std::string_view::npos ? qvx::SettingsTree::parse(text)
                                                                : qvx::SettingsTree::parse(qvx::cp1252ToUtf8(text));
    if (const qvx::SettingsKey* section = c.ini_.findKey(kChartSection)) {
        for (const qvx::SettingsEntry& e : section->entries) {
            if (e.kept) continue;
            if (qvx::compareNoCase(e.name, kDefaultKey) == 0) {
                c.defaultChart_ = wholeNumber(e.value).value_or(kDefaultChart);
            } else if (std::optional<int> number = wholeNumber(e.name)) {
                c.charts_.push_back({*number, std::string(qvx::trim(e.value))});
            }
        }
    }
    return c;
}

std::optional<ChartCatalogue> ChartCatalogue::Read(HWND mainWindow)
{
    const std::string folder = StammFolder(mainWindow);
    if (folder.empty()) return std::nullopt;
    std::optional<std::string> text = qvx::ReadWholeFile((fs::path(folder) / kChartCatalogue).string());
    if (!text) return std::nullopt;
    ChartCatalogue c = Parse(*text);
    if (c.charts_.empty()) return std::nullopt;
    return c;
}

std::string ChartCatalogue::name(int chart) const
{
    for (const ChartEntry& e : charts_)
        if (e.number == chart) return e.name;
    return {};
}

std::string ChartCatalogue::value(int chart, std::string_view key) const
{
    return std::string(qvx::trim(ini_.get(std::to_string(chart), key).value_or("")));
}

}  // namespace ktfibu

using namespace ktfibu;

int FibuInitSKR(HWND mainWindow, int chart, LONG)
{
    std::string failedKey = kChartTables[0].key;
    const std::optional<ChartCatalogue> catalogue = ChartCatalogue::Read(mainWindow);
    const bool loaded = catalogue && inOneTransaction(mainWindow, [&] {
                            failedKey = importChartTables(mainWindow, *catalogue, chart);
                            return failedKey.empty();
                        });
    if (loaded) return 1;
    DLLMsgBox(Instance(), ktutils::kWarningBox, mainWindow, f::sSkrNichtEingelesen, chart, failedKey.c_str());
    return 0;
}

int FillComboSKR(HWND mainWindow, HWND dialog, WORD item)
{
    DlgListClear(dialog, item);
    const std::optional<ChartCatalogue> catalogue = ChartCatalogue::Read(mainWindow);
    if (!catalogue) {
        const std::string path = (fs::path(StammFolder(mainWindow)) / kChartCatalogue).string();
        DLLMsgBox(Instance(), ktutils::kWarningBox, mainWindow, f::sSkrKatalogFehlt, path.c_str());
        return 0;
    }
    const fs::path folder = StammFolder(mainWindow);
    for (const ChartEntry& e : catalogue->charts()) {
        const std::string accounts = catalogue->value(e.number, kAccountsKey);
        if (IsPlainFileName(accounts) && FileExist((folder / accounts).string().c_str()))
            DlgListAddString(dialog, item, e.name.c_str(), e.number);
    }
    DlgListSetCurIndex(dialog, item, 0);
    if (const int index = DlgListFindIndex(dialog, item, catalogue->defaultChart()); index >= 0)
        DlgListSetCurIndex(dialog, item, index);
    return 1;
}

int GetSKRName(HWND mainWindow, int chart, char* name, std::size_t size)
{
    const std::optional<ChartCatalogue> catalogue = ChartCatalogue::Read(mainWindow);
    std::string text = catalogue ? catalogue->name(chart) : std::string();
    if (text.empty()) text = Text(f::sSkrUnbekannt);
    if (name) qvx::copyText(name, size, text);
    return 1;
}

int GetSKRInfo(HWND mainWindow, int chart, const char* key, int type, void* out, std::size_t size)
{
    if (!key || !out) return 0;
    const std::optional<ChartCatalogue> catalogue = ChartCatalogue::Read(mainWindow);
    if (!catalogue) return 0;
    const std::string text = catalogue->value(chart, key);
    if (text.empty()) return 0;
    return StrToValue(text.c_str(), type, out, 0, size) ? 1 : 0;
}

int FibuDeleteSKR(HWND mainWindow, LONG)
{
    if (!ktmain1::MayEditMasterData(mainWindow)) {
        DLLMsgBox(Instance(), ktutils::kWarningBox, mainWindow, f::sSkrKeinRecht);
        return 0;
    }
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, f::sSkrLoeschenFrage) != IDYES) return 0;
    return inOneTransaction(mainWindow, [&] { return removeChart(mainWindow); }) ? 1 : 0;
}
