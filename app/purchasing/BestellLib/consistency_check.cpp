// The consistency check of purchasing: rows of gone articles, suppliers and
// documents removed, then the ordered quantities rebuilt in one
// transaction, each step into the protocol "BestReorg".
#include "BestellLib/consistency_check.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "BestellLib/module_instance.h"
#include "BestellLib/order_proposal_rules.h"
#include "BestellLib/queries.h"
#include "KtAbf/article_record.h"
#include "KtAbf/quantities.h"
#include "KtAbf2/check_steps.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "host/protokoll.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::BestellLib;

namespace bestelllib {
namespace {

constexpr int kCheckViewerDone = 15;
constexpr int kCheckViewerFailed = 7;
constexpr UINT kCheckErrorBox = 1040;
constexpr LONG kOrderKind = 0;
constexpr LONG kReceiptKind = 1;
constexpr LONG kNormalPosition = 0;

// Holds the state that the steps of one run share. ReorgBest opens the protocol first, then runs
// articleData, documentRows and orderedQuantities in that order, and ends with either failed() or
// finish(); failed() calls finish() itself.
class CheckRun : public ktabf2::CheckSteps {
public:
    explicit CheckRun(HWND mainWindow)
        : CheckSteps(mainWindow, {Instance(), s::sReorgDatensaetze, s::sReorgSatzGeloescht})
    {
    }

    void writeText(const char* text) { protocol_.Write(text); }

    bool articleData()
    {
        write(s::sReorgArtikeldaten);
        articleRecord_.reset(open("*sArtikel", ktutils::kOpenRead));
        // articles_ only borrows the record that articleRecord_ owns. It has to stay valid beyond
        // this method, so finish() clears the pointer before it releases the record.
        articles_ = articleRecord_.get();
        if (!articles_) return false;
        // The chain stops at the first pass that returns false; the progress display is closed
        // either way.
        const bool ok = supplierRows(s::sReorgLieferanten, s::sReorgLieferantenTitel) &&
                        articleRows("*ArtMenge", k::ArtMengeNr, k::ArtMengeNr, s::sReorgArtikelmengen,
                                    s::sReorgArtikelmengenTitel) &&
                        articleRows("*artbeweg", k::ArtBewegArtKey, k::ArtBewegArtNr, s::sReorgArtikelbewegungen,
                                    s::sReorgArtikelbewegungenTitel);
        closeProgress();
        return ok;
    }

    // Positions whose document is gone go, each after the user agreed.
    bool documentRows()
    {
        write(s::sReorgDokumente);
        qvx::RecordPtr pos(open("*BestPos", ktutils::kOpenReadWrite)), doc(open("*BestDok", ktutils::kOpenRead));
        if (!pos || !doc || !step(0, s::sReorgPositionenTitel, dbGetRecordCount(pos.get()))) return false;
        long visited = 0;
        // The last document id that was found. Further positions of that document are passed
        // without another lookup: ids 5, 5, 8 in a row cost two lookups, not three.
        LONG known = 0;
        for (bool on = dbGetFirst(pos.get(), k::BestPosLfdId); on; on = dbGetNext(pos.get(), k::BestPosLfdId)) {
            if (!tick(++visited)) return false;
            const LONG docId = qvx::LongField(pos.get(), k::BestPosDocId);
            // The test for 0 matters because `known` starts at 0: without it, a position without a
            // document id would pass as belonging to a known document instead of being treated as
            // orphaned.
            if (docId != 0 && docId == known) continue;
            qvx::SetLongField(doc.get(), k::BestDocID, docId);
            if (docId != 0 && dbFind(doc.get(), k::BestDocID)) {
                known = docId;
                continue;
            }
            const LONG posId = qvx::LongField(pos.get(), k::BestPosId);
            // The question comes once per position, so three orphaned positions of one document
            // ask three times. Any answer but OK ends the whole check as failed, and since no
            // transaction is open here, positions deleted before that stay deleted.
            if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, main_, s::sReorgDokumentFehlt, int(docId), int(posId)) !=
                    IDOK ||
                !dbDeleteCurr(pos.get(), k::BestPosLfdId))
                return false;
            protocol_.Write(Instance(), s::sReorgPositionGeloescht, long(docId), long(posId));
        }
        count(visited);
        return true;
    }

    // Every ordered quantity from the purchase orders and their receipts,
    // in one transaction.
    bool orderedQuantities()
    {
        quantities_.reset(open("*ArtMenge", ktutils::kOpenReadWrite));
        if (!quantities_ || !dbBeginTrans(main_)) return false;
        // Set only once the transaction has begun. If a later step returns false or throws, the
        // flag is still set, and that is how failed() knows it has to roll back.
        inTransaction_ = true;
        std::map<std::string, Held> before;
        if (!resetOrdered(before) || !rebuildOrdered(before)) return false;
        // Cleared before the commit, so after a failing dbEndTrans failed() does not call
        // dbAbortTrans.
        inTransaction_ = false;
        return dbEndTrans(main_) != 0;
    }

    void failed()
    {
        write(s::sReorgFehlerProtokoll);
        DLLErrBox(Instance(), __LINE__, "ReorgBest", "BestellLib", kCheckErrorBox, main_, s::sReorgFehler);
        if (inTransaction_) dbAbortTrans(main_);
        inTransaction_ = false;
        finish(kCheckViewerFailed);
    }
    void finish(int viewerFlags)
    {
        closeProgress();
        articles_ = nullptr;
        articleRecord_.reset();
        quantities_.reset();
        protocol_.Display(Text(s::sReorgTitel).c_str(), viewerFlags);
    }

private:
    // What an article's row held before the rebuild: its ordered quantity
    // and decimals.
    struct Held {
        Currency ordered;
        // Used only to format the old and the new quantity in the protocol line.
        int decimals = 0;
    };

    // Every ordered quantity to nothing; `before` keeps what was stored.
    bool resetOrdered(std::map<std::string, Held>& before)
    {
        tagWUXRECORD* q = quantities_.get();
        if (!step(s::sReorgBestellmengenZurueck, s::sReorgBestellmengenZurueckTitel, dbGetRecordCount(q))) return false;
        long visited = 0;
        for (bool on = dbGetFirst(q, k::ArtMengeNr); on; on = dbGetNext(q, k::ArtMengeNr)) {
            if (!tick(++visited)) return false;
            const Currency ordered = qvx::MoneyField(q, k::ArtBestellt);
            // Stored before the row is cleared, and also for rows that are skipped below. An
            // article that goes from nothing to 5 therefore still has an entry to compare with and
            // gets its protocol line.
            before[qvx::TextField(q, k::ArtMengeNr)] = {ordered, int(qvx::LongField(q, k::ArtMengeNKS))};
            // A row with neither an amount nor a text has nothing to clear, which saves a write.
            if (ordered == Currency() && qvx::TextField(q, k::ArtBestelltStr).empty()) continue;
            ClearField(q, k::ArtBestellt);
            ClearField(q, k::ArtBestelltStr);
            // Runs after the ordered quantity changed and before dbUpdate, so that whatever it
            // sets in the record is written with the same update. rebuildOrdered keeps this order
            // too.
            ArtCalcVerfuegbar(q);
            if (!dbUpdate(q, k::ArtMengeNr)) return false;
        }
        count(visited);
        return true;
    }

    // The stock-kept article positions of purchase orders and goods
    // receipts, a receipt's with the order it belongs to when that order
    // still exists.
    bool readPositions(std::vector<OrderedPosition>& positions, long* documents)
    {
        const long total = dbGetNumberFromSQL(
            main_, sql::kBestellteDokumenteZaehlen,
            {qvx::SqlValue(std::int64_t(kOrderKind)), qvx::SqlValue(std::int64_t(kReceiptKind))});
        if (!step(s::sReorgBestellmengen, s::sReorgBestellmengenTitel, total)) return false;
        std::set<long> orders;
        LONG lastDoc = 0;
        bool cancelled = false;
        const bool read = dbEachRowSQL(
            main_, sql::kBestelltePositionen,
            {qvx::SqlValue(std::int64_t(kOrderKind)), qvx::SqlValue(std::int64_t(kReceiptKind)),
             qvx::SqlValue(std::int64_t(kNormalPosition))},
            [&](const qvx::DbRow& r) {
                const LONG doc = LONG(r.integer(0));
                // Progress counts documents, not rows, and relies on the rows of one document
                // being adjacent: ids 10, 10, 11 give two ticks. Positions that are not stock-kept
                // are filtered out only afterwards, so their documents count as well.
                if (doc != lastDoc) {
                    lastDoc = doc;
                    if (!tick(++*documents)) {
                        // Kept apart from the result of dbEachRowSQL, so that a cancel fails the
                        // step whatever that call returns for a read that was stopped early.
                        cancelled = true;
                        return false;
                    }
                }
                if (!(r.integer(3) & ktabf::kOptionStock)) return true;
                OrderedPosition p;
                p.receipt = r.integer(1) == kReceiptKind;
                if (!p.receipt) orders.insert(doc);
                // Both kinds of position carry the id of the purchase order: with order 10 and its
                // receipt 12, the positions of both get 10, which lets OrderedQuantities match
                // them.
                p.order = p.receipt ? long(r.integer(2)) : long(doc);
                p.article = std::string(r.text(4));
                // The column holds the raw integer of a CY, which counts ten-thousandths: 25000 is
                // 2.5.
                p.quantity = Currency(tagCY{r.integer(5)});
                positions.push_back(std::move(p));
                return true;
            });
        // Receipts count only against orders that still exist (the rows come
        // in document order, so an order comes before its receipts only by
        // chance: look them up once all are read).
        for (OrderedPosition& p : positions)
            if (p.receipt && !orders.count(p.order)) p.order = 0;
        return read && !cancelled;
    }

    // Needs resetOrdered to have run in the same transaction: it writes only quantities other than
    // zero and leaves the remaining rows as they were cleared there.
    bool rebuildOrdered(const std::map<std::string, Held>& before)
    {
        std::vector<OrderedPosition> positions;
        long documents = 0;
        if (!readPositions(positions, &documents)) return false;
        tagWUXRECORD* q = quantities_.get();
        std::map<std::string, Currency> stored;
        for (const auto& [article, ordered] : OrderedQuantities(positions)) {
            if (ordered == Currency()) continue;
            // The article number goes into the record as the search key for dbFind. An article
            // that is gone or has no quantity row is passed over and does not fail the rebuild.
            SetFieldValue(q, k::ArtMengeNr, article.c_str());
            if (!isArticle(article) || !dbFind(q, k::ArtMengeNr)) continue;
            qvx::SetMoneyField(q, k::ArtBestellt, ordered);
            ArtCalcVerfuegbar(q);
            if (!dbUpdate(q, k::ArtMengeNr)) return false;
            // Number and quantity are read back from the row, so the key has the same form as in
            // `before`, which was filled from the same field, even if the position spells the
            // number differently.
            stored[qvx::TextField(q, k::ArtMengeNr)] = qvx::MoneyField(q, k::ArtBestellt);
        }
        // One line per article whose ordered quantity the rebuild changed.
        for (const auto& [article, held] : before) {
            const auto now = stored.find(article);
            // An article missing from `stored` was left cleared, so its new quantity is zero. One
            // that held 12 and is rebuilt to 8 gets a line with 8 first and 12 after it; one that
            // stays at 12 gets none.
            const Currency rebuilt = now == stored.end() ? Currency() : now->second;
            if (rebuilt == held.ordered) continue;
            protocol_.Write(Instance(), s::sReorgBestelltGeaendert, article.c_str(),
                            rebuilt.ToStr(held.decimals, 0).c_str(), held.ordered.ToStr(held.decimals, 0).c_str());
        }
        count(documents);
        return true;
    }

    bool inTransaction_ = false;
    // quantities_ is opened once in orderedQuantities and used by both the reset and the rebuild.
    qvx::RecordPtr articleRecord_, quantities_;
};

}  // namespace
}  // namespace bestelllib

LONG ReorgBest(HWND mainWindow)
{
    using namespace bestelllib;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, s::sReorgFrage) != IDYES) return 1;
    CheckRun run(mainWindow);
    // Without a protocol there is nothing to show, so this exit leaves without failed() or
    // finish().
    if (!run.openProtocol("BestReorg")) {
        DLLMsgBox(Instance(), ktutils::kWarningBox, mainWindow, s::sReorgKeinProtokoll);
        return 0;
    }
    run.write(s::sReorgKopf);
    run.writeText("\r");
    bool ok = false;
    try {
        // The order counts: orphaned positions are gone before the quantities are rebuilt from
        // what remains. A step that returns false keeps the later ones from running.
        ok = run.articleData() && run.documentRows() && run.orderedQuantities();
    } catch (const qvx::CurrencyError&) {
        // A currency error takes the same path as a step that returned false; if it came out of
        // the rebuild, failed() rolls the transaction back.
        ok = false;
    }
    if (!ok) {
        run.failed();
        return 0;
    }
    run.finish(kCheckViewerDone);
    return 1;
}
