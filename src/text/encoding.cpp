#include "text/encoding.h"

#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace qv::text {

namespace {

// glibc's name for Windows code page 936: GBK with 0x80 as the euro sign.
// GB18030 would be wrong here: it encodes every Unicode character, so it
// would accept what the program's texts cannot hold.
constexpr const char* kCodePage = "CP936";

// One iconv descriptor per direction and thread: a descriptor carries
// conversion state and must not be shared between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (IsOpen()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The whole input converted, or nullopt at the first byte sequence that is
  // invalid, incomplete or has no exact counterpart.
  std::optional<std::string> Convert(std::string_view input) {
    if (!IsOpen()) return std::nullopt;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);

    // Neither direction grows a text by more than three bytes per input byte.
    std::string output(input.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    // A result above 0 counts conversions that were not exact: refuse them too.
    if (iconv(cd_, &in, &inLeft, &out, &outLeft) != 0 ||
        iconv(cd_, nullptr, nullptr, &out, &outLeft) != 0) {
      return std::nullopt;
    }
    output.resize(output.size() - outLeft);
    return output;
  }

 private:
  bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  iconv_t cd_;
};

}  // namespace

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
  thread_local Converter converter("UTF-8", kCodePage);
  return converter.Convert(gbk);
}

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
  thread_local Converter converter(kCodePage, "UTF-8");
  return converter.Convert(utf8);
}

std::string Gbk(std::string_view utf8Literal) {
  if (auto gbk = Utf8ToGbk(utf8Literal)) return std::move(*gbk);
  std::fprintf(stderr, "Gbk: fixed text is not representable in GBK: \"%.*s\"\n",
               static_cast<int>(utf8Literal.size()), utf8Literal.data());
  std::abort();
}

}  // namespace qv::text
