#pragma once
// The charts of accounts shipped in the data folder made known to the
// company set-up. The catalogue STAMM/SKR.INF names, per chart, its country
// ("Land"), its identifier in the settings of that country ("Kennung"), its
// company template in STAMM ("Vorlage"), whether it suits cash-basis
// taxation ("IstVersteuerung") and income-surplus accounting ("EÜR"), and
// the legal form it is made for ("Rechtsform": "Kapitalgesellschaft", or
// "Personengesellschaft" for partnerships and sole traders; none: any).
//
// Registering writes the settings "Kontenrahmen\<country>" of every country
// of the catalogue: its identifiers, "Directory" (the STAMM folder) and per
// chart "Name _", "Datei _", "IstVersteuerung _", "EÜR _" and "Rechtsform _".
// A country registered before gets the catalogue's charts it does not have
// yet, so charts that come with a newer catalogue are offered too; the
// charts it has stay as they are. A chart whose template is missing, or
// whose identifier is no single character, is left out; a country the user
// configured with charts of his own (another "Directory") keeps its
// settings. Nothing happens without a catalogue.
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

namespace ktutils {

// The settings key of the charts of accounts; one key per country below it.
inline constexpr char kChartsKey[] = "Kontenrahmen";
// The settings key of one country's charts ("Kontenrahmen\\49").
std::string CountryChartsKey(LONG country);

struct ShippedChart {
    int number = 0;
    std::string name;
    LONG country = 0;
    char id = 0;
    std::string templateFile;
    bool cashBasis = false;
    bool incomeSurplus = false;
    std::string legalForm;  // "Rechtsform", as the catalogue writes it
};

// The charts of a catalogue text with the keys above, in the order of its
// section "SKR"; charts without country or identifier are left out.
std::vector<ShippedChart> ShippedCharts(std::string_view catalogue);

// Registers the data folder's charts as described above; the number of
// countries whose settings were written or given new charts.
int RegisterShippedCharts(HWND mainWindow);

// The countries shipped in the data folder (STAMM/SLAND.STD) imported into
// the global country table while that table holds none, so that the
// country lists of a new installation are filled; 1 when imported. The
// user's countries are never touched.
int ImportShippedCountries(HWND mainWindow);

}  // namespace ktutils
