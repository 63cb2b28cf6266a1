#pragma once
// Search codes of the text-block and article trees: ten 16-bit node
// numbers, the top level in the last element and each deeper level one
// element further to the front; the levels below a node are 0. The code of
// all zeros is the root "Allgemein".
#include "utils/date.h"

namespace ktmain1 {

inline constexpr int kTreeLevels = 10;
inline constexpr WORD kLastChildNumber = 32767;

bool IsRootCode(const tagTREEVAL& code);
// The level that the children of the node fill: the highest element that
// is 0; -1 when the node is on the deepest level.
int ChildLevel(const tagTREEVAL& node);
// The code of the node's child with that number on the level.
tagTREEVAL ChildCode(const tagTREEVAL& node, int level, WORD number);
// True when the code is the node's child on that level (and not deeper).
bool IsDirectChild(const tagTREEVAL& code, int level);
// True when the code lies in the node's subtree (the node included): every
// element where the node's code is not 0 is equal.
bool InSubtree(const tagTREEVAL& code, const tagTREEVAL& node);
bool SameCode(const tagTREEVAL& a, const tagTREEVAL& b);
// The number proposed for a row inserted after one numbered so: the next
// multiple of 5 above it.
WORD NextChildNumber(WORD after);

}  // namespace ktmain1
