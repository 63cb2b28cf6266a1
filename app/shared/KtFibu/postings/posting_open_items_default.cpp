// Open items inside a posting are written by AddOP (posting_open_items.cpp).
// Until that file is linked in, a posting cannot carry an open item: this
// weak definition fails the posting and gives way to the real one.
#include "KtFibu/postings/posting_engine.h"

namespace ktfibu {

__attribute__((weak)) bool CBuchungsAutomat::AddOP(int, int, const char* opNummer, const char*, Currency,
                                                   const Currency*, int, int, const int*, const Currency*,
                                                   const char*, const Currency*, int, const DWORD*, const char*,
                                                   const PERIODE*, DWORD, int, const tagKDATE*, const char*,
                                                   const int*)
{
    SetError(kErrOpMovement, opNummer);
    return false;
}

}  // namespace ktfibu
