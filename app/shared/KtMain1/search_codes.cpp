/*
 * Does the arithmetic on search codes: it finds the level a node's children fill, builds their
 * codes, tests kinship and proposes row numbers. Nothing is kept between calls; the level from
 * ChildLevel is what ChildCode and IsDirectChild expect, and -1 must be caught or is ignored
 * there.
 */
#include "KtMain1/search_codes.h"

namespace ktmain1 {

bool IsRootCode(const tagTREEVAL& code)
{
    for (WORD level : code.level)
        if (level) return false;
    return true;
}

int ChildLevel(const tagTREEVAL& node)
{
    for (int i = kTreeLevels - 1; i >= 0; --i)
        if (node.level[i] == 0) return i;
    return -1;
}

tagTREEVAL ChildCode(const tagTREEVAL& node, int level, WORD number)
{
    tagTREEVAL child = node;
    if (level >= 0 && level < kTreeLevels) child.level[level] = number;
    return child;
}

// Looks at two elements only, not at the ones above the level, so the caller has to limit the
// codes to the parent's branch first, as listChildren does.
bool IsDirectChild(const tagTREEVAL& code, int level)
{
    return level >= 0 && code.level[level] != 0 && (level == 0 || code.level[level - 1] == 0);
}

bool InSubtree(const tagTREEVAL& code, const tagTREEVAL& node)
{
    for (int i = 0; i < kTreeLevels; ++i)
        if (node.level[i] && node.level[i] != code.level[i]) return false;
    return true;
}

bool SameCode(const tagTREEVAL& a, const tagTREEVAL& b)
{
    for (int i = 0; i < kTreeLevels; ++i)
        if (a.level[i] != b.level[i]) return false;
    return true;
}

WORD NextChildNumber(WORD after)
{
    // 7 gives 10 and 10 gives 15; 32765 would give 32770 and is capped at 32767, which still fits
    // the signed 16-bit grid field.
    const unsigned next = (after / 5u + 1u) * 5u;
    return static_cast<WORD>(next > kLastChildNumber ? kLastChildNumber : next);
}

}  // namespace ktmain1
