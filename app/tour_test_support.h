#pragma once
// Running the app's executable from its tests: its exit status and what it
// printed.
#include "platform/store/app_folders.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace nuvrel::app::tour_test {

// Runs `args` and returns its exit status (-1 when it could not run); with
// `output`, what it prints (both streams) goes into that file.
inline int runProgram(std::vector<std::string> args, const std::filesystem::path& output = {}) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (!output.empty()) {
      int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0) _exit(126);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::close(fd);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The lines of `printed` (a file) that start with `prefix`.
inline std::string linesStartingWith(const std::filesystem::path& printed, const std::string& prefix) {
  std::string said;
  std::istringstream lines(platform::readFile(printed).value_or(""));
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(prefix)) said += line + "\n";
  return said;
}

// The app's own complaint in what it printed: its "nuvrel: " lines (the
// sanitizers may add reports of their own).
inline std::string complaint(const std::filesystem::path& printed) { return linesStartingWith(printed, "nuvrel: "); }

// What the look check found on the run's shots: its "  look " lines.
inline std::string lookFindings(const std::filesystem::path& printed) { return linesStartingWith(printed, "  look "); }

// Ports for the stand-in of a run, other than the app's own and than those
// of another test program's run at the same time.
inline int testPort() { return 20000 + static_cast<int>(::getpid() % 20000) * 2; }

}  // namespace nuvrel::app::tour_test
