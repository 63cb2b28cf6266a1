/*
 * Replaces a company's text and transaction tables with those of a chart's template file, through
 * a dialog or by a direct call. The dialog gathers the three table choices and the chart, then
 * hands them to KtFibuReReadEx, which does the work for both ways in. That function looks for the
 * file first, then asks its questions, and only then opens the transaction, so no question waits
 * while one is open.
 */
#include "KtFibu/closing/master_reread.h"

#include <string>

#include "KtFibu/closing/chart_template.h"
#include "KtFibu/module_instance.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {
namespace {

bool asked(HWND mainWindow, UINT question)
{
    return DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, question) == IDYES;
}

class ReReadDialog : public CDlg {
public:
    explicit ReReadDialog(HWND mainWindow) : mainWindow_(mainWindow) {}

    int OnInitDialog() override
    {
        tagWUXRECORD* constants = nullptr;
        // Without the constants the chart list is not filled here and nothing is preselected; the
        // dialog still opens.
        if (!KtGetFKonst(mainWindow_, &constants, FALSE)) return 1;
        const bool cashBasis = qvx::LongField(constants, k::FKonstIstVersteuerung) != 0;
        const std::string own = qvx::TextField(constants, k::FKonstKontenrahmen);
        ListClear(f::itReReadRahmen);
        const ktutils::CountryCharts country = ktutils::ChartsOfCountry(mainWindow_, KtGetLand(mainWindow_));
        for (const ktutils::ChartOfAccounts& chart : country.charts) {
            if ((cashBasis && !chart.cashBasis) || chart.name.empty()) continue;
            // The chart id travels as the item data of the list entry. OnOk narrows it to a char,
            // so ids must fit one: 300 would come back as 44.
            const int index = ListAddStringIdx(f::itReReadRahmen, chart.name.c_str(), chart.id);
            if (qvx::compareNoCase(chart.name, own) == 0) DlgListSetCurIndex(m_hWnd, f::itReReadRahmen, index);
        }
        return 1;
    }

    // 0 ends the dialog, 1 keeps it open.
    int OnOk() override
    {
        const bool texts = checked(f::itReReadAuswertung), types = checked(f::itReReadGevo),
                   vat = checked(f::itReReadUstVa);
        if (!texts && !types && !vat) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, f::sReReadKeineParameter);
            return 1;
        }
        const int index = ListGetCurIndex(f::itReReadRahmen);
        if (index < 0) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, f::sReReadKeinRahmen);
            return 1;
        }
        // Id 0 counts as "no chart" in KtFibuReReadEx, which then returns 0 and keeps the dialog
        // open.
        const char chart = static_cast<char>(DlgListGetItemData(m_hWnd, f::itReReadRahmen, index));
        // A question answered No also gives 0, so the user returns to the dialog with the choices
        // still set.
        return KtFibuReReadEx(mainWindow_, texts, types, vat, chart) ? 0 : 1;
    }

private:
    bool checked(WORD item)
    {
        LONG on = 0;
        GetItemValue(item, QVT_LONG, &on);
        return on != 0;
    }

    HWND mainWindow_;
};

}  // namespace
}  // namespace ktfibu

LONG KtFibuReRead(HWND mainWindow)
{
    ktfibu::ReReadDialog dialog(mainWindow);
    if (!dialog.Open(mainWindow, ktfibu::Instance(), "ReRead")) return 0;
    dialog.Run();
    return 1;
}

LONG KtFibuReReadEx(HWND mainWindow, BOOL evaluationTexts, BOOL bookingTypes, BOOL vatTexts, char chart)
{
    using namespace ktfibu;
    if ((!evaluationTexts && !bookingTypes && !vatTexts) || !chart) return 0;
    std::string shown;
    const std::string file = ChartTemplateFile(mainWindow, chart, &shown);
    if (file.empty() || !FileExist(file.c_str())) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sMandantenvorlageFehlt, shown.c_str());
        return 0;
    }
    // Booking types are replaced without a question. A No to either question drops the whole run,
    // including tables already agreed to.
    if (evaluationTexts && !asked(mainWindow, f::sReReadAuswertungFrage)) return 0;
    if (vatTexts && !asked(mainWindow, f::sReReadUstVaFrage)) return 0;
    struct Table {
        BOOL chosen;
        HINSTANCE library;
        const char* name;
    };
    // A name with "*" goes with a null library, the one with "$" with this module's instance; keep
    // each pair together.
    const Table tables[] = {{evaluationTexts, nullptr, "*sBilzTxt"},
                            {bookingTypes, Instance(), "$sBuchArt"},
                            {vatTexts, nullptr, "*sUstVor"}};
    // `done` turns false at the first failure and skips the tables after it. `begun` remembers
    // that a transaction was opened, so a failed dbBeginTrans is reported without an abort, while
    // a failed dbEndTrans is still followed by one.
    bool done = dbBeginTrans(mainWindow) != 0;
    const bool begun = done;
    for (const Table& t : tables)
        if (done && t.chosen) done = ReplaceFromTemplate(mainWindow, file, t.library, t.name);
    if (done) done = dbEndTrans(mainWindow) != 0;
    if (done) return 1;
    if (begun) dbAbortTrans(mainWindow);
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sReReadFehler);
    return 0;
}
