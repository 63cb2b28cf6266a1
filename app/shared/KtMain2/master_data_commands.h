#pragma once
// The master-data commands of the applications' menus, toolbars and task
// trees: one table from a command's name to the list it opens, so every
// application's entry routes its master-data ids through the same place.
//
// A command is named by its handler text in the application definition:
// "Stamm_ZKD" in the applications' command maps, "Cmds_ZKD" in those of the
// navigator and the start page; the part after the handler's "_" selects the
// list, without regard to ASCII case. Called from the menu, a list opens on
// the main window without a record, for editing by whoever holds the right
// to edit master data (else for viewing). Commands whose list is not part of
// this version are not in the table and keep the not-included message.
#include <string_view>

#include "KtUtils/pending.h"
#include "win/types.h"

namespace ktmain2 {

// Opens what a master-data command stands for on the main window.
using MasterDataAction = void (*)(HWND mainWindow);

// The action of the command name ("Stamm_ZKD"); null when the name is no
// master-data command of this version.
MasterDataAction MasterDataActionOf(std::string_view commandName);

// A route action (ktutils::CommandRoute): runs the master-data action of the
// command id's name in the suite's application definitions, else shows the
// not-included message. Always 1: the command is handled, whatever the user
// chose in the list.
LONG MasterDataCommand(HWND mainWindow, UINT commandId);

}  // namespace ktmain2
