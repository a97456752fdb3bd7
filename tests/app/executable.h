// Runs the built executable as a script would, for the tests of its command line.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// Runs a shell command line, its standard error joined to its standard output.
inline Outcome run_shell(const std::string& command) {
  Outcome outcome;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    outcome.output.append(buffer.data(), n);
  const int raw = pclose(pipe);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return outcome;
}

// Runs the executable with the arguments (a shell command line), in the folder when one is given,
// after the shell commands of the setup.
inline Outcome run_executable(const std::string& arguments, const std::string& folder = {},
                              const std::string& setup = {}) {
  const std::string go_there = folder.empty() ? "" : "cd '" + folder + "' && ";
  return run_shell(go_there + setup + std::string(QS_EXECUTABLE) + " " + arguments);
}

// The same with another program, the package's executable copied elsewhere say.
inline Outcome run_program(const std::string& program, const std::string& arguments,
                           const std::string& folder = {}) {
  const std::string go_there = folder.empty() ? "" : "cd '" + folder + "' && ";
  return run_shell(go_there + "'" + program + "' " + arguments);
}

}  // namespace
