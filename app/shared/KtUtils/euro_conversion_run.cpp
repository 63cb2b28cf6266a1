/*
 * Carries out the confirmed conversion of a company's books to the euro, in stages that share one
 * EuroRun and one protocol. execute() opens the protocol, takes the company exclusively with an
 * optional backup and ledger checks, works out the euro period, writes the copy and then converts
 * inside one transaction. A stop before the copy needs only cancelEarly(); from the copy on,
 * fail() switches back and cleans up. Variant 1 moves the window into the copy and converts that,
 * while variant 2 converts the open company and keeps the copy as its old state under a new name.
 */
#include "KtUtils/euro_conversion_run.h"

#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/periods.h"
#include "KtUtils/upgrade.h"
#include "db/db.h"
#include "host/protokoll.h"
#include "host/window_services.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace ktutils {

namespace {

// The company file's constants row of another file: the name of the copy.
bool nameCopy(const EuroRun& run)
{
    // Used in variant 2 only: there the window stays in the source, so SetEuroCompanyConstants()
    // does not reach the copy and its file is opened by path here. A table without rows counts as
    // success; a row that cannot be written makes convert() roll back.
    qvx::RecordPtr konst(CreateRecord(run.mainWindow, nullptr, "*sFKonst"));
    if (!konst || !dbOpenRecordEx(konst.get(), run.copyFile.c_str(), kOpenReadWrite)) return false;
    for (BOOL ok = dbGetFirst(konst.get(), k::FKonstID); ok; ok = dbGetNext(konst.get(), k::FKonstID)) {
        SetFieldValue(konst.get(), k::FKonstKurzbez, run.copyName.c_str());
        if (!dbUpdate(konst.get(), k::FKonstID)) return false;
    }
    return true;
}

// Today and the first euro period: the month euroMonth - 1 after the start
// of the fiscal year, in the euro year. A year that does not exist yet
// leaves the period 0 for the ledger side, which creates the year first.
bool computeEuroPeriod(EuroRun& run)
{
    // Has to run before convert(), which in variant 1 overwrites the start of the fiscal year read
    // here.
    tagWUXRECORD* konst = nullptr;
    if (!KtGetFKonst(run.mainWindow, &konst, FALSE) || !konst) return false;
    tagKDATE start{};
    GetFieldValue(konst, k::FKonstAnfBuchJahr, &start);
    // A missing start month counts as January. A fiscal year starting in April (4) with euroMonth
    // 3 gives 4 + 3 - 1 = 6, June. Sums above 12 wrap through the modulo below, so 14 becomes 2.
    const int month = (start.month ? start.month : 1) + static_cast<int>(run.euroMonth) - 1;
    const tagKDATE first{1, static_cast<BYTE>((month - 1) % 12 + 1), static_cast<WORD>(run.euroYear)};
    GetCurDate(&run.today);
    run.todayJulian = static_cast<LONG>(DateToJulian(&run.today));
    if (!DateToPeriode(run.mainWindow, &first, &run.euroPeriod)) run.euroPeriod = 0;
    return true;
}

// One run from start to end. It holds references to the run and the summary, so both must outlive
// it.
class ConversionRun {
public:
    ConversionRun(EuroRun& run, const std::string& summary) : run_(run), summary_(summary) {}
    // Closes the progress window prepare() may have opened, whichever way execute() returns. The
    // handle is cleared because the EuroRun lives on in the caller.
    ~ConversionRun()
    {
        if (run_.progress) DlgCompClose(run_.progress);
        run_.progress = nullptr;
    }
    bool execute();

private:
    bool openProtocol();
    bool prepare();
    bool copyCompany();
    bool convert();
    void succeed();
    // The company as it was (variant 1: the source again, the copy
    // deleted), the protocol shown and the message of the cancel.
    void fail();
    void cancelEarly();
    void closeProtocol(UINT line);
    void writeLedgerPeriods();

    EuroRun& run_;
    const std::string& summary_;
    CProtokoll protocol_;
    bool switched_ = false;  // variant 1: the window works in the copy
};

// True means "go on", not "protocol open": the user may agree to run without one. That is why the
// later writers test IsOpen() first. At most 1024 characters of the summary go into the protocol.
bool ConversionRun::openProtocol()
{
    if (protocol_.Open(run_.mainWindow, "qvx", 1)) {
        protocol_.Write(Instance(), u::sEuroProtKopf, NowText().c_str());
        double rate = 0;
        KtGetWaehrungsKurs(kNational, &rate);
        protocol_.Write(Instance(), u::sEuroProtKurs, std::to_string(rate).c_str());
        protocol_.Write("\n");
        protocol_.Write(Instance(), u::sEuroProtAktionen);
        protocol_.Write("\n");
        protocol_.Write(summary_.substr(0, 1024).c_str());
        protocol_.Write("\n");
        return true;
    }
    return DLLMsgBox(Instance(), kYesNoBox, run_.mainWindow, u::sEuroKeinProtokoll) == IDYES;
}

// Ends the protocol with the given text and the time, then shows it. Without an open protocol
// nothing happens, so the success and cancel paths can call it unconditionally.
void ConversionRun::closeProtocol(UINT line)
{
    if (!protocol_.IsOpen()) return;
    protocol_.Write(Instance(), line, NowText().c_str());
    protocol_.Close();
    protocol_.Display(LoadText(u::sEuroProtTitel).c_str(), 11);
}

// The posting periods the ledger conversion found and today's period, when
// it filled them.
void ConversionRun::writeLedgerPeriods()
{
    // Three zero periods mean the ledger conversion has reported nothing, and no line is written.
    if (!protocol_.IsOpen() || (!run_.firstPostingPeriod && !run_.lastPostingPeriod && !run_.todayPeriod)) return;
    char first[40] = "", last[40] = "", today[40] = "";  // "September 2001"
    PeriodeToStr(run_.mainWindow, run_.firstPostingPeriod, first, sizeof first);
    PeriodeToStr(run_.mainWindow, run_.lastPostingPeriod, last, sizeof last);
    PeriodeToStr(run_.mainWindow, run_.todayPeriod, today, sizeof today);
    protocol_.Write(Instance(), u::sEuroProtPerioden, first, last, today);
}

// The end for runs that stop before a copy exists: nothing to switch back or delete. Exclusive use
// must already have been given up by the caller.
void ConversionRun::cancelEarly()
{
    closeProtocol(u::sEuroProtAbbruch);
    DLLMsgBox(Instance(), kInfoBox, run_.mainWindow, u::sEuroAbgebrochen);
}

// Confirmation, exclusive use, backup and the checks of the ledger.
bool ConversionRun::prepare()
{
    const std::string confirm = LoadText(u::sEuroNachfrage);
    // The text is passed as an argument of "%s", so a percent sign in it is not read as a format.
    if (DLLMsgBox(Instance(), kOkCancelBox, run_.mainWindow, "%s", confirm.c_str()) != IDOK) return false;
    // Exclusive use comes before the backup and the checks, so that no other workstation changes
    // the data between them and the conversion. On each later false, execute() reopens the company
    // normally.
    if (!dbReOpenExclusive(run_.mainWindow)) {
        DLLMsgBox(Instance(), kInfoBox, run_.mainWindow, u::sEuroNichtExklusiv);
        return false;
    }
    if (run_.backup) {
        if (!DatenSicherung(run_.mainWindow)) {
            DLLMsgBox(Instance(), kInfoBox, run_.mainWindow, u::sEuroSicherungFehler);
            return false;
        }
        if (DLLMsgBox(Instance(), kOkCancelBox, run_.mainWindow, u::sEuroNachSicherung) != IDOK) return false;
    }
    MouseWait();
    run_.progress = DlgCompOpen(run_.mainWindow, 0, LoadText(u::sEuroFortschritt).c_str(), 0, 1);
    MouseNormal();
    // Here a nonzero result means the checks passed, while EuroConvertFiBu() and its siblings in
    // convert() report success with 0. With both options off the checks are skipped.
    return !(run_.rebuildBalances || run_.checkOPs) || EuroCheckSaldenOPs(run_) != 0;
}

// The copy: a consistent image of the company, written whole or not at all.
bool ConversionRun::copyCompany()
{
    EuroStep(run_, 0);
    EuroStatus(run_, LoadText(u::sEuroKopiere));
    if (!DatenSicherung(run_.mainWindow, run_.copyFile.c_str())) {
        DLLMsgBox(Instance(), kInfoBox, run_.mainWindow, u::sMandantNichtAngelegt, run_.copyFile.c_str());
        return false;
    }
    // Variant 2 is done here: the window stays in the source, which is the company to convert.
    if (run_.variant != 1) return true;
    EuroStatus(run_, LoadText(u::sEuroWechsle));
    if (!SetWindowMandantDatei(run_.mainWindow, run_.copyFile.c_str()) || !dbReOpenExclusive(run_.mainWindow)) {
        DLLMsgBox(Instance(), kInfoBox, run_.mainWindow, u::sEuroWechselFehler);
        return false;
    }
    // Tells fail() that the window must go back to the source before the copy can be deleted.
    switched_ = true;
    return true;
}

// Everything that changes the working company, in one transaction.
bool ConversionRun::convert()
{
    if (!dbBeginTrans(run_.mainWindow)) {
        DLLMsgBox(Instance(), kInfoBox, run_.mainWindow, u::sEuroTransaktionFehler);
        return false;
    }
    // The steps stop at the first failure. The constants go first and reach the company now open,
    // which is the copy in variant 1 and the source in variant 2.
    const bool ledger = SetEuroCompanyConstants(run_) && (run_.variant == 1 || nameCopy(run_)) &&
                        ConvertEuroMasterData(run_) &&
                        (run_.variant == 1 ? EuroConvertFiBu(run_) : EuroConvertFiBu2(run_)) == 0;
    // Written even when the ledger step failed, so the protocol of a cancelled run still shows the
    // periods it found.
    writeLedgerPeriods();
    // The two optional ledger functions are skipped when the library does not supply them. A
    // cancel request is looked at last, just before the commit, while everything can still be
    // rolled back.
    const bool ok = ledger &&
                    (!EuroLedger().convertAnBu || EuroConvertAnBu(run_) == 0) &&
                    (!EuroLedger().konvertMahnBetrag || EuroLedger().konvertMahnBetrag(run_.mainWindow)) &&
                    !EuroCancelRequested(run_);
    if (ok && dbEndTrans(run_.mainWindow)) return true;
    if (!ok) dbAbortTrans(run_.mainWindow);
    return false;
}

void ConversionRun::succeed()
{
    closeProtocol(u::sEuroProtEnde);
    if (run_.variant == 1) {
        // In variant 1 the window is still in the converted copy. Any answer but Yes takes it back
        // to the source company.
        if (DLLMsgBox(Instance(), kYesNoBox, run_.mainWindow, u::sEuroFertigNeu) != IDYES) {
            EuroStatus(run_, LoadText(u::sEuroZurueck));
            if (!SetWindowMandantDatei(run_.mainWindow, run_.companyFile.c_str()))
                DLLMsgBox(Instance(), kInfoBox, run_.mainWindow, u::sEuroWechselFehler);
        }
    } else if (!run_.fromClosing) {
        DLLMsgBox(Instance(), kInfoBox, run_.mainWindow, u::sEuroFertigIm);
    }
    // The constants and the currency list of the company now open, whose
    // ledger may no longer be converted once it books in euro.
    tagWUXRECORD* konst = nullptr;
    // Read only after the possible switch back, because the menu item depends on the company now
    // open: back in a national currency source it stays enabled.
    if (KtGetFKonst(run_.mainWindow, &konst, FALSE) && LongField(konst, k::FKonstFibuWaehrung) != kNational)
        MenuEnableItem(run_.mainWindow, k::cmdEuroCnvWizard, FALSE);
    KtInitWaehrung(run_.mainWindow);
    dbReOpenNormal(run_.mainWindow);
}

void ConversionRun::fail()
{
    EuroStep(run_, 0);
    closeProtocol(u::sEuroProtAbbruch);
    // The order matters: the window has to leave the copy before its file is removed below.
    if (switched_) {
        EuroStatus(run_, LoadText(u::sEuroZurueck));
        if (!SetWindowMandantDatei(run_.mainWindow, run_.companyFile.c_str()))
            DLLMsgBox(Instance(), kInfoBox, run_.mainWindow, u::sEuroWechselFehler);
    }
    // Variant 1 deletes the copy even when the failure came before the switch. In variant 2 the
    // copy stays on disk.
    if (run_.variant == 1) {
        EuroStatus(run_, LoadText(u::sEuroLoescheTemp));
        RemoveCompanyFile(run_.copyFile);
    }
    dbReOpenNormal(run_.mainWindow);
    const std::string text = LoadText(u::sEuroAbgebrochen) +
                             (run_.variant == 1 ? LoadText(u::sEuroKopieGeloescht) : std::string());
    DLLMsgBox(Instance(), kInfoBox, run_.mainWindow, "%s", text.c_str());
}

bool ConversionRun::execute()
{
    // Nothing is open exclusively yet, so this exit needs no dbReOpenNormal(), unlike the two
    // after it.
    if (!openProtocol()) {
        cancelEarly();
        return false;
    }
    if (!prepare()) {
        dbReOpenNormal(run_.mainWindow);
        cancelEarly();
        return false;
    }
    if (!computeEuroPeriod(run_)) {
        dbReOpenNormal(run_.mainWindow);
        cancelEarly();
        return false;
    }
    // From here on a file may have been written or the window switched, so failures go through
    // fail().
    if (!copyCompany() || !convert()) {
        fail();
        return false;
    }
    succeed();
    return true;
}

}  // namespace

bool SetEuroCompanyConstants(EuroRun& run)
{
    EuroStatus(run, LoadText(u::sEuroSetzeName));
    // Opens the constants of the window's current company; in variant 1 copyCompany() must
    // therefore have switched to the copy first. Variant 2 changes the currency alone and keeps
    // name and fiscal year.
    qvx::RecordPtr konst(dbCreateOpenRecord(run.mainWindow, nullptr, "*sFKonst", kOpenReadWrite));
    if (!konst) return false;
    tagKDATE start{};
    start.day = 1;
    start.month = static_cast<decltype(start.month)>(run.euroMonth);
    start.year = static_cast<decltype(start.year)>(run.euroYear);
    for (BOOL ok = dbGetFirst(konst.get(), k::FKonstID); ok; ok = dbGetNext(konst.get(), k::FKonstID)) {
        qvx::SetLongField(konst.get(), k::FKonstFibuWaehrung, kEuro);
        if (run.variant == 1) {
            SetFieldValue(konst.get(), k::FKonstKurzbez, run.copyName.c_str());
            SetFieldValue(konst.get(), k::FKonstAnfBuchJahr, &start);
        }
        if (!dbUpdate(konst.get(), k::FKonstID)) {
            DLLMsgBox(Instance(), kInfoBox, run.mainWindow, u::sEuroSchreibFehler);
            return false;
        }
    }
    return true;
}

bool RunEuroConversion(EuroRun& run, const std::string& summary)
{
    // The progress window closes when this object goes out of scope, after the last message has
    // been shown.
    ConversionRun conversion(run, summary);
    return conversion.execute();
}

}  // namespace ktutils
