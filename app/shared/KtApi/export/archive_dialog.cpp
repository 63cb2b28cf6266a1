// The dialog "ExportEABP": per book a check box, a page or period range and
// a file; "Ok" exports the checked books in their order and closes only
// when every one was written.
#include <cstdio>

#include "KtApi/export/archive_books.h"
#include "KtApi/export/exports.h"
#include "KtApi/module_instance.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "dlg/cdlg.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/values.h"

namespace ktapi {

namespace a = ids::KtApi;
namespace k = ids::KtrWin;

namespace {

// The last page a final print used: one before the next page, at least 1.
LONG lastPrintedPage(HWND mainWindow, WORD nextPageField)
{
    tagWUXRECORD* constants = nullptr;
    LONG next = 0;
    if (KtGetFKAbf(mainWindow, &constants, FALSE) && constants) next = qvx::LongField(constants, nextPageField);
    return next - 1 > 1 ? next - 1 : 1;
}

// The last period printed finally (kind 1 journal, 0 account sheets) from
// the year of the first open period on; period 1 of the first fiscal year
// when nothing was printed.
PERIODE lastPrintedPeriod(HWND mainWindow, LONG kind, LONG firstYear)
{
    PERIODE open = 0, newest = 0;
    FibuGetFirstLastBuchPeriode(mainWindow, &open, &newest);
    LONG year = static_cast<LONG>(PeriodeGetJahr(open));
    LONG period = 0;
    if (!GetLastDruckPeriode(mainWindow, kind, &year, &period) || period <= 0)
        return MakePeriode(1, static_cast<unsigned>(firstYear));
    return MakePeriode(static_cast<unsigned>(period), static_cast<unsigned>(year));
}

class CExportEABPDlg : public CDlg {
public:
    explicit CExportEABPDlg(HWND mainWindow) : main_(mainWindow) {}

    int OnInitDialog() override
    {
        LONG firstYear = 0;
        FibuGetFirstLastJahr(main_, &firstYear, nullptr);
        for (const ArchiveBook& book : ArchiveBooks()) {
            CheckButton(book.check, ArchiveRowCount(main_, book) > 0);
            SetItemValue(book.file, QVT_TEXT, ArchiveFile(main_, book).c_str());
            if (book.periods)
                presetPeriods(book, firstYear);
            else
                presetPages(book);
        }
        updateEnabling();
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        for (const ArchiveBook& book : ArchiveBooks())
            if (p && p->nItemID == book.check) {
                updateEnabling();
                return 1;
            }
        return 0;
    }

    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        for (const ArchiveBook& book : ArchiveBooks())
            if (p && p->nItemID == book.file) {
                std::string file = text(book.file);
                if (DlgOpenFile(m_hWnd, Text(book.fileTitle).c_str(), Text(a::sExpDateiFilter).c_str(), file, DOF_SAVE))
                    SetItemValue(book.file, QVT_TEXT, file.c_str());
                return 1;
            }
        return 0;
    }

    // Every checked book keeps its file; the books are exported until one
    // fails, and the dialog stays open then.
    int OnOk() override
    {
        bool ok = true;
        for (const ArchiveBook& book : ArchiveBooks()) {
            if (!checked(book.check)) continue;
            const std::string file = text(book.file);
            RememberArchiveFile(main_, book, file);
            if (ok) ok = ExportEABPBook(main_, m_hWnd, book, rangeValue(book, book.from), rangeValue(book, book.to), file);
        }
        if (!ok) return 1;
        DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, a::sExpErfolgreich);
        return 0;
    }

private:
    void presetPages(const ArchiveBook& book)
    {
        const LONG last = lastPrintedPage(main_, book.check == a::itExpWEBuch ? k::FKAbfSeiteWEBuch : k::FKAbfSeiteRABuch);
        char mask[64];
        std::snprintf(mask, sizeof mask, "$F%%$SS$SI$W[1;%d]", static_cast<int>(last));
        const LONG first = 1;
        for (WORD item : {book.from, book.to}) SetItemFormat(item, mask);
        SetItemValue(book.from, QVT_LONG, &first);
        SetItemValue(book.to, QVT_LONG, &last);
    }

    void presetPeriods(const ArchiveBook& book, LONG firstYear)
    {
        const PERIODE last = lastPrintedPeriod(main_, book.check == a::itExpJournal ? 1 : 0, firstYear);
        const PERIODE first = MakePeriode(1, static_cast<unsigned>(firstYear));
        char mask[64];
        std::snprintf(mask, sizeof mask, "$SS$FP$W[%02u%04u;%02u%04u]", PeriodeGetPeriode(first),
                      PeriodeGetJahr(first), PeriodeGetPeriode(last), PeriodeGetJahr(last));
        for (WORD item : {book.from, book.to}) SetItemFormat(item, mask);
        SetItemValue(book.from, QVT_PERIODE, &first);
        SetItemValue(book.to, QVT_PERIODE, &last);
    }

    void updateEnabling()
    {
        bool any = false;
        for (const ArchiveBook& book : ArchiveBooks()) {
            const bool on = checked(book.check);
            for (WORD item : {book.from, book.to, book.file}) EnableItem(item, on);
            any = any || on;
        }
        EnableItem(IDOK, any);
    }

    bool checked(WORD item) { return ktutils::IsChecked(m_hWnd, item); }

    // A page as typed, or a period as stored (year * 65536 + period).
    long rangeValue(const ArchiveBook& book, WORD item)
    {
        if (book.periods) {
            PERIODE period = 0;
            GetItemValue(item, QVT_PERIODE, &period);
            return static_cast<long>(period);
        }
        LONG page = 0;
        GetItemValue(item, QVT_LONG, &page);
        return page;
    }

    std::string text(WORD item) { return ktutils::ItemText(m_hWnd, item); }

    HWND main_;
};

}  // namespace

}  // namespace ktapi

LONG KtErweiterteAufbewahrung(HWND mainWindow)
{
    ktapi::CExportEABPDlg dialog(mainWindow);
    if (!dialog.Open(mainWindow, ktapi::Instance(), "ExportEABP")) return 0;
    return dialog.Run();
}
