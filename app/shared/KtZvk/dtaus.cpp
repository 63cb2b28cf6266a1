// The data-carrier run and the German DTAUS records.
#include "KtZvk/dtaus.h"

#include <strings.h>

#include <filesystem>

#include "KtMain2/account_lookup.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/fields.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/record_text.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/KtZvk.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// A and E records fill one segment; a C record takes two to five of them.
constexpr std::size_t kSegment = 128;
// The print options dialog before the cover sheet.
constexpr DWORD kDruckOptionen = 6;
constexpr std::size_t kFest = 187;  // fixed part of a C record
// Each extension part takes 29 places in the record: two for its type, then these 27.
constexpr std::size_t kTeil = 27;   // purpose text of one line or extension part
constexpr std::size_t kMaxErweiterungen = 14;
// The purpose text a C record can hold: the fixed part's line and at most
// fourteen extension parts.
constexpr std::size_t kMaxVZ = kTeil * (1 + kMaxErweiterungen);

// The number of extension parts of a purpose text of that many characters.
std::size_t erweiterungen(std::size_t length)
{
    // Rounds the text beyond the first 27 characters up to whole parts: 28 characters need 1, 100
    // need 3. The test for short texts also keeps an empty one from wrapping below zero. The next
    // line raises the need to what fills the segments, giving 2, 6, 10 or 14, so 3 becomes 6 and 7
    // becomes 10.
    const std::size_t k = length <= kTeil ? 0 : (length - kTeil + kTeil - 1) / kTeil;
    return k <= 2 ? 2 : 4 * ((k - 3) / 4) + 6;
}

// The house bank's row of $ZDDTA for the run, opened for writing; *exists
// tells whether it was found (else the record holds just the key).
qvx::RecordPtr einstellungen(HWND window, LONG houseBank, const std::string& runName, bool* exists)
{
    qvx::RecordPtr row(dbCreateOpenRecord(window, Instance(), "$ZDDTA", ktutils::kOpenReadWrite));
    if (!row) return row;
    auto setKey = [&] {
        ClearRecord(row.get());
        qvx::SetLongField(row.get(), z::DTA_HBNr, houseBank);
        SetFieldValue(row.get(), z::DTA_ZArt, runName.c_str());
    };
    // Set again after a failed search, so the caller gets the bare key whatever the search left in
    // the record.
    setKey();
    *exists = dbFind(row.get(), z::DTA_MainKey) != 0;
    if (!*exists) setKey();
    return row;
}

}  // namespace

CDTAZahlung::CDTAZahlung(CZahlungsart* type, bool lastschrift) : CDateiZahlung(type), lastschrift_(lastschrift)
{
    SetRunName(lastschrift ? "DTA/Lastschrift" : "DTA/Überweisung");
}

BankdateiTexte CDTAZahlung::DateiTexte() const { return {}; }

int CDTAZahlung::InitExec()
{
    const BankdateiTexte texte = DateiTexte();
    {
        // This block limits the row's life: it is released before the file is opened, and EndExec
        // opens it anew to store the disk number.
        bool exists = false;
        qvx::RecordPtr row = einstellungen(window_, hausbank_, texte.auftragName, &exists);
        if (!row || !DoDDTAInfo(window_, texte, row.get())) return 0;
        const LONG stored = qvx::LongField(row.get(), z::DTA_DiskNr);
        // A stored 5 gives 6, 98 gives 99, and 99 or a negative value gives 1. The new number
        // stays in memory until EndExec, so a run that fails before then does not use it up.
        diskNr_ = stored >= 99 || stored < 0 ? 1 : static_cast<int>(stored) + 1;
        dtaId_ = qvx::TextField(row.get(), z::DTA_ID);
        tagKDATE date{};
        if (GetFieldValue(row.get(), z::DTA_Datum, &date)) SetExecDatum(date);
        dateiName_ = qvx::TextField(row.get(), z::DTA_Datei);
        // The dialog worked on this same record, so the key fields are written once more before a
        // new row is stored.
        if (!exists) {
            qvx::SetLongField(row.get(), z::DTA_HBNr, hausbank_);
            SetFieldValue(row.get(), z::DTA_ZArt, texte.auftragName.c_str());
        }
        // Settings that cannot be saved end the run here, before any file is touched.
        if (!(exists ? dbUpdate(row.get(), z::DTA_MainKey) : dbStore(row.get(), z::DTA_MainKey))) return 0;
    }
    if (dateiName_.empty()) {
        LogBuch(Text(z::sDateinameVorgegeben));
        dateiName_ = DateinameVorschlag();
    }
    if (!CheckDateiname()) return 0;
    return DateiBeginnen();
}

int CDTAZahlung::DateiBeginnen()
{
    if (!DateiVorbereiten(dateiName_)) return 0;
    LONG ohne = 0;
    // A failed registry read counts as switched off. The flag matters in DTAWrite, where it blanks
    // the type of empty extension parts.
    if (!RegistryGetValue(window_, "Profile", "DTA_ohne_00", &ohne, QVT_BOOL, 0)) ohne = 0;
    ohneTyp_ = ohne != 0;
    if (DTABegin()) return 1;
    // The file is already open when the header is refused, so it has to be discarded.
    datei_.Verwerfen();
    return 0;
}

int CDTAZahlung::CheckDateiname()
{
    namespace fs = std::filesystem;
    // Only the file names are compared, ignoring case; the same name in another folder passes
    // without a question.
    const std::string gewaehlt = fs::path(dateiName_).filename().string();
    const std::string vorgabe = fs::path(DateinameVorschlag()).filename().string();
    if (::strcasecmp(gewaehlt.c_str(), vorgabe.c_str()) == 0) return 1;
    return DLLMsgBox(Instance(), ktutils::kOkCancelBox, window_, z::sDateinameAbweichend, vorgabe.c_str(),
                     gewaehlt.c_str()) == IDOK
               ? 1
               : 0;
}

int CDTAZahlung::Exec(ZvkEinzelZahlung* zahlung)
{
    if (!datei_.Offen() || !zahlung) return 0;
    return DTAWrite(*zahlung);
}

int CDTAZahlung::EndExec()
{
    if (!datei_.Offen()) return 0;
    // Without a C record no trailer is written. A failed trailer discards the whole file, since
    // its totals would be missing.
    if (saetze_ > 0 && !DTAEnd()) {
        datei_.Verwerfen();
        LogBuch(Formatted(z::sDateiVerworfen, dateiName_.c_str()));
        return 0;
    }
    if (!DateiFertig(false)) return 0;
    // The file is written and its payments executed whatever happens to the
    // disk number; a number not stored only repeats on the next file.
    bool exists = false;
    qvx::RecordPtr row = einstellungen(window_, hausbank_, DateiTexte().auftragName, &exists);
    if (row && exists) qvx::SetLongField(row.get(), z::DTA_DiskNr, diskNr_);
    if (!row || !exists || !dbUpdate(row.get(), z::DTA_MainKey)) LogBuch(Text(z::sDiskNrNichtGespeichert));
    // A missing cover sheet is only logged; the finished file still counts as success.
    if (!PrintZettel()) LogBuch(Text(z::sZettelNichtGedruckt));
    return 1;
}

int CDTAZahlung::PrintZettel()
{
    qvx::RecordPtr r(CreateRecord(window_, Instance(), ZettelSatz()));
    if (!r) return 0;
    HFORM form = ZettelOeffnen(ZettelTitel().c_str(), DateiTexte().zettelForm.c_str());
    if (!form) return 0;
    ClearRecord(r.get());
    ZettelFuellen(form, r.get());
    FormSetRecord(form, SETBLOCK, 1, r.get());
    const UINT marks[] = {z::sZettelOriginal, z::sZettelKopie, z::sZettelZweiteKopie};
    // Kopien() of 1 prints two pages, the original and one copy. The second condition keeps a
    // larger value within the three marks above. The record is filled once, and only system field
    // 8 changes from page to page.
    for (int copy = 0; copy <= Kopien() && copy < 3; ++copy) {
        if (copy > 0) FormNewPage(form);
        FormSetSysFieldStr(form, 8, Text(marks[copy]).c_str());
        FormPrintBlock(form, 1);
    }
    return ZettelDrucken(form);
}

void CDTAZahlung::ZettelFuellen(HFORM form, tagWUXRECORD* rec)
{
    const bool ueberweisung = GetZKlasse() != kKlasseLastschrift;
    FormSetSysFieldStr(form, 9, Text(ueberweisung ? z::sZettelUeberweisung : z::sZettelLastschrift).c_str());
    FormSetSysFieldStr(form, 10, Text(ueberweisung ? z::sZettelSammelUeberweisung : z::sZettelSammelEinzug).c_str());
    Auftraggeber(rec, {z::fAgName, z::fAgName2, z::fAgStrasse, z::fAgLandPlz, z::fAgOrt, z::fAgKonto, z::fAgBlz,
                       z::fAgBank},
                 hbBankleitzahl);
    SetzeText(rec, z::fDtaID, dtaId_);
    SetzeText(rec, z::fDtaFile, std::filesystem::path(dateiName_).filename().string());
    SetzeText(rec, z::fDatum, DatumText(ausfuehrung_));
    SetzeText(rec, z::fAnzDaten, std::to_string(saetze_));
    SetzeText(rec, z::fSummeDaten, DezimalText(dmSumme_, 2));
    SetzeText(rec, z::fSummeDatenEuro, DezimalText(euroSumme_, 2));
    SetzeText(rec, z::fSummeKonten, std::to_string(ktoSumme_));
    SetzeText(rec, z::fSummeBlz, std::to_string(blzSumme_));
}

void CDTAZahlung::Auftraggeber(tagWUXRECORD* record, const std::array<WORD, 8>& fields,
                               const std::string& bankCode) const
{
    // The order must match the field array of the callers, as values and fields are paired by
    // index.
    const std::string* values[] = {&firma1,       &firma2,      &firmaStrasse, &firmaLandPlz,
                                   &firmaOrt,     &hbBankKonto, &bankCode,     &hbBankName};
    for (std::size_t i = 0; i < fields.size(); ++i) SetzeText(record, fields[i], *values[i]);
}

HFORM CDTAZahlung::ZettelOeffnen(const char* title, const char* formName)
{
    HFORM form = FormInit(window_, title);
    if (!form) return nullptr;
    if (FormOpen(form, "KtZvk", formName, kDruckOptionen)) return form;
    FormExit(form);
    return nullptr;
}

int CDTAZahlung::ZettelDrucken(HFORM form)
{
    // The job is closed before it is printed. The result stays 0 when printing does not start;
    // otherwise it is the third value the form reports.
    FormClose(form);
    int printed = 0;
    if (FormPrint(form)) {
        int page = 0, last = 0, result = 0;
        FormGetInfo(form, &page, &last, &result);
        printed = result;
    }
    FormExit(form);
    return printed;
}

std::string CDTAZahlung::TextSchluessel(const ZvkEinzelZahlung& zahlung)
{
    if (!lastschrift_) return "51";
    const auto& items = zahlung.Items();
    LONG verfahren = 0;
    // Only the first item's number takes part in the lookup. The method starts at 0, so unless the
    // lookup sets it to 2 the key is "05".
    GetLastschriftverfahren(window_, zahlung.personKonto.c_str(), items.empty() ? nullptr : items.front()->nummer.c_str(),
                            &verfahren);
    return verfahren == 2 ? "04" : "05";
}

int CDTAZahlung::KopfDaten(int blzWidth, int kontoWidth, int idWidth, std::string* id)
{
    // Every file starts its sums and counts afresh.
    blzSumme_ = ktoSumme_ = 0;
    dmSumme_ = euroSumme_ = Currency();
    saetze_ = 0;
    const bool blzOk = NurZiffernOhneBlanks(hbBankleitzahl, &hbBlz_) && !hbBlz_.empty() &&
                       hbBlz_.size() <= static_cast<std::size_t>(blzWidth);
    const bool ktoOk = NurZiffernOhneBlanks(hbBankKonto, &hbKonto_) && !hbKonto_.empty() &&
                       hbKonto_.size() <= static_cast<std::size_t>(kontoWidth);
    // When both values are refused, the log names the bank code.
    if (!blzOk || !ktoOk) {
        LogBuch(Formatted(z::sHausbankNurZiffern, blzOk ? "Konto Nr." : "BLZ"));
        return 0;
    }
    if (!NurZiffernOhneBlanks(dtaId_, id) || id->size() > static_cast<std::size_t>(idWidth))
        return IdAbgelehnt(idWidth, true);
    return 1;
}

int CDTAZahlung::IdAbgelehnt(int width, bool digits)
{
    const std::string text =
        Formatted(z::sIdZuLang, DateiTexte().idBezeichnung.c_str(), dtaId_.c_str(), width, digits ? "Ziffern" : "Zeichen");
    LogBuch(text);
    // The screen shows just the text before the first carriage return, or all of it if there is
    // none. Passing it through "%s" keeps percent signs in the identification from being read as
    // format codes.
    DLLMsgBox(Instance(), ktutils::kInfoBox, window_, "%s", text.substr(0, text.find('\r')).c_str());
    return 0;
}

void CDTAZahlung::Gezaehlt(const std::string& blz, const std::string& konto)
{
    // std::stoull throws on text without leading digits, so callers must pass numbers already
    // checked, as DTAWrite does.
    blzSumme_ += std::stoull(blz);
    ktoSumme_ += std::stoull(konto);
    ++saetze_;
}

int CDTAZahlung::DTABegin()
{
    std::string id;
    if (!KopfDaten(8, 10, 10, &id)) return 0;
    summe_ = Currency();
    std::string a(kSegment, ' ');
    // The field helpers count positions from 1, while direct indexing counts from 0: a[4] is
    // position 5, and the date at offset 50 starts at position 51.
    FeldZahl(a, 1, 4, "128");
    a[4] = 'A';
    FeldText(a, 6, 2, SatzKennung(), true);
    FeldZahl(a, 8, 8, hbBlz_);
    FeldZahl(a, 16, 8, "0");
    FeldText(a, 24, 27, firma1, true);
    a.replace(50, 6, DatumTTMMJJ(ausfuehrung_));
    FeldZahl(a, 61, 10, hbKonto_);
    FeldZahl(a, 71, 10, id);
    a[127] = hbWaehrung_ == ktutils::kEuro ? '1' : ' ';
    return Schreiben(a, z::sASatzFehler) ? 1 : 0;
}

int CDTAZahlung::DTAWrite(ZvkEinzelZahlung& zahlung)
{
    // Everything is checked before the first byte of the record is written.
    std::string blz, konto, cents;
    // The checks stop at the first refusal, which leaves file, sums and count unchanged.
    if (!Ziffernfeld(zahlung, "BLZ", zahlung.bankleitzahl, 8, &blz) ||
        !Ziffernfeld(zahlung, "Konto Nr.", zahlung.bankKonto, 10, &konto) || !Betragsfeld(zahlung, 11, &cents) ||
        !VZPruefen(zahlung, kMaxVZ))
        return 0;
    const std::string& vz = zahlung.verwendungszweck;
    const bool euro = zahlung.waehrung == ktutils::kEuro;
    const std::size_t n = erweiterungen(Utf8Laenge(vz));

    // Two parts fit into the first two segments, and each further four add one: n = 2 gives 256
    // bytes, 6 gives 384, 14 gives 640.
    std::string c(2 * kSegment + (n - 2) / 4 * kSegment, ' ');
    // The length field counts only the fixed part and the extension parts, not the blanks that pad
    // the segments: 245 for two parts, 593 for fourteen.
    FeldZahl(c, 1, 4, std::to_string(kFest + 29 * n));
    c[4] = 'C';
    FeldZahl(c, 6, 8, hbBlz_);
    FeldZahl(c, 14, 8, blz);
    FeldZahl(c, 22, 10, konto);
    FeldZahl(c, 32, 13, "0");
    FeldZahl(c, 45, 2, TextSchluessel(zahlung));
    FeldZahl(c, 47, 3, "0");
    FeldZahl(c, 51, 11, euro ? "0" : cents);
    FeldZahl(c, 62, 8, hbBlz_);
    FeldZahl(c, 70, 10, hbKonto_);
    FeldZahl(c, 80, 11, euro ? cents : "0");
    FeldText(c, 94, 27, zahlung.name1, true);
    FeldText(c, 129, 27, firma1, true);
    FeldText(c, 156, 27, Utf8Teil(vz, 0, kTeil), true);
    c[182] = euro ? '1' : ' ';
    FeldZahl(c, 186, 2, std::to_string(n));
    // Extension parts: two after the fixed part, then four per segment.
    for (std::size_t i = 0; i < n; ++i) {
        // Parts 0 and 1 start at offsets 187 and 216, parts 2 to 5 at 256, 285, 314 and 343, and
        // part 6 at 384. Four parts take 116 of 128 bytes, so none crosses a segment border.
        const std::size_t at = i < 2 ? kFest + 29 * i : 2 * kSegment + (i - 2) / 4 * kSegment + (i - 2) % 4 * 29;
        // The first 27 characters already stand in the fixed part, so part 0 begins with the 28th.
        const std::string teil = Utf8Teil(vz, kTeil * (i + 1), kTeil);
        c.replace(at, 2, teil.empty() && ohneTyp_ ? "  " : "02");
        FeldText(c, at + 3, 27, teil, true);
    }
    // Taken before the write, so that it marks where this payment's record starts.
    zahlung.dateiPosition = datei_.Geschrieben();
    if (!Schreiben(c, z::sCSatzFehler)) return 0;
    // Totals and count change only after the write succeeded, so the trailer matches the records
    // in the file.
    const Currency betrag = ZahlBetrag(zahlung);
    const bool abzug = !zahlung.personKonto.empty() && (zahlung.personKonto[0] == 'A' || zahlung.personKonto[0] == 'M');
    // Only this sum is signed: accounts starting with 'A' or 'M' are subtracted. The sums per
    // currency below add every amount as it is, because the trailer totals the amounts written.
    summe_ += abzug ? -betrag : betrag;
    (euro ? euroSumme_ : dmSumme_) += betrag;
    Gezaehlt(blz, konto);
    return 1;
}

int CDTAZahlung::DTAEnd()
{
    std::string e(kSegment, ' ');
    FeldZahl(e, 1, 4, "128");
    e[4] = 'E';
    // Relies on Gezaehlt having run once per written record; KopfDaten set the count and sums to
    // zero for this file.
    FeldZahl(e, 11, 7, std::to_string(saetze_));
    // Each amount field totals the records that carry their amount in it.
    FeldZahl(e, 18, 13, CentZiffern(dmSumme_));
    FeldZahl(e, 31, 17, std::to_string(ktoSumme_));
    FeldZahl(e, 48, 17, std::to_string(blzSumme_));
    FeldZahl(e, 65, 13, CentZiffern(euroSumme_));
    return Schreiben(e, z::sESatzFehler) ? 1 : 0;
}

// Both runs use the same class; the flag alone selects the record mark, text key and payment
// class.
CDDTA::CDDTA() : CRunArt(kZArtDTA, "DTA", MacheLauf<CDTAZahlung, false>, MacheLauf<CDTAZahlung, true>) {}

}  // namespace ktzvk
