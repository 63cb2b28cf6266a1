#pragma once
// What the Qt views of this folder share beyond their own headers: the
// UTF-8 texts of the layers below as Qt strings.
#include <QString>
#include <string>

namespace qvx {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace qvx
