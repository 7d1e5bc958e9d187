// qorvalin: the classroom roster picker.

#include "app/program_start.h"
#include "runtime/application.h"

int main(int /*argc*/, char** argv) {
  // The program reads no command line: only its own name reaches the
  // application, so not even the toolkit's options change what it does.
  char* ownNameOnly[] = {argv[0], nullptr};
  int count = 1;
  return qv::runtime::RunApplication(count, ownNameOnly, &qv::app::ProgramStart);
}
