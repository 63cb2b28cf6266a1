#pragma once
// The online services of a ticket as the host offers them to the modules
// (KtUtils/online_services.h): the shops are the links of the ticket's
// collection "CatalogUpload", counted from 1; a shop's capacity is the
// query parameter "ShopItemCount" of its link's address, without one any
// number ("unbegrenzt"); a catalogue goes to the link's address as XML,
// sent as Windows-1252.
#include <string>
#include <vector>

#include "KtUtils/online_services.h"
#include "Ticket/ticket.h"

namespace ticket {

inline constexpr char kCatalogLinks[] = "CatalogUpload";

// Loads the ticket file the setting "Ticket\TicketFile" names, when there is
// one; a ticket that does not check leaves the ticket as it was.
void LoadSavedTicket(Ticket& ticket);

class TicketServices : public ktutils::OnlineServices {
public:
    explicit TicketServices(Ticket& ticket) : ticket_(ticket) {}
    std::vector<std::string> shops() const override;
    std::string shopItemCount(int shop) const override;
    bool sendCatalog(const std::string& document, int shop, ktutils::ShopAnswer& answer) override;

private:
    LinkPtr shopLink(int shop) const;
    Ticket& ticket_;
};

}  // namespace ticket
