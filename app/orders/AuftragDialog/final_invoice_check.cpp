// The check before a final invoice is made from an order: every invoice of
// the order must be posted, and when a line of the order was not
// delivered in full the user says how the rest is billed (dialog
// "GenSchlussRg").
#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/edit_rules.h"
#include "KtAbf2/document_records.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace {

namespace t = ids::AuftragDialog;
namespace k = ids::KtrWin;

// "GenSchlussRg": the delivered quantities preselected; OK gives the
// option chosen.
class RestDialog : public CDlg {
public:
    int OnOk() override
    {
        for (WORD option : {t::itSrGeliefert, t::itSrBestellt, t::itSrRestLieferschein}) {
            LONG on = 0;
            GetItemValue(option, QVT_BOOL, &on);
            if (on) chosen_ = option;
        }
        return 0;
    }
    LONG chosen() const { return chosen_; }

private:
    LONG chosen_ = kFinalDelivered;
};

LONG askRest(HWND mainWindow)
{
    RestDialog dialog;
    if (!dialog.Open(mainWindow, Instance(), "GenSchlussRg")) return kFinalStop;
    dialog.CheckButton(t::itSrGeliefert, TRUE);
    return dialog.Run() == IDOK ? dialog.chosen() : kFinalStop;
}

}  // namespace

LONG CheckSchlussRg(HWND mainWindow, tagWUXRECORD* order)
{
    qvx::RecordPtr docs = ktabf2::OpenDocuments(mainWindow, ktutils::kOpenRead);
    qvx::RecordPtr stats(dbCreateOpenRecord(mainWindow, nullptr, "*ABFPStat", ktutils::kOpenRead));
    if (!order || !docs || !stats) return kFinalStop;

    // The documents of the order: by customer and order number, those that
    // belong to the order itself.
    const std::string customer = qvx::TextField(order, k::ABFDocKundenNr);
    const std::string number = qvx::TextField(order, k::ABFDocAuftragNr);
    const LONG orderId = qvx::LongField(order, k::ABFDocAuftragId);
    tagWUXRECORD* d = docs.get();
    std::vector<OrderDocument> documents;
    std::vector<std::string> numbers;
    std::vector<tagKDATE> dates;
    SetFieldValue(d, k::ABFDocKundenNr, customer.c_str());
    SetFieldValue(d, k::ABFDocAuftragNr, number.c_str());
    for (BOOL on = dbFindGreaterEq(d, k::ABFDocKundeKey); on && qvx::TextField(d, k::ABFDocKundenNr) == customer &&
                                                         qvx::TextField(d, k::ABFDocAuftragNr) == number;
         on = dbGetNext(d, k::ABFDocKundeKey)) {
        if (qvx::LongField(d, k::ABFDocAuftragId) != orderId) continue;
        documents.push_back({qvx::LongField(d, k::ABFDocType), qvx::LongField(d, k::ABFDocBuchungsNr) != 0});
        numbers.push_back(qvx::TextField(d, k::ABFDocErfNr));
        tagKDATE date{};
        GetFieldValue(d, k::ABFDocDatum, &date);
        dates.push_back(date);
    }
    const int unposted = UnpostedInvoiceOf(documents);
    if (unposted >= 0) {
        const tagKDATE& date = dates[size_t(unposted)];
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, t::sEdAuftragUngebucht, numbers[size_t(unposted)].c_str(),
                  int(date.day), int(date.month), int(date.year));
        return kFinalStop;
    }

    std::vector<OrderLine> lines;
    tagWUXRECORD* s = stats.get();
    const LONG id = qvx::LongField(order, k::ABFDocId);
    ClearRecord(s);
    qvx::SetLongField(s, k::ABFPSAuftragId, id);
    for (BOOL on = dbFindGreaterEq(s, k::ABFPSlfdNrKey); on && qvx::LongField(s, k::ABFPSAuftragId) == id;
         on = dbGetNext(s, k::ABFPSlfdNrKey))
        lines.push_back({qvx::MoneyField(s, k::ABFPSBestellt), qvx::MoneyField(s, k::ABFPSGeliefert)});
    return OrderHasRest(lines) ? askRest(mainWindow) : kFinalDelivered;
}

}  // namespace auftragdlg
