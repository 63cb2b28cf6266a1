// The statement exports of the home-banking programs.
#include "KtZvk/homebanking_import.h"

#include "KtUtils/currencies.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/statement_lines.h"
#include "db/export_file.h"
#include "ids/KtZvk.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// Column places (from 0) of what the reader uses; -1: the program has none.
struct Spalten {
    // Every row must have exactly anzahl values, heading rows included. The first kopfzeilen rows
    // are then skipped as headings.
    int anzahl, kopfzeilen;
    int empfName, empfKto, empfBlz;   // StarMoney: counterparty of the first row
    int kto, blz, inst;               // the file's account
    int wertDatum, betrag, btgWaehr;  // the movement
    int saldo, sdoWaehr;              // the balance after it
    int origBetrag, origWaehr, startSaldo;
    int storno, vwz1, vwz2, name, fortschritt;
    UINT titel;
    const char* spur;
    int satz;        // the record of the columns
    // The columns are read from consecutive field ids beginning here, so their order in the record
    // has to match the places above.
    WORD erstesFeld;  // its first field
};

// The tables are initialised by position, so a new member of Spalten must be added at the same
// place in all five.
constexpr Spalten kStarMoney{30, 1, 0, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12, -1, -1, -1, 13, 14, 15, 0, 0,
                             z::sHbTitelStarMoney, " Import von StarMoney", 5011, z::tImpSMEmpfName};
// There is no heading row here: the first row is the reference row with the account and its
// balance.
constexpr Spalten kBuhl{12, 0, -1, -1, -1, 0, 1, 2, 4, 5, 6, 7, 8, -1, -1, -1, 9, 10, 11, -1, -1,
                        z::sHbTitelBuhl, " Import von WiSo-HomeBanking", 5014, z::tImpBuhlKto};
constexpr Spalten kZVLight{13, 1, -1, -1, -1, 3, 1, -1, 12, 2, 10, 6, 10, 4, 5, 7, 11, 8, 9, 0, 0,
                           z::sHbTitelZVLight, " Import von CZVLight", 5013, z::tIMPZVLAuftraggeber};
// Same columns and record as kZVLight, but without a heading row, and Geld() reads its amounts
// with a decimal point.
constexpr Spalten kSFirm{13, 0, -1, -1, -1, 3, 1, -1, 12, 2, 10, 6, 10, 4, 5, 7, 11, 8, 9, 0, 0,
                         z::sHbTitelZVLight, " Import von CSFirm", 5013, z::tIMPZVLAuftraggeber};
// No account columns, so the rows cannot be compared with the house bank's account and that check
// is left out.
constexpr Spalten kStarMoneySE{31, 1, -1, -1, -1, -1, -1, -1, 27, 7, 8, 0, 1, -1, -1, -1, 5, 12, 13, 4, 13,
                               z::sHbTitelStarMoneySE, " Import von StarMoney SE", 5012, z::tImpSMSESaldo};

const Spalten& SpaltenVon(HbProgramm p)
{
    switch (p) {
    case HbProgramm::StarMoney: return kStarMoney;
    case HbProgramm::Buhl: return kBuhl;
    case HbProgramm::ZVLight: return kZVLight;
    case HbProgramm::SFirm: return kSFirm;
    case HbProgramm::StarMoneySE: return kStarMoneySE;
    }
    return kStarMoney;
}

// Reads one file and is then spent, because the result is moved out of e_. It keeps references to
// the rows and the context, so both must outlive Lesen(). The outside world is reached through the
// context's callbacks.
class HbLeser {
public:
    HbLeser(HbProgramm p, const std::vector<std::vector<std::string>>& rows, const HbKontext& c)
        : p_(p), s_(SpaltenVon(p)), rows_(rows), c_(c)
    {
    }
    HbErgebnis Lesen();

private:
    // The row width is not tested here; Lesen() checks all rows before the first access. A column
    // the program lacks reads as empty text.
    const std::string& Wert(std::size_t row, int column) const
    {
        static const std::string leer;
        return column < 0 ? leer : rows_[row][static_cast<std::size_t>(column)];
    }
    void Log(const std::string& text) { e_.log += text; }
    std::optional<tagKDATE> Datum(const std::string& text) const
    {
        tagKDATE d{};
        if (text.empty() || !StrToDate(text.c_str(), &d)) return std::nullopt;
        return d;
    }
    // The amount of a column; nullopt when the text is not one (an empty
    // text is zero).
    std::optional<Currency> Geld(const std::string& text) const
    {
        if (text.empty()) return Currency(0);
        std::string t = text;
        // "1,234.56" becomes "1234,56", the form with a decimal comma that is handed to
        // StrToValue.
        if (p_ == HbProgramm::SFirm) {
            // Decimal point, no grouping.
            std::string german;
            for (char ch : t)
                if (ch != ',') german += ch == '.' ? ',' : ch;
            t = german;
        }
        Currency amount;
        if (!StrToValue(t.c_str(), QVT_CURRENCY, amount.CyPtr(), 0)) return std::nullopt;
        return amount;
    }
    // One bad row refuses the whole file, and the log so far is kept with the reason at its end.
    // The result is moved out, so callers must return it at once.
    HbErgebnis Refuse(std::size_t row, int column, UINT reason)
    {
        // Rows count from 1 as the file's lines.
        e_.zeilen.clear();
        e_.schluessel.clear();
        e_.result = 0;
        e_.fehler = Formatted(z::sDateiBeschaedigt, static_cast<int>(row + 1), Spaltenname(column).c_str(),
                              Text(reason).c_str());
        Log(e_.fehler);
        return std::move(e_);
    }
    std::string Spaltenname(int column) const;
    // An unknown code keeps the index passed in. For movements that is the currency of the row
    // before, for balances 0.
    int Index(const std::string& code, int previous) const
    {
        if (!c_.waehrungIndex) return previous;
        return c_.waehrungIndex(code).value_or(previous);
    }
    static bool Fremd(int index) { return index != 0 && index != 1; }
    // Each program marks a reversal differently, and an empty cell does not mean the same
    // everywhere: it is no reversal for Buhl, but it is one for the other four.
    bool Storno(std::size_t row) const
    {
        const std::string& v = Wert(row, s_.storno);
        switch (p_) {
        case HbProgramm::StarMoney: return v != "Nein";
        case HbProgramm::Buhl: return !v.empty();
        case HbProgramm::ZVLight:
        case HbProgramm::SFirm: return v.empty() || v[0] != '0';
        case HbProgramm::StarMoneySE: return v != "0";
        }
        return false;
    }
    std::string Zweck(std::size_t row) const
    {
        if (p_ == HbProgramm::StarMoneySE) {
            // Four purpose columns are joined and the commas of empty ones at the end removed:
            // "Miete", "Mai" and two empty ones give "Miete,Mai".
            std::string text = Wert(row, 12) + "," + Wert(row, 13) + "," + Wert(row, 14) + "," + Wert(row, 15);
            while (text.size() > 1 && text.back() == ',') text.pop_back();
            return text;
        }
        const std::string text = Wert(row, s_.vwz1) + Wert(row, s_.vwz2);
        // The cut is made by characters, so an umlaut at the limit is not split into half a byte
        // sequence.
        return std::string(qvx::utf8Left(text, 54));
    }
    std::string NoNews() const
    {
        if (!c_.letzterImport) return Text(z::sHbKeineNeuen);
        const tagKDATE& d = *c_.letzterImport;
        return Formatted(z::sHbKeineNeuenSeit, int{d.day}, int{d.month}, int{d.year});
    }

    HbProgramm p_;
    const Spalten& s_;
    const std::vector<std::vector<std::string>>& rows_;
    const HbKontext& c_;
    HbErgebnis e_;
};

std::string HbLeser::Spaltenname(int column) const
{
    // The column's caption as the program's record names it.
    static const char* const kNamen[][31] = {
        {},
        {"EmpfName", "EmpfKto", "EmpfBLZ", "EmpfInst", "Kto", "BLZ", "Inst", "BuchDatum", "WertDatum", "Betrag",
         "BtgWaehr", "Saldo", "SdoWaehr", "Storno"},
        {"Auftraggeber", "Bank", "Betrag", "Kontonummer", "Originalbetrag", "Originalwährung", "Schlußsaldo",
         "Startsaldo", "Verwendungszweck", "VZ 2", "Währung", "Storno", "Valuta"},
        {"Kto", "BLZ", "Inst", "BuchDatum", "WertDatum", "Betrag", "BtgWaehr", "Saldo", "SdoWaehr", "Storno"},
        {"Saldo", "SdoWaehr", "AgBlz", "AgKto", "AgName1", "Storno", "OrigBtg", "Betrag", "BtgWaehr"},
        {"Auftraggeber", "Bank", "Betrag", "Kontonummer", "Originalbetrag", "Originalwährung", "Schlußsaldo",
         "Startsaldo", "Verwendungszweck", "VZ 2", "Währung", "Storno", "Valuta"},
    };
    // The lines of kNamen are picked by the numeric value of HbProgramm and must stay in that
    // order. Columns without an entry get a number counted from 1, so column 20 is reported as
    // "Spalte 21".
    const char* name = column >= 0 && column < 31 ? kNamen[static_cast<int>(p_)][column] : nullptr;
    return name ? name : "Spalte " + std::to_string(column + 1);
}

// Checks the shape of the file and its account, then goes through the movements twice. The first
// pass parses every row and may refuse the file; the second takes over the rows not yet known. The
// balances are set around the second pass.
HbErgebnis HbLeser::Lesen()
{
    std::string noNews = NoNews();
    // Ends the reading by moving e_ out, so each use has to be a return. Result 0 adds the message
    // about no new rows as long as noNews is filled.
    auto ende = [&](int result) {
        e_.result = result;
        if (result == 0 && !noNews.empty()) Log(noNews);
        if (result == 1) Log(Formatted(z::sHbAnzahl, static_cast<int>(e_.zeilen.size())));
        return std::move(e_);
    };
    Log(Formatted(z::sHbAuszugFuer, c_.konto.c_str(), c_.bankName.c_str(), c_.blz.c_str()));
    if (c_.waehrungNr != 0) e_.waehrungText = "EUR";
    // Done for all rows up front, because Wert() indexes them without a check.
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (rows_[r].size() != static_cast<std::size_t>(s_.anzahl)) return Refuse(r, -1, z::sSatzUnvollstaendig);
    const std::size_t first = static_cast<std::size_t>(s_.kopfzeilen);
    if (rows_.size() <= first) return ende(0);

    // The reference row (a row without counterparty that carries the
    // account and its balance) and the account check.
    std::optional<std::size_t> ref;
    if (p_ == HbProgramm::Buhl ||
        (p_ == HbProgramm::StarMoney && Wert(first, s_.empfName).empty() && Wert(first, s_.empfKto).empty() &&
         Wert(first, s_.empfBlz).empty()))
        ref = first;
    // The account is compared on the reference row, or on the first row for ZVLight and SFirm.
    // StarMoney without a reference row names no own account to rely on here and is not checked.
    const std::optional<std::size_t> check = ref ? ref : (s_.kto >= 0 && !(p_ == HbProgramm::StarMoney)) ? std::optional(first)
                                                                                                     : std::nullopt;
    // Compared as text, so "0012345" and "12345" are different accounts.
    if (check && (Wert(*check, s_.blz) != c_.blz || Wert(*check, s_.kto) != c_.konto)) {
        const std::string inst = s_.inst >= 0 ? Wert(*check, s_.inst) : c_.bankName;
        Log(Formatted(z::sHbFalschesKonto, Wert(*check, s_.kto).c_str(), inst.c_str(), Wert(*check, s_.blz).c_str()));
        return ende(0);
    }
    int waehrung = 0;
    if (ref) e_.anfangWaehrung = Index(Wert(*ref, s_.sdoWaehr), 0);

    // Every movement row with its line and fingerprint; the rows taken in
    // before are left out, and the balance of the last of them before the
    // first new row opens the statement.
    const std::size_t start = ref ? *ref + 1 : first;
    std::vector<std::unique_ptr<ktfibu::CEinzelZahlung>> lines;
    std::vector<std::string> valueLog, codes;
    for (std::size_t r = start; r < rows_.size(); ++r) {
        const std::optional<tagKDATE> valuta = Datum(Wert(r, s_.wertDatum));
        std::string text = valuta ? Formatted(z::sHbValuta, Wert(r, s_.wertDatum).c_str())
                                  : Formatted(z::sHbKeinValuta, Wert(r, s_.wertDatum).c_str());
        const bool storno = Storno(r);
        if (storno) text += Text(z::sMt940Storno);
        // A non-zero original amount replaces the booked one together with its currency; an empty
        // or zero one leaves the booked amount in place.
        int column = s_.betrag;
        std::string currencyCode = Wert(r, s_.btgWaehr);
        if (s_.origBetrag >= 0) {
            const std::optional<Currency> original = Geld(Wert(r, s_.origBetrag));
            if (!original) return Refuse(r, s_.origBetrag, z::sMt940KeinBetrag);
            if (*original != Currency(0)) column = s_.origBetrag, currencyCode = Wert(r, s_.origWaehr);
        }
        std::optional<Currency> amount = Geld(Wert(r, column));
        if (!amount) return Refuse(r, column, z::sMt940KeinBetrag);
        // The balances are tested in every movement row although few are used, because the start
        // balance of the first new row and the closing balance of the last row are dereferenced
        // further down without a test.
        if (!Geld(Wert(r, s_.saldo))) return Refuse(r, s_.saldo, z::sMt940KeinBetrag);
        if (s_.startSaldo >= 0 && !Geld(Wert(r, s_.startSaldo))) return Refuse(r, s_.startSaldo, z::sMt940KeinBetrag);
        // The letter follows the sign in the file, so it must be set before a reversal flips the
        // amount: a reversed 50 keeps 'D' and is entered as -50. Zero gives 'K'.
        const std::string account = std::string(1, *amount > Currency(0) ? 'D' : 'K') + "??????";
        waehrung = Index(currencyCode, waehrung);
        text += Formatted(z::sHbBetrag, Wert(r, column).c_str(), currencyCode.c_str());
        if (storno) *amount = -*amount;
        const std::string purpose = Zweck(r);
        text += purpose + "\n";
        if (s_.name >= 0) text += "\n" + Wert(r, s_.name) + "\n";
        lines.push_back(StatementLine(valuta.value_or(c_.heute), *amount, waehrung, storno, account, purpose));
        valueLog.push_back(std::move(text));
        codes.push_back(currencyCode);
    }
    // The keys are made from all lines, known ones included. Index i means the same row, start +
    // i, in keys, lines, valueLog and codes.
    const std::vector<std::string> keys = LineKeys(lines);
    std::size_t firstNew = 0;
    while (firstNew < lines.size() && c_.bekannt && c_.bekannt(keys[firstNew])) ++firstNew;
    if (firstNew == lines.size()) return ende(0);
    // From here on there is something new, so ende() must no longer report the opposite.
    noNews.clear();

    // The opening balance: that of the last row taken in before, else the
    // reference row's, else the program's start balance of the first new row.
    const std::size_t newRow = start + firstNew;
    // With start 2 and three known rows the first new row is 5, and row 4 holds the balance before
    // it.
    std::optional<std::size_t> before = firstNew > 0 ? std::optional(newRow - 1) : ref;
    // These two programs give a start balance in each row, so the first new row supplies it
    // directly.
    if (p_ == HbProgramm::ZVLight || p_ == HbProgramm::SFirm) {
        e_.anfang = *Geld(Wert(newRow, s_.startSaldo));
        e_.anfangDatum = Datum(Wert(newRow, s_.wertDatum)).value_or(c_.heute);
        e_.anfangWaehrung = Index(Wert(newRow, s_.sdoWaehr), 0);
        e_.hatAnfang = true;
        Log(Formatted(z::sHbAnfangssaldo, Wert(newRow, s_.wertDatum).c_str(), Wert(newRow, s_.startSaldo).c_str(),
                      Wert(newRow, s_.sdoWaehr).c_str()));
    } else if (before || p_ == HbProgramm::StarMoneySE) {
        const std::size_t from = before.value_or(newRow);
        // StarMoney SE takes the date from the first new row, the others from the row that holds
        // the balance. StarMoney with neither a reference row nor a known row before gets no
        // opening balance at all.
        const std::size_t dateRow = p_ == HbProgramm::StarMoneySE ? newRow : from;
        e_.anfang = *Geld(Wert(from, s_.saldo));
        e_.anfangDatum = Datum(Wert(dateRow, s_.wertDatum)).value_or(c_.heute);
        if (p_ == HbProgramm::StarMoneySE) e_.anfangWaehrung = Index(Wert(from, s_.sdoWaehr), 0);
        e_.hatAnfang = true;
        Log(Formatted(z::sHbAnfangssaldo, Wert(dateRow, s_.wertDatum).c_str(), Wert(from, s_.saldo).c_str(),
                      Wert(ref ? *ref : from, s_.sdoWaehr).c_str()));
    }
    if (e_.hatAnfang && Fremd(e_.anfangWaehrung)) Log(Text(z::sMt940Fremdwaehrung));

    for (std::size_t i = firstNew; i < lines.size(); ++i) {
        const std::size_t r = start + i;
        // Known rows can also lie between new ones; they are logged and left out.
        if (c_.bekannt && c_.bekannt(keys[i])) {
            Log(Formatted(z::sBereitsEingelesen, Wert(r, s_.wertDatum).c_str(),
                          lines[i]->GetBuchungsBetrag()->ToStr(2, 0).c_str()));
            continue;
        }
        Log(valueLog[i]);
        e_.waehrungText = codes[i];
        e_.schluessel.push_back(keys[i]);
        // lines[i] is empty after this move, which is why the progress text below is taken from
        // e_.zeilen.back().
        e_.zeilen.push_back(std::move(lines[i]));
        // When the callback returns false, the rows taken so far are kept as a success, but
        // hatEnde is not set. EinlesenDatei then stores neither a closing balance nor the online
        // data.
        if (c_.fortschritt && !c_.fortschritt(s_.fortschritt >= 0 ? Wert(r, s_.fortschritt) : e_.zeilen.back()->memo))
            return ende(1);
    }

    // The closing balance of the last row.
    const std::size_t last = rows_.size() - 1;
    e_.endWaehrung = Index(Wert(last, s_.sdoWaehr), 0);
    e_.ende = *Geld(Wert(last, s_.saldo));
    e_.endDatum = Datum(Wert(last, s_.wertDatum)).value_or(c_.heute);
    e_.hatEnde = true;
    Log(Text(z::sHbStrich));
    // With a limit of 1000 a balance of -1200 is reported, exactly -1000 is not.
    if (e_.ende < -c_.dispo) Log(Text(z::sMt940Ueberzogen));
    Log(Formatted(z::sHbEndsaldo, Wert(last, s_.wertDatum).c_str(), Wert(last, s_.saldo).c_str(),
                  Wert(last, s_.sdoWaehr).c_str()));
    if (Fremd(e_.endWaehrung)) Log(Text(z::sMt940Fremdwaehrung));
    return ende(e_.zeilen.empty() ? 0 : 1);
}

}  // namespace

// The number of values that LeseHomebanking expects in each row for this program.
int HbSpalten(HbProgramm program) { return SpaltenVon(program).anzahl; }

// Works on rows already read, without file or window. The callbacks in the context may be left
// empty: then every row counts as new, currencies keep their previous index and no progress is
// shown.
HbErgebnis LeseHomebanking(HbProgramm program, const std::vector<std::vector<std::string>>& rows,
                           const HbKontext& context)
{
    return HbLeser(program, rows, context).Lesen();
}

int CImportAbgl::Einlesen()
{
    std::string path;
    GetOnlineDaten(window_, hausbank_, &path, nullptr);
    // The stored path is offered as the preset choice and is cut if it does not fit the buffer.
    char chosen[1024] = "";
    std::snprintf(chosen, sizeof chosen, "%s", path.c_str());
    int format = EXPORT_CSV;
    if (!ExportGetFile(window_, chosen, sizeof chosen, &format, EXPORT_READ)) {
        LogBuch(Text(z::sHbKeineDatei));
        return 0;
    }
    return EinlesenDatei(chosen, format);
}

// Reads the complete file into memory before anything is interpreted, and hands lines and balances
// to the statement only after the reader has finished. Every return of 0 lies before the first
// AddUmsatz, so a refused file leaves nothing behind.
int CImportAbgl::EinlesenDatei(const std::string& path, int format)
{
    const Spalten& s = SpaltenVon(programm_);
    LogMsg(1, "%s", s.spur);
    HbKontext c;
    tagKDATE lastImport{};
    // The date is kept only when it is valid; the reader uses it for the wording of the message
    // about no new rows.
    if (GetOnlineDaten(window_, hausbank_, nullptr, &lastImport) && DateIsValid(&lastImport))
        c.letzterImport = lastImport;
    HausbankGetData(window_, hausbank_, nullptr, &c.blz, &c.konto, &c.bankName, &c.waehrungNr);
    GetCurDate(&c.heute);
    c.dispo = dispo_;
    c.waehrungIndex = [](const std::string& code) -> std::optional<int> {
        int index = 0;
        if (!KtGetWaehrungIndex(code.c_str(), &index)) return std::nullopt;
        return index;
    };
    c.bekannt = [this](const std::string& key) { return LineKnown(window_, hausbank_, key); };

    // Every row of the file first: a row that cannot be read refuses the file.
    qvx::RecordPtr record(CreateRecord(window_, Instance(), s.satz));
    if (!record) {
        LogBuch(Text(z::sHbKeinSatz));
        return 0;
    }
    // Read without header handling, so heading lines arrive as ordinary rows and the reader skips
    // them by kopfzeilen.
    HEXPORT file = ExportInit(window_, path.c_str(), record.get(), format, EXPORT_READ, nullptr, EXPORTF_NOHEADER);
    if (!file) {
        LogBuch(Formatted(z::sDateiNichtGefunden, path.c_str()));
        return 0;
    }
    std::vector<std::vector<std::string>> rows;
    while (ExportRead(file, record.get())) {
        std::vector<std::string> row;
        for (int i = 0; i < s.anzahl; ++i)
            row.push_back(qvx::TextField(record.get(), static_cast<WORD>(s.erstesFeld + i)));
        rows.push_back(std::move(row));
    }
    // ExportRead ends the loop on an error just as at the end of the file, and the text tells the
    // two apart. It has to be fetched while the handle is still open.
    const std::string error = ExportGetErrorText(file);
    ExportExit(file);
    if (!error.empty()) {
        LogBuch(Text(z::sDateiUnlesbar) + error + "\n");
        return 0;
    }

    HDLGCOMP progress = DlgCompOpen(window_, 3, Text(s.titel).c_str(), 0, 0);
    // Without a progress window the callback stays empty and the import runs on.
    if (progress)
        c.fortschritt = [progress](const std::string& text) { return DlgCompUpdateText(progress, text.c_str()) != 0; };
    HbErgebnis e = LeseHomebanking(programm_, rows, c);
    if (progress) DlgCompClose(progress);
    // Written before the test for new lines, so the reason for a refusal or an empty result
    // reaches the run log as well.
    LogBuch(e.log);
    if (e.zeilen.empty()) return 0;
    for (std::size_t i = 0; i < e.zeilen.size(); ++i) AddUmsatz(std::move(e.zeilen[i]), e.schluessel[i]);
    if (e.hatAnfang) SetAnfangssaldo(e.anfang, e.anfangWaehrung, e.anfangDatum);
    if (e.hatEnde) {
        SetEndsaldo(e.ende, e.endWaehrung, e.endDatum);
        // Reached only when the reader went through to the last row, so an import broken off by
        // the user does not update the online data.
        SetOnlineDaten(window_, hausbank_, nullptr);
    }
    SetWaehrungText(e.waehrungText);
    return 1;
}

}  // namespace ktzvk
