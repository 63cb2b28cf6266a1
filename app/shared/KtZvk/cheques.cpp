// Cheque types and cheque runs.
#include "KtZvk/cheques.h"

#include <cctype>

#include "KtMain1/module_instance.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/amount_words.h"
#include "KtZvk/fields.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/queries.h"
#include "KtZvk/record_text.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtZvk.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// The position in this array is the bit number in the row's SOptions value: itScheckDatum is bit 0
// and itScheckOrder is bit 6. Reordering or inserting entries would give options already stored a
// different meaning; a new option belongs at the end.
constexpr WORD kOptionItems[] = {z::itScheckDatum,   z::itScheckBank,  z::itScheckCodierzeile, z::itScheckLangform,
                                 z::itScheckVorschub, z::itScheckTalon, z::itScheckOrder};
constexpr LONG kGermany = 49;

// The entries are matched by position, and the order is the same for all three countries, so that
// the shared fill methods reach the right form field through names such as f.agKonto.
constexpr ScheckFelder kFelderDE{z::fSDAuftraggeber, z::fSDAgPlzOrt,    z::fSDAgKonto,   z::fSDAgBlz,
                                 z::fSDAgBank,       z::fSDEmpfName1,   z::fSDEmpfName2, z::fSDEmpfStrasse,
                                 z::fSDEmpfPlzOrt,   z::fSDScheckNr,    z::fSDDatum,     z::fSDVZweck};
constexpr ScheckFelder kFelderAT{z::fSAAuftraggeber, z::fSAAgPlzOrt,    z::fSAAgKonto,   z::fSAAgBlz,
                                 z::fSAAgBank,       z::fSAEmpfName1,   z::fSAEmpfName2, z::fSAEmpfStrasse,
                                 z::fSAEmpfPlzOrt,   z::fSAScheckNr,    z::fSADatum,     z::fSAVZweck};
constexpr ScheckFelder kFelderCH{z::fSCAuftraggeber, z::fSCAgPlzOrt,    z::fSCAgKonto,   z::fSCAgBlz,
                                 z::fSCAgBank,       z::fSCEmpfName1,   z::fSCEmpfName2, z::fSCEmpfStrasse,
                                 z::fSCEmpfPlzOrt,   z::fSCScheckNr,    z::fSCDatum,     z::fSCVZweck};

// The house bank's cheque row; opened for writing, positioned on the row
// when *exists.
qvx::RecordPtr scheckZeile(HWND window, LONG houseBank, bool* exists)
{
    qvx::RecordPtr row(dbCreateOpenRecord(window, Instance(), "$ZScheck", ktutils::kOpenReadWrite));
    if (!row) return row;
    ClearRecord(row.get());
    // The key has to stand in the record before dbFind, which looks the row up by it.
    qvx::SetLongField(row.get(), z::HBNr, houseBank);
    *exists = dbFind(row.get(), z::HBNr) != 0;
    // After a failed lookup the record is emptied and keyed again, so that the caller can fill it
    // and pass it straight to dbStore. The caller chooses between dbStore and dbUpdate by *exists.
    if (!*exists) {
        ClearRecord(row.get());
        qvx::SetLongField(row.get(), z::HBNr, houseBank);
    }
    return row;
}

// The text with its first character in upper case when it is ASCII.
std::string capitalised(std::string text)
{
    // Other first characters, umlauts among them, stay as they are. The casts keep std::toupper
    // from getting a negative value, which is undefined behaviour.
    if (!text.empty() && static_cast<unsigned char>(text[0]) < 128)
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// Edits a cheque row that the caller owns and must keep open as long as the dialog. The boxes are
// set from SOptions at the start; nothing returns to the row until the caller calls lesen after a
// confirmed Run.
class ExecScheckDlg : public CDlg {
public:
    ExecScheckDlg(tagWUXRECORD* row, bool germany) : row_(row), germany_(germany) {}
    int OnInitDialog() override
    {
        SetRecord(row_);
        const LONG options = qvx::LongField(row_, z::SOptions);
        // SOptions 5, for example, has bits 0 and 2 set and so ticks itScheckDatum and
        // itScheckCodierzeile.
        for (std::size_t bit = 0; bit < std::size(kOptionItems); ++bit)
            CheckButton(kOptionItems[bit], (options >> bit) & 1 ? 8 : 0);
        // The box is hidden but stays in kOptionItems, so lesen reads it like the others.
        if (!germany_) ShowItem(z::itScheckOrder, FALSE);
        return 0;
    }
    // The record with the number, the date and the options as confirmed.
    void lesen()
    {
        GetRecord(row_);
        // Starting from the row's value keeps the bits that have no box. From 5, with the first
        // box cleared and the second ticked, the loop goes through 4 to 6.
        LONG options = qvx::LongField(row_, z::SOptions);
        for (std::size_t bit = 0; bit < std::size(kOptionItems); ++bit) {
            LONG on = 0;
            GetItemValue(kOptionItems[bit], QVT_LONG, &on);
            options = on ? options | (1L << bit) : options & ~(1L << bit);
        }
        qvx::SetLongField(row_, z::SOptions, options);
    }

private:
    tagWUXRECORD* row_;
    bool germany_;
};

}  // namespace

std::string ScheckNrText(const Currency& number) { return number.ToStr(0, 0); }

// Columns counted from 0: number 0 to 12, account 15 to 24, amount 27 to 37, bank code 40 to 47,
// type code 50 and 51, with the symbols at 13, 25, 38, 48 and 52. The columns between stay blank.
// An order cheque carries thirteen zeros for its number and the code 02 in place of 01.
std::string ScheckCodierzeileD(const std::string& chequeNumber, const std::string& account, const Currency& amount,
                               const std::string& bankCode, bool orderCheque, const OcrZeichen& symbols)
{
    std::string line(53, ' ');
    SchreibeGruppe(line, 0, -13, orderCheque ? std::string(13, '0') : NurZiffern(chequeNumber), '0');
    line[13] = symbols.haken;
    SchreibeGruppe(line, 15, -10, NurZiffern(account), '0');
    line[25] = symbols.stuhl;
    // Dropping the separator leaves the amount in hundredths: 1234.56 goes in as 123456, filled up
    // with zeros.
    SchreibeGruppe(line, 27, -11, NurZiffern(amount.ToStr(2, 0)), '0');
    line[38] = symbols.gabel;
    SchreibeGruppe(line, 40, -8, NurZiffern(bankCode), '0');
    line[48] = symbols.haken;
    line.replace(50, 2, orderCheque ? "02" : "01");
    line[52] = symbols.stuhl;
    return line;
}

// Columns counted from 0: number 0 to 7, account 9 to 24, clearing number 25 to 30, bankInternal
// 31 to 35, with '>' at 8 and 36. The account and bankInternal are passed on as they come, while
// the number and the clearing number are reduced to their digits.
std::string ScheckCodierzeileCH(const std::string& chequeNumber, const std::string& account,
                                const std::string& clearing, const std::string& bankInternal)
{
    std::string line(37, ' ');
    SchreibeGruppe(line, 0, -8, NurZiffern(chequeNumber), '0');
    line[8] = '>';
    SchreibeGruppe(line, 9, 16, account, '0');
    SchreibeGruppe(line, 25, 6, NurZiffern(clearing), '0');
    SchreibeGruppe(line, 31, 5, bankInternal, '0');
    line[36] = '>';
    return line;
}

// Gives one word for each of seven places, millions first. "***1.234,50" is cut at the comma, its
// digits 1234 become 0001234, and the words are NULL NULL NULL EINS ZWEI DREI VIER.
std::optional<std::vector<std::string>> ScheckZiffernCH(const std::string& amountText)
{
    static const char* const kWords[] = {"NULL", "EINS", "ZWEI", "DREI", "VIER",
                                         "FÜNF", "SECHS", "SIEBEN", "ACHT", "NEUN"};
    // The comma is tried first, so that the grouping point in 1.234,50 is not taken for the
    // decimal separator.
    std::size_t separator = amountText.find(',');
    if (separator == std::string::npos) separator = amountText.find('.');
    if (separator == std::string::npos) return std::nullopt;
    const std::string digits = NurZiffern(amountText.substr(0, separator));
    // Ten million and more do not fit the seven columns: they stay empty.
    if (digits.size() > 7) return std::nullopt;
    const std::string seven = std::string(7 - digits.size(), '0') + digits;
    std::vector<std::string> words;
    for (char c : seven) words.emplace_back(kWords[c - '0']);
    return words;
}

std::string CScheckZAus::betragText(const Currency& amount) { return amount.ToStr(2, 1); }

std::string CScheckZAus::betragInWorten(const Currency& amount) const
{
    return capitalised(BetragInWorten(amount, option(kScheckLangform)));
}

// The German cheque calls this directly, because its sender fields depend on the options; the
// Austrian and Swiss ones come here through kopfFuellen.
void CScheckZAus::empfaengerFuellen(tagWUXRECORD* r, const ScheckFelder& f, const ZvkEinzelZahlung& zahlung)
{
    SetzeText(r, f.name1, zahlung.name1);
    SetzeText(r, f.name2, zahlung.name2);
    SetzeText(r, f.strasse, zahlung.strasse);
    SetzeText(r, f.plzOrt, zahlung.plz + " " + zahlung.ort);
}

// Empties the record first, so nothing of the previous payment is left on the form. Amounts and
// coding line must therefore be set after this call.
void CScheckZAus::kopfFuellen(tagWUXRECORD* r, const ScheckFelder& f, const ZvkEinzelZahlung& zahlung)
{
    ClearRecord(r);
    SetzeText(r, f.auftraggeber, firma1);
    SetzeText(r, f.agPlzOrt, firmaLandPlz + " " + firmaOrt);
    SetzeText(r, f.agKonto, hbBankKonto);
    SetzeText(r, f.agBlz, hbBankleitzahl);
    SetzeText(r, f.agBank, hbBankName);
    empfaengerFuellen(r, f, zahlung);
    SetzeText(r, f.scheckNr, zahlung.scheckNr);
    SetzeText(r, f.datum, DatumText(zahlung.ausfuehrung));
    SetzeText(r, f.vzweck, zahlung.verwendungszweck);
}

// Prints what formRecord_ holds at the moment, so the caller has to fill it first. The same
// content can go to several blocks, as the German cheque does with its block 2.
int CScheckZAus::druckeBlock(int block)
{
    FormSetRecord(form_, SETBLOCK, block, formRecord_.get());
    FormPrintBlock(form_, block);
    return 1;
}

// Lets the user confirm number, date and options, then numbers the payments and saves the row
// before the base class starts printing. Cancelling returns 0 with the payments and the stored row
// untouched.
int CScheckZAus::InitExec()
{
    bool exists = false;
    qvx::RecordPtr row = scheckZeile(window_, hausbank_, &exists);
    if (!row) return 0;
    // An existing row shows its own stored number; the run's number is only the proposal for a
    // house bank that has no row yet.
    if (!exists) qvx::SetMoneyField(row.get(), z::SNr, naechsteNr_);
    SetFieldValue(row.get(), z::SDate, &ausfuehrung_);

    ExecScheckDlg dialog(row.get(), KtGetLand(window_) == kGermany);
    if (!dialog.Open(window_, Instance(), "ExecScheck")) return 0;
    if (dialog.Run() != 1) return 0;
    dialog.lesen();

    GetFieldValue(row.get(), z::SDate, &ausfuehrung_);
    naechsteNr_ = qvx::MoneyField(row.get(), z::SNr);
    bankInt_ = qvx::TextField(row.get(), z::SBankInt);
    optionen_ = qvx::LongField(row.get(), z::SOptions);
    // The number moves on for each payment, even when no number is printed. Starting at 1001,
    // three payments get 1001, 1002 and 1003, and naechsteNr_ ends at 1004.
    for (auto& zahlung : zahlungen_) {
        zahlung->scheckNr =
            option(kScheckCodierzeile) && !option(kScheckOrder) ? ScheckNrText(naechsteNr_) : std::string();
        naechsteNr_ += Currency(1);
        zahlung->ausfuehrung = ausfuehrung_;
    }
    // The row still holds the confirmed first number here, not the advanced one. EndExec writes
    // that one, so a run that does not get to its end leaves the first number stored.
    if (!(exists ? dbUpdate(row.get(), z::HBNr) : dbStore(row.get(), z::HBNr))) return 0;
    // Closes the row before the base class goes on; EndExec opens it anew.
    row.reset();
    return CPrintZahlung::InitExec();
}

// Stores the next free number only after the base class has ended the run successfully. If the row
// cannot be opened or found, the number is not stored, but the run still counts as ended.
int CScheckZAus::EndExec()
{
    if (!CPrintZahlung::EndExec()) return 0;
    bool exists = false;
    qvx::RecordPtr row = scheckZeile(window_, hausbank_, &exists);
    if (row && exists) {
        qvx::SetMoneyField(row.get(), z::SNr, naechsteNr_);
        dbUpdate(row.get(), z::HBNr);
    }
    return 1;
}

int CDScheckZAus::Exec(ZvkEinzelZahlung* zahlung)
{
    // The feed comes before every cheque except the first, so no empty page leads the run and none
    // is fed after the last cheque.
    if (option(kScheckVorschub) && !ersteSeite_) FormPrintFormFeed(form_);
    ersteSeite_ = false;
    tagWUXRECORD* r = formRecord_.get();
    ClearRecord(r);
    SetzeText(r, z::fSDAuftraggeber, firma1);
    if (option(kScheckBank)) {
        SetzeText(r, z::fSDAgKonto, hbBankKonto);
        SetzeText(r, z::fSDAgBlz, hbBankleitzahl);
        SetzeText(r, z::fSDAgBank, hbBankName);
    }
    empfaengerFuellen(r, kFelderDE, *zahlung);
    // Place and date appear together or not at all. The place is the town alone, without the
    // postcode that kopfFuellen writes into the same field.
    if (option(kScheckDatum)) {
        SetzeText(r, z::fSDAgPlzOrt, firmaOrt);
        SetzeText(r, z::fSDDatum, DatumText(zahlung->ausfuehrung));
    }
    if (option(kScheckCodierzeile)) SetzeText(r, z::fSDScheckNr, zahlung->scheckNr);
    SetzeText(r, z::fSDVZweck, zahlung->verwendungszweck);
    char iso[ktutils::kWaehrungCodeSize] = {};
    KtGetISOWaehrungCode(zahlung->waehrung, iso);
    // German marks are printed as DM; other currencies keep their ISO code.
    SetzeText(r, z::fSDWaehrungCode, std::string(iso) == "DEM" ? "DM" : iso);
    const Currency amount = ZahlBetrag(*zahlung);
    SetzeText(r, z::fSDBetragTxt, betragInWorten(amount));
    SetzeText(r, z::fSDBetrag, "*** " + betragText(amount));
    // With the option off, the field gets blanks of the coding line's full width of 53.
    SetzeText(r, z::fSDCodierzeile,
            option(kScheckCodierzeile)
                ? ScheckCodierzeileD(zahlung->scheckNr, hbBankKonto, amount, hbBankleitzahl, option(kScheckOrder),
                                     {GetStuhl(window_), GetHaken(window_), GetGabel(window_)})
                : std::string(53, ' '));
    druckeBlock(GetBlockID());

    if (option(kScheckTalon)) {
        // Block 2 still takes the cheque's own record; the item lines that follow use a record of
        // their own in block 3.
        druckeBlock(2);
        qvx::RecordPtr zeile(CreateRecord(window_, Instance(), 5021));
        if (zeile) {
            char code[ktutils::kWaehrungCodeSize] = {};
            KtGetWaehrungCode(zahlung->waehrung, code);
            const auto& items = zahlung->Items();
            for (std::size_t i = 0; i < items.size(); ++i) {
                // The entries of posten run parallel to Items(): index i must mean the same item
                // in both, and posten must have at least as many entries.
                const ZvkPosten& posten = zahlung->posten[i];
                // Emptied for each item, because opRest may be missing and the previous item's
                // remainder would otherwise be printed again.
                ClearRecord(zeile.get());
                SetzeText(zeile.get(), z::TALKONTO, items[i]->konto);
                SetzeText(zeile.get(), z::TALOPNR, items[i]->nummer);
                SetzeText(zeile.get(), z::TALOPREFNR, items[i]->refNr);
                qvx::SetMoneyField(zeile.get(), z::TALRGBETRAG, posten.belegBrutto);
                if (posten.opRest) qvx::SetMoneyField(zeile.get(), z::TALRGRESTBETRAG, *posten.opRest);
                qvx::SetMoneyField(zeile.get(), z::TALSKTOBETRAG, posten.skontoBeleg);
                qvx::SetMoneyField(zeile.get(), z::TALZAHLBETRAG, items[i]->brutto);
                SetzeText(zeile.get(), z::TALWaehrungCode, code);
                FormSetRecord(form_, SETBLOCK, 3, zeile.get());
                FormPrintBlock(form_, 3);
            }
        }
    }
    return 1;
}

int CAScheckZAus::Exec(ZvkEinzelZahlung* zahlung)
{
    tagWUXRECORD* r = formRecord_.get();
    kopfFuellen(r, kFelderAT, *zahlung);
    const Currency amount = ZahlBetrag(*zahlung);
    SetzeText(r, z::fSABetrag, betragText(amount));
    SetzeText(r, z::fSABetragTxt, betragInWorten(amount));
    return druckeBlock(GetBlockID());
}

int CCScheckZAus::Exec(ZvkEinzelZahlung* zahlung)
{
    tagWUXRECORD* r = formRecord_.get();
    kopfFuellen(r, kFelderCH, *zahlung);
    const Currency amount = ZahlBetrag(*zahlung);
    // The asterisks do no harm to the digit words, since ScheckZiffernCH keeps only the digits
    // before the separator.
    const std::string betrag = "***" + betragText(amount);
    SetzeText(r, z::fSCBetrag, betrag);
    // Without words the seven columns stay empty, as kopfFuellen has cleared them. The columns
    // must run from millions to units, in the order of the words.
    if (const auto words = ScheckZiffernCH(betrag)) {
        const WORD columns[] = {z::fSCBetragMil, z::fSCBetragHunTau, z::fSCBetragZeTau, z::fSCBetragTau,
                                z::fSCBetragHun, z::fSCBetragZe,     z::fSCBetragEin};
        for (std::size_t i = 0; i < std::size(columns); ++i) SetzeText(r, columns[i], (*words)[i]);
    }
    SetzeText(r, z::fSCBetragTxt, betragInWorten(amount));
    SetzeText(r, z::fSCCodierzeile, option(kScheckCodierzeile)
                                      ? ScheckCodierzeileCH(zahlung->scheckNr, hbBankKonto, hbBankleitzahl, bankInt_)
                                      : std::string(37, ' '));
    return druckeBlock(GetBlockID());
}

bool CScheck::ladeNummer(HWND window, LONG houseBank)
{
    // A number of 2 or more counts as already loaded or entered and is kept, so reopening the
    // dialog does not replace it with the stored one. Below that the row is read; if there is
    // none, the members stay as they are and the result is still true.
    if (naechsteNr_.Value() >= Currency(2).Value()) return true;
    qvx::RecordPtr row(dbCreateOpenRecord(window, Instance(), "$ZScheck", ktutils::kOpenRead));
    if (!row) return false;
    qvx::SetLongField(row.get(), z::HBNr, houseBank);
    if (dbFind(row.get(), z::HBNr)) {
        naechsteNr_ = qvx::MoneyField(row.get(), z::SNr);
        bankInt_ = qvx::TextField(row.get(), z::SBankInt);
    }
    return true;
}

int CScheck::RemoveData(HWND window, LONG houseBank) { return HBDatenLoeschen(window, houseBank, sql::kScheckLoeschen); }

// Relies on HBInfo having set window_; without it, or without the right to edit master data,
// nothing is written and the result is 0.
int CScheck::SaveHBInfo(LONG houseBank)
{
    hausbank_ = houseBank;
    if (!window_ || !ktmain1::MayEditMasterData(window_)) return 0;
    bool exists = false;
    qvx::RecordPtr row = scheckZeile(window_, houseBank, &exists);
    if (!row) return 0;
    qvx::SetMoneyField(row.get(), z::SNr, naechsteNr_);
    // Other cheque types leave SBankInt as the row has it, so saving them does not overwrite it.
    if (Nummer() == kZArtScheckCH) SetzeText(row.get(), z::SBankInt, bankInt_);
    return (exists ? dbUpdate(row.get(), z::HBNr) : dbStore(row.get(), z::HBNr)) ? 1 : 0;
}

namespace {

Currency readNumber(CDlg& dialog, WORD item)
{
    char text[32] = {};
    dialog.GetItemValue(item, QVT_TEXT, text, sizeof text);
    // The number field takes thirteen digits: more than an int holds.
    const std::string digits = NurZiffern(text).substr(0, 13);
    // tagCY counts in ten-thousandths, so 1234 is stored as 12340000. Thirteen digits times 10000
    // stay below 10 to the 17th and fit into 64 bits. A text without digits gives zero.
    return digits.empty() ? Currency() : Currency(tagCY{std::stoll(digits) * 10000});
}

}  // namespace

// Changes only the members; the row is written by SaveHBInfo. A dialog result of 0 leaves the
// number as it was.
int CDScheck::HBInfo(HWND window, LONG houseBank)
{
    window_ = window;
    hausbank_ = houseBank;
    if (!ladeNummer(window, houseBank)) return 0;
    CDlg dialog;
    if (!dialog.Open(window, Instance(), "ScheckInfo")) return 0;
    const std::string number = ScheckNrText(naechsteNr_);
    dialog.SetItemValue(z::itScheckInfoNr, QVT_TEXT, number.c_str());
    const int result = dialog.Run();
    if (result) naechsteNr_ = readNumber(dialog, z::itScheckInfoNr);
    return result;
}

int CCScheck::HBInfo(HWND window, LONG houseBank)
{
    window_ = window;
    hausbank_ = houseBank;
    if (!ladeNummer(window, houseBank)) return 0;
    CDlg dialog;
    if (!dialog.Open(window, Instance(), "ScheckInfoCH")) return 0;
    const std::string number = ScheckNrText(naechsteNr_);
    dialog.SetItemValue(z::itScheckInfoChNr, QVT_TEXT, number.c_str());
    dialog.SetItemValue(z::itScheckInfoChBank, QVT_TEXT, bankInt_.c_str());
    const int result = dialog.Run();
    if (result) {
        naechsteNr_ = readNumber(dialog, z::itScheckInfoChNr);
        char text[16] = {};
        dialog.GetItemValue(z::itScheckInfoChBank, QVT_TEXT, text, sizeof text);
        bankInt_ = text;
    }
    return result;
}

int CCScheck::SaveHBInfo(LONG houseBank) { return CScheck::SaveHBInfo(houseBank); }

namespace {

// Creates the run for its cheque type and titles it from the string resource. The caller owns the
// result.
template <typename Run>
std::unique_ptr<CZahlung> chequeRun(CZahlungsart* type, UINT name)
{
    auto run = std::make_unique<Run>(type);
    run->SetRunName(Text(name));
    return run;
}

}  // namespace

std::unique_ptr<CZahlung> CDScheck::NeuerZA() { return chequeRun<CDScheckZAus>(this, z::sScheck); }
std::unique_ptr<CZahlung> CAScheck::NeuerZA() { return chequeRun<CAScheckZAus>(this, z::sScheck); }
std::unique_ptr<CZahlung> CCScheck::NeuerZA() { return chequeRun<CCScheckZAus>(this, z::sCheck); }

}  // namespace ktzvk
