// Address and article labels through the form runtime.
#include "KtMain2/merge_labels.h"

#include <vector>

#include "KtMain2/module_instance.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "db/export_file.h"
#include "forms/qvxform.h"
#include "ids/KtMain2.h"
#include "utils/msgbox.h"
#include "wux/record_ptr.h"

namespace m = ids::KtMain2;

namespace ktmain2 {

namespace {

// Number of the form block that holds one label; FormSetRecord binds the record to it and
// FormPrintBlock prints it, so both must use the same value.
constexpr int kLabelBlock = 1;

}  // namespace

// Each step runs only if the one before gave a handle, so a failure falls through to the clean-up
// with labels still -1. Missing content returns at once, before the message is reached.
int PrintMergeLabels(HWND mainWindow, const MergeData& data)
{
    const bool articles = data.content() == MergeContent::kArticles;
    if (data.content() == MergeContent::kNone) return -1;
    const char* formName = articles ? "Artikeletiketten" : "Adressetiketten";
    std::vector<WORD> columns = articles ? MergeArticleFields() : MergePersonFields();
    // ExportInit gets the bare pointer without the vector's size, so the 0 marks the end of the
    // list.
    columns.push_back(0);
    qvx::RecordPtr record(
        dbCreateOpenRecord(mainWindow, nullptr, articles ? "*sArtikel" : "*sPersKto", ktutils::kOpenRead));
    HEXPORT in = record ? ExportInit(mainWindow, data.path().c_str(), record.get(), EXPORT_CSV, EXPORT_READ,
                                     columns.data(), 0)
                        : nullptr;
    HFORM form = in ? FormInit(mainWindow, formName) : nullptr;
    int labels = -1;
    if (form && FormOpen(form, "KtMain2", formName, 0)) {
        FormSetSysFields(mainWindow, form, formName, -1, -1, TRUE, -1);
        FormSetRecord(form, SETBLOCK, kLabelBlock, record.get());
        // Labels have no header: the first label starts the first page.
        bool ok = true;
        labels = 0;
        while (ok && ExportRead(in, record.get())) {
            ok = FormPrintBlock(form, kLabelBlock);
            ++labels;
        }
        // ExportRead also stops on an error, so the error state decides whether the pages are
        // printed. A file without rows passes and returns 0.
        ok = ok && ExportGetError(in, FALSE) == 0 && FormPrintFooter(form) && FormPrint(form);
        if (!ok) labels = -1;
        FormClose(form);
    }
    if (form) FormExit(form);
    if (in) ExportExit(in);
    if (labels < 0) DLLMsgBox(Instance(), MB_ICONWARNING, mainWindow, m::sSerEtikettFehler);
    return labels;
}

}  // namespace ktmain2
