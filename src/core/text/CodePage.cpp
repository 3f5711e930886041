/*
 * Converts between QString and bytes of a numbered code page through iconv. A process-wide atomic
 * holds the current ANSI code page. Each conversion maps the number to an iconv name, opens a
 * converter for that one call and runs convertAll. convertAll writes a replacement for each unit
 * the converter rejects and goes on. Encoding starts from UTF-32LE and decoding ends in UTF-16LE;
 * when no converter opens, Latin-1 is used instead.
 */
#include "CodePage.h"

#include <QList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <iconv.h>

namespace {
// Atomic so the code page can be read and changed from any thread without a lock; it starts at
// 1252.
std::atomic<int> currentCodePage{1252};

QByteArray iconvName(int codePage)
{
    switch (codePage) {
    case 936: return "CP936";
    case 950: return "BIG5";
    case 932: return "CP932";
    case 949: return "CP949";
    case 65001: return "UTF-8";
    default: return "CP" + QByteArray::number(codePage);
    }
}

// Owns one iconv descriptor and closes it on destruction; copying is deleted so a descriptor is
// never closed twice. iconv_open reports failure as (iconv_t)-1, which valid() tests.
class IconvHandle {
public:
    IconvHandle(const QByteArray &to, const QByteArray &from)
        : handle_(iconv_open(to.constData(), from.constData())) {}
    ~IconvHandle()
    {
        if (valid())
            iconv_close(handle_);
    }
    IconvHandle(const IconvHandle &) = delete;
    IconvHandle &operator=(const IconvHandle &) = delete;
    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

// Converts a whole buffer; an input unit that cannot be converted becomes the
// replacement bytes and the walk goes on after it.
QByteArray convertAll(iconv_t cd, const QByteArray &input, int unitSize, const QByteArray &replacement)
{
    QByteArray out;
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char buffer[4096];
    while (inLeft > 0) {
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
        // E2BIG only means the 4096-byte buffer is full, and the loop runs again after flushing
        // it. Any other failure skips one input unit (4 bytes of UTF-32, 1 code-page byte),
        // appends the replacement and resets the converter's shift state.
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            const size_t skip = std::min(inLeft, static_cast<size_t>(unitSize));
            in += skip;
            inLeft -= skip;
            out.append(replacement);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}
} // namespace

int AnsiCodePage()
{
    return currentCodePage.load();
}

void SetAnsiCodePage(int codePage)
{
    currentCodePage.store(codePage);
}

int DefaultCodePageForLanguage(int languageId)
{
    switch (languageId) {
    case 2052: return 936;
    case 1028: return 950;
    case 1041: return 932;
    case 1042: return 949;
    case 1049: return 1251;
    default: return 1252;
    }
}

bool IsKnownCodePage(int codePage)
{
    return codePage > 0 && IconvHandle(iconvName(codePage), "UTF-32LE").valid();
}

QByteArray ToCodePage(const QString &text, int codePage)
{
    IconvHandle cd(iconvName(codePage), "UTF-32LE");
    if (!cd.valid())
        return text.toLatin1();
    const QList<uint> codePoints = text.toUcs4();
    QByteArray utf32;
    utf32.reserve(codePoints.size() * 4);
    for (uint codePoint : codePoints)
        for (int shift = 0; shift < 32; shift += 8)
            utf32.append(char((codePoint >> shift) & 0xFF));
    return convertAll(cd.get(), utf32, 4, "?");
}

QString FromCodePage(const QByteArray &bytes, int codePage)
{
    IconvHandle cd("UTF-16LE", iconvName(codePage));
    if (!cd.valid())
        return QString::fromLatin1(bytes);
    // "?\0" is '?' in UTF-16LE, so every byte that cannot be decoded becomes one '?' character.
    const QByteArray utf16 = convertAll(cd.get(), bytes, 1, QByteArray("?\0", 2));
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(utf16.constData()), utf16.size() / 2);
}
