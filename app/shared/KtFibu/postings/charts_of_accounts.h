#pragma once
// Charts of accounts: the catalogue SKR.INF in the STAMM folder of the data
// folder lists the charts (section "SKR": number=name, "Default") and, per
// chart, the standard table files that make it up (sections named by the
// chart number: sStTab, sSchlBez, sSachKto, sFestKto, sBilzTxt, sUStVor and
// the optional tax proposals sStVor).
//
// Loading a chart imports its files in that order inside one company
// transaction: a missing key, a file name that is not a plain name in STAMM
// (no folder part, no "..") or a failed import rolls the whole load back, so
// the company keeps the tables it had, and the message names the chart and
// the failing key. Removing a chart needs the right to change master data
// and the user's confirmation; it empties the chart's tables in one
// transaction and reads the standard key descriptions again.
//
// The catalogue is an INI text (sections and keys without regard to case),
// UTF-8, or Windows-1252 when it is not valid UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/settingsfile.h"
#include "win/types.h"

namespace ktfibu {

inline constexpr char kChartCatalogue[] = "SKR.INF";
// The chart preselected when the catalogue names none.
inline constexpr int kDefaultChart = 3;

struct ChartEntry {
    int number = 0;
    std::string name;
};

class ChartCatalogue {
public:
    // Reads STAMM/SKR.INF of the data folder; nullopt when the data folder is
    // unknown or the file is missing or empty.
    static std::optional<ChartCatalogue> Read(HWND mainWindow);
    static ChartCatalogue Parse(std::string_view text);

    // The charts of section SKR in the file's order (keys that are not a
    // whole number, such as Default, left out).
    const std::vector<ChartEntry>& charts() const { return charts_; }
    int defaultChart() const { return defaultChart_; }
    // The chart's name, "" when it is not listed.
    std::string name(int chart) const;
    // A key of the chart's section, trimmed; "" when missing.
    std::string value(int chart, std::string_view key) const;

private:
    std::vector<ChartEntry> charts_;
    int defaultChart_ = kDefaultChart;
    qvx::SettingsTree ini_;
};

// The STAMM folder of the data folder, "" when the data folder is unknown.
std::string StammFolder(HWND mainWindow);
// A file name the catalogue may name: not empty, no folder separator, not
// "." or "..".
bool IsPlainFileName(std::string_view name);

}  // namespace ktfibu

// Loads the chart into the company; 1 when all its tables were read, else
// 0 after the message (string 6004) with the chart and the failing key.
int FibuInitSKR(HWND mainWindow, int chart, LONG reserved);
// Fills the list item with the charts whose account file exists in STAMM
// (text the name, data the number) and selects the Default chart; 0 and
// the message (string 6005) when the catalogue is missing or empty.
int FillComboSKR(HWND mainWindow, HWND dialog, WORD item);
// The chart's name, or "Unbekannter Kontenrahmen" when it is not listed; 1.
int GetSKRName(HWND mainWindow, int chart, char* name, std::size_t size = 81);
// A key of the chart's section read as a value of the type (utils/values.h;
// a text needs the buffer size); 0 when the data folder is unknown, the key
// is missing or empty or its text is no value of the type.
int GetSKRInfo(HWND mainWindow, int chart, const char* key, int type, void* out, std::size_t size = 129);
// Removes the chart from the company after the rights check and the user's
// Yes; 1 when removed, 0 when refused, declined or failed (nothing changed).
int FibuDeleteSKR(HWND mainWindow, LONG reserved);
