#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// Text as the files and the byte-counted limits see it: code page 932 bytes.
// Widgets work in QString; the conversion happens explicitly at the edge.
class Cp932String {
public:
    Cp932String() = default;
    explicit Cp932String(std::string bytes) : bytes_(std::move(bytes)) {}
    Cp932String(const char* data, std::size_t size) : bytes_(data, size) {}

    // Characters that code page 932 cannot hold become '?' and *ok is set false.
    static Cp932String FromUnicode(const QString& text, bool* ok = nullptr);
    QString ToUnicode() const;

    const std::string& Bytes() const { return bytes_; }
    std::string_view View() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }
    bool Empty() const { return bytes_.empty(); }
    unsigned char At(std::size_t i) const { return static_cast<unsigned char>(bytes_[i]); }

    // At most maxBytes bytes, never ending on the first half of a double-byte character.
    Cp932String Left(std::size_t maxBytes) const;
    Cp932String Mid(std::size_t pos, std::size_t count = std::string::npos) const;

    Cp932String& operator+=(const Cp932String& other) {
        bytes_ += other.bytes_;
        return *this;
    }
    friend Cp932String operator+(Cp932String a, const Cp932String& b) { return a += b; }
    friend bool operator==(const Cp932String&, const Cp932String&) = default;
    friend std::strong_ordering operator<=>(const Cp932String&, const Cp932String&) = default;

private:
    std::string bytes_;
};

// Shorthand for literals in the sources, which are UTF-8.
Cp932String Sjis(const QString& text);

// True for the first byte of a double-byte character of code page 932.
constexpr bool IsCp932LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Number of code page 932 bytes of a text.
std::size_t Cp932Length(const QString& text);
