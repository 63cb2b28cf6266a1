#pragma once
// A finished print job of a few pages, each with the text "Seite <n> Ä"
// near its top: what the output tests print, preview and export.
#include <memory>
#include <string>

#include "forms/printer.h"
#include "forms/qvxform.h"
#include "forms/spool.h"
#include "testing/test_dir.h"
#include "utils/settingsfile.h"

namespace qvx::forms::testing {

struct JobDeleter {
    void operator()(tagFORMSTRUCT* form) const { FormExit(form); }
};
using Job = std::unique_ptr<tagFORMSTRUCT, JobDeleter>;

// A settings file of the test's own while it lives: CTest runs test cases
// as parallel processes, and print options and the preview's placement are
// settings.
class OwnSettings {
public:
    OwnSettings() { SetSettingsPath((qvx::testing::TestDir("settings") / "settings.ini").string()); }
    ~OwnSettings() { SetSettingsPath(std::string()); }
};

inline Job MakeSampleJob(int pages, const char* title = "Probedruck")
{
    Job job(FormInit(nullptr, title));
    if (!job) return job;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) SpoolNewPage(job.get());
        SpoolText text;
        text.x = 100;
        text.y = 100;
        text.width = 1500;
        text.fontIndex = 5;
        text.font = MakeFormFont(job.get(), "Arial", 240).logFont;
        text.baseline = -text.font.height;
        text.text = "Seite " + std::to_string(page) + " Ä";
        SpoolWriteText(job.get(), text);
    }
    SpoolEnd(job.get());
    return job;
}

}  // namespace qvx::forms::testing
