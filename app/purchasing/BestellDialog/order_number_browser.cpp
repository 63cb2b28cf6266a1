// The quick entry of the order-number column: a typed article number or
// an order number the supplier uses stays as typed; else the articles
// whose number or name begins so, and those the supplier orders under an
// order number beginning so, to choose from. Only in a normal row.
#include <string>
#include <vector>

#include "BestellDialog/doc_window.h"
#include "BestellDialog/queries.h"
#include "BestellLib/purchase_records.h"
#include "br/minibrowser.h"
#include "db/db.h"
#include "db/text.h"
#include "ids/BestellDialog.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace bestelldlg {

namespace {

namespace k = ids::KtrWin;

class OrderNumberBrowser : public CMiniBrowser {
public:
    int OnFilter(HWND, tagWUXRECORD*) override { return 1; }
    int Do(HWND edit, int mode) override
    {
        DocWindow& w = Win();
        if (w.currentRow < 0 || RowType(w.currentRow) != bestelllib::pos_type::kNormal) return 1;
        std::string typed = FieldText(edit);
        if (typed.size() > 40) typed.resize(40);
        const std::string supplier = qvx::TextField(DocRec(), k::BestDocLiefNr);
        if (mode == 1 && known(typed, supplier)) return 1;
        qvx::RecordPtr row(CreateRecord(w.mainWnd, Instance(), 6020));
        if (!row) return 0;
        const std::string pattern = qvx::jetLikeEscape(typed) + "*";
        const std::vector<qvx::SqlValue> params = {qvx::SqlValue(supplier), qvx::SqlValue(pattern),
                                                   qvx::SqlValue(pattern), qvx::SqlValue(pattern)};
        const WORD columns[] = {k::ArtNr, k::ArtName1, k::ArtLiefBestellNr};
        const int result = RunSQL(edit, row.get(), k::ArtNr, 3, columns, sql::kArtikelOderBestellnummer, mode, params);
        if (!result) PutFieldText(edit, typed);
        return result;
    }

private:
    // An article of that number, or one the supplier orders under it.
    static bool known(const std::string& typed, const std::string& supplier)
    {
        if (typed.empty()) return false;
        qvx::RecordPtr articles(dbCreateOpenRecord(MainWnd(), nullptr, "*sArtikel", 3));
        if (articles) {
            SetFieldValue(articles.get(), k::ArtNr, typed.c_str());
            if (dbKeyFind(articles.get(), k::ArtNr)) return true;
        }
        qvx::RecordPtr supplied(dbCreateOpenRecord(MainWnd(), nullptr, "*ArtLief", 3));
        if (!supplied) return false;
        SetFieldValue(supplied.get(), k::ArtLiefLiefNr, supplier.c_str());
        SetFieldValue(supplied.get(), k::ArtLiefBestellNr, typed.c_str());
        return dbFind(supplied.get(), k::ArtLiefLiefBestNr) != FALSE;
    }
};

}  // namespace

CMiniBrowserRoot* NewOrderNumberBrowser() { return new OrderNumberBrowser; }

}  // namespace bestelldlg
