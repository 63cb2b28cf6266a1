#pragma once
// GetRegistryId, the one export of the suite's application definition
// KtrWin: the registry name of a product variant, under which the host keeps
// that variant's settings. KtrWin holds resources only, so the export is
// built here and registered under KtrWin's name.
#include "win/types.h"

// The low byte of code selects a string of KtrWin ('1', '7', '4', '5', '6',
// '9', 'K', 'F', 'E'; any other code the general name); it is copied into
// buffer (at most size bytes, zero-terminated) when one is given. Always 1.
LONG GetRegistryId(LONG code, char* buffer, LONG size);
