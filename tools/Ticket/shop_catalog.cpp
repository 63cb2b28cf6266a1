#include "Ticket/shop_catalog.h"

#include <cctype>

#include "utils/registry.h"
#include "win/window.h"

namespace ticket {

Ticket* HostTicket(HWND window)
{
    HWND top = window ? GetTopLevelWindow(window) : nullptr;
    return top ? static_cast<Ticket*>(GetProp(top, PROP_ONLINE_SERVICES)) : nullptr;
}

void SetHostTicket(HWND window, Ticket* ticket)
{
    HWND top = window ? GetTopLevelWindow(window) : nullptr;
    if (!top) return;
    if (ticket) SetProp(top, PROP_ONLINE_SERVICES, ticket);
    else RemoveProp(top, PROP_ONLINE_SERVICES);
}

void LoadSavedTicket(Ticket& ticket)
{
    std::string file;
    RegistryGetString(nullptr, "Ticket", "TicketFile", file, 1);
    if (!file.empty()) ticket.Load(file);
}

LinkPtr ShopLink(const Ticket& ticket, int shop)
{
    const LinksPtr links = ticket.Links(kCatalogLinks);
    return links ? links->At(shop) : nullptr;
}

std::string GetShopItemCount(const Ticket& ticket, int shop)
{
    const LinkPtr link = ShopLink(ticket, shop);
    const NamedValuePtr count = link ? link->URL().ParametersOf().NamedNoCase("ShopItemCount") : nullptr;
    if (!count || count->value.empty() || count->value.size() > 9) return kUnlimitedItems;
    for (char c : count->value)
        if (!std::isdigit(static_cast<unsigned char>(c))) return kUnlimitedItems;
    return count->value;
}

bool SendCatalog(const Ticket& ticket, ResponseState* state, const std::string& document, int shop)
{
    const LinkPtr link = ShopLink(ticket, shop);
    if (!link) return false;
    Url& url = link->URL();
    url.SetCodePage(cpcANSI);
    url.SendXML(document);
    if (state) *state = url.ResponseOf().State();
    return true;
}

}  // namespace ticket
