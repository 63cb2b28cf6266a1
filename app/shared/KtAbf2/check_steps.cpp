/*
 * Walks a table in key order and deletes the rows whose article or supplier no longer exists. A
 * step writes its protocol line and sets the shared progress dialog, then the walk checks the rows
 * through the shared article record, which must be open before it starts. A step that runs to its
 * end closes with its row count.
 */
#include "KtAbf2/check_steps.h"

#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace ktabf2 {

tagWUXRECORD* CheckSteps::open(const char* table, int mode) { return dbCreateOpenRecord(main_, nullptr, table, mode); }

bool CheckSteps::step(UINT protocolLine, UINT progressTitle, long rows)
{
    if (protocolLine) write(protocolLine);
    const std::string title = ktutils::LoadText(progressTitle, texts_.instance);
    // The first step opens the dialog and later ones reset it. If it cannot be opened the step
    // fails, although its protocol line is already written.
    if (!progress_)
        progress_ = DlgCompOpen(main_, 0, title.c_str(), 0, rows);
    else
        DlgCompReset(progress_, title.c_str(), rows);
    return progress_ != nullptr;
}

// The null handle lets the destructor call this again without closing twice, and lets a later step
// open a new dialog.
void CheckSteps::closeProgress()
{
    if (progress_) DlgCompClose(progress_);
    progress_ = nullptr;
}

bool CheckSteps::isArticle(const std::string& number)
{
    SetFieldValue(articles_, ids::KtrWin::ArtNr, number.c_str());
    // An empty number counts as a missing article without a search.
    return !number.empty() && dbFind(articles_, ids::KtrWin::ArtNr);
}

bool CheckSteps::supplierRows(UINT protocolLine, UINT progressTitle)
{
    namespace k = ids::KtrWin;
    qvx::RecordPtr rows(open("*ArtLief", ktutils::kOpenReadWrite)), persons(open("*sPersKto", ktutils::kOpenRead));
    if (!rows || !persons || !step(protocolLine, progressTitle, dbGetRecordCount(rows.get()))) return false;
    long visited = 0;
    for (bool on = dbGetFirst(rows.get(), k::ArtLiefArtLief); on;) {
        // A cancel is seen before the row is examined, so this row stays. Earlier deletions are
        // not undone here, and no count is written.
        if (!tick(++visited)) return false;
        const std::string article = qvx::TextField(rows.get(), k::ArtLiefArtNr);
        const std::string supplier = qvx::TextField(rows.get(), k::ArtLiefLiefNr);
        SetFieldValue(persons.get(), k::PersKtoNummer, supplier.c_str());
        const bool articleGone = !isArticle(article);
        // A missing article decides alone: the supplier is then not looked up, and a row lacking
        // both is logged under its article number.
        if (articleGone || !dbFind(persons.get(), k::PersKtoNummer)) {
            logDeleted(articleGone ? article : supplier);
            dbDeleteCurr(rows.get(), k::ArtLiefArtLief);
        }
        on = dbGetNext(rows.get(), k::ArtLiefArtLief);
    }
    count(visited);
    return true;
}

bool CheckSteps::articleRows(const char* table, WORD key, WORD articleField, UINT protocolLine, UINT progressTitle)
{
    qvx::RecordPtr rows(open(table, ktutils::kOpenReadWrite));
    if (!rows || !step(protocolLine, progressTitle, dbGetRecordCount(rows.get()))) return false;
    long visited = 0;
    for (bool on = dbGetFirst(rows.get(), key); on;) {
        if (!tick(++visited)) return false;
        const std::string article = qvx::TextField(rows.get(), articleField);
        if (!isArticle(article)) {
            logDeleted(article);
            dbDeleteCurr(rows.get(), key);
        }
        on = dbGetNext(rows.get(), key);
    }
    // The count includes deleted rows: 10 rows with 2 deleted are logged as 10.
    count(visited);
    return true;
}

}  // namespace ktabf2
