#include "KtUtils/module_instance.h"

#include "utils/strings.h"
#include "win/module.h"
#include "wux/wux.h"

namespace ktutils {

HINSTANCE Instance() { return ModuleFind("KtUtils"); }

std::string LoadText(UINT id, HINSTANCE instance)
{
    qvx::StringPtr text(StringLoad(nullptr, instance, id, FALSE));
    return text.get() ? text.get() : "";
}

LONG LongField(const tagWUXRECORD* record, WORD id)
{
    LONG value = 0;
    GetFieldValue(record, id, &value);
    return value;
}

}  // namespace ktutils
