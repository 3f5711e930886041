/*
 * Reads and edits INI files while keeping the bytes of lines an edit does not touch. Parse splits
 * the file into lines that hold both the raw bytes and the decoded text, and index builds the
 * section and key tables over them. SetValue rewrites or inserts lines and then indexes again, and
 * Serialize joins the raw bytes back together. LoadIniDocument caches one parsed document per path
 * and reuses it while the file's size, modification time and inode stay the same. WriteIniValues
 * edits a copy, saves it through QSaveFile and puts the result in the cache.
 */
#include "IniFile.h"

#include "CodePage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <mutex>
#include <sys/stat.h>

namespace {
const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);
const QByteArray Utf16LeBom("\xFF\xFE", 2);

// Pure ASCII passes, so a file without high bytes counts as UTF-8.
bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

QString withoutLineEnd(QString text)
{
    // Strips "\n", "\r\n", or a lone "\r" at the end; the raw bytes keep their ending.
    if (text.endsWith('\n'))
        text.chop(1);
    if (text.endsWith('\r'))
        text.chop(1);
    return text;
}

QString stripOuterQuotes(const QString &value)
{
    // Strips only a matching pair of one kind around at least two characters: "\"a b\"" gives a b,
    // while "\"a'" and a lone quote stay as they are.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\''))
        return value.mid(1, value.size() - 2);
    return value;
}

// Splits bytes of an 8-bit encoding after each LF. No multi-byte character of
// UTF-8 or of a Windows code page contains the byte 0A, so this is safe.
QList<QByteArray> splitRawLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // A last line without an LF runs to the end and is kept; empty input gives no lines.
        end = end < 0 ? bytes.size() : end + 1;
        lines.append(bytes.mid(start, end - start));
        start = end;
    }
    return lines;
}
} // namespace

IniDocument IniDocument::Parse(const QByteArray &bytes)
{
    IniDocument doc;
    // Checked before UTF-8, since only the UTF-16 form starts with FF FE.
    if (bytes.startsWith(Utf16LeBom)) {
        doc.encoding_ = IniEncoding::Utf16LeBom;
        doc.prefix_ = Utf16LeBom;
        QByteArray body = bytes.mid(2);
        if (body.size() % 2 != 0) {
            // A stray last byte is kept, not interpreted, and stays last, so
            // lines added by a write never start at an odd offset.
            doc.suffix_ = body.right(1);
            body.chop(1);
        }
        // The units exactly as stored: fromUtf16 would take a second byte
        // order mark away, and the text would no longer line up with the bytes.
        const QString text(reinterpret_cast<const QChar *>(body.constData()), body.size() / 2);
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype end = text.indexOf('\n', start);
            end = end < 0 ? text.size() : end + 1;
            // Each raw slice is cut at twice the line's unit offsets, so Serialize writes back
            // exactly the stored bytes.
            doc.lines_.append({body.mid(start * 2, (end - start) * 2),
                               withoutLineEnd(text.mid(start, end - start))});
            start = end;
        }
    } else {
        QByteArray body = bytes;
        if (bytes.startsWith(Utf8Bom)) {
            doc.encoding_ = IniEncoding::Utf8Bom;
            doc.prefix_ = Utf8Bom;
            body = bytes.mid(3);
        } else {
            // Without a byte order mark, the whole file must be valid UTF-8; otherwise every line
            // is decoded with the system code page. An empty file counts as UTF-8.
            doc.encoding_ = isValidUtf8(bytes) ? IniEncoding::Utf8 : IniEncoding::Ansi;
        }
        for (const QByteArray &raw : splitRawLines(body)) {
            const QString text = doc.encoding_ == IniEncoding::Ansi ? FromAnsi(raw) : QString::fromUtf8(raw);
            doc.lines_.append({raw, withoutLineEnd(text)});
        }
    }
    // A byte order mark written twice is no content: the first section header
    // stays readable. The bytes of the line keep it.
    if (!doc.lines_.isEmpty() && doc.lines_.first().text.startsWith(QChar(0xFEFF)))
        doc.lines_.first().text.remove(0, 1);
    doc.index();
    return doc;
}

// Rebuilds sections_ from lines_. It must run after every change to lines_, because the entries
// hold line numbers.
void IniDocument::index()
{
    sections_.clear();
    Section *current = nullptr;
    for (int i = 0; i < lines_.size(); ++i) {
        const QString line = lines_[i].text.trimmed();
        // The name runs to ']', or to the end of the line if there is none. A later duplicate
        // section gets its own entry, but findSection always returns the first.
        if (line.startsWith('[')) {
            qsizetype close = line.indexOf(']');
            if (close < 0)
                close = line.size();
            sections_.append({line.mid(1, close - 1).trimmed(), i, i + 1, {}, {}});
            current = &sections_.last();
            continue;
        }
        // Key lines above the first section header are ignored.
        if (current == nullptr)
            continue;
        if (!line.isEmpty())
            current->endLine = i + 1;
        if (line.startsWith(';'))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // keyNames keeps every key, with duplicates and original case. entries keeps only the
        // first per lower-cased key, so with K=1 followed by k=2, Value returns "1".
        current->keyNames.append(key);
        const QString lowerKey = key.toLower();
        if (!current->entries.contains(lowerKey))
            current->entries.insert(lowerKey, {stripOuterQuotes(line.mid(equals + 1).trimmed()), i});
    }
}

const IniDocument::Section *IniDocument::findSection(const QString &section) const
{
    // The name is trimmed and compared case-insensitively; the first matching section wins.
    const QString wanted = section.trimmed();
    for (const Section &s : sections_)
        if (s.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QString IniDocument::Value(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (s == nullptr)
        return QString();
    // A missing key yields a default entry, so it reads as an empty string, the same as a present
    // key with an empty value.
    return s->entries.value(key.trimmed().toLower()).value;
}

bool IniDocument::HasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniDocument::HasKey(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    return s != nullptr && s->entries.contains(key.trimmed().toLower());
}

bool IniDocument::HasKeyExactly(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    // Unlike HasKey, the key is neither trimmed nor lower-cased, so it must match the stored,
    // trimmed name exactly.
    return s != nullptr && s->keyNames.contains(key, Qt::CaseSensitive);
}

QStringList IniDocument::KeyNames(const QString &section) const
{
    const Section *s = findSection(section);
    return s != nullptr ? s->keyNames : QStringList();
}

QStringList IniDocument::SectionNames() const
{
    QStringList names;
    for (const Section &s : sections_)
        names.append(s.name);
    return names;
}

QByteArray IniDocument::encode(const QString &text) const
{
    switch (encoding_) {
    case IniEncoding::Utf16LeBom:
        // Writes the UTF-16 units as they are held in memory, without a byte order mark; the mark
        // lives only in prefix_.
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    case IniEncoding::Ansi:
        return ToAnsi(text);
    case IniEncoding::Utf8:
    case IniEncoding::Utf8Bom:
        break;
    }
    return text.toUtf8();
}

// New lines take the line end the file already uses; CR LF for a new file.
QByteArray IniDocument::lineEnd() const
{
    // Compared as encoded bytes, so the check also works for UTF-16 files.
    const QByteArray crlf = encode("\r\n");
    const QByteArray lf = encode("\n");
    bool sawLf = false;
    for (const Line &line : lines_) {
        if (line.raw.endsWith(crlf))
            return crlf;
        if (line.raw.endsWith(lf))
            sawLf = true;
    }
    // When no line end is found, as in an empty file or one unterminated line, CR LF is used.
    return sawLf ? lf : crlf;
}

void IniDocument::insertLine(int position, const QString &text)
{
    const QByteArray end = lineEnd();
    // The line before the new one must be ended, or the two would merge.
    if (position > 0 && !lines_[position - 1].raw.endsWith(encode("\n")))
        lines_[position - 1].raw.append(end);
    lines_.insert(position, {encode(text) + end, text});
}

void IniDocument::SetValue(const QString &section, const QString &key, const QString &value)
{
    // Only the key is trimmed; the value is written exactly as given.
    const QString lineText = key.trimmed() + "=" + value;
    const Section *s = findSection(section);
    if (s == nullptr) {
        // A missing section is appended at the end of the file, header first and then the key.
        insertLine(static_cast<int>(lines_.size()), "[" + section.trimmed() + "]");
        insertLine(static_cast<int>(lines_.size()), lineText);
    } else if (s->entries.contains(key.trimmed().toLower())) {
        Line &line = lines_[s->entries.value(key.trimmed().toLower()).line];
        QByteArray terminator;
        if (line.raw.endsWith(encode("\r\n")))
            terminator = encode("\r\n");
        else if (line.raw.endsWith(encode("\n")))
            terminator = encode("\n");
        // The replacement keeps the old line's terminator, so a last line without one stays
        // without one.
        line = {encode(lineText) + terminator, lineText};
    } else {
        // Inserted right after the section's last non-empty line.
        insertLine(s->endLine, lineText);
    }
    // Indexing again is needed because an insert shifts the line numbers of every later entry.
    index();
}

QByteArray IniDocument::Serialize() const
{
    QByteArray bytes = prefix_;
    for (const Line &line : lines_)
        bytes.append(line.raw);
    // suffix_ holds a stray odd byte of a UTF-16 file, so it stays last after any added lines.
    return bytes + suffix_;
}

namespace {
struct FileStamp {
    qint64 size = -1;
    // Kept in nanoseconds, so two writes within the same second still give different stamps.
    qint64 mtimeNs = 0;
    // The inode changes when a file is replaced by rename, as QSaveFile does, even if the size and
    // time match.
    quint64 inode = 0;
    bool operator==(const FileStamp &) const = default;
};

bool stampOf(const QString &path, FileStamp &stamp)
{
    struct stat info {};
    // Missing files and anything that is not a regular file, such as a folder, read as no file.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp.size = info.st_size;
    stamp.mtimeNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.inode = info.st_ino;
    return true;
}

struct CachedDocument {
    FileStamp stamp;
    // Const and shared, so a reader keeps its document even when a write replaces the cache entry.
    std::shared_ptr<const IniDocument> document;
};

std::mutex cacheMutex;
QHash<QString, CachedDocument> &cache()
{
    static QHash<QString, CachedDocument> documents;
    return documents;
}
// Writers of one process take turns, so two writes never lose each other.
std::mutex writeMutex;

std::shared_ptr<const IniDocument> emptyDocument()
{
    // One shared empty document with UTF-8 encoding and no lines, so a write to a new file
    // produces UTF-8 without a mark and uses CR LF.
    static const auto empty = std::make_shared<const IniDocument>(IniDocument::Parse(QByteArray()));
    return empty;
}
} // namespace

std::shared_ptr<const IniDocument> LoadIniDocument(const QString &path)
{
    FileStamp stamp;
    // An empty path or a missing file returns the empty document, which is not cached.
    if (path.isEmpty() || !stampOf(path, stamp))
        return emptyDocument();
    {
        std::lock_guard lock(cacheMutex);
        auto found = cache().constFind(path);
        if (found != cache().constEnd() && found->stamp == stamp)
            return found->document;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return emptyDocument();
    // The stamp was taken before the read. If the file changes in between, the next load sees a
    // different stamp and parses again.
    auto document = std::make_shared<const IniDocument>(IniDocument::Parse(file.readAll()));
    std::lock_guard lock(cacheMutex);
    cache().insert(path, {stamp, document});
    return document;
}

QString ReadIniString(const QString &path, const QString &section, const QString &key)
{
    return LoadIniDocument(path)->Value(section, key);
}

QStringList ReadIniKeyNames(const QString &path, const QString &section)
{
    return LoadIniDocument(path)->KeyNames(section);
}

bool IniKeyExists(const QString &path, const QString &section, const QString &key)
{
    return LoadIniDocument(path)->HasKeyExactly(section, key);
}

bool WriteIniValue(const QString &path, const QString &section, const QString &key,
                   const QString &value)
{
    return WriteIniValues(path, section, {{key, value}});
}

bool WriteIniValues(const QString &path, const QString &section, const QList<QPair<QString, QString>> &values)
{
    // A line break would end the line early and start other keys or sections.
    const auto hasLineBreak = [](const QString &text) { return text.contains('\r') || text.contains('\n'); };
    // An empty path, or a line break in the section, any key or any value, refuses the whole write
    // before anything changes.
    if (path.isEmpty() || hasLineBreak(section))
        return false;
    for (const auto &[key, value] : values)
        if (hasLineBreak(key) || hasLineBreak(value))
            return false;
    std::lock_guard writeLock(writeMutex);
    // Edits a copy, so the cached document stays unchanged if the write fails.
    IniDocument document = *LoadIniDocument(path);
    // LoadIniDocument gives the empty document when a file exists but cannot be opened; saving
    // that would replace the file with only the new keys.
    if (QFile::exists(path) && !QFile(path).open(QIODevice::ReadOnly))
        return false; // unreadable: writing would drop its content
    for (const auto &[key, value] : values)
        document.SetValue(section, key, value);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = document.Serialize();
    // A short write or a failed commit leaves the old file in place, since QSaveFile writes a
    // temporary file and renames it only on commit.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return false;
    FileStamp stamp;
    if (stampOf(path, stamp)) {
        std::lock_guard lock(cacheMutex);
        // The written document becomes the cache entry under its new stamp, so the next read skips
        // parsing. If stampOf fails, the old entry stays; its stamp no longer matches, so the next
        // load parses the file again.
        cache().insert(path, {stamp, std::make_shared<const IniDocument>(std::move(document))});
    }
    return true;
}
