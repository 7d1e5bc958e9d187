#include "batch/console.h"

#include <cstdio>
#include <optional>
#include <string>

#include "text/encoding.h"

namespace qv::batch {
namespace {

bool outputDiscarded = false;

void Write(std::FILE* stream, std::string_view gbkText) {
  // Bytes that are no GBK are shown as they are rather than lost.
  const std::optional<std::string> utf8 = text::GbkToUtf8(gbkText);
  const std::string_view shown = utf8 ? std::string_view(*utf8) : gbkText;
  std::fwrite(shown.data(), 1, shown.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace

void PrintLine(std::string_view gbkText) {
  if (!outputDiscarded) Write(stdout, gbkText);
}

void PrintError(std::string_view gbkText) { Write(stderr, gbkText); }

void DiscardOutput(bool discard) { outputDiscarded = discard; }

}  // namespace qv::batch
