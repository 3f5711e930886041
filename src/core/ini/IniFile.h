#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

// INI files with the semantics of Windows profile files: section and key names
// compare without regard to letter case, blanks around names and values are
// trimmed, matching outer quotes are removed from a value, lines that start
// with ';' are comments and the first match wins. A write replaces one line and
// keeps every other byte of the file in the encoding it was read in.
enum class IniEncoding { Utf8, Utf8Bom, Utf16LeBom, Ansi };

class IniDocument {
public:
    static IniDocument Parse(const QByteArray &bytes);

    QByteArray Serialize() const;
    IniEncoding Encoding() const { return encoding_; }

    // Empty when the section or key is missing.
    QString Value(const QString &section, const QString &key) const;
    bool HasSection(const QString &section) const;
    // True when the section holds the key, compared as the reads compare it.
    bool HasKey(const QString &section, const QString &key) const;
    // True when the section holds a key spelled exactly so, case included.
    bool HasKeyExactly(const QString &section, const QString &key) const;
    QStringList SectionNames() const;
    // Every key of the section as spelled, in file order (empty when missing).
    QStringList KeyNames(const QString &section) const;

    void SetValue(const QString &section, const QString &key, const QString &value);

private:
    struct Line {
        QByteArray raw; // the encoded bytes, line end included
        QString text;   // decoded, line end removed
    };
    struct Entry {
        QString value;
        int line = -1;
    };
    struct Section {
        QString name;
        int headerLine = -1;
        int endLine = 0; // one past the last line of the section
        QHash<QString, Entry> entries; // lower-case key -> first entry
        QStringList keyNames;           // every key as spelled
    };

    void index();
    const Section *findSection(const QString &section) const;
    QByteArray encode(const QString &text) const;
    QByteArray lineEnd() const;
    void insertLine(int position, const QString &text);

    IniEncoding encoding_ = IniEncoding::Utf8;
    QByteArray prefix_; // byte order mark
    QByteArray suffix_; // the stray last byte of a UTF-16 file of odd size
    QList<Line> lines_;
    QList<Section> sections_;
};

// Parsed files are cached by path, size, modification time and inode, so many
// reads of one file cost one parse. Safe to call from any thread.
std::shared_ptr<const IniDocument> LoadIniDocument(const QString &path);

// One value of a file; empty when the file, section or key is missing.
QString ReadIniString(const QString &path, const QString &section, const QString &key);
// Writes one value (creating file and section when missing), atomically:
// a failed write leaves the old file as it was and returns false. A section,
// key or value holding a line break is refused the same way.
bool WriteIniValue(const QString &path, const QString &section, const QString &key,
                   const QString &value);
// Writes several values of one section in one atomic write, the same way.
bool WriteIniValues(const QString &path, const QString &section, const QList<QPair<QString, QString>> &values);
// The key names of a section in file order; empty when the file or section is missing.
QStringList ReadIniKeyNames(const QString &path, const QString &section);
// True when the section exists and holds the key spelled exactly so.
bool IniKeyExists(const QString &path, const QString &section, const QString &key);
