// qvcmd SCRIPT: the command interpreter that runs the program's batch scripts.

#include <cstdio>

#include "batch/interpreter.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: qvcmd SCRIPT\n", stderr);
    return 2;
  }
  return qv::batch::RunScript(argv[1]);
}
