#pragma once
// A form output that keeps the text of one field on the last page of each
// job, for benchmarks that check a printed total against a plain query.
#include <string>
#include <utility>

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

}  // namespace kbench
