// The summary on the import wizard's last page, case by case.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "KtApi/import/import_wizard.h"

namespace {

// These two lines belong to options left at 0: ImpOverwrite 0 updates existing records,
// ImpStopOnError 0 goes on after an error. Rows that set other values expect other lines or none.
const std::string kUpdate = "\texistierende Datensätze werden aktualisiert\r\n";
const std::string kLogged = "\tFehler werden protokolliert, unterbrechen aber nicht die Verarbeitung.\r\n";

TEST(ImportSummary, Cases)
{
    // The three flags are passed beside the options and decide which blocks appear and whether the
    // source is called "Datei" or "Mandant". A block needs its flag as well as its options, as the
    // last row shows.
    struct Case {
        const char* what;
        tagIMPORTOPTIONS options;
        bool master, accounting, file;
        std::string text;
    };
    auto opts = [](auto set) {
        // Starts from all zeros, so a row names just the options it is about. An empty ImpPfad
        // leaves the blank behind "Mandant".
        tagIMPORTOPTIONS o{};
        set(o);
        return o;
    };
    const std::vector<Case> cases = {
        {"customers and other addresses", opts([](tagIMPORTOPTIONS& o) { o.ImpKunden = o.ImpAdressen = 1; }), true,
         false, false,
         "Stammdaten:\r\n\tPersonenkonten (Kunden, sonstige Adressen)\r\n\r\naus Quelle, Mandant \r\n\r\n" + kUpdate +
             kLogged},
        {"articles without details cut their own bracket", opts([](tagIMPORTOPTIONS& o) { o.ImpArtikel = 1; }), true,
         false, false, "Stammdaten:\r\n\tArtikel)\r\n\r\naus Quelle, Mandant \r\n\r\n" + kUpdate + kLogged},
        {"company-copy article details and the other master groups",
         opts([](tagIMPORTOPTIONS& o) {
             // ImpArtikel stays 0 here: the detail options alone bring up the article line.
             o.ImpArtStamm = o.ImpArtStuecklisten = o.ImpArtMengen = 1;
             o.ImpTextbausteine = o.ImpPlz = o.ImpBanken = 1;
         }),
         true, false, false,
         "Stammdaten:\r\n\tArtikel (Artikelstamm, Mengen, Stücklisten)\r\n\tTextbausteine\r\n\tPostleitzahlen\r\n"
         "\tBankenstamm\r\n\r\naus Quelle, Mandant \r\n\r\n" +
             kUpdate + kLogged},
        {"asking: no line on existing records; stop at the first error",
         opts([](tagIMPORTOPTIONS& o) {
             // With neither group flag set, the text starts directly with the source.
             o.ImpOverwrite = 2;
             o.ImpStopOnError = 1;
         }),
         false, false, false,
         "aus Quelle, Mandant \r\n\r\n\tBeim ersten Fehler wird die Verarbeitung abgebrochen.\r\n"},
        {"skipping, from a file with path and selection",
         opts([](tagIMPORTOPTIONS& o) {
             // Path and selection are joined with a slash behind "Datei".
             o.ImpOverwrite = 1;
             std::strcpy(o.ImpPfad, "/daten/alt");
             std::strcpy(o.ImpAuswahl, "Firma 1");
         }),
         false, false, true,
         "aus Quelle, Datei /daten/alt/Firma 1\r\n\r\n\texistierende Datensätze bleiben unverändert\r\n" + kLogged},
        {"accounting data with balances of the last year",
         opts([](tagIMPORTOPTIONS& o) {
             // ImpDatevVerweise, ImpAnlagenNeu and ImpPersSalden add to the line of their main
             // option: an indented line, a bracket, and words before the year.
             o.ImpGrundlagen = o.ImpKontenrahmen = o.ImpDatevVerweise = 1;
             o.ImpAnlagen = o.ImpAnlagenNeu = 1;
             o.ImpSalden = o.ImpPersSalden = 1;
             o.ImpJahr = 2026;
         }),
         false, true, false,
         "Buchhaltungsdaten:\r\n\tFirmenkonstanten\r\n\tSachkonten\r\n\t\tmit DATEV-Kontenverweisen\r\n"
         "\tAnlagen(Nummern werden neu vergeben)\r\n\tKontensalden mit Personenkontensalden für das Jahr 2026\r\n"
         "aus Quelle, Mandant \r\n\r\n" +
             kUpdate + kLogged},
        {"groups not chosen are not named", opts([](tagIMPORTOPTIONS& o) { o.ImpKunden = o.ImpSalden = 1; }), false,
         false, false, "aus Quelle, Mandant \r\n\r\n" + kUpdate + kLogged},
    };
    // The row's description goes into the failure message, since the rows share one assertion.
    for (const Case& c : cases)
        EXPECT_EQ(ktapi::ImportSummary(c.options, c.master, c.accounting, "Quelle", c.file), c.text) << c.what;
}

}  // namespace
