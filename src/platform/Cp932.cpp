/*
 * Converts between QString and code page 932 bytes held in Cp932String, and cuts those bytes
 * without splitting a double-byte character. Pure ASCII is copied directly. Anything else goes
 * through a per-thread iconv Converter, which replaces each character it cannot convert and
 * carries on, clearing *ok when the caller passed one.
 */
#include "platform/Cp932.h"

#include <QList>
#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

// glibc's "CP932" has the Windows mappings (wave dash, full-width tilde, NEC and IBM extensions);
// "SHIFT_JIS" does not.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in; an unconvertible or invalid input character becomes the replacement and clears *ok.
    std::string Run(std::string_view in, std::string_view replacement, bool inputIsCp932, bool* ok) {
        // Resets the descriptor's shift state, which the previous call on this thread may have
        // left behind.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char buffer[1024];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            // E2BIG only means the 1024-byte buffer filled; the loop appends it and continues.
            if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) {
                continue;
            }
            // An invalid or unmappable character: skip it and mark the loss.
            if (ok) {
                *ok = false;
            }
            out.append(replacement);
            // The bad character is skipped: 4 bytes, one UTF-32 code point, when encoding; when
            // decoding, 2 bytes if a lead byte has a byte after it, otherwise 1.
            std::size_t skip = 4;
            if (inputIsCp932) {
                skip = (srcLeft >= 2 && IsCp932LeadByte(static_cast<unsigned char>(*src))) ? 2 : 1;
            }
            skip = std::min(skip, srcLeft);
            src += skip;
            srcLeft -= skip;
            // Reset again so the skipped input leaves no partial state behind.
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

Converter& ToCp932() {
    // thread_local gives each thread its own descriptor, opened on first use; if iconv_open fails,
    // that first use throws.
    static thread_local Converter c("CP932", "UTF-32LE");
    return c;
}

Converter& FromCp932() {
    static thread_local Converter c("UTF-32LE", "CP932");
    return c;
}

bool IsAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

Cp932String Cp932String::FromUnicode(const QString& text, bool* ok) {
    // *ok starts out true, and only Run can clear it.
    if (ok) {
        *ok = true;
    }
    // Code page 932 keeps ASCII as it is; numbers typed in the grid need no converter.
    if (IsAscii(text)) {
        return Cp932String(text.toLatin1().toStdString());
    }
    // Each character becomes one 32-bit code point, so the input is 4 bytes per character.
    const QList<uint> ucs4 = text.toUcs4();
    std::string_view in(reinterpret_cast<const char*>(ucs4.data()), ucs4.size() * 4);
    // Each unconvertible character becomes a single "?" byte.
    return Cp932String(ToCp932().Run(in, "?", false, ok));
}

QString Cp932String::ToUnicode() const {
    if (std::all_of(bytes_.begin(), bytes_.end(),
                    [](char b) { return static_cast<unsigned char>(b) < 0x80; })) {
        return QString::fromLatin1(bytes_.data(), static_cast<qsizetype>(bytes_.size()));
    }
    static const char32_t replacement = U'\uFFFD';
    // U+FFFD's four bytes serve as the replacement, so the output is always a whole number of code
    // points.
    std::string out = FromCp932().Run(
        bytes_, std::string_view(reinterpret_cast<const char*>(&replacement), 4), true, nullptr);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(out.data()),
                             static_cast<qsizetype>(out.size() / 4));
}

Cp932String Cp932String::Left(std::size_t maxBytes) const {
    std::size_t end = 0;
    while (end < bytes_.size()) {
        // A lead byte as the very last byte has no trail byte and counts as one.
        std::size_t width = (IsCp932LeadByte(At(end)) && end + 1 < bytes_.size()) ? 2 : 1;
        // Stops before any character that would cross maxBytes: for two double-byte characters (4
        // bytes), Left(3) keeps only 2 bytes.
        if (end + width > maxBytes) {
            break;
        }
        end += width;
    }
    return Cp932String(bytes_.substr(0, end));
}

Cp932String Cp932String::Mid(std::size_t pos, std::size_t count) const {
    if (pos >= bytes_.size()) {
        return {};
    }
    // substr clamps count to the end; unlike Left, Mid cuts at any byte.
    return Cp932String(bytes_.substr(pos, count));
}

Cp932String Sjis(const QString& text) {
    return Cp932String::FromUnicode(text);
}

std::size_t Cp932Length(const QString& text) {
    // Counts bytes after conversion, so each unconvertible character counts as its one "?" byte.
    return Cp932String::FromUnicode(text).Size();
}
