// The data-carrier run and the German DTAUS records.
#include "KtZvk/dtaus.h"

#include <strings.h>

#include <cstdio>
#include <filesystem>

#include "KtMain2/account_lookup.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/fields.h"
#include "KtZvk/module_instance.h"
#include "ids/KtZvk.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

constexpr std::size_t kSegment = 128;
constexpr std::size_t kFest = 187;  // fixed part of a C record
constexpr std::size_t kTeil = 27;   // purpose text of one line or extension part
constexpr std::size_t kMaxErweiterungen = 14;
// The purpose text a C record can hold: the fixed part's line and at most
// fourteen extension parts.
constexpr std::size_t kMaxVZ = kTeil * (1 + kMaxErweiterungen);

// Writes a text left-aligned into the field at position pos (counted from
// 1): upper case, bank characters, umlauts expanded where there is room; a
// longer text is cut to the field.
void text(std::string& record, std::size_t pos, int width, const std::string& value)
{
    SetStr(record.data() + pos - 1, width, QVT_TEXT, value.c_str(), ' ', nullptr, nullptr, false, kFeldStandard,
           true);
}

// Writes checked digits right-aligned and zero-filled.
void zahl(std::string& record, std::size_t pos, std::size_t width, const std::string& digits)
{
    record.replace(pos - 1, width, std::string(width - digits.size(), '0') + digits);
}

std::string datumTTMMJJ(const tagKDATE& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", date.day % 100, date.month % 100, date.year % 100);
    return text;
}

// Digits of the value, blanks dropped; false for any other character.
bool nurZiffern(const std::string& value, std::string* digits)
{
    digits->clear();
    for (char c : value) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') return false;
        *digits += c;
    }
    return true;
}

// The number of extension parts of a purpose text of that many characters.
std::size_t erweiterungen(std::size_t length)
{
    const std::size_t k = length <= kTeil ? 0 : (length - kTeil + kTeil - 1) / kTeil;
    return k <= 2 ? 2 : 4 * ((k - 3) / 4) + 6;
}

}  // namespace

std::string CentZiffern(const Currency& amount)
{
    std::int64_t value = amount.Value();
    if (value < 0) value = -value;
    const std::int64_t cents = (value + 50) / 100;
    return std::to_string(cents);
}

CDTAZahlung::CDTAZahlung(CZahlungsart* type, bool lastschrift) : CZahlung(type), lastschrift_(lastschrift)
{
    SetRunName(lastschrift ? "DTA/Lastschrift" : "DTA/Überweisung");
}

CDTAZahlung::~CDTAZahlung() = default;

BankdateiTexte CDTAZahlung::DateiTexte() const { return {}; }

int CDTAZahlung::InitExec()
{
    const BankdateiTexte texte = DateiTexte();
    {
        qvx::RecordPtr row(dbCreateOpenRecord(window_, Instance(), "$ZDDTA", ktutils::kOpenReadWrite));
        if (!row) return 0;
        auto setKey = [&] {
            ClearRecord(row.get());
            qvx::SetLongField(row.get(), z::DTA_HBNr, hausbank_);
            SetFieldValue(row.get(), z::DTA_ZArt, texte.auftragName.c_str());
        };
        setKey();
        const bool exists = dbFind(row.get(), z::DTA_MainKey) != 0;
        if (!exists) setKey();
        if (!DoDDTAInfo(window_, texte, row.get())) return 0;
        const LONG stored = qvx::LongField(row.get(), z::DTA_DiskNr);
        diskNr_ = stored >= 99 || stored < 0 ? 1 : static_cast<int>(stored) + 1;
        dtaId_ = qvx::TextField(row.get(), z::DTA_ID);
        tagKDATE date{};
        if (GetFieldValue(row.get(), z::DTA_Datum, &date)) SetExecDatum(date);
        dateiName_ = qvx::TextField(row.get(), z::DTA_Datei);
        if (!exists) {
            qvx::SetLongField(row.get(), z::DTA_HBNr, hausbank_);
            SetFieldValue(row.get(), z::DTA_ZArt, texte.auftragName.c_str());
        }
        if (!(exists ? dbUpdate(row.get(), z::DTA_MainKey) : dbStore(row.get(), z::DTA_MainKey))) return 0;
    }
    if (dateiName_.empty()) {
        LogBuch(Text(z::sDateinameVorgegeben));
        dateiName_ = texte.defaultDatei;
    }
    if (!CheckDateiname()) return 0;
    std::error_code error;
    if (std::filesystem::exists(dateiName_, error) &&
        DLLMsgBox(Instance(), ktutils::kOkCancelBox, window_, z::sDateiUeberschreiben, dateiName_.c_str()) != IDOK)
        return 0;
    if (!DateiOeffnen(dateiName_)) return 0;
    LONG ohne = 0;
    if (!RegistryGetValue(window_, "Profile", "DTA_ohne_00", &ohne, QVT_BOOL, 0)) ohne = 0;
    ohneTyp_ = ohne != 0;
    if (DTABegin()) return 1;
    datei_.Verwerfen();
    return 0;
}

int CDTAZahlung::CheckDateiname()
{
    namespace fs = std::filesystem;
    const std::string gewaehlt = fs::path(dateiName_).filename().string();
    const std::string vorgabe = fs::path(DateiTexte().defaultDatei).filename().string();
    if (::strcasecmp(gewaehlt.c_str(), vorgabe.c_str()) == 0) return 1;
    return DLLMsgBox(Instance(), ktutils::kOkCancelBox, window_, z::sDateinameAbweichend, vorgabe.c_str(),
                     gewaehlt.c_str()) == IDOK
               ? 1
               : 0;
}

int CDTAZahlung::DateiOeffnen(const std::string& path)
{
    dateiName_ = path;
    if (datei_.Oeffnen(path)) return 1;
    LogBuch(Formatted(z::sDateiNichtOffen, path.c_str()));
    return 0;
}

int CDTAZahlung::Exec(ZvkEinzelZahlung* zahlung)
{
    if (!datei_.Offen() || !zahlung) return 0;
    return DTAWrite(*zahlung);
}

int CDTAZahlung::EndExec()
{
    if (!datei_.Offen()) return 0;
    if (saetze_ == 0) {
        LogBuch(Text(z::sKeineZahlungGeschrieben));
        datei_.Verwerfen();
        return 0;
    }
    if (!DTAEnd() || !datei_.Abschliessen()) {
        datei_.Verwerfen();
        LogBuch(Formatted(z::sDateiVerworfen, dateiName_.c_str()));
        return 0;
    }
    qvx::RecordPtr row(dbCreateOpenRecord(window_, Instance(), "$ZDDTA", ktutils::kOpenReadWrite));
    if (!row) return 0;
    ClearRecord(row.get());
    qvx::SetLongField(row.get(), z::DTA_HBNr, hausbank_);
    SetFieldValue(row.get(), z::DTA_ZArt, DateiTexte().auftragName.c_str());
    if (!dbFind(row.get(), z::DTA_MainKey)) return 0;
    qvx::SetLongField(row.get(), z::DTA_DiskNr, diskNr_);
    return dbUpdate(row.get(), z::DTA_MainKey) ? 1 : 0;
}

int CDTAZahlung::Abbruch() { return datei_.Verwerfen() ? 1 : 0; }

bool CDTAZahlung::SchreibeSatz(const std::string& record, UINT failureText)
{
    if (datei_.Schreiben(record)) return true;
    LogBuch(Text(failureText));
    return false;
}

bool CDTAZahlung::Ziffernfeld(const ZvkEinzelZahlung& zahlung, const char* label, const std::string& value,
                              int width, std::string* digits)
{
    if (!nurZiffern(value, digits) || digits->empty()) {
        LogBuch(Formatted(z::sZahlungNurZiffern, zahlung.personKonto.c_str(), zahlung.name1.c_str(), label));
        return false;
    }
    if (digits->size() > static_cast<std::size_t>(width)) {
        LogBuch(Formatted(z::sZahlungZuLang, zahlung.personKonto.c_str(), zahlung.name1.c_str(), label, width));
        return false;
    }
    return true;
}

std::string CDTAZahlung::TextSchluessel(const ZvkEinzelZahlung& zahlung)
{
    if (!lastschrift_) return "51";
    const auto& items = zahlung.Items();
    LONG verfahren = 0;
    GetLastschriftverfahren(window_, zahlung.personKonto.c_str(), items.empty() ? nullptr : items.front()->nummer.c_str(),
                            &verfahren);
    return verfahren == 2 ? "04" : "05";
}

int CDTAZahlung::DTABegin()
{
    // Every file starts its sums, counts and byte counter afresh.
    blzSumme_ = ktoSumme_ = 0;
    dmSumme_ = euroSumme_ = Currency();
    summe_ = Currency();
    saetze_ = 0;
    const bool blzOk = nurZiffern(hbBankleitzahl, &hbBlz_) && !hbBlz_.empty() && hbBlz_.size() <= 8;
    const bool ktoOk = nurZiffern(hbBankKonto, &hbKonto_) && !hbKonto_.empty() && hbKonto_.size() <= 10;
    if (!blzOk || !ktoOk) {
        LogBuch(Formatted(z::sHausbankNurZiffern, blzOk ? "Konto Nr." : "BLZ"));
        return 0;
    }
    std::string digits;
    if (!nurZiffern(dtaId_, &digits) || digits.size() > 10) {
        LogBuch(Formatted(z::sWertZuLang, "DTA Id", 10));
        return 0;
    }
    std::string a(kSegment, ' ');
    zahl(a, 1, 4, "128");
    a[4] = 'A';
    text(a, 6, 2, SatzKennung());
    zahl(a, 8, 8, hbBlz_);
    zahl(a, 16, 8, "0");
    text(a, 24, 27, firma1);
    a.replace(50, 6, datumTTMMJJ(ausfuehrung_));
    zahl(a, 61, 10, hbKonto_);
    zahl(a, 71, 10, digits);
    a[127] = hbWaehrung_ == ktutils::kEuro ? '1' : ' ';
    return SchreibeSatz(a, z::sASatzFehler) ? 1 : 0;
}

int CDTAZahlung::DTAWrite(ZvkEinzelZahlung& zahlung)
{
    // Everything is checked before the first byte of the record is written.
    std::string blz, konto;
    if (!Ziffernfeld(zahlung, "BLZ", zahlung.bankleitzahl, 8, &blz) ||
        !Ziffernfeld(zahlung, "Konto Nr.", zahlung.bankKonto, 10, &konto))
        return 0;
    const std::string cents = CentZiffern(*zahlung.GetBetrag());
    if (cents.size() > 11) {
        LogBuch(Formatted(z::sZahlungZuLang, zahlung.personKonto.c_str(), zahlung.name1.c_str(), "Betrag", 11));
        return 0;
    }
    const std::string& vz = zahlung.verwendungszweck;
    const std::size_t vzLaenge = Utf8Laenge(vz);
    if (vzLaenge > kMaxVZ) {
        LogBuch(Formatted(z::sZahlungVZZuLang, zahlung.personKonto.c_str(), zahlung.name1.c_str(),
                          static_cast<int>(kMaxVZ)));
        return 0;
    }
    const bool euro = zahlung.waehrung == ktutils::kEuro;
    const std::size_t n = erweiterungen(vzLaenge);
    const std::string key = TextSchluessel(zahlung);

    std::string c(2 * kSegment + (n - 2) / 4 * kSegment, ' ');
    zahl(c, 1, 4, std::to_string(kFest + 29 * n));
    c[4] = 'C';
    zahl(c, 6, 8, hbBlz_);
    zahl(c, 14, 8, blz);
    zahl(c, 22, 10, konto);
    zahl(c, 32, 13, "0");
    zahl(c, 45, 2, key);
    zahl(c, 47, 3, "0");
    zahl(c, 51, 11, euro ? "0" : cents);
    zahl(c, 62, 8, hbBlz_);
    zahl(c, 70, 10, hbKonto_);
    zahl(c, 80, 11, euro ? cents : "0");
    text(c, 94, 27, zahlung.name1);
    text(c, 129, 27, firma1);
    text(c, 156, 27, Utf8Teil(vz, 0, kTeil));
    c[182] = euro ? '1' : ' ';
    zahl(c, 186, 2, std::to_string(n));
    // Extension parts: two after the fixed part, then four per segment.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = i < 2 ? kFest + 29 * i : 2 * kSegment + (i - 2) / 4 * kSegment + (i - 2) % 4 * 29;
        const std::string teil = Utf8Teil(vz, kTeil * (i + 1), kTeil);
        c.replace(at, 2, teil.empty() && ohneTyp_ ? "  " : "02");
        text(c, at + 3, 27, teil);
    }
    zahlung.dateiPosition = datei_.Geschrieben();
    if (!datei_.Schreiben(c)) {
        LogBuch(Text(z::sCSatzFehler));
        return 0;
    }
    const Currency betrag = *zahlung.GetBetrag();
    const bool abzug = !zahlung.personKonto.empty() && (zahlung.personKonto[0] == 'A' || zahlung.personKonto[0] == 'M');
    summe_ += abzug ? -betrag : betrag;
    (euro ? euroSumme_ : dmSumme_) += betrag;
    blzSumme_ += std::stoull(blz);
    ktoSumme_ += std::stoull(konto);
    ++saetze_;
    return 1;
}

int CDTAZahlung::DTAEnd()
{
    std::string e(kSegment, ' ');
    zahl(e, 1, 4, "128");
    e[4] = 'E';
    zahl(e, 11, 7, std::to_string(saetze_));
    // Each amount field totals the records that carry their amount in it.
    zahl(e, 18, 13, CentZiffern(dmSumme_));
    zahl(e, 31, 17, std::to_string(ktoSumme_));
    zahl(e, 48, 17, std::to_string(blzSumme_));
    zahl(e, 65, 13, CentZiffern(euroSumme_));
    return SchreibeSatz(e, z::sESatzFehler) ? 1 : 0;
}

std::unique_ptr<CZahlung> CDDTA::NeuerZA() { return std::make_unique<CDTAZahlung>(this, false); }
std::unique_ptr<CZahlung> CDDTA::NeuerZE() { return std::make_unique<CDTAZahlung>(this, true); }

}  // namespace ktzvk
