// The report commands of the customer and article cards reach their
// selection dialogs.
#include <gtest/gtest.h>

#include "AuftragMain/tests/command_dialog.h"
#include "ids/Abf.h"

TEST(CardCommands, OpenTheirSelections)
{
    orders::test::ExpectCommandOpensDialog("AuftragReport", "KundenKartei", ids::Abf::cmdKundenKartei, "KundenKartei");
    orders::test::ExpectCommandOpensDialog("AuftragReport", "ArtikelKartei", ids::Abf::cmdArtikelKartei,
                                           "ArtikelKartei");
}
