/*
 * Prints the ledger settings from two working copies, so the caller's records are only read. The
 * first copy takes the constants plus the extra print fields for boxes, period warning and
 * currency code; the second takes the fixed accounts. Account numbers are rewritten for display in
 * both copies before the form run starts. The copies are then bound to the blocks of the form, and
 * header, blocks and footer are put out in that order.
 */
#include "KtFibu/postings/ledger_constants_print.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtUtils/account_display.h"
#include "KtUtils/currencies.h"
#include "KtUtils/services.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

constexpr char kForm[] = "Fibukonstanten";
constexpr int kPrintRecord = 6072;
enum {
    kConstantsKopf = 1,
    kConstantsAllgemein = 2,
    kConstantsAnlagen = 3,
    kConstantsFestkonten = 4,
    kConstantsFuss = 5
};

// The settings the dialog shows as boxes, as the print's words: each print
// field takes the stored value (0 or 1) of its setting.
constexpr std::pair<WORD, WORD> kBoxes[] = {
    {f::PFTLetzteBuchung, f::FKFibuGetLastBuch}, {f::PFTKabuAbgleich, f::FKFibuKabuAbgleich},
    {f::PFTSteuerDlg, f::ShowSteuerDlg},         {f::PFTBuchDlg, f::ShowBuchDlg},
    {f::PFTAbgrenzung, f::FKAnbuAbgr},           {f::PFTShowGwG, f::FKAnbuShowGwG},
    {f::PFTShowOver, f::FKAnbuShowOver},         {f::PFTStatistik, f::FKAnbuStatistik},
};

// Frees the form runtime on every way out.
struct FormRun {
    HFORM form = nullptr;
    // Also runs when FormOpen fails or its dialog is cancelled; a form that FormInit never
    // delivered is skipped.
    ~FormRun()
    {
        if (form) FormExit(form);
    }
};

// The account fields of a record (print copy) rewritten as the printed
// lists show accounts, under a plain mask (an account mask would write the
// stored form again).
void ShowAccounts(tagWUXRECORD* record, std::initializer_list<WORD> fields)
{
    // Changes both mask and value of each field for good, so it may only be given a copy.
    for (WORD field : fields) {
        SetFieldFormat(record, field, "$L[8]$SU");
        SetFieldValue(record, field, ktutils::AccountDisplayNumber(qvx::TextField(record, field)).c_str());
    }
}

}  // namespace

bool PrintLedgerConstants(HWND mainWindow, const tagWUXRECORD* constants, const tagWUXRECORD* fixed,
                          bool periodWarning)
{
    qvx::RecordPtr print(CreateRecord(mainWindow, Instance(), kPrintRecord));
    // A null fixed record gives a null copy here, which the next check turns into false before
    // anything is read from it.
    qvx::RecordPtr accounts(fixed ? CreateDuplicateRecord(fixed) : nullptr);
    if (!print || !constants || !accounts) return false;
    CopyRecordFields(accounts.get(), fixed);
    ClearRecord(print.get());
    CopyRecordFields(print.get(), constants);
    // Runs after the copy of the constants, so these fields keep what is set here. Any nonzero
    // setting prints as 1.
    for (const auto& [printField, setting] : kBoxes)
        qvx::SetLongField(print.get(), printField, qvx::LongField(constants, setting) ? 1 : 0);
    qvx::SetLongField(print.get(), f::PFTWarnBeleg, periodWarning ? 1 : 0);
    // Starts empty, so a currency without a code prints as a blank.
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(static_cast<int>(qvx::LongField(constants, f::FKInterneWaehrung)), code);
    SetFieldValue(print.get(), f::PFTInterneWaehrung, code);
    ShowAccounts(print.get(), {f::FKFibuMahnKto, f::AbgrKto, f::AufwKto, f::ErtrKto, f::SAfAKto, f::AbgrKtoAnlEK,
                               f::AbgrKtoAnlVK});
    // Both ends are included. The kinds must stay consecutive: an account kind outside this range
    // would print in its stored form.
    for (LONG kind = kFestSammelUStStat; kind <= kFestDATEVSummen; ++kind)
        ShowAccounts(accounts.get(), {FixedAccountField(kind)});

    const std::string title = Text(f::sFKonstDruckTitel);
    // Declared after the two record copies, so it is destroyed before them and the form never
    // outlives the records bound to it.
    FormRun run;
    run.form = FormInit(mainWindow, title.c_str());
    if (!run.form || !FormOpen(run.form, kFormLibrary, kForm, kShowPrintDialog)) return false;
    FormSetSysFields(mainWindow, run.form, title.c_str(), -1, -1, FALSE, -1);
    // The same block serves the first page and the following ones, so all pages carry the same
    // head; the foot is bound likewise.
    FormSetRecord(run.form, SETFIRSTHEADER, kConstantsKopf, print.get());
    FormSetRecord(run.form, SETHEADER, kConstantsKopf, print.get());
    FormSetRecord(run.form, SETFOOTER, kConstantsFuss, print.get());
    FormSetRecord(run.form, SETLASTFOOTER, kConstantsFuss, print.get());
    FormSetRecord(run.form, SETBLOCK, kConstantsAllgemein, print.get());
    FormSetRecord(run.form, SETBLOCK, kConstantsAnlagen, print.get());
    FormSetRecord(run.form, SETBLOCK, kConstantsFestkonten, accounts.get());
    FormPrintHeader(run.form);
    for (int block : {kConstantsAllgemein, kConstantsAnlagen, kConstantsFestkonten}) FormPrintBlock(run.form, block);
    FormPrintFooter(run.form);
    FormClose(run.form);
    FormPrint(run.form);
    return true;
}

}  // namespace ktfibu
