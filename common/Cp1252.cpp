#include "common/Cp1252.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace morva::cp1252 {
namespace {

// One iconv descriptor per call: conversions are short and iconv_t is not
// safe to share between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv no soporta ") + from + " -> " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input; onInvalid(in, left, out) handles a sequence
    // iconv refuses and returns how many input bytes it consumed.
    template <typename OnInvalid>
    std::string run(std::string_view input, OnInvalid onInvalid) {
        std::string out;
        out.reserve(input.size() + input.size() / 4 + 4);
        char* in = const_cast<char*>(input.data());
        size_t left = input.size();
        char buffer[1024];
        while (left > 0) {
            char* dst = buffer;
            size_t room = sizeof buffer;
            const size_t rc = iconv(cd_, &in, &left, &dst, &room);
            out.append(buffer, dst);
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
                const size_t used = onInvalid(in, left, out);
                in += used;
                left -= used;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};

// Bytes of the refused UTF-8 sequence at `in`: its lead byte and the
// continuation bytes that follow it, at most four in all.
size_t refusedLength(const char* in, size_t left) {
    size_t n = 1;
    while (n < left && n < 4 && (static_cast<unsigned char>(in[n]) & 0xC0) == 0x80) ++n;
    return n;
}

}  // namespace

std::string toUtf8(std::string_view cp1252) {
    Converter converter("UTF-8", "CP1252");
    return converter.run(cp1252, [](const char* in, size_t, std::string& out) {
        // Only 0x81, 0x8D, 0x8F, 0x90 and 0x9D get here: U+0080..U+009F.
        const auto byte = static_cast<unsigned char>(*in);
        out += static_cast<char>(0xC0 | (byte >> 6));
        out += static_cast<char>(0x80 | (byte & 0x3F));
        return size_t{1};
    });
}

std::string fromUtf8(std::string_view utf8) {
    Converter converter("CP1252", "UTF-8");
    return converter.run(utf8, [](const char* in, size_t left, std::string& out) {
        const auto lead = static_cast<unsigned char>(*in);
        // The undefined bytes come back to themselves (U+0081 -> 0x81).
        if (lead == 0xC2 && left >= 2) {
            const auto next = static_cast<unsigned char>(in[1]);
            if (next == 0x81 || next == 0x8D || next == 0x8F || next == 0x90 || next == 0x9D) {
                out += static_cast<char>(next);
                return size_t{2};
            }
        }
        out += '?';
        return refusedLength(in, left);
    });
}

}  // namespace morva::cp1252
