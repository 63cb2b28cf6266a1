/*
 * Creates, fills, empties and frees the data set behind a report's chart. GraphDataInit settles
 * the two currencies once, and GraphAddPoint converts each point by them before storing it. The
 * caller owns the handle from GraphDataInit until GraphDataExit, after which it must not be used
 * again.
 */
#include "KtUtils/chart_data.h"

#include <algorithm>
#include <new>
#include <vector>

#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "ids/KtUtils.h"
#include "utils/msgbox.h"

namespace u = ids::KtUtils;

namespace ktutils {
namespace {

// Style of the 200-point warning: an exclamation box above every window.
constexpr UINT kChartWarningBox = 0x230;

}  // namespace

int ChartLedgerCurrency(HWND mainWindow)
{
    LONG currency = 0;
    if (FibuGetInfo(mainWindow, 0, kInfoYearCurrency, &currency)) return static_cast<int>(currency);
    if (FibuGetInfo(mainWindow, 0, kInfoLedgerCurrency, &currency)) return static_cast<int>(currency);
    return 0;
}

}  // namespace ktutils

BOOL GraphDataInit(HWND mainWindow, HGRAPHDATA* data, int series, const char* legend, const char* title,
                   const char* xTitle, const char* yTitle, int source, int target, BOOL convert)
{
    if (!data || series < 1) return FALSE;
    auto* set = new (std::nothrow) ktutils::GraphData(series);
    if (!set) return FALSE;
    // The source is settled before the target, because a target of -1 copies it.
    if (source == -1) source = ktutils::ChartLedgerCurrency(mainWindow);
    if (target == -1) target = source;
    set->target = target;
    // Equal currencies are the sign for "no conversion" that GraphAddPoint tests, so no separate
    // flag is kept.
    set->source = convert ? source : target;
    set->set.setTitle(title);
    set->set.setAxisTitles(xTitle, yTitle);
    set->set.setLegend(legend);
    *data = set;
    return TRUE;
}

BOOL GraphAddPoint(HGRAPHDATA data, tagCY* amounts, const char* label)
{
    if (!data || !amounts) return FALSE;
    const int series = data->set.series();
    // `amounts` must hold one value per series. Work goes on in a copy, so when the third of four
    // amounts cannot be converted, the caller's first two are still unconverted.
    std::vector<tagCY> converted(amounts, amounts + series);
    if (data->source != data->target)
        for (tagCY& amount : converted) {
            Currency value(amount);
            if (!value.DoConvert(data->source, data->target)) {
                DLLMsgBox(ktutils::Instance(), ktutils::kInfoBox, nullptr, u::sGrafikUmrechnung);
                return FALSE;
            }
            amount = value.Cy();
        }
    bool warn = false;
    try {
        warn = data->set.addPoint(converted.data(), label);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    // Written back only once the point is stored, and before the warning box holds up the call.
    std::copy(converted.begin(), converted.end(), amounts);
    if (warn) DLLMsgBox(ktutils::Instance(), ktutils::kChartWarningBox, nullptr, u::sGrafikMaxWerte);
    return TRUE;
}

BOOL GraphResetData(HGRAPHDATA data, const char* title)
{
    if (!data) return FALSE;
    data->set.reset(title);
    return TRUE;
}

BOOL GraphDataExit(HGRAPHDATA data)
{
    if (!data) return FALSE;
    delete data;
    return TRUE;
}
