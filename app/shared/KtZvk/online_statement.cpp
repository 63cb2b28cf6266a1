// The online-banking statement: fetched by the online-banking program (or
// chosen by the user) as MT940 and taken into the reconciliation.
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "KtUtils/currencies.h"
#include "KtUtils/tlninfo.h"
#include "KtUtils/context.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/mt940.h"
#include "KtZvk/online_program.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/queries.h"
#include "db/db.h"
#include "KtZvk/statement_lines.h"
#include "ids/KtZvk.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// Digits right-aligned in width places, filled with leading zeros.
std::string Nullen(const std::string& text, std::size_t width)
{
    // Longer text is returned whole and never cut: "4711" in 10 places gives "0000004711", while
    // 12 digits stay 12 digits.
    return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

int IndexDerWaehrung(const std::string& code)
{
    int index = -1;
    // An unknown currency code becomes -1. LeseMT940 gets this function as its currency lookup.
    return KtGetWaehrungIndex(code.c_str(), &index) ? index : -1;
}

}  // namespace

// KEIN_BTX selects the source: -10 lets the user choose a file, a positive value reads the order
// file itself, and anything else runs the program. The first two ways return 1 whatever the
// reading gave; the last one returns 1 only for exit code 0.
int CDBTXAbgl::Einlesen()
{
    if (!window_) return 0;
    std::string bankCode, account;
    if (!HausbankGetData(window_, hausbank_, nullptr, &bankCode, &account, nullptr, nullptr)) return 0;
    // The order is two lines and an empty one: bank code 12345678 and account 4711 give
    // "12345678", "0000004711" and a blank line, each ended by CR LF.
    const std::string request = Nullen(bankCode, 8) + "\r\n" + Nullen(account, 10) + "\r\n\r\n";
    // The private folder belongs to this local object, so the result has to be parsed before the
    // method returns. What Sichern needs later is kept in ergebnis_.
    OnlineAuftrag auftrag;
    if (!auftrag.Schreiben("MT94000.TXT", request)) return 0;

    LONG keinBtx = 0;
    // A setting that cannot be read counts as 0, which means the program is run.
    if (!RegistryGetValue(window_, "Profile", "KEIN_BTX", &keinBtx, QVT_LONG, 0)) keinBtx = 0;
    if (keinBtx == -10) {
        DateiWaehlenUndLesen();
        return 1;
    }
    if (keinBtx > 0) {
        // Without the program the order file is read as it was written.
        if (ParseMT940File(auftrag.Datei("MT94000.TXT"))) MerkeAuszugsdatum();
        return 1;
    }
    const int exitCode = Abfragen(auftrag);
    // The result is read whatever the exit code was, so a log or a refusal in the file is still
    // handled. The date is remembered only when the statement was taken in.
    if (ParseMT940File(auftrag.Datei("MT94000.DON"))) MerkeAuszugsdatum();
    return exitCode == 0 ? 1 : 0;
}

int CDBTXAbgl::DateiWaehlenUndLesen()
{
    std::string path;
    if (!DlgOpenFile(window_, "MT940-Dateiauswahl",
                     "MT940-Datei (*.sta, *.mt940, *.txt, *.DON)|*.sta;*.STA;*.mt940;*.MT940;*.txt;*.TXT;*.DON|"
                     "alle Dateien (*.*)|*.*|",
                     path, 0))
        return 0;
    if (!ParseMT940File(path)) return 0;
    MerkeAuszugsdatum();
    return 1;
}

// Stores today's date for the house bank as day, month and year without separators, so 5 March
// 2024 becomes "05032024". It is called only after ParseMT940File has returned 1; a failed or
// refused query leaves the stored date as it was.
void CDBTXAbgl::MerkeAuszugsdatum()
{
    tagKDATE today{};
    GetCurDate(&today);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d%02d%04d", today.day, today.month, today.year);
    dbCommandSQL(window_, sql::kBtxLetzterAuszug, {std::string(digits), hausbank_});
}

// This base version passes no serve function, so the program's requests get no answers and no stop
// window appears. CBtxAbgl overrides it to run with an online session.
int CDBTXAbgl::Abfragen(const OnlineAuftrag& auftrag) { return auftrag.Ausfuehren(window_, "UMS", "MT94000.TXT"); }

// Every check that can fail comes before the first AddUmsatz, so a return of 0 leaves no lines,
// balances or account data of this file in the reconciliation.
int CDBTXAbgl::ParseMT940File(const std::string& path)
{
    std::optional<qvx::FileBytes> text;
    // A file that exists but cannot be read yet is tried up to 50 times, 300 ms apart, which
    // blocks the caller for about 15 seconds at worst. A file that does not exist ends the loop at
    // once.
    for (int attempt = 0; attempt < 50 && !(text = qvx::ReadWholeFileBytes(path)); ++attempt) {
        if (!std::filesystem::exists(path)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    if (!text) {
        LogBuch(Formatted(z::sDateiNichtGefunden, path.c_str()));
        return 0;
    }
    Mt940Auszug a = LeseMT940(text->View(), dispo_, IndexDerWaehrung);
    // Written before the error check, so the parser's log is kept for a failed statement too.
    LogBuch(a.log);
    if (!a.fehler.empty()) {
        LogBuch(a.fehler);
        return 0;
    }
    // A negative value means the query was not refused.
    if (a.abgelehnt >= 0) {
        // The query was refused: the next query starts at the old date again.
        LogMsg(1, "ALTES MT940StartDatum wgn. Fehler wieder zurückgesetzt!");
        char old[REGISTRY_TEXT_SIZE] = "";
        if (RegistryGetValue(window_, "Profile", "ALTES MT940StartDatum", old, QVT_TEXT, 0, sizeof old)) {
            std::string digits;
            // Only the digits are carried over, so "01.03.2024" is stored as "01032024".
            for (const char* p = old; *p; ++p)
                if (std::isdigit(static_cast<unsigned char>(*p))) digits += *p;
            RegistrySetValue(window_, "Profile", "MT940StartDatum", digits.c_str(), QVT_TEXT, 0);
        }
        return 0;
    }
    std::vector<std::unique_ptr<ktfibu::CEinzelZahlung>> lines;
    for (const Mt940Umsatz& u : a.umsaetze)
        lines.push_back(StatementLine(u.valuta, u.betrag, u.waehrung, u.storno, std::string(1, u.art) + "??????",
                                      std::string(a.Zweck(u))));
    std::vector<std::string> keys;
    // Lines already known are taken out of the list before anything is added, so that fetching an
    // overlapping period does not enter them twice. A negative result means failure and gives up
    // the whole statement.
    if (DropKnownLines(window_, hausbank_, lines, log_, &keys) < 0) {
        LogBuch(Text(z::sUmsaetzeNichtGemerkt));
        return 0;
    }
    // The keys must match the remaining lines index by index; changing the order or length of one
    // list alone would attach keys to the wrong lines.
    for (std::size_t i = 0; i < lines.size(); ++i) AddUmsatz(std::move(lines[i]), keys[i]);
    // A balance the statement does not contain is not set at all, so it cannot be mistaken for a
    // balance of zero.
    if (a.anfang.gesetzt) SetAnfangssaldo(a.anfang.betrag, a.anfang.waehrung, a.anfang.datum);
    if (a.ende.gesetzt) SetEndsaldo(a.ende.betrag, a.ende.waehrung, a.ende.datum);
    SetAuszugNr(a.auszugNr);
    SetKonto(a.konto);
    // The raw bytes are kept for Sichern. This comes after the last failing exit, so only an
    // accepted statement can be saved.
    ergebnis_ = std::move(*text);

    LONG backup = 0;
    char folder[REGISTRY_TEXT_SIZE] = "";
    // This part only logs the backup settings; the copy itself is written by Sichern.
    if (!RegistryGetValue(window_, "Globals", "ZVK-BACKUP", &backup, QVT_LONG, 0))
        LogBuch("\n(Es ist kein ZVK-Backup/Pfad eingestellt)\n");
    else if (backup == 0)
        LogBuch("\n(Es wird kein ZVK-Backup angelegt)\n");
    else {
        RegistryGetValue(window_, "Directory", "ZVKBackupDir", folder, QVT_TEXT, 0, sizeof folder);
        LogBuch(std::string("\nZVK-Backup-Pfad= ") + folder + "\n");
    }
    return 1;
}

// Writes the statement kept by ParseMT940File to the backup folder. It returns 1 also when backups
// are switched off or there is nothing to save; 0 means that the folder could not be determined or
// the copy could not be written.
int CDBTXAbgl::Sichern()
{
    if (!window_) return 0;
    LONG backup = 1;
    // A missing setting is stored as 1, so backups are on until someone sets it to 0.
    if (!RegistryGetValue(window_, "Globals", "ZVK-BACKUP", &backup, QVT_LONG, 0)) {
        backup = 1;
        RegistrySetValue(window_, "Globals", "ZVK-BACKUP", &backup, QVT_LONG, 0);
    }
    char folder[REGISTRY_TEXT_SIZE] = "";
    RegistryGetValue(window_, "Directory", "ZVKBackupDir", folder, QVT_TEXT, 0, sizeof folder);
    if (!*folder) {
        // The backups go beside the company's data, never into the program's folder.
        CTlnInfo* info = nullptr;
        char company[1024] = "";
        if (!GetTlnInfo(window_, &info) || !info || !info->GetMandantDatei(company, sizeof company)) return 0;
        // The folder is the one holding the company file: "/data/firma/datei" gives "/data/firma".
        // It is stored below, so later calls find it in the setting.
        const std::string dir = std::filesystem::path(company).parent_path().string();
        std::snprintf(folder, sizeof folder, "%s", dir.c_str());
        LogMsg(1, "Konnte den Reg-Eintrag nicht finden -> Directory/ZVKBackupDir = Mandanten-Ordner");
        RegistrySetValue(window_, "Directory", "ZVKBackupDir", folder, QVT_TEXT, 0);
    }
    // Checked only after both settings have been filled in, so they get their defaults even when
    // nothing is to be saved.
    if (backup == 0 || ergebnis_.size() == 0) return 1;
    if (!std::filesystem::is_directory(folder)) {
        DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, window_, z::sMt940OhneBackupPfad);
        return 0;
    }
    tagKDATE date{};
    tagKTIME time{};
    GetCurDate(&date);
    GetCurTime(&time);
    char name[64];
    // The time down to the second is part of the name: 5 March 2024, 14:30:07 gives
    // "MT940_05032024143007.DON".
    std::snprintf(name, sizeof name, "MT940_%02d%02d%04d%02d%02d%02d.DON", date.day, date.month, date.year, time.hour,
                  time.minute, time.second);
    const std::string target = (std::filesystem::path(folder) / name).string();
    if (!qvx::WriteFileAtomically(target, ergebnis_.View(), 0600)) return 0;
    // Emptied only after a successful write: a failed backup can be tried again, and a repeated
    // call does not save the same statement twice.
    ergebnis_ = {};
    return 1;
}

}  // namespace ktzvk
