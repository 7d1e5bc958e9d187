#include "windows/class_save.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/native_path.h"
#include "platform/temporary_files.h"
#include "roster/class_list.h"
#include "roster/data_paths.h"

namespace qv::windows {
namespace {

void RemoveFile(std::string_view gbkPath) {
  if (const std::optional<std::filesystem::path> native = platform::ToNativePath(gbkPath)) {
    std::error_code ignored;
    std::filesystem::remove(*native, ignored);
  }
}

// Undoes the roster write when the class could not be listed.
void PutBack(std::string_view rosterPath, bool existed,
             const std::optional<std::string>& previous) {
  if (!existed) {
    RemoveFile(rosterPath);
  } else if (previous) {
    platform::WriteWholeFile(rosterPath, *previous);
  }
}

}  // namespace

std::optional<std::string> SaveClass(std::string_view className, std::string_view classFileText,
                                     std::chrono::milliseconds lockWait) {
  const std::string rosterPath = roster::ClassRosterFilePath(className);
  // The list is read and written back whole: copies of the program that save
  // at the same time would each lose the other's name.
  const platform::FolderLock lock(roster::DataFolderPath(), lockWait);
  switch (lock.status()) {
    case platform::FolderLock::Status::Held:
      // Every write into the data folder happens under the lock, so none of
      // ours is under way now.
      platform::RemoveStaleTemporaryFiles(roster::DataFolderPath());
      break;
    // Refusing every save on such a file system would be worse than the rare
    // race between two copies saving at the same moment.
    case platform::FolderLock::Status::Unsupported:
      break;
    case platform::FolderLock::Status::Busy:
      return roster::ClassListFilePath();
    case platform::FolderLock::Status::NoLockFile:  // the data folder is gone
      return rosterPath;
    case platform::FolderLock::Status::Failed:
      return lock.file();
  }

  const bool existed = platform::FileExists(rosterPath);
  const std::optional<std::string> previous =
      existed ? platform::ReadWholeFile(rosterPath) : std::nullopt;

  if (!platform::WriteWholeFile(rosterPath, classFileText)) return rosterPath;
  if (roster::AppendToClassList(className)) return std::nullopt;
  PutBack(rosterPath, existed, previous);
  return roster::ClassListFilePath();
}

}  // namespace qv::windows
