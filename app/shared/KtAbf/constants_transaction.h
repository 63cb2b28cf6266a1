#pragma once
// A change that runs with the row of the order-processing constants
// (*sABFKons) locked, in one write transaction: the journals' final prints
// mark their rows and move the constants' page counter this way.
#include <functional>

#include "win/types.h"

struct tagWUXRECORD;

namespace ktabf {

// How a change inside the constants' transaction ended: written, refused
// because another workstation changed what it was based on, or failed.
enum class MarkResult { Done, Changed, Failed };

// Runs `change` in one write transaction on the constants' row, locked
// first (waiting up to three seconds for another workstation) and read
// again inside the transaction, so that what other workstations changed in
// it meanwhile stays. `change` gets the row and writes it itself; anything
// but Done, or a failed commit, rolls the whole transaction back. Failed
// when the row cannot be had or locked.
MarkResult InConstantsTransaction(HWND mainWindow, const std::function<MarkResult(tagWUXRECORD*)>& change);

}  // namespace ktabf
