/*
 * Prints the rows of a table through a form, reading them in batches. FormPrintList checks the
 * record and the range, then hands each row to a ListRun, which filters it, opens the form at the
 * first accepted row and prints the row block. A failure sets a flag in the ListRun that stops the
 * batch loop and turns the result into -1. Footer and output follow only after the last batch.
 */
#include "forms/list_print.h"

#include <memory>
#include <string>
#include <vector>

#include "db/db.h"
#include "db/row_range.h"
#include "forms/qvxform.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/values.h"
#include "wux/wux.h"
#include "wux/record_ptr.h"

using qvx::ListPrintJob;

namespace {

constexpr long kBatch = 256;  // rows read from the table at a time
constexpr int kTitleField = 8;
constexpr int kSubtitleField = 9;
constexpr std::size_t kRowBlock = 2;
// Same order as ListPrintJob::blocks, since open() pairs the two by index; kRowBlock is the place
// of SETBLOCK in both.
constexpr int kBandTypes[5] = {SETFIRSTHEADER, SETHEADER, SETBLOCK, SETFOOTER, SETLASTFOOTER};

// One list print: the job is opened at the first row that passes the
// filter, so that an empty list outputs nothing.
class ListRun {
public:
    explicit ListRun(const ListPrintJob& job) : m_job(job) {}
    ~ListRun()
    {
        // FormClose belongs to a successful FormOpen, FormExit to any form that FormInit
        // delivered.
        if (!m_form) return;
        if (m_opened) FormClose(m_form);
        FormExit(m_form);
    }
    ListRun(const ListRun&) = delete;
    ListRun& operator=(const ListRun&) = delete;

    // Offers the record's row to the filter and prints it; false stops.
    bool row()
    {
        // A row left out returns true as well, so that reading goes on.
        if (m_job.filter && m_job.filter(m_job.record, m_job.user) != 1) return true;
        if (!m_form && !open()) return false;
        if (!FormPrintBlock(m_form, m_job.blocks[kRowBlock])) return fail("der Block konnte nicht gedruckt werden");
        ++m_printed;
        return true;
    }

    // Logs the reason and marks the run as failed; the false can be passed straight on by row()
    // and open().
    bool fail(const std::string& why)
    {
        LogMsg(-1, "Listendruck \"%s\" (Formular \"%s\"): %s", m_job.title.c_str(), m_job.formName.c_str(), why.c_str());
        m_failed = true;
        return false;
    }
    int error(const std::string& why)
    {
        fail(why);
        return -1;
    }
    bool failed() const { return m_failed; }

    // Footer and output of what was printed.
    int finish()
    {
        if (m_failed) return -1;
        // If no row passed the filter, open() never ran and m_form is null, so this test must come
        // before the form calls below.
        if (!m_printed) {
            DLLMsgBox(nullptr, MB_OK | MB_ICONINFORMATION, m_job.mainWindow, "Es sind keine Daten vorhanden!");
            return 0;
        }
        if (!FormPrintFooter(m_form)) return error("der Fuß konnte nicht gedruckt werden");
        if (!FormPrint(m_form)) return error("die Ausgabe ist fehlgeschlagen");
        return 1;
    }

private:
    bool open()
    {
        m_form = FormInit(m_job.mainWindow, m_job.title.c_str());
        if (!m_form) return fail("der Druckauftrag konnte nicht angelegt werden");
        DWORD options = m_job.preview ? FORMOPEN_PREVIEW : FORMOPEN_NOPREVIEW;
        if (!FormOpen(m_form, m_job.formLibrary.c_str(), m_job.formName.c_str(), options))
            return fail("das Formular konnte nicht geladen werden");
        m_opened = true;
        // Block number 0 means none and is skipped; a missing block is found here, before anything
        // is printed.
        for (int id : m_job.blocks)
            if (id && qvx::forms::FindBlockIndex(m_form, id) < 0)
                return fail("das Formular hat keinen Block " + std::to_string(id));
        if (m_job.event) FormSetEvent(m_form, m_job.event, m_job.user);
        for (std::size_t i = 0; i < m_job.blocks.size(); ++i)
            FormSetRecord(m_form, kBandTypes[i], m_job.blocks[i], m_job.record);
        FormSetSysFieldStr(m_form, kTitleField, m_job.title.c_str());
        FormSetSysFieldStr(m_form, kSubtitleField, m_job.subtitle.c_str());
        FormPrintHeader(m_form);  // 0 for a list without header
        return true;
    }

    // Held by reference: the job must outlive the run.
    const ListPrintJob& m_job;
    HFORM m_form = nullptr;
    bool m_opened = false;
    bool m_failed = false;
    long m_printed = 0;
};

}  // namespace

int FormPrintList(const ListPrintJob& job)
{
    ListRun run(job);
    if (!job.record || !qvx::dbRecordIsOpen(job.record))
        return run.error("der Datensatz ist keiner offenen Tabelle zugeordnet");
    qvx::DbRowFilter range;
    if (!job.all && job.rangeField && !qvx::dbRangeFilter(job.record, job.rangeField, job.from, job.to, range))
        return run.error("das Feld des Bereichs taugt nicht für einen Bereich");
    // The footers print the last row, so the record comes back only after them.
    qvx::KeptRecord kept(job.record);
    MouseWait();
    std::int64_t last = 0;
    bool more = true;
    while (more && !run.failed()) {
        // Each batch resumes at the last rowid seen. 600 rows come as 256, 256 and 88, and the
        // short batch ends the loop; 512 rows need a third, empty read.
        long n = qvx::dbReadRowsFrom(job.record, job.key, range, last, kBatch, false, [&](std::int64_t rowid) {
            last = rowid;
            return run.row();
        });
        if (n < 0) run.fail("die Zeilen konnten nicht gelesen werden");
        more = n == kBatch;
    }
    MouseNormal();
    return run.finish();
}
