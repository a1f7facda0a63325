/*
 * Reads and edits an INI file while keeping the lines it does not change as they were. The
 * constructor splits the content into lines, and parseLine keeps the raw bytes of each beside the
 * decoded name and value. Lookups use the decoded parts, while content() joins the raw bytes and
 * line ends again, so comments, blank lines and spacing survive a save. Edits stay in memory until
 * save is called.
 */
#include "settings/IniFile.h"

#include "settings/TextFile.h"

namespace {

const QByteArray NewLineEnding = QByteArrayLiteral("\r\n");

// Section and key names match whatever their case.
bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QByteArray& content)
    : byteOrderMark_(content.startsWith(Utf8ByteOrderMark)) {
    // An editor's byte-order mark would otherwise hide the first section.
    const QByteArray text = byteOrderMark_ ? content.mid(Utf8ByteOrderMark.size()) : content;
    for (TextLine& line : splitLines(text))
        lines_.append(parseLine(std::move(line.text), std::move(line.ending)));
}

std::optional<IniFile> IniFile::load(const QString& path) {
    const std::optional<QByteArray> content = readFileBytes(path);
    if (!content)
        return std::nullopt;
    return IniFile(*content);
}

SaveResult IniFile::save(const QString& path) const {
    return replaceFileContent(path, content());
}

// Puts the byte-order mark back if the file came with one.
QByteArray IniFile::content() const {
    QByteArray result = byteOrderMark_ ? Utf8ByteOrderMark : QByteArray();
    for (const Line& line : lines_)
        result += line.text + line.ending;
    return result;
}

IniFile::Line IniFile::parseLine(QByteArray text, QByteArray ending) {
    Line line;
    line.text = std::move(text);
    line.ending = std::move(ending);
    // A NUL byte has no place in a text file: the line is malformed and read as nothing, rather
    // than as the value the NUL would cut or join.
    if (line.text.contains('\0'))
        return line;
    // Decoding serves only the name and value; line.text keeps the bytes as they came.
    const QString decoded = decodeGbk(line.text).trimmed();
    if (decoded.startsWith(u'[')) {
        // Text after the bracket is ignored: "[ Net ] x" opens the section "Net". Without a
        // closing bracket the line is no section, and it is not tried as a key either.
        const qsizetype close = decoded.indexOf(u']');
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = decoded.mid(1, close - 1).trimmed();
        }
        return line;
    }
    // The first equals sign divides the line, so "a=b=c" is the key "a" with the value "b=c". A
    // line starting with a semicolon is no key even if it has an equals sign.
    const qsizetype equals = decoded.indexOf(u'=');
    if (decoded.startsWith(u';') || equals < 0)
        return line;
    line.kind = Kind::Key;
    line.name = decoded.left(equals).trimmed();
    line.value = decoded.mid(equals + 1).trimmed();
    return line;
}

// If a section appears twice, the first one is found and keys in the second stay out of reach.
qsizetype IniFile::findSection(QStringView section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, section))
            return i;
    }
    return -1;
}

// Gives the index just past the section's last line, which is the number of lines for the last
// section.
qsizetype IniFile::sectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section)
        ++i;
    return i;
}

// Keys above the first section header are not found, and of two equal keys in a section the first
// one counts.
qsizetype IniFile::findKey(QStringView section, QStringView key) const {
    const qsizetype header = findSection(section);
    if (header < 0)
        return -1;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Key && sameName(lines_[i].name, key))
            return i;
    }
    return -1;
}

int IniFile::readInteger(QStringView section, QStringView key, int defaultValue) const {
    const qsizetype index = findKey(section, key);
    if (index < 0)
        return defaultValue;
    bool ok = false;
    // The whole value must be a decimal number that fits an int: "12px", "0x10" or an empty value
    // gives the default.
    const int value = lines_[index].value.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

// A key that is present with an empty value returns the empty text, not the default.
QString IniFile::readString(QStringView section, QStringView key,
                            const QString& defaultValue) const {
    const qsizetype index = findKey(section, key);
    return index < 0 ? defaultValue : lines_[index].value;
}

QList<std::pair<QString, QString>> IniFile::entries(QStringView section) const {
    QList<std::pair<QString, QString>> found;
    const qsizetype header = findSection(section);
    if (header < 0)
        return found;
    const qsizetype end = sectionEnd(header);
    // Unlike findKey, this also returns repeated keys, in file order.
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Key)
            found.append({lines_[i].name, lines_[i].value});
    }
    return found;
}

void IniFile::writeInteger(QStringView section, QStringView key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeString(QStringView section, QStringView key, const QString& value) {
    QString text = value;
    // A line break in the value would split it into two lines when the file is next read.
    text.remove(u'\r').remove(u'\n');
    const QString lineText = key.toString() + u'=' + text;

    const qsizetype existing = findKey(section, key);
    if (existing >= 0) {
        // The name is compared with case here, so writing "Port" over "port" rewrites the line.
        // The value is compared trimmed because parsing trimmed the stored one. A rewritten line
        // keeps its own line end, even a missing one.
        Line& line = lines_[existing];
        // An unchanged value under the same spelling keeps the line as it was written by hand.
        if (line.name != key || line.value != text.trimmed())
            line = parseLine(encodeGbk(lineText), line.ending);
        return;
    }
    const qsizetype header = findSection(section);
    // A missing section is added at the end of the file, header first, with the key below it.
    if (header < 0) {
        insertLine(lines_.size(), u'[' + section.toString() + u']');
        insertLine(lines_.size(), lineText);
        return;
    }
    // The new key goes after the section's last key, or right after the header if there is none.
    // With the header at 4, keys at 5 and 6, a blank line at 7 and the next section at 8, it is
    // inserted at 7, so the blank line still separates the sections.
    qsizetype after = header;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Key)
            after = i;
    }
    insertLine(after + 1, lineText);
}

void IniFile::insertLine(qsizetype index, const QString& text) {
    // Only the file's last line can lack a line end; it needs one before a line follows it.
    if (index > 0 && lines_[index - 1].ending.isEmpty())
        lines_[index - 1].ending = NewLineEnding;
    // Parsing the new line like a loaded one lets lookups find it at once.
    lines_.insert(index, parseLine(encodeGbk(text), NewLineEnding));
}
