#pragma once
// The supplier rows of an article (*ArtLief) as the article functions need
// them; the rows of one supplier are kept in KtMain2's lists.
#include "win/types.h"

struct tagWUXRECORD;

// Deletes every supplier row of the article on the open record: 1 when all
// went (also when there was none), 0 when a delete failed.
LONG DeleteArtLieferanten(tagWUXRECORD* suppliers, const char* article);
