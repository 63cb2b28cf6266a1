#pragma once
// The charts of accounts as readable text sources (app/data/charts/<chart>/)
// and their translation into the standard table files of the STAMM folder.
//
// A chart folder holds "rahmen.txt" (key = value lines: Nummer, Name, Land,
// Kennung, Vorlage, IstVersteuerung, EÜR) and one text per table:
//
//   steuer.txt      $sStTab    tax table
//   schluessel.txt  *sSchlbez  key descriptions
//   konten.txt      *sSachKto  general-ledger accounts
//   festkonten.txt  $sFestKto  fixed accounts
//   bilanz.txt      *sBilzTxt  balance-sheet and profit-and-loss texts
//   ustva.txt       *sUstVor   VAT-return texts
//   vorschlaege.txt $sStVor    tax proposals (the tax key a customer or
//                              supplier group gets for a designation)
//
// A table text: lines starting with "#" and blank lines are comments; the
// first other line names the table ("Tabelle sSachKto"), the next the
// columns (field names separated by "|"), every further line one row with
// its values separated by "|" (blanks around a value are dropped). A column
// whose name ends in "*" holds account numbers as the chart writes them
// ("8400"), stored as "S" and six digits ("S840000"); one whose name ends in
// "@" holds single characters ("B"), stored as their codes (an empty cell
// as 0). Dates as yyyy-mm-dd. Charts that share a table name its text in
// rahmen.txt by the table's key, relative to the chart's folder
// ("sBilzTxt = ../skr03/bilanz.txt"). A chart that differs from another in
// a few rows names both texts ("sSachKto = ../skr03/konten.txt +
// kapital.txt"): the rows of the later text replace the rows of the same
// key (first value), a row with nothing after its key removes that row,
// any other row is added.
//
// Every fault (a missing file or key, a row with the wrong number of values,
// an account that is no number of up to six digits) throws ChartSourceError
// naming the file and line; nothing is written then.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace chartdata {

struct ChartSourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One table of a chart: its catalogue key, source text and the file's
// prefix in STAMM ("SK" gives SK03.STD for chart 3).
struct ChartTableKind {
    const char* key;
    const char* source;
    const char* prefix;
};
// In the order a chart is loaded.
inline constexpr ChartTableKind kChartTableKinds[] = {
    {"sStTab", "steuer.txt", "ST"},       {"sSchlBez", "schluessel.txt", "SB"}, {"sSachKto", "konten.txt", "SK"},
    {"sFestKto", "festkonten.txt", "FK"}, {"sBilzTxt", "bilanz.txt", "BT"},     {"sUStVor", "ustva.txt", "UV"},
    {"sStVor", "vorschlaege.txt", "SV"},
};

// Tables every company template carries besides its chart, the same for
// every chart: their source text in the charts' folder, their file in STAMM,
// the ledger's table they fill and the field of its import key.
struct TemplateTable {
    const char* source;
    const char* file;
    const char* table;
    const char* key;
};
inline constexpr TemplateTable kTemplateTables[] = {
    {"buchungsarten.txt", "SBUCHART.STD", "$sBuchArt", "BuchArtNr"},
    {"gevobaum.txt", "GEVOBAUM.STD", "$GEVOBaum", "GEVOBaumCode"},
};

struct ChartSource {
    std::string folder;  // the chart's source folder
    int number = 0;      // its number in the catalogue
    std::string name;
    int country = 0;
    char id = 0;               // its identifier in the settings of its country
    std::string templateFile;  // the company template made from it
    bool cashBasis = false;
    bool incomeSurplus = false;
    // The legal form the chart is made for ("Kapitalgesellschaft" or
    // "Personengesellschaft"); empty: any.
    std::string legalForm;
    std::map<std::string, std::string> sources;  // table key -> text of another chart

    // The source texts of a table kind, in the order they are merged.
    std::vector<std::string> tableSources(const ChartTableKind& kind) const;
    // The STAMM file of a table kind ("SK03.STD").
    std::string tableFile(const ChartTableKind& kind) const;
};

// The account number as stored: "8400" gives "S840000".
std::string StoredAccount(std::string_view chartNumber);

// Reads rahmen.txt of the folder.
ChartSource ReadChartSource(const std::string& folder);
// Every chart folder below the folder (those with a rahmen.txt), by number;
// two charts with one number or one identifier in one country throw.
std::vector<ChartSource> ReadChartSources(const std::string& folder);

// A table text as the content of a standard table file.
std::string TableFileText(std::string_view source, const std::string& fileName);
// The texts of the files merged (see above) as one standard table file.
std::string TableFileText(const std::vector<std::string>& sourceFiles);

// The catalogue SKR.INF listing the charts with their table files and the
// settings entries of their country (Land, Kennung, Vorlage,
// IstVersteuerung, EÜR); chart 3 preselected when present.
std::string CatalogueText(const std::vector<ChartSource>& charts);

// Writes the table files of every chart, the standard key descriptions
// (standard_schluessel.txt of the charts' folder as SSCHLBEZ.STD), the
// countries (laender.txt as SLAND.STD), the template tables and the
// catalogue into the folder, each only when its content changed.
void WriteStammFiles(const std::string& chartsFolder, const std::vector<ChartSource>& charts, const std::string& stamm);

}  // namespace chartdata
