#pragma once
// The wiring of screens across folders: the five-tab shell as the shell the
// member screens make through makeTabShell() (core/ui/tab_shell.h), and the
// routes each subsystem declares for the screens it opens in folders above it
// (member/routes.h). Start-up and test fixtures call it.
namespace nuvrel {

void installMainShell();
// Only the routes of member/routes.h (installMainShell includes them).
void installMemberRoutes();
// Empties the shell maker and every route again (test fixtures).
void uninstallMainShell();

}  // namespace nuvrel
