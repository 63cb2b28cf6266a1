// The online-banking payment type, its online session and its run.
#include "KtZvk/online_banking.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "KtMain1/module_instance.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/access_data.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/queries.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "utils/files.h"
#include "ids/KtZvk.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// The one name is used three times in a run: InitExec writes the order file under it, EndExec
// passes it on as the job's name, and NeedCheck looks for the program's copy under it.
constexpr char kAuftragsdatei[] = "DTAUS0.TXT";
// The program's own log of an order run, beside the order file.
constexpr char kProgrammLog[] = "DTAUS0.LOG";

// The detail of the run log ("Globals"/"Log-Level"); 2 when it is not set
// or 0, which is then stored.
LONG LogStufe(HWND window)
{
    LONG level = 0;
    // A stored 0 counts as missing, so callers get a level they can compare with their thresholds
    // without a case of their own for 0.
    if (RegistryGetValue(window, "Globals", "Log-Level", &level, QVT_LONG, 0) && level != 0) return level;
    level = 2;
    RegistrySetValue(window, "Globals", "Log-Level", &level, QVT_LONG, 0);
    LogMsg(1, "Globals/Log-Level fehlte: 2 eingetragen");
    return level;
}

// Bank codes and accounts are compared through this, so blanks or other separators make no
// difference: "370 400 44" becomes "37040044". Text without a digit gives an empty string, and two
// such texts compare as equal.
std::string Ziffern(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

// The account from its first digit 1 to 9 on.
std::string OhneNullen(const std::string& account)
{
    const std::string digits = Ziffern(account);
    // Leading zeros are padding here: "0012 300" becomes "12300" and matches an account stored as
    // "12300". An account of nothing but zeros gives an empty string, since no first digit is
    // found.
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

// Day, month and year without separators, padded with zeros: 5 March 2024 becomes "05032024".
std::string TagZiffern(const tagKDATE& d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%04d", d.day, d.month, d.year);
    return text;
}

// The house bank's row of $ZBTX, null when it has none.
qvx::RecordPtr BtxZeile(HWND window, LONG houseBank)
{
    qvx::RecordPtr row(dbCreateOpenRecord(window, Instance(), "$ZBTX", ktutils::kOpenReadWrite));
    if (!row) return row;
    qvx::SetLongField(row.get(), z::BTX_HBNr, houseBank);
    if (!dbFind(row.get(), z::BTX_HBNr)) row.reset();
    return row;
}

// A TAN is held as a number and so loses its leading zeros; the padding to six digits restores
// them, 1234 becoming "001234".
std::string Tan(LONG tan)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06ld", static_cast<long>(tan));
    return text;
}

}  // namespace

// Answers one request line, called back from the running job that RunZKAJob starts. A status line
// is logged and acknowledged whatever it says. An access request needs exactly four words, such as
// "ZUGANG UEB 37040044 1234567"; any other line gets "FEHLER".
std::string COnlineSitzung::Antwort(const std::string& request)
{
    const std::vector<std::string> words = qvx::split(request, ' ');
    if (words.size() >= 1 && words[0] == "STATUS") {
        // The program's own status, at most 60 characters of it.
        LogMsg(1, "ZkaStatus: %s", std::string(qvx::utf8Left(request.substr(words[0].size()), 60)).c_str());
        return "OK";
    }
    if (words.size() == 4 && words[0] == "ZUGANG" && (words[1] == "UEB" || words[1] == "UMS"))
        return Zugang(words[1], words[2], words[3]);
    return "FEHLER";
}

// Builds the answer to an access request in a fixed order: check the account, complete the PINs
// and TANs, take an order number, then use up the TANs. A step that fails answers "FEHLER" before
// any TAN has been taken from the list.
std::string COnlineSitzung::Zugang(const std::string& job, const std::string& bankCode, const std::string& account)
{
    qvx::RecordPtr row = BtxZeile(window_, hausbank_);
    // The account asked for must be the one in the settings of this session's house bank, or no
    // PIN is asked for or handed out. The bank code is compared by its digits, the account also
    // without leading zeros.
    if (!row || Ziffern(bankCode) != Ziffern(qvx::TextField(row.get(), z::BTX_BLZ)) ||
        OhneNullen(account) != OhneNullen(qvx::TextField(row.get(), z::BTX_KtoNr))) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, window_, z::sOnlineUnbekanntesKonto, bankCode.c_str(),
                  account.c_str());
        return "FEHLER";
    }
    const bool order = job == "UEB";
    const bool twoPins = qvx::LongField(row.get(), z::BTX_ZweiPIN) != 0;
    // An order ("UEB") takes one TAN, or two when the account works with two PINs. A statement
    // query ("UMS") takes none.
    const std::size_t needed = order ? (twoPins ? 2 : 1) : 0;
    // PINs and unused TANs stay in the session, so a later request opens the dialog again just
    // when something it needs is missing.
    if (pin1_.empty() || (twoPins && pin2_.empty()) || tans_.size() < needed) {
        // The dialog takes two TANs at most, so no more than the first two in stock are passed in,
        // and held says how many of them are filled already.
        const int held = static_cast<int>(std::min<std::size_t>(tans_.size(), 2));
        LONG tan1 = held >= 1 ? tans_[0] : 0, tan2 = held >= 2 ? tans_[1] : 0;
        if (!GetZugangsdaten(window_, &pin1_, &pin2_, &tan1, &tan2, held, order ? 1 : 0)) return "FEHLER";
        // Only TANs that were not in the list before are appended. With held 1, tan1 is already at
        // the front and just tan2 is added; appending both would put the first one in the list
        // twice.
        if (held == 0 && tan1) tans_.push_back(tan1);
        if (held <= 1 && tan2) tans_.push_back(tan2);
    }
    // Checked again after the dialog, because the code below takes TANs from the front of the list
    // without testing its size.
    if (pin1_.empty() || (twoPins && pin2_.empty()) || tans_.size() < needed) return "FEHLER";

    // Every request takes the next order number.
    const LONG number = qvx::LongField(row.get(), z::BTX_AuftragNr);
    // The raised number is stored before the old one is sent: with 17 in the row, 18 is stored and
    // 17 goes into the answer. If storing fails the request is refused, as the next one would
    // otherwise carry 17 again. A number taken is not given back when the job fails later.
    if (!dbCommandSQL(window_, sql::kBtxAuftragNr, {number + 1, hausbank_})) return "FEHLER";
    std::string tan1, tan2;
    if (order) {
        tan1 = Tan(tans_.front());
        // A TAN leaves the list as it is used, so a second order in the same session cannot send
        // it again.
        tans_.pop_front();
        if (twoPins) {
            tan2 = Tan(tans_.front());
            tans_.pop_front();
        }
    }
    int currency = 0;
    HausbankGetData(window_, hausbank_, nullptr, nullptr, nullptr, nullptr, &currency);
    tagKDATE today{};
    GetCurDate(&today);
    // The receiver gets values without names, so their order and number are the format. Unused
    // values stay in as empty fields: for a statement query both TANs are empty and the line ends
    // in two tabs.
    const std::string fields[] = {"OK",
                                  qvx::TextField(row.get(), z::BTX_BtxKtoNr),
                                  qvx::TextField(row.get(), z::BTX_BankZus),
                                  qvx::TextField(row.get(), z::BTX_Unterschr1),
                                  qvx::TextField(row.get(), z::BTX_Unterschr2),
                                  qvx::TextField(row.get(), z::BTX_Name),
                                  pin1_,
                                  pin2_,
                                  twoPins ? "1" : "0",
                                  currency ? "EUR" : "DEM",
                                  StartDatum(qvx::TextField(row.get(), z::BTX_lAZDatum)),
                                  TagZiffern(today),
                                  std::to_string(number),
                                  tan1,
                                  tan2};
    std::string answer;
    // The test for an empty answer leaves out the tab before the first field alone. That works
    // because the first field, "OK", is never empty.
    for (const std::string& f : fields) answer += (answer.empty() ? "" : "\t") + f;
    return answer;
}

// The first day of the statement query, from the first source that has one: a start date set for a
// single use, the date of the last import, the stored start date, and at last 30 days before
// today.
std::string COnlineSitzung::StartDatum(const std::string& lastImport)
{
    char text[REGISTRY_TEXT_SIZE] = "";
    if (RegistryGetValue(window_, "Profile", "ALTES MT940StartDatum", text, QVT_TEXT, 0, sizeof text) &&
        std::string(text).size() >= 8) {
        // Emptied as soon as it is read, so this date overrides the last import for one request
        // and the next goes back to the usual sources.
        RegistrySetValue(window_, "Profile", "ALTES MT940StartDatum", "", QVT_TEXT, 0);
        return Ziffern(text);
    }
    if (Ziffern(lastImport).size() >= 8) return Ziffern(lastImport);
    if (RegistryGetValue(window_, "Profile", "MT940StartDatum", text, QVT_TEXT, 0, sizeof text) &&
        std::string(text).size() >= 8)
        return Ziffern(text);
    tagKDATE start{};
    GetCurDate(&start);
    // Subtracting on the day number carries over month and year ends: 10 March 2024 less 30 days
    // is 9 February 2024, stored as "09022024". Because it is stored, later queries start from the
    // same day until an import date exists, instead of moving on with today.
    JulianToDate(&start, DateToJulian(&start) - 30);
    const std::string digits = TagZiffern(start);
    RegistrySetValue(window_, "Profile", "MT940StartDatum", digits.c_str(), QVT_TEXT, 0);
    return digits;
}

// Runs one job with a session of its own. The callback refers to the local session, so it is valid
// during Ausfuehren and not after it; PINs and TANs typed in last no longer than the job.
int RunZKAJob(HWND window, LONG houseBank, const std::string& job, const OnlineAuftrag& auftrag,
              const std::string& name)
{
    COnlineSitzung session(window, houseBank);
    const int code = auftrag.Ausfuehren(window, job, name,
                                        [&session](const std::string& line) { return session.Antwort(line); });
    // Just the failure to start is reported here. Other codes go back to the caller, who decides
    // what they mean.
    if (code == OnlineAuftrag::kNichtGestartet)
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, window, z::sOnlineNichtGestartet);
    return code;
}

// The statement query is job "UMS", which Zugang answers without asking for a TAN.
int CBtxAbgl::Abfragen(const OnlineAuftrag& auftrag) { return RunZKAJob(window_, hausbank_, "UMS", auftrag, "MT94000.TXT"); }

// Tells whether online settings may be created for a house bank, and reduces the caller's bank
// code to its digits on the way. The right is checked first, so a user without it leaves the code
// unchanged.
int CDBTX::DarfHBAnlegen(HWND window, std::string* bankCode)
{
    constexpr DWORD kBtxRecht = 128;
    if (!window || !bankCode) return 0;
    if (!HasModuleRight(window, 0, kBtxRecht)) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, window, z::sKeinRechtBtx);
        return 0;
    }
    *bankCode = Ziffern(*bankCode);
    // Tested after the reduction to digits, so a code such as "---" counts as missing too.
    if (bankCode->empty()) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, window, z::sBtxBlzFehlt);
        return 0;
    }
    return 1;
}

// Created at the first call and owned by this object; callers get the same pointer each time and
// must not delete it.
CAbgleich* CDBTX::Abgl()
{
    if (!abgl_) abgl_ = std::make_unique<CBtxAbgl>();
    return abgl_.get();
}

int CDBTX::RemoveData(HWND window, LONG houseBank)
{
    if (houseBank == 0) LogMsg(1, "Keine Hausbank zum BTX-Daten-Löschen gefunden!");
    return HBDatenLoeschen(window, houseBank, sql::kBtxLoeschen);
}

// Shows the settings dialog and takes the input into einstellungen_. Nothing is written to the
// database here; SaveHBInfo does that and relies on the window and house bank noted by this
// method.
int CDBTX::HBInfo(HWND window, LONG houseBank)
{
    constexpr DWORD kBtxRecht = 128;
    window_ = window;
    hausbank_ = houseBank;
    if (!window) return 0;
    if (!HasModuleRight(window, 0, kBtxRecht)) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, window, z::sKeinRechtBtx);
        return 0;
    }
    // The row is read just when the house bank changes, so input confirmed but not yet saved is
    // still there when the dialog opens again. A house bank without a row starts with empty
    // settings and still counts as loaded, which lets SaveHBInfo create its row.
    if (geladen_ != houseBank) {
        einstellungen_ = {};
        if (qvx::RecordPtr row = BtxZeile(window, houseBank)) {
            einstellungen_.btxKonto = qvx::TextField(row.get(), z::BTX_BtxKtoNr);
            einstellungen_.filiale = qvx::TextField(row.get(), z::BTX_BankZus);
            einstellungen_.unterschrift1 = qvx::TextField(row.get(), z::BTX_Unterschr1);
            einstellungen_.unterschrift2 = qvx::TextField(row.get(), z::BTX_Unterschr2);
            einstellungen_.bereich = qvx::TextField(row.get(), z::BTX_Name);
            einstellungen_.zweiPins = qvx::LongField(row.get(), z::BTX_ZweiPIN) != 0;
            einstellungen_.auftragNr = qvx::LongField(row.get(), z::BTX_AuftragNr);
            einstellungen_.blz = qvx::TextField(row.get(), z::BTX_BLZ);
            einstellungen_.konto = qvx::TextField(row.get(), z::BTX_KtoNr);
        }
        geladen_ = houseBank;
    }
    CDlg dialog;
    if (!dialog.Open(window, Instance(), "BTXKonstanten")) return 0;
    Einstellungen& e = einstellungen_;
    // The pairs point into einstellungen_ and serve both ways: they fill the dialog before it runs
    // and take its values afterwards. A further text setting needs one more pair here, besides its
    // loading above and its saving in SaveHBInfo.
    const std::pair<WORD, std::string*> texts[] = {{z::itBtxKonto, &e.btxKonto},
                                                   {z::itBtxFiliale, &e.filiale},
                                                   {z::itBtxUnterschrift1, &e.unterschrift1},
                                                   {z::itBtxUnterschrift2, &e.unterschrift2},
                                                   {z::itBtxBereich, &e.bereich}};
    for (const auto& [item, text] : texts) dialog.SetItemValue(item, QVT_TEXT, text->c_str());
    const LONG twoPins = e.zweiPins ? 1 : 0;
    dialog.SetItemValue(z::itBtxZweiPins, QVT_LONG, &twoPins);
    const std::string number = std::to_string(e.auftragNr);
    dialog.SetItemValue(z::itBtxAuftragNr, QVT_TEXT, number.c_str());
    // Leaving the dialog any other way returns before the first value is copied, so the settings
    // keep their former state.
    if (dialog.Run() != 1) return 0;
    for (const auto& [item, text] : texts) {
        char value[64] = "";
        dialog.GetItemValue(item, QVT_TEXT, value, sizeof value);
        *text = value;
    }
    LONG on = 0;
    dialog.GetItemValue(z::itBtxZweiPins, QVT_LONG, &on);
    e.zweiPins = on != 0;
    char digits[16] = "";
    dialog.GetItemValue(z::itBtxAuftragNr, QVT_TEXT, digits, sizeof digits);
    // Text that does not start with a number gives 0 as the order number.
    e.auftragNr = std::atol(digits);
    return 1;
}

int CDBTX::SaveHBInfo(LONG houseBank)
{
    hausbank_ = houseBank;
    // Saving needs an earlier HBInfo for the same house bank; otherwise the settings of another
    // bank would be written under this number.
    if (!window_ || geladen_ != houseBank || !ktmain1::MayEditMasterData(window_)) return 0;
    std::string bankCode, account;
    // Bank code and account are taken from the house bank itself, not from the dialog. Zugang and
    // InitExec later compare against these stored values.
    if (!HausbankGetData(window_, houseBank, nullptr, &bankCode, &account, nullptr, nullptr)) return 0;
    Einstellungen& e = einstellungen_;
    // The message appears when details noted earlier differ from the present ones, not at the
    // first save, when both are still empty. Saving goes on after it with the present details.
    if ((!e.blz.empty() || !e.konto.empty()) && (Ziffern(e.blz) != Ziffern(bankCode) || e.konto != account))
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, window_, z::sBtxBankGeaendert);
    e.blz = Ziffern(bankCode);
    e.konto = account;
    qvx::RecordPtr row(dbCreateOpenRecord(window_, Instance(), "$ZBTX", ktutils::kOpenReadWrite));
    if (!row) return 0;
    qvx::SetLongField(row.get(), z::BTX_HBNr, houseBank);
    // The search fills the record from the row it finds, so the new values must be set after it.
    // Its result also decides between updating the row and adding one.
    const bool exists = dbFind(row.get(), z::BTX_HBNr);
    const std::pair<WORD, const std::string*> texts[] = {
        {z::BTX_BLZ, &e.blz},         {z::BTX_KtoNr, &e.konto},          {z::BTX_BtxKtoNr, &e.btxKonto},
        {z::BTX_BankZus, &e.filiale}, {z::BTX_Unterschr1, &e.unterschrift1}, {z::BTX_Unterschr2, &e.unterschrift2},
        {z::BTX_Name, &e.bereich}};
    for (const auto& [field, text] : texts) SetFieldValue(row.get(), field, text->c_str());
    qvx::SetLongField(row.get(), z::BTX_ZweiPIN, e.zweiPins ? 1 : 0);
    qvx::SetLongField(row.get(), z::BTX_AuftragNr, e.auftragNr);
    return (exists ? dbUpdate(row.get(), z::BTX_HBNr) : dbStore(row.get(), z::BTX_HBNr)) ? 1 : 0;
}

// The flag makes the difference between the two runs: false builds the transfers, true the direct
// debits.
std::unique_ptr<CZahlung> CDBTX::NeuerZA() { return std::make_unique<CDBTXZEinAus>(this, false); }
std::unique_ptr<CZahlung> CDBTX::NeuerZE() { return std::make_unique<CDBTXZEinAus>(this, true); }

CDBTXZEinAus::CDBTXZEinAus(CZahlungsart* type, bool lastschrift) : CDTAZahlung(type, lastschrift)
{
    SetRunName(lastschrift ? "BTX/Lastschrift" : "BTX/Überweisung");
}

// Prepares the run: checks the right and the settings, resets the results of a former run, then
// opens the order file in a new order folder and begins it. EndExec refuses to work without that
// file and folder.
int CDBTXZEinAus::InitExec()
{
    if (!DarfOnlineZahlen(window_)) return 0;
    // The settings must belong to the house bank's present bank details.
    qvx::RecordPtr row = BtxZeile(window_, hausbank_);
    if (!row || Ziffern(qvx::TextField(row.get(), z::BTX_BLZ)) != Ziffern(hbBankleitzahl) ||
        OhneNullen(qvx::TextField(row.get(), z::BTX_KtoNr)) != OhneNullen(hbBankKonto)) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, window_, z::sBtxVeraltet);
        return 0;
    }
    auftrag_ = std::make_unique<OnlineAuftrag>();
    ergebnis_.clear();
    // The run starts out as wholly refused. NeedCheck takes this back when it finds a better
    // result, so a run without a readable answer does not count as sent.
    alleFehlerhaft_ = true;
    alleKorrekt_ = false;
    ergebnisCode_ = 0;
    dtaId_.clear();
    if (!auftrag_->ok() || !DateiOeffnen(auftrag_->Datei(kAuftragsdatei))) return 0;
    dateiName_ = auftrag_->Datei(kAuftragsdatei);
    if (DTABegin()) return 1;
    // The file is already open when DTABegin fails, so it is dropped here; EndExec would otherwise
    // find an open file.
    datei_.Verwerfen();
    return 0;
}

// Finishes the order file and hands it to the online program. The file must be complete before the
// job starts, so a failure in DTAEnd or DateiFertig ends the run with nothing sent.
int CDBTXZEinAus::EndExec()
{
    if (!datei_.Offen() || !auftrag_) return 0;
    if (!DTAEnd()) {
        LogBuch("Fehler in DTAEnd()\n");
        datei_.Verwerfen();
        return 0;
    }
    if (!DateiFertig(false)) return 0;
    // The program ran: its copy of the file tells which orders went through.
    // A program stopped by the user may have sent some orders: its result
    // file tells, as after a normal end.
    const int result = RunZKAJob(window_, hausbank_, "UEB", *auftrag_, kAuftragsdatei) != OnlineAuftrag::kNichtGestartet ? 1 : 0;
    // Taken over whatever the job's result, as the log is of most use when the run went wrong.
    ProgrammLogUebernehmen();
    return result;
}

void CDBTXZEinAus::ProgrammLogUebernehmen()
{
    // Only a log the program wrote in the last three minutes belongs to this
    // run; one of the last two means it ended while still writing.
    LONG level = 0;
    // Unlike LogStufe, this does not put in a level of 2: with no level set, the program's log is
    // not taken over.
    if (!RegistryGetValue(window_, "Globals", "Log-Level", &level, QVT_LONG, 0) || level <= 1) return;
    const std::string path = auftrag_->Datei(kProgrammLog);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return;
    // The age comes from the file's last change. A log 60 seconds old is copied with the note that
    // the program had not ended, one of 150 seconds without it, and one of 180 seconds is ignored.
    const double minutes = std::difftime(std::time(nullptr), info.st_mtime) / 60;
    if (minutes >= 3 || info.st_size == 0) return;
    std::string text = qvx::ReadWholeFile(path).value_or("");
    if (text.empty()) return;
    // The program's text, at most what a log can sensibly show.
    constexpr std::size_t kLogMax = 64 * 1024;
    if (text.size() > kLogMax) text = std::string(qvx::utf8Left(text, kLogMax));
    if (minutes < 2) LogBuch(Text(z::sBtxDecoderNichtBeendet));
    std::tm when{};
    localtime_r(&info.st_mtime, &when);
    char stamp[64];
    // The month counts from 0 and the year from 1900, so 2 and 124 stand for 03.2024.
    std::snprintf(stamp, sizeof stamp, "%02d.%02d.%04d - %02d:%02d:\n", when.tm_mday, when.tm_mon + 1,
                  when.tm_year + 1900, when.tm_hour, when.tm_min);
    LogBuch(std::string(stamp) + "------------------ DTAUS0.LOG ---------------------\n" + text +
            "\n---------------------------------------------------\n");
}

// Reads the overall result, the 47 characters from offset 80 of the program's copy, and sets the
// flags CheckAllZahlung works with. It returns 0 just for a result without fault; in the other
// cases 1, whether all orders were refused or some.
int CDBTXZEinAus::NeedCheck()
{
    if (!auftrag_) return 1;
    // The program's copy beside the order file, else the order file itself.
    std::optional<std::string> copy = auftrag_->Ergebnis(kAuftragsdatei);
    if (!copy) copy = qvx::ReadWholeFile(auftrag_->Datei(kAuftragsdatei));
    // Without text beyond offset 80 there is no result to read. The flags stay as InitExec set
    // them, so all orders count as refused.
    if (!copy || copy->size() <= 80) return 1;
    ergebnis_ = std::move(*copy);
    const std::string marker = ergebnis_.substr(80, 47);
    std::string upper = marker;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be in a plain char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.find("FEHLERFREI") != std::string::npos) {
        alleKorrekt_ = true;
        alleFehlerhaft_ = false;
        return 0;
    }
    if (const std::size_t hash = marker.find('#'); hash != std::string::npos) {
        // For "#123 text" the code kept is 123 and the log gets the text for "#123". With no blank
        // after the code, the rest of the marker is taken. alleFehlerhaft_ stays true.
        ergebnisCode_ = std::atoi(marker.c_str() + hash + 1);
        LogBuch(TransferFehlerText(marker.substr(hash, marker.find(' ', hash) - hash)));
        return 1;
    }
    // Nine blanks at the start mean that no result was entered. The empty code is logged and all
    // orders stay refused.
    if (marker.compare(0, 9, std::string(9, ' ')) == 0) {
        LogBuch(TransferFehlerText(""));
        return 1;
    }
    // Any other text means the orders were judged one by one, so CheckAllZahlung has to read the
    // marker in each record.
    alleFehlerhaft_ = false;
    LogBuch(Text(z::sBtxEinzelneAbgelehnt));
    return 1;
}

// Goes through the payments after NeedCheck and marks those the bank did not accept. A payment
// counts as accepted when its record in the result says so and carries the same bank code and
// account.
int CDBTXZEinAus::CheckAllZahlung()
{
    const LONG level = LogStufe(window_);
    if (alleFehlerhaft_ && level >= 2) LogBuch(Text(z::sBtxAlleNicht));
    for (auto& entry : zahlungen_) {
        ZvkEinzelZahlung& zahlung = *entry;
        bool accepted = false;
        if (level > 4) LogBuch(zahlung.personKonto + ":");
        const std::size_t pos = static_cast<std::size_t>(zahlung.dateiPosition);
        // The position is the record's byte offset in the order file, and 0 means it has none.
        // With all orders refused the records are not read at all, and the payment falls through
        // to the refusal below.
        if (!alleFehlerhaft_ && zahlung.status == kStatusAusgefuehrt && pos > 0 && pos < ergebnis_.size()) {
            const std::string record = ergebnis_.substr(pos, 128);
            // The marker is in the last 8 of the record's 128 bytes. For a record cut off by the
            // file's end, the limit of 120 keeps substr from starting past the end, which would
            // throw.
            const std::string field = record.size() >= 128 ? record.substr(120, 8) : record.substr(std::min<std::size_t>(120, record.size()));
            std::string compact;
            // Blanks and case do not matter: "ok 1234 " becomes "OK1234".
            for (char c : field)
                if (c != ' ') compact += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const std::string amount = ZahlBetrag(zahlung).ToStr(2, 0);
            if (record.size() < 122) {
                if (level > 4) LogBuch(Text(z::sBtxDateiposition) + std::to_string(pos) + Text(z::sBtxNichtGelesen));
            } else if (compact.size() < 2) {
                if (level > 4) LogBuch("Keine TS-Zusatz-Info in >" + field + "< ('ok+TAN')\r\n");
            } else if (compact == "FEHLER") {
                LogBuch(Text(z::sBtxPositionAn) + zahlung.personKonto + Text(z::sBtxBetrag) + amount +
                        Text(z::sBtxAbgelehnt));
                if (level > 10) LogBuch(record + "\r\n");
            } else if (compact.rfind("OK", 0) == 0) {
                // The record's own bank code and account are compared with the payment's, so an
                // "ok" found at a position that belongs to another order is not credited to this
                // one. Comparing as numbers ignores padding: "0000123456" equals "123456".
                const std::string blz = record.substr(13, 8), konto = record.substr(21, 10);
                if (std::atoll(blz.c_str()) != std::atoll(Ziffern(zahlung.bankleitzahl).c_str()))
                    LogBuch(Formatted(z::sBtxBlzAnders, blz.c_str(), zahlung.bankleitzahl.c_str(),
                                      zahlung.personKonto.c_str()));
                else if (std::atoll(konto.c_str()) != std::atoll(Ziffern(zahlung.bankKonto).c_str()))
                    LogBuch(Formatted(z::sBtxKontoAnders, konto.c_str(), zahlung.bankKonto.c_str(),
                                      zahlung.personKonto.c_str()));
                else {
                    // The TAN follows the two letters: "OK1234" gives 1234, and a bare "OK" gives
                    // 0.
                    zahlung.tan = std::atol(compact.c_str() + 2);
                    accepted = true;
                }
            } else {
                LogMsg(1, "Datensatz konnte nicht interpretiert werden!");
                LogBuch(Formatted(z::sBtxNichtInterpretiert, static_cast<int>(pos), field.c_str()));
                if (level > 10) LogBuch(record + "\r\n");
            }
        } else if (level > 9) {
            LogBuch("-Keine Übermittlung || Datei nicht offen || Keine DateiPos-\r\n");
        }
        // A result without fault wins over a single record's marker.
        if (accepted || alleKorrekt_ || zahlung.status != kStatusAusgefuehrt) continue;
        // Only payments still marked as carried out get this far, and the new status takes them
        // out of that group, so each lowers the count once.
        --ausgefuehrt_;
        zahlung.SetStatus(kStatusOnlineAbgelehnt);
    }
    // The order is released once its results are taken; a later NeedCheck returns at its first
    // line.
    auftrag_.reset();
    return 1;
}

}  // namespace ktzvk
