#pragma once
// The online-services object the host keeps for its modules, and the
// transfer of a web-shop catalogue through the ticket.
//
// The host hangs its Ticket on its top-level window (window property
// PROP_ONLINE_SERVICES); modules find it from any of their windows.
//
// The shops of a ticket are the links of its collection "CatalogUpload",
// counted from 1. A shop's capacity (the number of different articles it
// takes) is the query parameter "ShopItemCount" of the link's address;
// without one the shop takes any number ("unbegrenzt").
#include <string>

#include "Ticket/ticket.h"
#include "win/types.h"

namespace ticket {

inline constexpr char kCatalogLinks[] = "CatalogUpload";
inline constexpr char kUnlimitedItems[] = "unbegrenzt";

// The host's ticket for the window's top-level window; null when the host
// keeps none.
Ticket* HostTicket(HWND window);
// Hangs the ticket on the top-level window of the window (null takes it off).
void SetHostTicket(HWND window, Ticket* ticket);
// Loads the ticket file the setting "Ticket\TicketFile" names, when there is
// one; a ticket that does not check leaves the ticket as it was.
void LoadSavedTicket(Ticket& ticket);

// The link of shop number shop (from 1) of the ticket; null when there is none.
LinkPtr ShopLink(const Ticket& ticket, int shop);
// The shop's capacity as text: decimal digits or "unbegrenzt".
std::string GetShopItemCount(const Ticket& ticket, int shop);
// Sends the catalogue document (UTF-8, sent as Windows-1252) to the shop as
// XML; false when the shop has no link. Otherwise the shop's answer, or the
// state of a request that could not be made, is in *state.
bool SendCatalog(const Ticket& ticket, ResponseState* state, const std::string& document, int shop);

}  // namespace ticket
