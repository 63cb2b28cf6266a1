/*
 * Turns a list print request into a job, lets the user choose the rows and the output, and passes
 * the job to the installed hook. Both public entry points pack their arguments with makeJob and
 * run printSelection. The job itself is a copy, but its from and to records belong to the caller,
 * so an edited range is written into the caller's records. The hook lives in a slot with its own
 * mutex and is looked up only after the dialog was confirmed.
 */
#include "host/print_selection.h"

#include <mutex>

#include "db/row_range.h"
#include "host/host_dialogs.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace qvx {
namespace {

// Size in bytes of the buffers for a raw field value and for its text; printSelection offers no
// range for text fields of this size or more.
constexpr std::size_t VALUE_TEXT = 512;

struct HookSlot {
    std::mutex mutex;
    ListPrintHook hook;
};

HookSlot& hookSlot()
{
    static HookSlot s;
    return s;
}

std::string fieldText(const tagWUXRECORD* record, WORD field, int type)
{
    std::vector<std::uint8_t> value(VALUE_TEXT, 0);
    char text[VALUE_TEXT] = {};
    // A null record or a failed read shows as an empty text in the dialog.
    if (!record || !GetFieldValue(record, field, value.data())) return {};
    ValueToStr(type, value.data(), text);
    return text;
}

bool setFieldText(tagWUXRECORD* record, WORD field, int type, const std::string& text, std::size_t size)
{
    std::vector<std::uint8_t> value(VALUE_TEXT, 0);
    // The field size is passed as a limit for text fields only; other types pass 0. A text that
    // does not convert leaves the record untouched.
    if (!StrToValue(text.c_str(), type, value.data(), 0, type == QVT_TEXT ? size : 0)) return false;
    return SetFieldValue(record, field, value.data()) != 0;
}

int printSelection(ListPrintJob job)
{
    if (!job.record) {
        LogMsg(-1, "Listendruck \"%s\": kein Datensatz", job.title.c_str());
        return -1;
    }
    PrintSelectionRequest r;
    r.owner = job.mainWindow;
    r.title = job.title;
    r.subtitle = job.subtitle;
    // Field 0 means the key gives no field for a range; def then stays null, and the dialog gets
    // no caption or limits to edit.
    WORD field = dbKeyRangeField(job.record, job.key);
    const FIELDDEF* def = field ? FindField(job.record, field) : nullptr;
    int type = def ? def->type : 0;
    // Memo fields have no range; a text range needs room for its text.
    bool ranged = def && job.from && job.to && type != QVT_MEMO && (type != QVT_TEXT || def->size < VALUE_TEXT);
    // The hook sees 0 here when no range is possible, whatever field the key named.
    job.rangeField = ranged ? field : 0;
    if (ranged) {
        const char* caption = GetFieldTitle(job.record, field);
        r.keyCaption = caption && *caption ? caption : def->name;
        r.from = fieldText(job.from, field, type);
        r.to = fieldText(job.to, field, type);
        r.rangeEditable = true;
    }
    auto choice = CurrentHostDialogPresenter().printSelection(r);
    if (!choice) return 0;
    // Without a range the job covers all rows, even if the dialog's answer did not say so.
    job.all = choice->all || !ranged;
    job.preview = choice->preview;
    // The limits are converted back only when a text changed. Leaving both as shown keeps the
    // caller's values exactly, without a round trip through text.
    if (ranged && !choice->all && (choice->from != r.from || choice->to != r.to)) {
        if (!setFieldText(job.from, field, type, choice->from, def->size) ||
            !setFieldText(job.to, field, type, choice->to, def->size)) {
            DLLMsgBox(nullptr, MB_OK | MB_ICONWARNING, job.mainWindow,
                      "Der Bereich \"%s\" bis \"%s\" ist ungültig.", choice->from.c_str(), choice->to.c_str());
            // An invalid range ends like a cancelled selection, with 0, because the user has
            // already been told.
            return 0;
        }
    }
    ListPrintHook hook;
    {
        // The hook is copied under the lock and called after it is released. A print may take
        // long, and a hook that calls SetListPrintHook would otherwise block on the same mutex.
        std::lock_guard lock(hookSlot().mutex);
        hook = hookSlot().hook;
    }
    if (!hook) {
        LogMsg(-1, "Listendruck \"%s\": keine Formularausgabe vorhanden", job.title.c_str());
        return -1;
    }
    return hook(job);
}

ListPrintJob makeJob(HWND mainWindow, tagWUXRECORD* record, tagWUXRECORD* from, tagWUXRECORD* to, WORD key,
                     const char* title, const char* subtitle, const char* formLibrary, const char* formName,
                     const int* blocks, PRINTFILTERPROC filter, PRINTEVENTPROC event, void* user)
{
    ListPrintJob job;
    job.mainWindow = mainWindow;
    job.record = record;
    job.from = from;
    job.to = to;
    job.key = key;
    // A std::string must not be built from a null pointer, so null texts become empty ones.
    job.title = title ? title : "";
    job.subtitle = subtitle ? subtitle : "";
    job.formLibrary = formLibrary ? formLibrary : "";
    job.formName = formName ? formName : "";
    // The caller's array must hold at least as many numbers as job.blocks; null leaves the job's
    // initial values.
    if (blocks)
        for (std::size_t i = 0; i < job.blocks.size(); ++i) job.blocks[i] = blocks[i];
    job.filter = filter;
    job.event = event;
    job.user = user;
    return job;
}

}  // namespace

void SetListPrintHook(ListPrintHook hook)
{
    // A print that already copied its hook finishes with the old one; the new hook serves later
    // prints.
    std::lock_guard lock(hookSlot().mutex);
    hookSlot().hook = std::move(hook);
}

}  // namespace qvx

int PrintSelection2(HWND mainWindow, tagWUXRECORD* record, tagWUXRECORD* from, tagWUXRECORD* to, WORD key,
                    const char* title, const char* subtitle, const char* formLibrary, const char* formName,
                    const int* blocks, PRINTFILTERPROC filter, void* user)
{
    // This form has no event procedure, so the job's event stays null; otherwise both entry points
    // behave alike.
    return qvx::printSelection(qvx::makeJob(mainWindow, record, from, to, key, title, subtitle, formLibrary,
                                            formName, blocks, filter, nullptr, user));
}

int PrintSelectionEx2(HWND mainWindow, tagWUXRECORD* record, tagWUXRECORD* from, tagWUXRECORD* to, WORD key,
                      const char* title, const char* subtitle, const char* formLibrary, const char* formName,
                      const int* blocks, PRINTFILTERPROC filter, PRINTEVENTPROC event, void* user)
{
    return qvx::printSelection(qvx::makeJob(mainWindow, record, from, to, key, title, subtitle, formLibrary,
                                            formName, blocks, filter, event, user));
}
