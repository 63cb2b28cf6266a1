#pragma once
// The small selection prompts with which the items let the user pick the
// object of a new child item: an order document, a purchase order and an
// article group.
#include <string>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktchef {

// The list "Auftrag" over the order documents (*ABFDok, by entry number);
// with a document type other than 0 only documents whose type (ABFDocType)
// equals it. 1 when the user chose one (the record holds it), else 0.
int ClBrowseAuftrag(HWND window, tagWUXRECORD* document, LONG type);
// The list "Bestell" over the purchase orders (*BestDok of type 0, by entry
// number) that are not delivered. 1 when the user chose one (the record
// holds it), else 0.
int ClBrowseBestell(HWND window, tagWUXRECORD* document);
// The dialog "AGR" with the article groups; nonzero when confirmed with a
// group (then in *group); an empty choice counts as cancelled.
int ClPromptArtGruppe(HWND window, std::string* group);

}  // namespace ktchef
