// The VESR payment type and its credit-file reader.
#include "KtZvk/vesr.h"

#include <cstring>

#include "KtMain1/module_instance.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/fields.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/queries.h"
#include "KtZvk/references.h"
#include "KtZvk/statement_lines.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtZvk.h"
#include "utils/file_amount.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

constexpr std::size_t kSatz = 128;

// An empty field counts as wrong, and so do blanks and signs, so a field that passes can go to
// Rappen unchecked.
bool NurZiffernFeld(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Hundredths of a franc (a field of digits, checked before) into a money
// value: the last two digits are the decimals.
Currency Rappen(std::string_view digits)
{
    // "0000012345" is split into "00000123" and "45" and becomes 123.45. The field needs at least
    // two digits, since the subtraction would wrap below that; the callers pass 4, 10 or 12.
    Currency amount;
    qvx::ReadAmountDigits(digits.substr(0, digits.size() - 2), digits.substr(digits.size() - 2), 2, *amount.CyPtr());
    return amount;
}

std::string VesrTag(const tagKDATE& date)
{
    char text[32] = "";
    DateToStr(&date, text);
    return text;
}

// Walks through the file record by record. It only views the bytes, so they must outlive it, and
// it reads once, because the result is moved out at the end.
class VesrLeser {
public:
    explicit VesrLeser(std::string_view bytes) : b_(bytes) {}

    VesrDatei Lesen()
    {
        // The number counts records, not line breaks, so blank lines do not raise it. The loop
        // ends only with a total record or an error.
        for (int zeile = 1;; ++zeile) {
            while (pos_ < b_.size() && (b_[pos_] == '\r' || b_[pos_] == '\n')) ++pos_;
            // pos_ moves on only after a full record was read, so it never passes the end; at the
            // end substr gives an empty view.
            const std::string_view satz = b_.substr(pos_, kSatz);
            // 39 bytes are the shortest record accepted, a total without its data. Nothing left at
            // this point means that the total never came, while a shorter rest is a record cut
            // off.
            if (satz.size() < 39) return Fehler(zeile, satz.empty() ? "Totalsatz" : "Datensatz",
                                                satz.empty() ? z::sVesrOhneTotal : z::sSatzUnvollstaendig);
            if (d_.teilnehmer.empty()) {
                char participant[16] = "";
                // Nine bytes go into a zeroed buffer of 16, which keeps the text terminated for
                // KtoPack to pack in place.
                std::memcpy(participant, satz.data() + 3, 9);
                KtoPack(participant);
                d_.teilnehmer = participant;
            }
            const std::string code(satz.substr(0, 3));
            if (code != "002" && code != "005" && code != "008" && code != "102" && code != "105" &&
                code != "108" && code != "999" && code != "995")
                return Fehler(zeile, "Transaktionsart", z::sVesrUnbekannteArt);
            // Of the codes let through above, only 999 and 995 start with 9.
            if (code[0] == '9') {
                // A total record may end right after its first 39 bytes.
                d_.totalCode = code;
                // The view may reach past a short total into whatever follows, hence the look for
                // a line break at byte 39. A short total leaves the creation date unset, by which
                // EinlesenDatei recognizes it.
                if (satz.size() == 39 || (satz.size() > 39 && (satz[39] == '\r' || satz[39] == '\n'))) break;
                if (satz.size() < kSatz) return Fehler(zeile, "Totalsatz", z::sSatzUnvollstaendig);
                if (!NurZiffernFeld(satz.substr(39, 12))) return Fehler(zeile, "Totalbetrag", z::sNichtNurZiffern);
                // The amount stays unsigned for code 995 too; only the code tells that the total
                // is negative.
                d_.total = Rappen(satz.substr(39, 12));
                if (!Datum(satz.substr(63, 6), &d_.erstellt)) return Fehler(zeile, "Erstellungsdatum", z::sMt940KeinDatum);
                break;
            }
            // The 39 bytes checked so far are enough for a total only; the fields of a credit
            // reach up to byte 99.
            if (satz.size() < kSatz) return Fehler(zeile, "Datensatz", z::sSatzUnvollstaendig);
            VesrGutschrift g;
            g.zeile = zeile;
            g.code = code;
            // The reference takes bytes 12 to 38, and the amount follows directly at 39.
            g.referenz = std::string(satz.substr(12, 27));
            if (!NurZiffernFeld(g.referenz)) return Fehler(zeile, "Referenznummer", z::sNichtNurZiffern);
            if (!NurZiffernFeld(satz.substr(39, 10))) return Fehler(zeile, "Betrag", z::sNichtNurZiffern);
            g.betrag = Rappen(satz.substr(39, 10));
            // The third digit 5 marks a reversal: code 005 with "0000012345" gives -123.45.
            if (code[2] == '5') g.betrag = -g.betrag;
            if (!Datum(satz.substr(59, 6), &g.auftrag)) return Fehler(zeile, "Aufgabedatum", z::sMt940KeinDatum);
            if (!Datum(satz.substr(65, 6), &g.verarbeitung))
                return Fehler(zeile, "Verarbeitungsdatum", z::sMt940KeinDatum);
            if (!Datum(satz.substr(71, 6), &g.gutschrift)) return Fehler(zeile, "Gutschriftsdatum", z::sMt940KeinDatum);
            g.mikrofilm = std::string(satz.substr(77, 9));
            // The mark does not drop the credit; EinlesenDatei takes the line as usual and shows
            // the mark in its log.
            g.reject = satz[86] == '1';
            if (!NurZiffernFeld(satz.substr(96, 4))) return Fehler(zeile, "Einzahlungstaxe", z::sNichtNurZiffern);
            // Four digits, so "0150" is a fee of 1.50.
            g.taxe = Rappen(satz.substr(96, 4));
            d_.gutschriften.push_back(std::move(g));
            // Steps over the record alone; line breaks behind it are skipped at the top of the
            // loop.
            pos_ += kSatz;
        }
        return std::move(d_);
    }

private:
    static bool Datum(std::string_view yymmdd, tagKDATE* date)
    {
        // The digits are checked first so that the conversion sees nothing else, and the validity
        // check follows because six digits need not form a date.
        if (!NurZiffernFeld(yymmdd)) return false;
        const std::string text(yymmdd);
        JJMMTTtoDate(date, text.c_str());
        return DateIsValid(date);
    }
    VesrDatei Fehler(int zeile, const char* field, UINT reason)
    {
        // The credits read so far are thrown away so that no caller can take part of a refused
        // file. The participant number stays, and EinlesenDatei logs it even then.
        d_.gutschriften.clear();
        d_.fehler = Formatted(z::sDateiBeschaedigt, zeile, field, Text(reason).c_str());
        return std::move(d_);
    }

    std::string_view b_;
    std::size_t pos_ = 0;
    VesrDatei d_;
};

}  // namespace

VesrDatei LeseVESR(std::string_view bytes) { return VesrLeser(bytes).Lesen(); }

// The first digit picks the prefix and the third the wording: "002" gives "ESR  Gutschrift", "105"
// gives "ESR+ storniert" and "999" plain "TOTAL". A code of fewer than three characters gives an
// empty text.
std::string VesrArtText(const std::string& code)
{
    if (code.size() < 3) return {};
    const bool total = code[0] == '9';
    std::string text = code[0] == '0' ? "ESR  " : code[2] == '9' ? "" : "ESR+ ";
    switch (code[2]) {
    case '2': text += "Gutschrift"; break;
    case '5': text += total ? "TOTAL-negativ" : "storniert"; break;
    case '8': text += "korrigiert"; break;
    case '9': text += "TOTAL"; break;
    default: break;
    }
    return text;
}

int CVESRAbgl::Einlesen()
{
    // The variable carries the file pattern into the dialog and the chosen path out of it.
    std::string path = "*.V*";
    if (!DlgOpenFile(window_, "VESR-Dateiauswahl", "VESR-Datei (*.V*)|*.V*|alle Dateien (*.*)|*.*|", path, 0))
        return 0;
    return EinlesenDatei(path);
}

// Reads the whole file, builds a line for each credit, drops the lines known from before and only
// then adds the rest to the reconciliation. A failure at any of these steps returns 0 before the
// first line is added.
int CVESRAbgl::EinlesenDatei(const std::string& path)
{
    const std::optional<std::string> bytes = qvx::ReadWholeFile(path);
    if (!bytes) {
        LogBuch(Formatted(z::sDateiNichtGefunden, path.c_str()));
        return 0;
    }
    const VesrDatei d = LeseVESR(*bytes);
    LogBuch("VESR-Datei: " + path + "\r\nVESR-Teilnehmernummer: " + d.teilnehmer + "\r\n");
    if (!d.fehler.empty()) {
        LogBuch(d.fehler);
        return 0;
    }
    // The statement number is the end of the path: "C:\bank\esr0105.v11" gives "esr0105.v11". A
    // path of 11 characters or fewer is used whole.
    SetAuszugNr(path.size() > 11 ? path.substr(path.size() - 11) : path);
    std::vector<std::unique_ptr<ktfibu::CEinzelZahlung>> lines;
    for (const VesrGutschrift& g : d.gutschriften) {
        std::string account, op;
        std::string log;
        // The line starts without an amount; the branches below put it either on the open item or
        // on the line itself, never on both.
        auto line = StatementLine(g.gutschrift, Currency(), 0, false, "D??????", g.referenz);
        // A hit that names no account counts as none, since the line could not be assigned to
        // anyone.
        if (OpDetektiv(g.referenz.c_str(), &account, &op, nullptr) && !account.empty()) {
            line->personKonto = account;
            auto item = std::make_unique<ktfibu::CZOP>();
            item->konto = account;
            item->nummer = op;
            item->refNr = g.referenz;
            item->brutto = g.betrag;
            line->AddOP(std::move(item));
            log += "Op-Detektiv erkannte: Konto " + account + " und OP-Nummer " + op + " für:\r\n";
        } else {
            *line->GetBuchungsBetrag() = g.betrag;
        }
        log += std::string(g.reject ? "Reject!" : "") + " " + VesrArtText(g.code) + "    Betrag: " +
               g.betrag.ToStr(2, 0) + " Fr.  ";
        const std::string fee = g.taxe.ToStr(2, 0);
        if (g.taxe != Currency(0)) log += "Einzahl.-Taxen:" + fee + " Fr.";
        log += "\r\n      Auftrag: " + VesrTag(g.auftrag) + "   Verarb.:" + VesrTag(g.verarbeitung) +
               "   Gutschr.:" + VesrTag(g.gutschrift) + "\r\n      Microfilmnummer:" + g.mikrofilm + "\r\n";
        // Logged before known lines are dropped, so the log also shows credits that are then left
        // out.
        LogBuch(log);
        lines.push_back(std::move(line));
    }
    std::vector<std::string> keys;
    // On success lines holds just the new ones and keys their keys in the same order, which the
    // loop below relies on. A negative result means that the lines could not be remembered, and
    // then none may be added.
    if (DropKnownLines(window_, hausbank_, lines, log_, &keys) < 0) {
        LogBuch(Text(z::sUmsaetzeNichtGemerkt));
        return 0;
    }
    // Counts the lines that are left, not the records in the file.
    const int count = static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) AddUmsatz(std::move(lines[i]), keys[i]);
    const std::string counted = "\r\nEs wurden " + std::to_string(count) + " Belege eingelesen.\r\n";
    if (!DateIsValid(&d.erstellt)) {
        // A total record without its data: no creation date, no total.
        LogBuch(counted);
        return 1;
    }
    // The credit file brings no balances, so amounts and currencies are passed back as they stand
    // and only the date is renewed.
    SetAnfangssaldo(anfang_.betrag, anfang_.waehrung, d.erstellt);
    SetEndsaldo(ende_.betrag, ende_.waehrung, d.erstellt);
    SetWaehrungText("SFr.");
    LogBuch(" " + VesrArtText(d.totalCode) + "    Betrag: " + d.total.ToStr(2, 0) + " Fr.  ");
    LogBuch("\r\n" + counted);
    return 1;
}

CAbgleich* CVESR::Abgl()
{
    // Created at the first call and kept, so later calls get the same reader with its lines. It
    // belongs to this object; callers must not delete it.
    if (!abgl_) abgl_ = std::make_unique<CVESRAbgl>();
    return abgl_.get();
}

int CVESR::RemoveData(HWND window, LONG houseBank)
{
    if (houseBank == 0) LogMsg(1, "Keine Hausbank zum VESR-Daten-Löschen gefunden!");
    return HBDatenLoeschen(window, houseBank, sql::kVesrLoeschen);
}

// Remembers window and house bank, and keeps the account typed in the dialog in konto_ without
// storing it; SaveHBInfo writes it.
int CVESR::HBInfo(HWND window, LONG houseBank)
{
    window_ = window;
    hausbank_ = houseBank;
    // The table is read only while konto_ is empty, so an entry typed before and not yet saved
    // shows up again.
    if (konto_.empty()) {
        qvx::RecordPtr row(dbCreateOpenRecord(window, Instance(), "$VESRDaten", ktutils::kOpenReadWrite));
        if (!row) return 0;
        qvx::SetLongField(row.get(), z::VESR_HBNr, houseBank);
        if (dbFind(row.get(), z::VESR_HBNr)) konto_ = qvx::TextField(row.get(), z::VESR_BankNr);
    }
    CDlg dialog;
    if (!dialog.Open(window, Instance(), "VESR")) return 0;
    dialog.SetItemValue(z::itVesrKonto, QVT_TEXT, konto_.c_str());
    const int result = dialog.Run();
    // A cancelled dialog leaves konto_ as it was.
    if (result) {
        char text[32] = {};
        dialog.GetItemValue(z::itVesrKonto, QVT_TEXT, text, sizeof text);
        konto_ = text;
    }
    return result;
}

int CVESR::SaveHBInfo(LONG houseBank)
{
    hausbank_ = houseBank;
    // The window comes from HBInfo, so that has to run first; without the right to edit master
    // data nothing is written.
    if (!window_ || !ktmain1::MayEditMasterData(window_)) return 0;
    qvx::RecordPtr row(dbCreateOpenRecord(window_, Instance(), "$VESRDaten", ktutils::kOpenReadWrite));
    if (!row) return 0;
    qvx::SetLongField(row.get(), z::VESR_HBNr, houseBank);
    // The find fills the record from the table, so the account is set after it; set earlier, it
    // would be replaced by the stored one. The result also decides between update and store below.
    const bool exists = dbFind(row.get(), z::VESR_HBNr);
    SetFieldValue(row.get(), z::VESR_BankNr, konto_.c_str());
    return (exists ? dbUpdate(row.get(), z::VESR_HBNr) : dbStore(row.get(), z::VESR_HBNr)) ? 1 : 0;
}

int InitVesrDaten(HWND window)
{
    qvx::RecordPtr row(dbCreateOpenRecord(window, Instance(), "$VESRDaten", ktutils::kOpenReadWrite));
    return row ? 1 : 0;
}

int GetVESRKonto(HWND window, LONG houseBank, std::string* account)
{
    if (!account) return 0;
    // A table that cannot be opened is treated like a missing row and leads to the bank account. A
    // result of 0 leaves *account untouched.
    if (qvx::RecordPtr row{dbCreateOpenRecord(window, Instance(), "$VESRDaten", ktutils::kOpenReadWrite)}) {
        qvx::SetLongField(row.get(), z::VESR_HBNr, houseBank);
        if (dbFind(row.get(), z::VESR_HBNr)) {
            *account = qvx::TextField(row.get(), z::VESR_BankNr);
            return 1;
        }
    }
    std::string bankAccount;
    if (!HausbankGetData(window, houseBank, nullptr, nullptr, &bankAccount, nullptr, nullptr)) return 0;
    *account = bankAccount;
    return 1;
}

}  // namespace ktzvk
