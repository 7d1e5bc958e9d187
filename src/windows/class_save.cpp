#include "windows/class_save.h"

#include <chrono>

#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/kept_file.h"
#include "platform/temporary_files.h"
#include "roster/class_list.h"
#include "roster/data_paths.h"

namespace qv::windows {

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

  // A roster that cannot be kept is not replaced: the save could not be
  // undone if the list then failed.
  std::optional<platform::KeptFile> previous = platform::KeptFile::Keep(rosterPath);
  if (!previous) return rosterPath;
  if (!platform::WriteWholeFile(rosterPath, classFileText)) return rosterPath;
  if (roster::AppendToClassList(className)) return std::nullopt;
  // The list is as it was; the roster must be too, or the box names it.
  if (!previous->PutBack()) return rosterPath;
  return roster::ClassListFilePath();
}

}  // namespace qv::windows
