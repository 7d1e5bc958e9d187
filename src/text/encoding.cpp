#include "text/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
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

bool IsUtf16UnitIn(std::string_view bytes, std::size_t pos, bool bigEndian, unsigned low,
                   unsigned high) {
  if (pos + 2 > bytes.size()) return false;
  const unsigned first = static_cast<unsigned char>(bytes[pos]);
  const unsigned second = static_cast<unsigned char>(bytes[pos + 1]);
  const unsigned unit = bigEndian ? (first << 8 | second) : (second << 8 | first);
  return unit >= low && unit <= high;
}

// The bytes of the UTF-16 character that starts `rest`: a surrogate pair
// together, anything else (an unpaired surrogate too) one unit, a lone last
// byte alone.
template <bool kBigEndian>
std::size_t Utf16UnitLength(std::string_view rest) {
  if (IsUtf16UnitIn(rest, 0, kBigEndian, 0xD800, 0xDBFF) &&
      IsUtf16UnitIn(rest, 2, kBigEndian, 0xDC00, 0xDFFF)) {
    return 4;
  }
  return rest.size() >= 2 ? 2 : rest.size();
}

// The bytes of the UTF-8 character that starts `rest`; where the sequence is
// broken, its longest start that a valid character could have (at least one
// byte), so that each broken piece counts as one character, as Unicode
// recommends for substitution.
std::size_t Utf8UnitLength(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest.front());
  std::size_t length = 1;
  unsigned low = 0x80;  // the range of the second byte
  unsigned high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  }
  std::size_t valid = 1;
  for (; valid < length && valid < rest.size(); ++valid) {
    const auto byte = static_cast<unsigned char>(rest[valid]);
    if (byte < (valid == 1 ? low : 0x80) || byte > (valid == 1 ? high : 0xBF)) break;
  }
  return valid;
}

// How each encoding is named to iconv, how many of its bytes a GBK byte can
// give (the euro sign 0x80 gives three UTF-8 bytes; no GBK byte gives more
// than two UTF-16 bytes; the other way round no text grows), and how long
// its characters are, for the substitution.
struct EncodingTraits {
  const char* name;
  std::size_t growthFromGbk;
  std::size_t (*unitLength)(std::string_view rest);
};

EncodingTraits TraitsOf(Unicode encoding) {
  switch (encoding) {
    case Unicode::kUtf8:
      return {"UTF-8", 3, &Utf8UnitLength};
    case Unicode::kUtf16Le:
      return {"UTF-16LE", 2, &Utf16UnitLength<false>};
    case Unicode::kUtf16Be:
      return {"UTF-16BE", 2, &Utf16UnitLength<true>};
  }
  std::abort();
}

constexpr std::size_t kEncodings = 3;

std::size_t IndexOf(Unicode encoding) { return static_cast<std::size_t>(encoding); }

// The converters of this thread, opened at first use: one per encoding and
// direction.
Converter& ToGbk(Unicode encoding) {
  thread_local std::unique_ptr<Converter> converters[kEncodings];
  std::unique_ptr<Converter>& converter = converters[IndexOf(encoding)];
  if (!converter) converter = std::make_unique<Converter>(kCodePage, TraitsOf(encoding).name, 1);
  return *converter;
}

Converter& FromGbk(Unicode encoding) {
  thread_local std::unique_ptr<Converter> converters[kEncodings];
  std::unique_ptr<Converter>& converter = converters[IndexOf(encoding)];
  if (!converter) {
    const EncodingTraits traits = TraitsOf(encoding);
    converter = std::make_unique<Converter>(traits.name, kCodePage, traits.growthFromGbk);
  }
  return *converter;
}

}  // namespace

std::optional<std::string> UnicodeToGbk(Unicode encoding, std::string_view bytes) {
  return ToGbk(encoding).Convert(bytes);
}

std::string UnicodeToGbkSubstituting(Unicode encoding, std::string_view bytes,
                                     char substitute) {
  return ToGbk(encoding).ConvertSubstituting(bytes, substitute, TraitsOf(encoding).unitLength);
}

std::optional<std::string> GbkToUnicode(Unicode encoding, std::string_view gbk) {
  return FromGbk(encoding).Convert(gbk);
}

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
  return GbkToUnicode(Unicode::kUtf8, gbk);
}

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
  return UnicodeToGbk(Unicode::kUtf8, utf8);
}

std::string Gbk(std::string_view utf8Literal) {
  if (auto gbk = Utf8ToGbk(utf8Literal)) return std::move(*gbk);
  std::fprintf(stderr, "Gbk: fixed text is not representable in GBK: \"%.*s\"\n",
               static_cast<int>(utf8Literal.size()), utf8Literal.data());
  std::abort();
}

}  // namespace qv::text
