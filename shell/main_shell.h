#pragma once
// Installs the five-tab shell as the shell the member screens make through
// makeTabShell() (core/ui/tab_shell.h). Start-up and test fixtures call it.
namespace nuvrel {

void installMainShell();

}  // namespace nuvrel
