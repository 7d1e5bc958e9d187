#pragma once
// The flock of a test program that links flock_rule.cpp answers as the file
// system of a case would: by default it is the system's own. A rule holds in
// this process and in the children it forks while it is in force.

#include <ostream>

namespace qv::test {

struct FlockRule {
  const char* name = "";
  // As on NFS, which carries flock as a byte-range lock: an exclusive lock
  // needs a descriptor open for writing (a shared one, open for reading),
  // else EBADF.
  bool nfs = false;
  // The errno with which lock requests are refused; 0 for none. Unlocking is
  // never refused.
  int refusal = 0;
  // How many lock requests are refused before they pass; -1 for all.
  int refusals = -1;
};

// For test names and failure messages.
inline void PrintTo(const FlockRule& rule, std::ostream* out) { *out << rule.name; }

inline const FlockRule kLocalFileSystem{.name = "LocalFileSystem"};
inline const FlockRule kNfs{.name = "Nfs", .nfs = true};

class ScopedFlockRule {
 public:
  explicit ScopedFlockRule(const FlockRule& rule);
  ~ScopedFlockRule();
  ScopedFlockRule(const ScopedFlockRule&) = delete;
  ScopedFlockRule& operator=(const ScopedFlockRule&) = delete;
};

}  // namespace qv::test
