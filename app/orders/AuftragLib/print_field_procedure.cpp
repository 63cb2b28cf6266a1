// The field procedure of document prints: memo texts of the document and
// the long and dimension texts of the current position as the document's
// display options ask for them.
#include <string>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/document_print_modes.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"

namespace k = ids::KtrWin;

namespace auftraglib {

int PrintDocFieldProc(unsigned long event, tagFORMEVENTPARAMS* params, void* user)
{
    using namespace docfields;
    const auto* data = static_cast<const PrintDocFieldData*>(user);
    if (event != FORMEVENT_VALUE || !params || !data || !data->document) return 0;
    const tagWUXRECORD* document = data->document;
    const tagWUXRECORD* position = data->positions;
    std::string text;
    switch (params->iField) {
    case k::ABFDocNotiz:
    case k::ABFDocKopf:
    case k::ABFDocSchluss: text = Str(document, static_cast<WORD>(params->iField)); break;
    case k::ABFPosDimText:
        if (!position) return 0;
        if (Flag(document, k::ABFDocMitDimText)) text = Str(position, k::ABFPosDimText);
        break;
    case k::ABFPosLangText: {
        if (!position) return 0;
        const LONG type = Long(position, k::ABFPosType);
        if (type == pos::kText || type == pos::kZwischensumme || Flag(document, k::ABFDocMitLangText))
            text = Str(position, k::ABFPosLangText);
        break;
    }
    default: return 0;
    }
    params->hValue = StringSet(params->hValue, text.c_str());
    return 1;
}

}  // namespace auftraglib
