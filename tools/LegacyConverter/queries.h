#pragma once
// The SQL texts of the converter (Jet dialect, bound parameters).
namespace legacy::sql {

// The text module of that name.
inline constexpr char kTextModuleByName[] = "SELECT * FROM Tbs WHERE (TbsName=?)";
// Every converted open item may be handed to collection.
inline constexpr char kSetCollectionFlags[] = "UPDATE bOpoMain SET OpMainInkassoFlags=7";

}  // namespace legacy::sql
