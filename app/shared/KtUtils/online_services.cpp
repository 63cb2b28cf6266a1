/*
 * Stores a plain pointer as a property of the top-level window; nothing here deletes the services,
 * so their owner must keep them alive until it takes the property off.
 */
#include "KtUtils/online_services.h"

#include "win/window.h"

namespace ktutils {

OnlineServices* HostOnlineServices(HWND window)
{
    HWND top = window ? GetTopLevelWindow(window) : nullptr;
    return top ? static_cast<OnlineServices*>(GetProp(top, PROP_ONLINE_SERVICES)) : nullptr;
}

void SetHostOnlineServices(HWND window, OnlineServices* services)
{
    HWND top = window ? GetTopLevelWindow(window) : nullptr;
    if (!top) return;
    if (services) SetProp(top, PROP_ONLINE_SERVICES, services);
    else RemoveProp(top, PROP_ONLINE_SERVICES);
}

}  // namespace ktutils
