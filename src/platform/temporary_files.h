#pragma once
// The whole-file writer's temporary files, ".qorvalin-<pid>-<n>.tmp" beside
// the file being written: the writer names them here, and the clean-up finds
// the ones that a killed write left behind by the same rule.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

// The name of the writer's temporary file number `serial`.
std::string TemporaryFileName(pid_t writer, unsigned serial);

// A temporary file name of this process that it has not given before.
std::string NextTemporaryFileName();

// The writer's process id when `fileName` is exactly a name that
// TemporaryFileName gives, else nullopt.
std::optional<pid_t> TemporaryFileWriter(std::string_view fileName);

// Removes from the folder the temporary files whose writer has ended: regular
// files only (a symbolic link is neither followed nor removed), never one of a
// running process. Nothing is reported.
void RemoveStaleTemporaryFiles(std::string_view gbkFolder);

}  // namespace qv::platform
