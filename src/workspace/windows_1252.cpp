/*
 * Turns Windows-1252 bytes into text and, the other way, recovers UTF-8 text that was shown
 * through that code page. Both directions share one table: the first indexes it by byte, the
 * second searches it for the character and takes its position as the byte.
 */
#include "workspace/windows_1252.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace {

constexpr std::array<char16_t, 32> Windows_1252_High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

QString From_Windows_1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b <= 0x9F ? Windows_1252_High[b - 0x80] : char16_t{b});
    }
    return text;
}

std::optional<QString> Undo_Windows_1252_Reading(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (u >= 0x80 && u <= 0x9F)) {
            bytes += static_cast<char>(u);
        } else if (u >= 0xF180 && u <= 0xF19F) {
            bytes += static_cast<char>(u - 0xF100); // LibreOffice's stand-in for an undefined byte
        } else {
            const auto* high = std::find(Windows_1252_High.begin(), Windows_1252_High.end(), u);
            if (high == Windows_1252_High.end())
                return std::nullopt;
            // U+2122 stands at index 25, so it gives 0x99.
            bytes += static_cast<char>(0x80 + (high - Windows_1252_High.begin()));
        }
    }
    // Stateless makes a sequence cut off at the end an error instead of waiting for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The call yields a lazy result; storing it as a QString runs the decoding before hasError is
    // asked.
    QString decoded = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return decoded;
}
