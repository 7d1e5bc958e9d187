#include "text/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace qv::text {

namespace {

// glibc's name for Windows code page 936: GBK with 0x80 as the euro sign.
// GB18030 would be wrong here: it encodes every Unicode character, so it
// would accept what the program's texts cannot hold.
constexpr const char* kCodePage = "CP936";

// One conversion under way: the input still to read and the room still to
// write, in an output sized for the whole input. It starts from the
// descriptor's initial state.
struct Pass {
  Pass(iconv_t descriptor, std::string_view input, std::size_t growth)
      : cd(descriptor),
        output(input.size() * growth + 4, '\0'),
        in(const_cast<char*>(input.data())),
        inLeft(input.size()),
        out(output.data()),
        outLeft(output.size()) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;

  std::size_t Step() { return iconv(cd, &in, &inLeft, &out, &outLeft); }
  std::size_t Flush() { return iconv(cd, nullptr, nullptr, &out, &outLeft); }
  std::string Result() {
    output.resize(output.size() - outLeft);
    return std::move(output);
  }

  iconv_t cd;
  std::string output;
  char* in;
  std::size_t inLeft;
  char* out;
  std::size_t outLeft;
};

// One iconv descriptor per direction and thread: a descriptor carries
// conversion state and must not be shared between threads.
// `growth` bounds the output bytes per input byte in that direction.
class Converter {
 public:
  Converter(const char* to, const char* from, std::size_t growth)
      : cd_(iconv_open(to, from)), growth_(growth) {}
  ~Converter() {
    if (IsOpen()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The whole input converted, or nullopt at the first byte sequence that is
  // invalid, incomplete or has no exact counterpart.
  std::optional<std::string> Convert(std::string_view input) {
    if (!IsOpen()) return std::nullopt;
    Pass pass(cd_, input, growth_);
    // A result above 0 counts conversions that were not exact: refuse them too.
    if (pass.Step() != 0 || pass.Flush() != 0) return std::nullopt;
    return pass.Result();
  }

  // The whole input converted; where a unit of the input does not convert,
  // `substitute` is written and the unit's `unitLength` bytes are skipped.
  // The substitute must take no more room than the unit would.
  std::string ConvertSubstituting(std::string_view input, char substitute,
                                  std::size_t (*unitLength)(std::string_view rest)) {
    if (!IsOpen()) return std::string();
    Pass pass(cd_, input, growth_);
    constexpr auto kFailed = static_cast<std::size_t>(-1);
    while (pass.inLeft > 0 && pass.Step() == kFailed) {
      if (errno != EILSEQ && errno != EINVAL) break;
      *pass.out++ = substitute;
      --pass.outLeft;
      const std::size_t skip =
          std::min(pass.inLeft, unitLength(std::string_view(pass.in, pass.inLeft)));
      pass.in += skip;
      pass.inLeft -= skip;
    }
    pass.Flush();
    return pass.Result();
  }

 private:
  bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  iconv_t cd_;
  std::size_t growth_;
};

constexpr const char* kUtf16Le = "UTF-16LE";

bool IsUtf16UnitIn(std::string_view bytes, std::size_t pos, unsigned low, unsigned high) {
  if (pos + 2 > bytes.size()) return false;
  const unsigned unit = static_cast<unsigned char>(bytes[pos]) |
                        static_cast<unsigned>(static_cast<unsigned char>(bytes[pos + 1])) << 8;
  return unit >= low && unit <= high;
}

// The bytes of the UTF-16LE character that starts `rest`: a surrogate pair
// together, anything else (an unpaired surrogate too) one unit, a lone last
// byte alone.
std::size_t Utf16LeUnitLength(std::string_view rest) {
  if (IsUtf16UnitIn(rest, 0, 0xD800, 0xDBFF) && IsUtf16UnitIn(rest, 2, 0xDC00, 0xDFFF)) {
    return 4;
  }
  return rest.size() >= 2 ? 2 : rest.size();
}

}  // namespace

// A GBK byte gives at most three UTF-8 bytes (the euro sign 0x80 does), and
// at most two UTF-16 bytes; the other way round no text grows.
std::optional<std::string> GbkToUtf8(std::string_view gbk) {
  thread_local Converter converter("UTF-8", kCodePage, 3);
  return converter.Convert(gbk);
}

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
  thread_local Converter converter(kCodePage, "UTF-8", 1);
  return converter.Convert(utf8);
}

std::optional<std::string> Utf16LeToGbk(std::string_view utf16le) {
  thread_local Converter converter(kCodePage, kUtf16Le, 1);
  return converter.Convert(utf16le);
}

std::string Utf16LeToGbkSubstituting(std::string_view utf16le, char substitute) {
  thread_local Converter converter(kCodePage, kUtf16Le, 1);
  return converter.ConvertSubstituting(utf16le, substitute, &Utf16LeUnitLength);
}

std::optional<std::string> GbkToUtf16Le(std::string_view gbk) {
  thread_local Converter converter(kUtf16Le, kCodePage, 2);
  return converter.Convert(gbk);
}

std::string Gbk(std::string_view utf8Literal) {
  if (auto gbk = Utf8ToGbk(utf8Literal)) return std::move(*gbk);
  std::fprintf(stderr, "Gbk: fixed text is not representable in GBK: \"%.*s\"\n",
               static_cast<int>(utf8Literal.size()), utf8Literal.data());
  std::abort();
}

}  // namespace qv::text
