/*
 * Brings the charts of accounts and countries shipped in the STAMM folder into the suite's
 * settings and database. RegisterShippedCharts has the catalogue parsed by ShippedCharts, drops
 * charts whose template file is absent, groups the rest by country and lets registerCountry write
 * what is lacking. ImportShippedCountries fills the country table only while it is empty. Both can
 * therefore run before each wizard, and both return 0 when a needed file is absent.
 */
#include "KtUtils/shipped_charts.h"

#include <charconv>
#include <filesystem>
#include <map>

#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/codepage.h"
#include "utils/files.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace fs = std::filesystem;

namespace ktutils {

namespace {

// Reading and writing must use the same scope, or registerCountry would not find the charts it
// registered earlier.
constexpr int kMachineScope = 1;
constexpr char kShippedCountries[] = "SLAND.STD";

// The whole text must be a number: " 49 " gives 49, while "49a", "+49", an empty text and an
// overflowing value give 0. Callers treat 0 as absent or off.
LONG number(std::string_view text)
{
    text = qvx::trim(text);
    LONG value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void setText(HWND mainWindow, const std::string& key, const std::string& name, const std::string& value)
{
    RegistrySetValue(mainWindow, key.c_str(), name.c_str(), value.c_str(), QVT_TEXT, kMachineScope);
}

void setLong(HWND mainWindow, const std::string& key, const std::string& name, LONG value)
{
    RegistrySetValue(mainWindow, key.c_str(), name.c_str(), &value, QVT_LONG, kMachineScope);
}

// Writes the charts the country's settings lack; false when it has them all
// or was configured with charts of the user's own.
bool registerCountry(HWND mainWindow, LONG country, const std::vector<ShippedChart>& charts, const std::string& stamm)
{
    const std::string key = CountryChartsKey(country);
    std::string ids, folder;
    RegistryGetString(mainWindow, key.c_str(), kChartsKey, ids, kMachineScope);
    RegistryGetString(mainWindow, key.c_str(), "Directory", folder, kMachineScope);
    // Charts registered from another folder are the user's own and stay untouched. Without any ids
    // the country counts as unconfigured, whatever its folder.
    if (!ids.empty() && folder != stamm) return false;
    const std::size_t before = ids.size();
    for (const ShippedChart& c : charts) {
        // With "AB" stored and A and C shipped, only C is written and the ids become "ABC". An id
        // repeated in the catalogue is skipped as well, because ids grows within the loop.
        if (ids.find(c.id) != std::string::npos) continue;
        const std::string suffix = " " + std::string(1, c.id);
        setText(mainWindow, key, "Name" + suffix, c.name);
        setText(mainWindow, key, "Datei" + suffix, c.templateFile);
        setLong(mainWindow, key, "IstVersteuerung" + suffix, c.cashBasis ? 1 : 0);
        setLong(mainWindow, key, "EÜR" + suffix, c.incomeSurplus ? 1 : 0);
        setText(mainWindow, key, "Rechtsform" + suffix, c.legalForm);
        ids += c.id;
    }
    // Nothing was added, so nothing is rewritten and the country is not counted.
    if (ids.size() == before) return false;
    setText(mainWindow, key, "Directory", stamm);
    // Written last: a chart counts as configured only once it is complete.
    setText(mainWindow, key, kChartsKey, ids);
    return true;
}

}  // namespace

std::string CountryChartsKey(LONG country) { return std::string(kChartsKey) + "\\" + std::to_string(country); }

std::vector<ShippedChart> ShippedCharts(std::string_view catalogue)
{
    // In code page 1252 the Ü of "EÜR" is a single byte, which is not valid UTF-8 before an R.
    // Such a catalogue is converted, or the lookup of that key would fail.
    const qvx::SettingsTree ini = qvx::SettingsTree::parse(qvx::invalidUtf8At(catalogue) == std::string_view::npos
                                                               ? std::string(catalogue)
                                                               : qvx::cp1252ToUtf8(catalogue));
    std::vector<ShippedChart> charts;
    const qvx::SettingsKey* list = ini.findKey("SKR");
    if (!list) return charts;
    for (const qvx::SettingsEntry& e : list->entries) {
        ShippedChart c;
        // The number leads to the section with the details and is written out anew for it: an
        // entry "03" is looked up under "3".
        c.number = static_cast<int>(number(e.name));
        if (e.kept || c.number <= 0) continue;
        auto value = [&](std::string_view key) {
            return std::string(qvx::trim(ini.get(std::to_string(c.number), key).value_or("")));
        };
        c.name = std::string(qvx::trim(e.value));
        c.country = number(value("Land"));
        const std::string id = value("Kennung");
        c.templateFile = value("Vorlage");
        c.cashBasis = number(value("IstVersteuerung")) != 0;
        c.incomeSurplus = number(value("EÜR")) != 0;
        c.legalForm = value("Rechtsform");
        // The id must be exactly one byte, since registerCountry joins the ids into one text and
        // searches it by character. A missing country reads as 0 and drops the chart too.
        if (c.country <= 0 || id.size() != 1 || c.templateFile.empty()) continue;
        c.id = id[0];
        charts.push_back(std::move(c));
    }
    return charts;
}

int RegisterShippedCharts(HWND mainWindow)
{
    char data[260] = {};
    if (!GetDataPath(mainWindow, data, sizeof data) || !*data) return 0;
    const fs::path stamm = fs::path(data) / "STAMM";
    const std::optional<std::string> catalogue = qvx::ReadWholeFile((stamm / "SKR.INF").string());
    if (!catalogue) return 0;
    std::map<LONG, std::vector<ShippedChart>> byCountry;
    for (ShippedChart& c : ShippedCharts(*catalogue))
        if (FileExist((stamm / c.templateFile).string().c_str())) byCountry[c.country].push_back(std::move(c));
    int registered = 0;
    // Counts countries that gained at least one chart, not the charts.
    for (const auto& [country, charts] : byCountry)
        if (registerCountry(mainWindow, country, charts, stamm.string())) ++registered;
    return registered;
}

int ImportShippedCountries(HWND mainWindow)
{
    char data[260] = {};
    if (!GetDataPath(mainWindow, data, sizeof data) || !*data) return 0;
    if (!FileExist((fs::path(data) / "STAMM" / kShippedCountries).string().c_str())) return 0;
    {
        // The inner block closes this record before the import below works on the same table. A
        // table with even one country is left alone.
        qvx::RecordPtr countries(dbCreateOpenRecord(mainWindow, nullptr, "sLand", kOpenReadWrite));
        if (!countries || dbGetRecordCount(countries.get()) != 0) return 0;
    }
    return DoStdImportExport(mainWindow, nullptr, kShippedCountries, "sLand", ids::KtrWin::LandCode, TRUE);
}

}  // namespace ktutils
