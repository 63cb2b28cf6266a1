/*
 * Holds the fixed table of program functions that can be started by a text such as
 * "KtSys:Stamm_Kunden", and decides whether a participant may start one. The table's rows are made
 * at compile time by three small helpers and never change. A caller walks the table through
 * StartCatalogue or looks up one row with FindStartEntry, then hands the row's start string,
 * rights, exclusion and countries to CheckRights. That function takes the module from the text
 * before the colon, finds the number of its rights word with RightsWordOf, and reads the word
 * itself through the callbacks of the environment it is given. Nothing here stores a participant's
 * rights.
 */
#include "KtSys/catalogue.h"

#include <array>

#include "utils/msgbox.h"
#include "win/text.h"

namespace ktsys {
namespace {

// Group codes: section in bits 0-7, sub-group in bits 8-15.
constexpr DWORD group(DWORD section, DWORD sub) { return sub << 8 | section; }

// The rights masks are tested against the word of the module named in the start string, so the
// same bit can be asked of different modules: kAccess in a "Zavi:" row looks at word 1, in an
// "Abf:" row at word 2.
constexpr DWORD kAccess = 0x4000;  // access to the module: its rights word's access bit
// The start page's InitMenu uses this bit and the next one as the plain numbers 8 and 0x200 for
// its menu ranges. Changing a value here without changing it there would make the menu and the
// catalogue disagree.
constexpr DWORD kMasterData = 8;   // system word: master data
constexpr DWORD kExtras = 0x200;   // system word: extras and administration
// An exclusion bit, not a rights bit: CheckRights answers kNotHere for a row that carries it when
// the module before the colon is not installed. Rows of KtSys itself do without it.
constexpr DWORD kInst = kNeedsInstalledModule;
// The countries field lists where a row is withheld, so a row meant for Germany names every bit
// except Germany's. With country 43 the Austrian bit is in the mask and the row is kNotHere; with
// 49 the two have no bit in common and the check goes on.
constexpr DWORD kOnlyGermany = ~kCountryGermany;

// An entry shown in the enumeration.
constexpr StartEntry shown(const char* caption, DWORD grp, const char* start, DWORD rights, DWORD exclusion = 0,
                           DWORD countries = 0, BYTE flag = 0)
{
    // The exclusion defaults to 0 here, whereas window() defaults to kInst. A shown row of a
    // module that may not be installed therefore has to pass kInst itself.
    return {caption, grp, start, false, flag, rights, exclusion, countries, 0, ""};
}
// An entry that opens a module or a document window (flag byte 1).
constexpr StartEntry window(const char* caption, DWORD grp, const char* start, DWORD rights, DWORD exclusion = kInst)
{
    // Has no parameter for countries; a row that opens a window and depends on the country has to
    // be written with another helper or in full.
    return {caption, grp, start, false, 1, rights, exclusion, 0, 0, ""};
}
// Makes a row with the hidden mark set. FindStartEntry does not look at that mark, so such a
// function can still be found by its start string. Flag, rights and exclusion have no defaults and
// must be stated for each row.
constexpr StartEntry hidden(const char* caption, DWORD grp, const char* start, BYTE flag, DWORD rights, DWORD exclusion,
                            DWORD countries = 0)
{
    return {caption, grp, start, true, flag, rights, exclusion, countries, 0, ""};
}

// The section is the low byte and the sub-group the next one: kOrders is group(1, 2), that is 2 <<
// 8 | 1 = 0x0201, and kDocs with sub-group 0 is just 1. Both numbers must stay below 256, or the
// sub-group would spill out of its byte and a section would run into the sub-group.
constexpr DWORD kDocs = group(1, 0), kOrders = group(1, 2), kPurchase = group(1, 3);
constexpr DWORD kConst = group(2, 1), kTax = group(2, 2), kLedgerData = group(2, 3), kPersons = group(2, 4),
                kArticles = group(2, 5), kAssets = group(2, 6), kOther = group(2, 7);
constexpr DWORD kLedgerRep = group(3, 1), kOpRep = group(3, 2), kTaxRep = group(3, 3), kCashRep = group(3, 4),
                kOrderRep = group(3, 5), kPurchaseRep = group(3, 6);
constexpr DWORD kExchange = group(4, 1), kChecks = group(4, 2), kTools = group(4, 3), kLetters = group(4, 4),
                kClosing = group(4, 5);

// The array size is written out and has to follow the rows: a row too many does not compile, while
// a row too few leaves a default-made entry at the end that the lookup and the span would include.
// Start strings should be unique, because the lookup stops at the first match. "Angebot" is
// spelled out in full since it alone fills the last field, which the helpers leave empty. The rows
// with rights 0xFFFFFFFF are open to anyone whose word for that module has at least one bit set.
const std::array<StartEntry, 153> kCatalogue = {{
    window("Buchen", kDocs, "Zavi:", kAccess),
    hidden("BuchenGevo", 0, "Zavi:GevoMode", 1, kAccess, kInst),
    hidden("BuchenExpert", 0, "Zavi:ExpertMode", 1, kAccess, kInst),
    shown("Formulare gestalten", kDocs, "KtSys:StartFormDesigner", kExtras),
    window("Kassenbuch", kDocs, "Kabu:", kAccess),
    window("Chefübersicht", kDocs, "ChefDef:", kAccess),
    window("Zahlungsverkehr", kDocs, "Zvk:", kAccess),
    {"Angebot", kOrders, "Abf:DateiNeu_Angebot", false, 1, 1, kInst, 0, 0, "angebot"},
    window("Auftrag", kOrders, "Abf:DateiNeu_Auftrag", 1),
    window("Lieferschein", kOrders, "Abf:DateiNeu_Lieferschein", 1),
    window("Rechnung", kOrders, "Abf:DateiNeu_Rechnung", 1),
    window("Barrechnung", kOrders, "Abf:DateiNeu_Barrechnung", 1),
    window("Akontorechnung", kOrders, "Abf:DateiNeu_Aconto", 1),
    window("Akontorechnung Projekt", kOrders, "Abf:DateiNeu_AcontoProjekt", 1),
    window("Akontorechnung Auftrag", kOrders, "Abf:DateiNeu_AcontoAuftrag", 1),
    window("Schlussrechnung", kOrders, "Abf:DateiNeu_Schlussrechnung", 1),
    window("Schlussrechnung Projekt", kOrders, "Abf:DateiNeu_SchlussrechnungProjekt", 1),
    window("Schlussrechnung Auftrag", kOrders, "Abf:DateiNeu_SchlussrechnungAuftrag", 1),
    window("Proformarechnung", kOrders, "Abf:DateiNeu_Proforma", 1),
    window("Gutschrift", kOrders, "Abf:DateiNeu_Gutschrift", 1),
    window("Storno", kOrders, "Abf:DateiNeu_Storno", 1),
    window("Preisanfrage", kPurchase, "Zudi:DateiNeu_Preisanfrage", kAccess),
    window("Bestellung aus Preisanfrage", kPurchase, "Zudi:DateiLaden_BestAusPreisAnfrage", kAccess),
    window("Bestellung", kPurchase, "Zudi:DateiNeu_Bestellung", kAccess),
    window("Bestellung aus Auftrag", kPurchase, "Zudi:DateiLaden_Auftrag", kAccess),
    window("Lagerzugang", kPurchase, "Zudi:DateiNeu_Lagerzugang", kAccess),
    window("Lagerzugang aus Lager", kPurchase, "Zudi:DateiLaden_Lager", kAccess),
    shown("Buchhaltungskonstanten", kConst, "Zavi:Stamm_FibuKonst", kAccess, kInst),
    shown("Auftragskonstanten", kConst, "Abf:Stamm_ABFKonst", kAccess, kInst),
    shown("Firmenkonstanten", kConst, "KtSys:Mandanten", 2),
    shown("Zahlungsverkehrskonstanten", kConst, "Zvk:Stamm_ZVKonst", kAccess, kInst),
    shown("Umsatzsteuertabelle bearbeiten", kTax, "KtSys:Stamm_SteuerTabUSt", kMasterData),
    shown("Vorsteuertabelle bearbeiten", kTax, "KtSys:Stamm_SteuerTabVSt", kMasterData),
    shown("Steuerbezeichnungen Kunden", kTax, "KtSys:Stamm_StBezKunden", kMasterData),
    shown("Steuerbezeichnungen Lieferanten", kTax, "KtSys:Stamm_StBezLieferanten", kMasterData),
    shown("Steuerbezeichnungen Sachkonten", kTax, "KtSys:Stamm_StBezSachkonten", kMasterData),
    shown("Steuerbezeichnungen Artikel", kTax, "KtSys:Stamm_StBezArtikel", kMasterData),
    shown("Bezeichnungen Umsatzsteuer", kTax, "KtSys:Stamm_StBezUst", kMasterData),
    shown("Bezeichnungen Vorsteuer", kTax, "KtSys:Stamm_StBezVst", kMasterData),
    shown("Sachkonten", kLedgerData, "KtSys:Stamm_Sachkonten", kMasterData),
    shown("Buchungstexte", kLedgerData, "Zavi:Stamm_Buchungstexte", kAccess, kInst),
    shown("Geschäftsvorfälle", kLedgerData, "Zavi:Stamm_Gevo", kAccess, kInst),
    shown("Geschäftsvorfallbaum", kLedgerData, "Zavi:Stamm_Gevobaum", kAccess, kInst),
    shown("Bilanztexte", kLedgerData, "Zavi:Stamm_BilanzTxt", kAccess, kInst),
    shown("Umsatzsteuervoranmeldung einrichten", kLedgerData, "Zavi:Stamm_EditUStVor", kAccess, kInst),
    shown("Kundengruppen", kPersons, "KtSys:Stamm_KundenGr", kMasterData),
    shown("Lieferantengruppen", kPersons, "KtSys:Stamm_LieferantenGr", kMasterData),
    shown("Kunden", kPersons, "KtSys:Stamm_Kunden", kMasterData),
    shown("Lieferanten", kPersons, "KtSys:Stamm_Lieferanten", kMasterData),
    shown("Banken", kPersons, "KtSys:Stamm_Bank", kMasterData),
    shown("Hausbanken", kPersons, "Zvk:Stamm_Hausbanken", kAccess, kInst),
    shown("Zahlungskonditionen", kPersons, "KtSys:Stamm_ZKD", kMasterData),
    shown("Inkassoverfahren", kPersons, "KtSys:Stamm_Inkasso", kMasterData),
    shown("Mahnstufen", kPersons, "KtSys:Stamm_MahnStufen", kMasterData),
    shown("Artikel", kArticles, "KtSys:Stamm_Artikel", kMasterData),
    shown("Textbausteine", kArticles, "KtSys:Stamm_Tbs", kMasterData),
    shown("Provisionsgruppen Artikel", kArticles, "KtSys:Stamm_ProvArtikel", kMasterData),
    shown("Provisionsgruppen Vertreter", kArticles, "KtSys:Stamm_ProvMitarb", kMasterData),
    shown("Preislisten", kArticles, "KtSys:Stamm_Preislisten", kMasterData),
    shown("Rabattstaffeln", kArticles, "KtSys:Stamm_RabattStaffeln", kMasterData),
    shown("Erlösgruppen", kArticles, "KtSys:Stamm_ErloesGr", kMasterData),
    shown("Versandarten", kArticles, "KtSys:Stamm_Versandart", kMasterData),
    shown("Lagerorte", kArticles, "KtSys:Stamm_Lagerorte", kMasterData),
    shown("Anlagen", kAssets, "Zavi:Stamm_Anlagen", kAccess, kInst),
    shown("Anlagengruppen", kAssets, "Zavi:Stamm_AnlageGr", kAccess, kInst),
    shown("AfA-Tabelle", kAssets, "Zavi:Stamm_AfaTabelle", kAccess, kInst),
    shown("SonderAfA-Tabellen bearbeiten", kAssets, "Zavi:Stamm_SAfaTabellen", kAccess, 0, kCountryAustria, 1),
    shown("Mitarbeiter", kOther, "KtSys:Stamm_Mitarbeiter", kMasterData),
    shown("Adressen", kOther, "KtSys:Stamm_Adressen", kMasterData),
    shown("Länder", kOther, "KtSys:Stamm_Land", kMasterData),
    shown("Postleitzahlen", kOther, "KtSys:Stamm_Plz", kMasterData),
    shown("Anreden", kOther, "KtSys:Stamm_Anrede", kMasterData),
    shown("Zuhänden-Texte", kOther, "KtSys:Stamm_Zuhaenden", kMasterData),
    shown("Kassenbelege", kOther, "Kabu:Stamm_Belege", kAccess, kInst),
    shown("Buchungsprotokoll", kLedgerRep, "Zavi:Report_Buchungsprotokoll", kAccess, kInst),
    shown("Buchungsjournal", kLedgerRep, "Zavi:Report_Buchungsjournal", kAccess, kInst),
    shown("Kontenblätter drucken", kLedgerRep, "Zavi:Report_Kontenblaetter", kAccess, kInst),
    shown("Saldenliste", kLedgerRep, "Zavi:Report_SaldenListe", kAccess, kInst),
    shown("Anlagenliste", kLedgerRep, "Zavi:Report_AnlagenListe", kAccess, kInst),
    shown("Abschlusslisten", kLedgerRep, "Zavi:Report_Abschlusslisten", kAccess, kInst),
    shown("Periodenvergleich", kLedgerRep, "Zavi:Report_PeriodenVergleich", kAccess, kInst),
    shown("Kontenzuordnung", kLedgerRep, "Zavi:Report_Kontenzuordnung", kAccess, kInst),
    shown("OP-Liste", kOpRep, "Zavi:Report_OPListe", kAccess, kInst),
    shown("Rechnungsjournal", kOpRep, "Zavi:Report_RechnungsJournal", kAccess, kInst),
    shown("OP-Steuerjournal", kOpRep, "Zavi:Report_OPSteuerJournal", kAccess, kInst),
    shown("OP-Umbuchungsjournal", kOpRep, "Zavi:Report_OPUmbuchJournal", kAccess, kInst),
    shown("Mahnungsliste", kOpRep, "Zavi:Report_MahnungsListe", kAccess, kInst),
    shown("Umsatzsteuervoranmeldung", kTaxRep, "Zavi:Report_UstVoranmeldung", kAccess, kInst),
    shown("Zusammenfassende Meldung drucken", kTaxRep, "Zavi:Report_EGMeldung", kMasterData, 0, kCountrySwitzerland),
    shown("Zahlungsjournal", kOpRep, "Zavi:Report_ZahlungsJournal", kAccess, kInst),
    shown("Kassenbericht", kCashRep, "Kabu:KassenBerichtTODO", kAccess, kInst),
    shown("Steuerauswertung", kCashRep, "Kabu:StAuswertungTODO", kAccess, kInst),
    shown("Belegauswertung", kCashRep, "Kabu:BelAuswertungTODO", kAccess, kInst),
    shown("Kassensturz", kCashRep, "Kabu:KassenSturzTODO", kAccess, kInst),
    shown("Rechnungsausgangsbuch", kOrderRep, "Abf:RABuch", kAccess, kInst),
    shown("Auftragseingangsbuch", kOrderRep, "Abf:Auftragseingangsbuch", kAccess, kInst),
    shown("Auftragsbestand", kOrderRep, "Abf:AuftragsBestand", kAccess, kInst),
    shown("Angebotsbestand", kOrderRep, "Abf:AngebotsBestand", kAccess, kInst),
    shown("Offene Aufträge", kOrderRep, "Abf:OffeneAuftraege", kAccess, kInst),
    shown("Akontorechnungen drucken", kOrderRep, "Abf:DoPrintAkonto", kAccess, kInst),
    shown("Kundenumsatzliste", kOrderRep, "Abf:KundenUmsatzListe", kAccess, kInst),
    shown("Lieferantenumsatzliste", kPurchaseRep, "Zudi:LiefUmsatz", kAccess, kInst),
    shown("Tagesumsatzliste", kOrderRep, "Abf:TUListe", kAccess, kInst),
    shown("Artikelumsatzliste", kOrderRep, "Abf:ArtikelUmsatzListe", kAccess, kInst),
    shown("Vertreterumsatzliste", kOrderRep, "Abf:VertreterUmsatzListe", kAccess, kInst),
    shown("Artikelgruppenumsatzliste", kOrderRep, "Abf:AGRUmsatzliste", kAccess, kInst),
    shown("Kundenkartei", kOrderRep, "Abf:KundenKartei", kAccess, kInst),
    shown("Artikelkartei", kOrderRep, "Abf:ArtikelKartei", kAccess, kInst),
    shown("Provisionsliste", kOrderRep, "Abf:Provisionsliste", kAccess, kInst),
    shown("Wareneingangsbuch", kPurchaseRep, "Zudi:WEBuch", kAccess, kInst),
    shown("Lagerbewegungen", kPurchaseRep, "Zudi:PrintLagerbewegung", kAccess, kInst),
    shown("Lagerbestand", kPurchaseRep, "Zudi:Lagerbestand", kAccess, kInst),
    shown("Bestellbestand", kPurchaseRep, "Zudi:Bestellbestand", kAccess, kInst),
    shown("Bestellungen", kPurchaseRep, "Zudi:Bestellungen", kAccess, kInst),
    shown("Bestellvorschlag", kPurchaseRep, "Zudi:Bestellvorschlag", kAccess, kInst),
    shown("Lieferantenartikel", kPurchaseRep, "Zudi:LiefArtikel", kAccess, kInst),
    shown("DATEV-Schnittstelle", kExchange, "KtSys:DatevImExport", kExtras, 0, kOnlyGermany),
    shown("Import Buchhaltung", kExchange, "Zavi:Import", kAccess, kInst),
    shown("Export Buchhaltung", kExchange, "Zavi:Export", kAccess, kInst),
    shown("Datenimport", kExchange, "KtSys:ImportWizard", kExtras),
    shown("Datenexport", kExchange, "KtSys:Export", kExtras),
    shown("Buchhaltung prüfen", kChecks, "Zavi:Check", kAccess, kInst),
    shown("Auftragsbearbeitung prüfen", kChecks, "Abf:CheckAbf", kAccess, kInst),
    shown("Bestellwesen prüfen", kChecks, "Zudi:CheckBest", kAccess, kInst),
    shown("Salden neu aufbauen", kChecks, "Zavi:ReBuildSalden", kAccess, kInst),
    shown("Daten neu einlesen", kChecks, "Zavi:Extras_ReRead", kAccess, kInst),
    shown("Belege löschen", kChecks, "Abf:Delete_All", kAccess, kInst),
    shown("Lagerbewegungen löschen", kChecks, "Zudi:DeleteBew", kAccess, kInst),
    shown("Artikel löschen", kChecks, "KtSys:Stamm_ArtLoeschen", kMasterData),
    shown("Sammelrechnung", kTools, "Abf:DoSammelrechnung", kAccess, kInst),
    shown("Stapeldruck", kTools, "Abf:DoStapeldruck", kAccess, kInst),
    shown("Druckstapel bearbeiten", kTools, "Abf:Extras_EditDruckstapel", kAccess, kInst),
    shown("Schnellauskunft Bestellwesen", kTools, "Zudi:Stamm_Schnellauskunft", kAccess, kInst),
    shown("Schnellauskunft", kTools, "Abf:Stamm_Schnellauskunft", kAccess, kInst),
    shown("Artikel ändern", kTools, "KtSys:Stamm_ArtAendern", kMasterData),
    shown("Montage", kTools, "Zudi:Extras_Montage", kAccess, kInst),
    shown("Inventur", kTools, "Zudi:InventurMainDlg", kAccess, kInst),
    shown("Serienbriefe und Etiketten", kLetters, "KtSys:SerBriefundEtiketten", kExtras),
    shown("Korrespondenz aktualisieren", kLetters, "KtSys:KorresAktualisieren", kExtras),
    shown("Belegdatum ändern", kLetters, "KtSys:ChangeBuchdate", kExtras),
    shown("Abschlussassistent", kClosing, "Zavi:Extras_AbschlWizard", kAccess, kInst),
    hidden("Saldovortrag", kClosing, "Zavi:Extras_Saldovortrag", 0, kAccess, kInst),
    shown("Periodenabschluss", kClosing, "Zavi:Extras_PeriodenAbschluss", kAccess, kInst),
    hidden("Datensicherung", kClosing, "KtSys:DatenSichern", 0, kExtras, 0),
    hidden("EURO-Konvertierung", kClosing, "KtSys:EuroCnvWizard", 0, 0xFFFFFFFF, 0, kCountrySwitzerland),
    hidden("EURO-Konvertierung Mandant", kClosing, "KtSys:EuroCnvWizardInMandant", 0, 0xFFFFFFFF, 0,
           kCountrySwitzerland),
    hidden("Zahlliste ausführen", 0, "Zvk:Misc_StartExecZL", 1, kAccess, kInst),
    hidden("Lastschriftliste ausführen", 0, "Zvk:Misc_StartExecLZ", 1, kAccess, kInst),
    hidden("Zvk Zahlliste vorschlagen", 0, "KtSys:StartVorschlagZL", 1, kAccess, 0),
    hidden("Zvk Lastschriften vorschlagen", 0, "KtSys:StartVorschlagLZ", 1, kAccess, 0),
    hidden("Zvk Kontoabgleich", 0, "KtSys:StartDoAbgleich", 1, kAccess, 0),
    hidden("Zvk Zahlungsliste", 0, "KtSys:StartRepZahlung", 1, kAccess, 0),
    hidden("Zvk Lastschriftliste", 0, "KtSys:StartRepLast", 1, kAccess, 0),
}};

// Ties a module name to the number of its rights word. Several names may share a number, as FIBU
// and ZAVI both do with 1, so a number does not lead back to one name.
struct ModuleWord {
    const char* name;
    int word;
};

// Both the rights-check names and the short names that start strings use.
constexpr ModuleWord kModuleWords[] = {
    {"KTSYS", 0}, {"FIBU", 1}, {"ZAVI", 1}, {"ABF", 2},     {"BEST", 3},
    {"ZUDI", 3},  {"KABU", 4}, {"ZVK", 5},  {"CHEFDEF", 6},
};

// Gives the text before the first colon: "Zavi:Stamm_Gevo" yields "Zavi". Without a colon, find
// returns npos and the whole text is taken as the module. The result points into the argument and
// is valid only as long as that text lives.
std::string_view moduleOf(std::string_view startString) { return startString.substr(0, startString.find(':')); }

}  // namespace

// The span covers the constant table itself, so it stays valid while the program runs and nothing
// has to be freed. Hidden rows are included; a caller that lists functions has to filter them by
// their mark.
std::span<const StartEntry> StartCatalogue() { return kCatalogue; }

// Finds a row by its whole start string, ignoring the case of ASCII letters, so
// "ktsys:stamm_kunden" finds "KtSys:Stamm_Kunden". The pointer leads into the constant table and
// is not the caller's to free. An unknown text is logged and gives null, which the caller must
// test for.
const StartEntry* FindStartEntry(std::string_view startString)
{
    for (const StartEntry& e : kCatalogue)
        if (qvx::equalNoCaseAscii(e.startString, startString)) return &e;
    // A string_view need not end in a zero byte, so the length is passed along with the pointer; a
    // plain %s could read past the end.
    LogMsg(1, "GetRights: Unbekannter StartString! '%.*s'", static_cast<int>(startString.size()), startString.data());
    return nullptr;
}

// Compares without regard to ASCII case, which is how "Zavi" from a start string meets "ZAVI" in
// the table. An unknown name gives -1, which is no word number and has to be caught before a word
// is read, as CheckRights does.
int RightsWordOf(std::string_view module)
{
    for (const ModuleWord& m : kModuleWords)
        if (qvx::equalNoCaseAscii(m.name, module)) return m.word;
    return -1;
}

// Turns the country number into the bit used in the countries masks. Any other number gives 0,
// which has no bit in common with any mask, so CheckRights withholds no row on account of such a
// country.
DWORD CountryBit(long country)
{
    switch (country) {
    case 49: return kCountryGermany;
    case 43: return kCountryAustria;
    case 41: return kCountrySwitzerland;
    default: return 0;
    }
}

// Asks first whether the function exists here at all and only then whether the participant may use
// it, so a caller can tell kNotHere from kNoRight. For "Zudi:CheckBest" with kAccess and kInst,
// the module "Zudi" must be installed; then word 3 is read, and a value of 0x4008 shares bit
// 0x4000 with the rights, which gives kAllowed.
int CheckRights(const RightsEnvironment& env, std::string_view startString, DWORD rights, DWORD exclusion,
                DWORD countries)
{
    // A string of its own rather than a view, because the log call below needs text that ends in a
    // zero byte.
    const std::string module(moduleOf(startString));
    // An environment without an installed callback counts as having no optional modules, so a row
    // with this bit is then kNotHere.
    if ((exclusion & kNeedsInstalledModule) && !(env.installed && env.installed(module))) return kNotHere;
    // Rights cannot outweigh the country: the row for the special depreciation tables names
    // Austria, so with country 43 it is kNotHere even for a participant with every right.
    if (countries & CountryBit(env.country)) return kNotHere;
    // A row that asks for no rights is allowed before the module is looked up, so here an unknown
    // module name does no harm and no word is read.
    if (!rights) return kAllowed;
    const int word = RightsWordOf(module);
    if (word < 0) {
        // A module without a rights word is refused rather than judged by
        // the system module's word.
        LogMsg(1, "HasRights: Unbekanntes Modul! (%s)", module.c_str());
        return kNoRight;
    }
    // One common bit is enough: when several rights bits are given, any of them allows the start,
    // not all together. Without a rightsWord callback the answer is kNoRight.
    return env.rightsWord && (env.rightsWord(word) & rights) ? kAllowed : kNoRight;
}

}  // namespace ktsys
