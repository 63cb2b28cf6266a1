#pragma once
// A form output that keeps the text of one field on the last page of each
// job, for benchmarks that check a printed total against a plain query.
#include <string>
#include <utility>

#include "utils/currency.h"
#include "utils/values.h"

#include "forms/output.h"
#include "forms/recording.h"
#include "forms/spool.h"

namespace kbench {

class LastPageField : public qvx::forms::FormOutput {
public:
    explicit LastPageField(std::string field) : field_(std::move(field)) {}
    int output(HFORM form, qvx::forms::OutputChannel) override
    {
        qvx::forms::RecordingPainter painter;
        const int saved = form->PageIndex;
        form->PageIndex = form->LastPageIndex;
        qvx::forms::ReplayPage(form, painter);
        form->PageIndex = saved;
        const qvx::forms::RecordedItem* item = painter.pages.empty() ? nullptr : painter.pages.back().fieldText(field_);
        text = item ? item->text : "";
        return 1;
    }
    std::string text;

private:
    std::string field_;
};

// Whether two amount texts hold the same amount, whether grouped by
// thousands ("238.000,00", as the forms print totals) or not ("238000,00").
inline bool SameAmount(const std::string& a, const std::string& b)
{
    tagCY x{}, y{};
    return StrToValue(a.c_str(), QVT_CURRENCY, &x, 0) && StrToValue(b.c_str(), QVT_CURRENCY, &y, 0) &&
           x.int64 == y.int64;
}

}  // namespace kbench
