#pragma once
// The form-library merge the installer calls: copies the forms of a source
// library into a target library, converting forms of the older generation
// on the way, so that the target holds only current-format forms.
#include <string_view>

#include "cfb/compound_file.h"

namespace qvx::formmerge {

// Copies into `target` the library header of `source` and its forms (every
// form when formName is empty, else the one of exactly that name, letter
// case included). A form already in the target is replaced whole when
// `replace` is set and otherwise left as it is. Elements that cannot be
// read are skipped.
void MergeTrees(cfb::Node& target, const cfb::Node& source, std::string_view formName, bool replace);

// One form of the source as a current-format form storage (header, global
// fields of both generations, variants with their blocks).
void CopyForm(const cfb::Node& source, cfb::Node& target);
// The blocks of one variant; a block already in the target variant is
// kept (its copy skipped), as a freshly created variant has none.
void CopyVariant(const cfb::Node& source, cfb::Node& target);
// The library header: the source's current one, else one built from its
// older one (name and description), else an empty current one.
void CopyLibraryHeader(const cfb::Node& source, cfb::Node& target);
// The form header: the current one, else converted from the older one,
// else an empty current header.
void CopyFormHeader(const cfb::Node& source, cfb::Node& target);

}  // namespace qvx::formmerge

// The library entry: target and source paths, a form name (null or empty:
// every form), the replace flag. A target that is missing or no compound
// file is created; a target that is there is read whole, changed in memory
// and written whole to a new file renamed over it, under the library's
// exclusive lock. A source or target that cannot be opened (another program
// holds it, damaged file) leaves everything as it is. Never throws.
extern "C" void Merge(const char* target, const char* source, const char* formName, int replace);
