#include "KtAbf2/project_browse.h"

#include <string>

#include "KtAbf2/module_instance.h"
#include "KtAbf2/project_history.h"
#include "KtAbf2/projects.h"
#include "KtUtils/currencies.h"
#include "br/br.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/strings.h"
#include "wux/field_values.h"

namespace k = ids::KtrWin;
namespace s = ids::KtAbf2;

namespace ktabf2::projects {
namespace {

constexpr WORD kFertig = 1263, kDetails = 1264, kCurrencyColumn = 1;
constexpr DWORD kListFlags = BRF_EDIT | BRF_DELETE | BRF_COPY | BRF_CHOOSE | BRF_SEARCH | BRF_NEW;

int openOnly(tagWUXRECORD* record, LPARAM) { return IsFinished(record) ? BRFILTER_SKIP : BRFILTER_SHOW; }

int projectEvent(int event, tagBROWSEREVENTPARAMS* p, LPARAM)
{
    switch (event) {
    case BREVENT_SELCHANGE: BrowserEnableCommand(p->hBrowser, kFertig, p->pRecord != nullptr); return 0;
    case BREVENT_COMMAND: {
        if (!p->pRecord || (p->nID != kFertig && p->nID != kDetails)) return 0;
        const std::string number = qvx::TextField(p->pRecord, k::ABFProjNr);
        if (p->nID == kDetails) {
            BrowseProjInfo(p->hMainWnd, number.c_str());
            return 1;
        }
        tagKDATE today{};
        GetCurDate(&today);
        if (ToggleFinished(p->hMainWnd, number, today)) BrowserUpdateCurSel(p->hBrowser);
        return 1;
    }
    case BREVENT_NEWRECORD:
    case BREVENT_COPYRECORD: {
        if (!p->pRecord) return 0;
        if (event == BREVENT_COPYRECORD)
            for (WORD field : {k::ABFProjBestellt, k::ABFProjGeliefert, k::ABFProjBerechnet, k::ABFProjBudget,
                               k::ABFProjRoherloes, k::ABFProjDBR})
                qvx::SetMoneyField(p->pRecord, field, Currency());
        const tagKDATE none{};
        SetFieldValue(p->pRecord, k::ABFProjEnde, &none);
        tagKDATE today{};
        GetCurDate(&today);
        InitNewProject(p->hMainWnd, p->pRecord, today);
        return 0;
    }
    case BREVENT_COLUMNTEXT:
        if (p->nID != kCurrencyColumn || !p->pRecord || !p->pszText) return 0;
        {
            char code[ktutils::kWaehrungCodeSize] = "";
            KtGetWaehrungCode(int(qvx::LongField(p->pRecord, k::ABFProjWaehrungIdx)), code);
            qvx::copyText(p->pszText, p->nTextSize, code);
            return 1;
        }
    default: return 0;
    }
}

}  // namespace
}  // namespace ktabf2::projects

LONG BrowseProjektEx(HWND mainWindow, tagWUXRECORD* project, WORD key, const char* start, BOOL onlyOpen)
{
    using namespace ktabf2::projects;
    HBROWSER list = BrowserOpen(mainWindow, ktabf2::Instance(), "BRPROJEKT", project,
                                kListFlags | (project ? DWORD(0) : DWORD(BRF_NORECORD)), 0);
    if (!list) return 0;
    BrowserAddEditDlg(list, ktabf2::Instance(), "PROJEKT");
    BrowserSetMemoField(list, k::ABFProjText);
    BrowserSetFieldTitle(list, kCurrencyColumn, ktabf2::Text(s::sProjWaehrung).c_str(), 5);
    if (onlyOpen && project) BrowserSetFilter(list, openOnly);
    BrowserOnEvent(list, projectEvent);
    const LONG result = BrowserDo(list, key, start);
    BrowserClose(list);
    return result;
}

LONG BrowseProjekt(HWND mainWindow, tagWUXRECORD* project, WORD key, const char* start)
{
    return BrowseProjektEx(mainWindow, project, key, start, TRUE);
}
