// The field and index ids of the document tables: other parts of order
// processing, the forms and the company files name fields by these numbers,
// so a changed size or a lost vector element in the dictionary must show.
#include <gtest/gtest.h>

#include "ids/KtrWin.h"

namespace ktabf2::test {
namespace {

namespace k = ids::KtrWin;

TEST(DocumentDictionary, FieldAndIndexIdsStayWhereTheCompanyFilesHaveThem)
{
    const struct {
        const char* name;
        unsigned id;
        unsigned expected;
    } cases[] = {
        {"ABFDocId", k::ABFDocId, 16128},
        {"ABFDocNEAngKurs", k::ABFDocNEAngKurs, 16177},
        {"ABFDocNEKurs", k::ABFDocNEKurs, 16181},
        {"ABFDocSummeNetto", k::ABFDocSummeNetto, 16189},
        {"ABFDocIndexSteuer", k::ABFDocIndexSteuer, 16199},
        {"ABFDocSumme", k::ABFDocSumme, 16229},
        {"ABFDocBankName", k::ABFDocBankName, 16283},
        {"ABFPosDocId", k::ABFPosDocId, 16384},
        {"ABFPosVkRabatt", k::ABFPosVkRabatt, 16406},
        {"ABFPosPreisBasis", k::ABFPosPreisBasis, 16424},
        {"ABFPosRabattStaffel", k::ABFPosRabattStaffel, 16455},
        {"ABFPosGPFaktor", k::ABFPosGPFaktor, 16467},
        {"ABFPSAuftragNr", k::ABFPSAuftragNr, 16640},
        {"ABFPSWertBestellt", k::ABFPSWertBestellt, 16648},
        {"ABFPSBelegWaehrungIdx", k::ABFPSBelegWaehrungIdx, 16654},
        {"ABFDocErfNrKey", k::ABFDocErfNrKey, 0x8400},
        {"ABFDocAbwRgEmpfKey", k::ABFDocAbwRgEmpfKey, 0x8407},
        {"ABFPosIdKey", k::ABFPosIdKey, 0x8400},
        {"ABFPosStatKey", k::ABFPosStatKey, 0x8404},
        {"ABFPSlfdNrKey", k::ABFPSlfdNrKey, 0x8400},
        {"ABFProjNr", k::ABFProjNr, 15872},
        {"ABFProjLohnSatz", k::ABFProjLohnSatz, 15891},
        {"ABFProjWaehrungIdx", k::ABFProjWaehrungIdx, 15901},
        {"ABFProjDatumKey", k::ABFProjDatumKey, 0x8402},
    };
    for (const auto& c : cases) EXPECT_EQ(c.id, c.expected) << c.name;
}

}  // namespace
}  // namespace ktabf2::test
