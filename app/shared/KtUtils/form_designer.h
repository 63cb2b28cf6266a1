#pragma once
// What the suite and the form designer program share: the designer's
// settings (below the suite's key), which the suite fills before it starts
// the designer and the designer reads at its start.

namespace ktutils {

inline constexpr char kFormDesignerSettings[] = "Shared Tools\\FormDesigner.exe\\Settings";

}  // namespace ktutils
