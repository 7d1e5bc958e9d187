#include "windows/globals.h"

namespace qv::windows {

std::vector<std::string> ClassNames;
std::string CurrentNumberText;
std::string RosterText;
std::string ClassFileText;

void InitGlobals() {
  ClassNames = {};
  CurrentNumberText.clear();
  RosterText.clear();
  ClassFileText.clear();
}

void FreeGlobals() {
  // Swapping with empties gives the memory back, as a release does.
  std::string().swap(CurrentNumberText);
  std::vector<std::string>().swap(ClassNames);
  std::string().swap(RosterText);
  std::string().swap(ClassFileText);
}

}  // namespace qv::windows
