#include <unistd.h>

#include <exception>
#include <iostream>

#include "cli/lab_cli.h"

// Whatever escapes a command ends it with a message and a failing status,
// never with an abort.
int main(int argc, char** argv) {
  try {
    const quorvan::CliStreams io{std::cin, std::cout, std::cerr, isatty(STDERR_FILENO) != 0};
    return quorvan::runLabCli(argc, argv, io);
  } catch (const std::exception& e) {
    std::cerr << "quorvan-lab: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "quorvan-lab: failed\n";
  }
  return 1;
}
