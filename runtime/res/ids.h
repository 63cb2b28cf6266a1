#pragma once
// The ids header of a library: the ids that its resource sources name, as
// C++ constants, so that module code and tests write names, not numbers.
// qvxrc writes it beside the generated resource code; cmake/Resources.cmake
// puts it on the include path of the library's target as "ids/<Library>.h".
//
// Where the names come from:
// - the data dictionary: every field (its id, table number × 128 + field
//   number; of a vector the first element's), every index (0x8400 + its
//   place among the indexes of its definition) and every table and record
//   (its number);
// - name=NAME on a line that carries an id: a string ("20 \"Text\"
//   name=NAME"), a dialog control ("control 3001 QVXButton32 \"&Prüfen\"
//   7 224 60 14 name=NAME"), a menu item, an accelerator key and a command
//   map entry. name= on any other line is an error.
//
// What the header holds, in namespace ids::<Library>, all std::uint16_t:
//   <field>, <index>, <NAME>   one namespace for all of them
//   table::<table>             a table's or record's number, named without
//                              its mark ('*', '$')
// A name stands for one id: given to the same id at several places it is
// one constant; given to two ids it is an error that names both places.
// Only field and index names that two definitions give different ids are
// written <definition>_<name> instead, every one of them. Dictionary names
// have ASCII characters other than letters, digits and '_' replaced by '_',
// and a '_' in front of a leading digit (record 5006: table::_5006); a
// name= must be a C++ name as written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "res/source.h"

namespace qvx {

struct SymbolicIds {
    struct Constant {
        std::string name;
        std::uint16_t value = 0;
        std::string note;  // a comment beside it, may be empty
    };
    struct Group {
        std::string title;
        std::vector<Constant> constants;
    };
    std::vector<Group> groups;        // namespace ids::<Library>
    std::vector<Constant> tables;     // namespace ids::<Library>::table
};

// The names of a library's sources, which must have compiled cleanly;
// reports names that are no C++ names, name= on a line without an id and a
// name given two ids.
SymbolicIds CollectSymbolicIds(const SourceSet& sources, Diagnostics& diag);

// The header text; `library` names the namespace (made a C++ name as the
// dictionary names are).
std::string WriteIdsHeader(std::string_view library, const SymbolicIds& ids);

}  // namespace qvx
