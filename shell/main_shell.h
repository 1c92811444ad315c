#pragma once
// The wiring of screens across folders: the five-tab shell as the shell the
// member screens make through makeTabShell() (core/ui/controllers/tab_shell.h), and the
// routes each subsystem declares for the screens it opens in folders above it
// (member/routes.h, lucky/routes.h). Start-up and test fixtures call it.
namespace nuvrel {

void installMainShell();
// Only the routes of member/routes.h (installMainShell includes them).
void installMemberRoutes();
// Only the routes of lucky/routes.h (installMainShell includes them).
void installLuckyRoutes();
// Empties the shell maker and every route again (test fixtures).
void uninstallMainShell();

}  // namespace nuvrel
