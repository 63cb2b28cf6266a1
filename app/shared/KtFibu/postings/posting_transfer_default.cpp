// The automatic transfer postings that lines derive from their tax keys are
// written with the automatic lines of a posting (posting_end.cpp). Until that
// file is linked in, a line derives none: this weak definition gives way to
// the real one.
#include "KtFibu/postings/posting_engine.h"

namespace ktfibu {

__attribute__((weak)) bool CBuchungsAutomat::WriteAutoUmbuch(const char*, const char*, Currency, Currency, int,
                                                             Currency, int)
{
    return false;
}

}  // namespace ktfibu
