#include "Ticket/shop_catalog.h"

#include <cctype>

#include "utils/registry.h"

namespace ticket {

void LoadSavedTicket(Ticket& ticket)
{
    std::string file;
    RegistryGetString(nullptr, "Ticket", "TicketFile", file, 1);
    if (!file.empty()) ticket.Load(file);
}

LinkPtr TicketServices::shopLink(int shop) const
{
    const LinksPtr links = ticket_.Links(kCatalogLinks);
    return links ? links->At(shop) : nullptr;
}

std::vector<std::string> TicketServices::shops() const
{
    std::vector<std::string> names;
    if (const LinksPtr links = ticket_.Links(kCatalogLinks))
        for (const LinkPtr& link : links->Items()) names.push_back(link->Description());
    return names;
}

std::string TicketServices::shopItemCount(int shop) const
{
    const LinkPtr link = shopLink(shop);
    const NamedValuePtr count = link ? link->URL().ParametersOf().NamedNoCase("ShopItemCount") : nullptr;
    if (!count || count->value.empty() || count->value.size() > 9) return ktutils::kUnlimitedItems;
    for (char c : count->value)
        if (!std::isdigit(static_cast<unsigned char>(c))) return ktutils::kUnlimitedItems;
    return count->value;
}

bool TicketServices::sendCatalog(const std::string& document, int shop, ktutils::ShopAnswer& answer)
{
    const LinkPtr link = shopLink(shop);
    if (!link) return false;
    Url& url = link->URL();
    url.SetCodePage(cpcANSI);
    url.SendXML(document);
    answer.code = url.ResponseOf().State().Code();
    answer.text = url.ResponseOf().State().Text();
    return true;
}

}  // namespace ticket
