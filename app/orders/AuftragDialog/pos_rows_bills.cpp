// Bills of materials in a document: an article with a bill brings its
// components as component rows below its row, and a main position can be
// exploded for good: its components become normal positions and the main
// position keeps only its text.
#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/pos_rows_rules.h"
#include "AuftragDialog/pos_rows_support.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/position_pricing.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace {

namespace k = ids::KtrWin;
namespace w = ids::AuftragDialog;
namespace pos = ktabf2::pos_type;

// OK/Cancel with the warning icon and Cancel as default.
constexpr UINT kExplodeBox = MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON3;

}  // namespace

LONG LoadBillOfMaterials(const tagWUXRECORD* position, const tagWUXRECORD* article, int row)
{
    if (!position || row < 0) return 0;
    const std::string number = qvx::TextField(article ? article : position, article ? k::ArtNr : k::ABFPosArtNr);
    const std::vector<ktabf::BillRow> bill = ktabf::StoredBillRows(Win().mainWnd, number);
    if (bill.empty()) return 0;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, Win().mainWnd, w::sStuecklisteLaden, number.c_str()) != IDYES)
        return 0;
    qvx::RecordPtr articles(dbCreateOpenRecord(Win().mainWnd, nullptr, "*sArtikel", ktutils::kOpenRead));
    PosRowRecord r;
    if (!articles || !r.get()) return 0;
    int at = row;
    for (const ktabf::BillRow& b : bill) {
        SetFieldValue(articles.get(), k::ArtNr, b.article.c_str());
        // A component that is no longer an article is left out.
        if (!dbFind(articles.get(), k::ArtNr)) continue;
        tagWUXRECORD* p = r.get();
        ClearRecord(p);
        qvx::SetMoneyField(p, k::ABFPosMenge, b.quantity);
        if (!SetArticle(p, articles.get())) continue;
        // The quantity as the bill gives it, not as the article formats it.
        if (!b.quantityText.empty()) SetFieldValue(p, k::ABFPosMengeStr, b.quantityText.c_str());
        qvx::SetLongField(p, k::ABFPosType, pos::kStueckliste);
        qvx::SetLongField(p, w::ABFPosTypeAlt, pos::kStueckliste);
        if (DlgTableAddRecord(Win().posTable, 0, p, ++at) < 0) return at > row + 1 ? 1 : 0;
        SetupComponentRow(Win().mainDlg, at, false);
    }
    if (at > row && row == Win().curPosRow) EnableExplodeCommand(row);
    return at > row ? 1 : 0;
}

LONG StueckListeAufloesen(UINT)
{
    // The command is taken also when it does not apply or is cancelled, so
    // that the host offers it to nobody else.
    if (!MayUse(kRightEdit)) return 1;
    if (!ExplodableRow(PosRowTypes(), Win().curPosRow))
        DLLMsgBox(Instance(), ktutils::kInfoBox, Win().mainWnd, w::sKeineStueckliste);
    else
        ExplodeBillOfMaterials();
    return 1;
}

LONG ExplodeBillOfMaterials()
{
    const std::vector<LONG> types = PosRowTypes();
    if (!ExplodableRow(types, Win().curPosRow)) return 0;
    const int main = MainRowOf(types, Win().curPosRow);
    PosRowRecord r;
    if (!r.read(main)) return 0;
    const std::string article = qvx::TextField(r.get(), k::ABFPosArtNr);
    if (DLLMsgBox(Instance(), kExplodeBox, Win().mainWnd, w::sStuecklisteAufloesen, article.c_str()) != IDOK)
        return 0;

    const Currency mainQuantity = qvx::MoneyField(r.get(), k::ABFPosMenge);
    const std::string mainNumber = qvx::TextField(r.get(), k::ABFPosNr);
    qvx::SetMoneyField(r.get(), k::ABFPosEkPreis, Currency());
    for (int i = 0; i < 3; ++i) SetVectorFieldValue(r.get(), k::ABFPosVkPreis, i, &Currency().Cy());
    ABFPosCalcEPreis(Win().mainWnd, Win().docRec.get(), r.get());
    WritePosRow(main, r.get());

    int last = main;
    while (last + 1 < static_cast<int>(types.size()) && types[size_t(last + 1)] == pos::kStueckliste) ++last;
    const std::vector<std::string> numbers = ExplodedNumbers(mainNumber, last - main);
    for (int i = main + 1; i <= last; ++i) {
        if (!r.read(i)) continue;
        SetFieldValue(r.get(), k::ABFPosNr, numbers[size_t(i - main - 1)].c_str());
        WritePosRow(i, r.get());
    }
    // From the last component up, so that the bills loaded below a
    // component do not move the rows still to come.
    for (int i = last; i > main; --i) {
        if (!r.read(i)) continue;
        tagWUXRECORD* p = r.get();
        qvx::SetLongField(p, k::ABFPosType, pos::kNormal);
        qvx::SetLongField(p, w::ABFPosTypeAlt, pos::kNormal);
        const Currency quantity = qvx::MoneyField(p, k::ABFPosMenge) * mainQuantity;
        qvx::SetMoneyField(p, k::ABFPosMenge, quantity);
        const int decimals = int(qvx::LongField(p, k::ABFPosNKS));
        SetFieldValue(p, k::ABFPosMengeStr, quantity.ToStr(decimals, 0).c_str());
        SetupArticleRow(Win().mainDlg, i, p, 1);
        WritePosRow(i, p);
        // The price is found anew for the new quantity, the total follows.
        RecalcArticleRow(Win().mainDlg, i, k::ABFPosMengeStr);
        if (r.read(i)) LoadBillOfMaterials(r.get(), nullptr, i);
    }
    MarkDocChanged();
    return 1;
}

}  // namespace auftragdlg
