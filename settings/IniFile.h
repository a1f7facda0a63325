// A small INI file editor that changes only the lines it writes.
//
// Section and key names match without regard to letter case. Writing a key that exists replaces
// that line where it stands; a new key goes after the last key line of its section; a new
// section goes at the end of the file. Every other line (comments, blank lines, keys never
// written) keeps its bytes and its line end. Text is GBK; new lines end with CR LF. A UTF-8
// byte-order mark before the first line is passed over and written back. A line holding a NUL
// byte is malformed: it is neither a section nor a key, and is kept as written.
#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "settings/TextFile.h"

class IniFile {
  public:
    IniFile() = default;
    explicit IniFile(const QByteArray& content);

    // Nothing when the file cannot be opened or read.
    static std::optional<IniFile> load(const QString& path);
    // Replaces the file as replaceFileContent does.
    SaveResult save(const QString& path) const;
    QByteArray content() const;

    // A missing key, or a value that is not a decimal integer, yields the default.
    int readInteger(QStringView section, QStringView key, int defaultValue) const;
    // A missing key yields the default; a key with an empty value yields "".
    QString readString(QStringView section, QStringView key, const QString& defaultValue) const;
    // The keys of a section and their values, in file order, in one pass over the file.
    QList<std::pair<QString, QString>> entries(QStringView section) const;

    void writeInteger(QStringView section, QStringView key, int value);
    // Line breaks in the value are dropped so a value can never add lines of its own.
    void writeString(QStringView section, QStringView key, const QString& value);

  private:
    enum class Kind { Other, Section, Key };
    struct Line {
        QByteArray text;   // the line as stored, without its line end
        QByteArray ending; // "\r\n", "\n", "\r", or empty on a last line without one
        Kind kind = Kind::Other;
        QString name;  // section or key name, trimmed
        QString value; // key value, trimmed
    };

    static Line parseLine(QByteArray text, QByteArray ending);
    qsizetype findSection(QStringView section) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(QStringView section, QStringView key) const;
    void insertLine(qsizetype index, const QString& text);

    QList<Line> lines_;
    // The file began with a UTF-8 byte-order mark, which it keeps.
    bool byteOrderMark_ = false;
};
