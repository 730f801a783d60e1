// An INI document in memory: case-insensitive names, unknown lines kept, Windows-1252 text.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class IniFile {
public:
    // Longest value a read returns; longer values are cut.
    static constexpr int kMaxValueLength = 2047;

    IniFile() = default;
    explicit IniFile(QString path) : path_(std::move(path)) {}

    // Reads the file at `path`. A missing file gives an empty document (exists() false); a file
    // that exists but cannot be read gives an empty document and a message in `error`.
    static IniFile load(const QString& path, QString* error = nullptr);
    // Parses text already in memory (LF or CR LF line ends).
    static IniFile fromText(const QString& text, const QString& path = {});

    const QString& path() const { return path_; }
    bool exists() const { return exists_; }
    // Lines left out when the text was read because they hold control characters (binary
    // junk): such a line is no setting, and a save does not write it back.
    qsizetype damagedLines() const { return damagedLines_; }

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    // The keys of a section in file order (first occurrence of the section only).
    QStringList keys(const QString& section) const;

    // Reads a value: blanks around it dropped, one pair of matching quotes removed, cut to
    // kMaxValueLength characters. A missing key gives `def`.
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // A missing key or a value that is not a 32-bit integer gives `def`.
    qint32 readInteger(const QString& section, const QString& key, qint32 def) const;
    // Read as an integer, true when not 0.
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Replaces the key's line in place, or adds it at the end of its section, creating the
    // section at the end of the document when missing. Line breaks in `value` become blanks.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, qint32 value);
    void writeBool(const QString& section, const QString& key, bool value);
    // Removes every occurrence of the section with all its lines.
    void eraseSection(const QString& section);

    // The document as written to disk: Windows-1252, every line ending with CR LF.
    QByteArray toBytes() const;
    // Writes the document to path(), creating missing folders. A read-only file is refused and
    // left as it is. On failure returns false with a message naming the file in `error`.
    bool save(QString* error = nullptr);

    // The integer rules of the file: signed decimal, or hexadecimal after "0x", "0X" or "$"
    // (up to 8 digits, taken as the 32-bit pattern, so 0x80000008 == -2147483640).
    static std::optional<qint32> parseInteger(const QString& text);

private:
    // Index range [begin, end) of the lines after the first header of `section`; begin is -1
    // when the section is missing.
    struct Range {
        qsizetype header = -1;
        qsizetype begin = -1;
        qsizetype end = -1;
    };
    Range findSection(const QString& section) const;
    qsizetype findKey(const Range& range, const QString& key) const;

    QString path_;
    bool exists_ = false;
    qsizetype damagedLines_ = 0;
    QStringList lines_;
};
