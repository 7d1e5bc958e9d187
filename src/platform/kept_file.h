#pragma once
// A file about to be replaced, kept as it is so that the replacement can be
// undone, whatever the file holds.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

class KeptFile {
 public:
  // Keeps the entry at `gbkPath` as it is now, or notes that there is none.
  // The entry is kept without reading it, as a second link under a
  // temporary name beside it; where the file system has no such links, its
  // content is read instead. nullopt when it can be kept neither way (it
  // cannot be read, or is larger than the read bound): then nothing that
  // could not be undone should be done to it.
  static std::optional<KeptFile> Keep(std::string_view gbkPath);

  // Forgets the kept file (its temporary link goes).
  ~KeptFile();
  KeptFile(KeptFile&& other) noexcept;
  KeptFile& operator=(KeptFile&&) = delete;
  KeptFile(const KeptFile&) = delete;
  KeptFile& operator=(const KeptFile&) = delete;

  // Puts the entry back as it was when kept, once: removes what stands at
  // the path when there was nothing. False when that fails.
  bool PutBack();

 private:
  enum class Way { kNothingThere, kLinked, kContent, kDone };
  KeptFile(std::string_view gbkPath, std::filesystem::path path, Way way)
      : gbkPath_(gbkPath), path_(std::move(path)), way_(way) {}

  std::string gbkPath_;
  std::filesystem::path path_;
  Way way_;
  std::filesystem::path link_;  // kLinked: the second link
  std::string content_;         // kContent: the bytes
};

}  // namespace qv::platform
