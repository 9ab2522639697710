#include "MyFile.h"

#include "BoundedFile.h"
#include "DictionaryText.h"
#include "NumberText.h"
#include "SharedConstants.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

#include <algorithm>
#include <cerrno>

namespace {

const QString Blank = QStringLiteral(" ");
const QString FourBlanks = QStringLiteral("    ");

bool inRange(const QStringList &lines, int i)
{
    return i >= 0 && i < lines.size();
}

// Offsets of the k-th "(" and the k-th ")" of a line; false when either is missing.
bool groupBounds(const QString &line, int group, int &open, int &close)
{
    if (group < 0)
        return false;
    // Groups are the innermost bracket pairs, so "((0 0 0))" has the one group "0 0 0".
    open = -1;
    close = -1;
    for (int k = 0; k <= group; ++k) {
        close = line.indexOf(QLatin1Char(')'), close + 1);
        if (close < 0)
            return false;
        open = line.lastIndexOf(QLatin1Char('('), close);
        if (open < 0)
            return false;
    }
    return open < close;
}

// The key of a "key=value" line: the text before the first "=" (a value may
// itself contain "="), or the whole line when it has none.
QString varKey(const QString &line)
{
    const int equal = line.indexOf(Separator.equal);
    return equal < 0 ? line : line.left(equal);
}

// The text of one line of a key=value file, without a CR of a CR LF end:
// UTF-8, or Latin-1 when the bytes are no UTF-8 (every byte stays a character,
// none becomes U+FFFD).
QString varLineText(const QByteArray &line)
{
    const int size = line.endsWith('\r') ? line.size() - 1 : line.size();
    // A byte-order mark stays a character: no line loses bytes on the way.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = QTextCodec::codecForMib(106)->toUnicode(line.constData(), size, &state);
    // A sequence cut off by the line's end is no UTF-8 either.
    const bool utf8 = state.invalidChars == 0 && state.remainingChars == 0;
    return utf8 ? text : QString::fromLatin1(line.constData(), size);
}

// The bytes of a key=value file: each line ended by a line break.
QByteArray joinByteLines(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + '\n';
    return bytes;
}

// The file text of \a lines: each one ended by a line break.
QString joinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + Separator.newLine;
    return text;
}

} // namespace

MyFile::MyFile(const QString &projectFolder)
    : m_projectFolder(projectFolder)
{
}

QString MyFile::numberText(double value)
{
    return NumberText::toText(value);
}

namespace {

// OpenFOAM's switch words, in pairs of the same kind: on word, off word.
const QList<QPair<QString, QString>> SwitchPairs = {{QStringLiteral("yes"), QStringLiteral("no")},
                                                    {QStringLiteral("on"), QStringLiteral("off")},
                                                    {QStringLiteral("true"), QStringLiteral("false")},
                                                    {QStringLiteral("y"), QStringLiteral("n")},
                                                    {QStringLiteral("t"), QStringLiteral("f")}};

} // namespace

bool MyFile::switchValue(const QString &word, bool *ok)
{
    if (ok)
        *ok = true;
    for (const auto &pair : SwitchPairs) {
        if (word == pair.first)
            return true;
        if (word == pair.second)
            return false;
    }
    if (word == QLatin1String("none"))
        return false;
    if (ok)
        *ok = false;
    return false;
}

QString MyFile::switchWord(bool on, const QString &read, const QString &onWord, const QString &offWord)
{
    for (const auto &pair : SwitchPairs) {
        if (read == pair.first || read == pair.second)
            return on ? pair.first : pair.second;
    }
    if (read == QLatin1String("none") && !on)
        return read;
    return on ? onWord : offWord;
}

// --- file input and output -------------------------------------------------

QList<QByteArray> MyFile::readVarByteLines(const QString &path, bool *opened) const
{
    QByteArray bytes;
    *opened = BoundedFile::read(path, BoundedFile::FieldBytes, bytes).ok();
    return *opened ? varByteLines(bytes) : QList<QByteArray>();
}

QStringList MyFile::readTextLines(const QString &path, bool *opened, QByteArray *digest) const
{
    QByteArray bytes;
    *opened = BoundedFile::read(path, BoundedFile::FieldBytes, bytes).ok();
    if (!*opened) {
        if (digest)
            *digest = QByteArray();
        return {};
    }
    // Dictionaries are UTF-8 whatever the user's locale. The length is given:
    // read as a C string, a stray zero byte would end the text there and the
    // next save would drop the rest of the file.
    if (digest)
        *digest = bytesDigest(bytes);
    return QString::fromUtf8(bytes.constData(), bytes.size()).split(Separator.newLine);
}

QString MyFile::whyUnreadable(const QString &path)
{
    QByteArray bytes;
    return BoundedFile::read(path, BoundedFile::FieldBytes, bytes).reason;
}

QString MyFile::whyNotEdited(const QString &path) const
{
    const BoundedFile::Outcome write = BoundedFile::writable(path, m_projectFolder);
    return write.ok() ? whyUnreadable(path) : write.reason;
}

bool MyFile::copyFile(const QString &source, const QString &target, QString *errorString) const
{
    QByteArray bytes;
    const BoundedFile::Outcome read = BoundedFile::read(source, BoundedFile::FieldBytes, bytes);
    if (!read.ok()) {
        if (errorString)
            *errorString = read.reason;
        return false;
    }
    return writeBytes(target, bytes, errorString);
}

bool MyFile::sameContents(const QString &first, const QString &second) const
{
    QFile a;
    QFile b;
    if (!BoundedFile::open(first, a).ok() || !BoundedFile::open(second, b).ok() || a.size() != b.size())
        return false;
    // Piece by piece: a surface of gigabytes is compared too, neither held whole.
    const qint64 pieceBytes = 1 << 20;
    while (!a.atEnd()) {
        const QByteArray piece = a.read(pieceBytes);
        if (piece.isEmpty() || piece != b.read(piece.size()))
            return false;
    }
    return true;
}

bool MyFile::writeBytes(const QString &path, const QByteArray &bytes, QString *errorString) const
{
    // Written to a temporary file and renamed over the old one, so a failed
    // write never leaves a truncated dictionary behind.
    QSaveFile file;
    const BoundedFile::Outcome opened = BoundedFile::openToReplace(path, m_projectFolder, file);
    if (!opened.ok()) {
        if (errorString)
            *errorString = opened.why;
        return false;
    }
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const QString reason = errno != 0 ? qt_error_string(errno) : file.errorString();
        file.cancelWriting();
        if (errorString)
            *errorString = reason;
        return false;
    }
    return commitSaveFile(file, errorString);
}

bool MyFile::commitSaveFile(QSaveFile &file, QString *errorString)
{
    const auto fail = [errorString](const QString &reason) {
        if (errorString)
            *errorString = reason;
        return false;
    };
    errno = 0;
    if (!file.flush()) {
        // A failed flush leaves QSaveFile's own text at "Unknown error"; the
        // system's error number still says why.
        const QString reason = errno != 0 ? qt_error_string(errno) : file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    if (errorString)
        errorString->clear();
    return true;
}

QStringList MyFile::readFile(const QString &path, QByteArray *digest) const
{
    bool opened = false;
    QStringList lines = readTextLines(path, &opened, digest);
    lines.removeAll(QString());
    return lines;
}

int MyFile::saveFile(const QString &path, QStringList &lines, QString *errorString, QByteArray *digest) const
{
    const QByteArray bytes = joinLines(lines).toUtf8();
    if (!writeBytes(path, bytes, errorString))
        return 1;
    if (digest)
        *digest = bytesDigest(bytes);
    lines = setFormatCleanFields(lines);
    return 0;
}

bool MyFile::holdsBytes(const QString &path, const QByteArray &bytes)
{
    QFile file;
    if (!BoundedFile::open(path, file).ok() || file.size() != bytes.size())
        return false;
    return file.read(bytes.size() + 1) == bytes;
}

QByteArray MyFile::bytesDigest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

QByteArray MyFile::fileDigest(const QString &path, qint64 limit)
{
    QByteArray digest;
    BoundedFile::digest(path, limit, digest);
    return digest;
}

QStringList MyFile::setFormatCleanFields(const QStringList &lines) const
{
    // The pieces of a split element lose their tabs too: left in, the next
    // save would write them as blanks and a second save would change the file.
    QStringList clean;
    for (const QString &line : lines) {
        for (const QString &piece : line.split(Separator.newLine))
            clean.append(QString(piece).replace(Separator.tab, FourBlanks));
    }
    for (const QString &removed : StringDelete_file)
        clean.removeAll(removed);
    return clean;
}

QStringList MyFile::setFormatField(const QStringList &lines) const
{
    QStringList split;
    for (const QString &line : lines) {
        if (line.contains(Separator.newLine))
            split.append(line.split(Separator.newLine));
        else
            split.append(line);
    }
    return split;
}

QStringList MyFile::setFormatLine(const QString &line) const
{
    // Comments are no part of a line's words, wherever they stand.
    return DictionaryText::code(line).replace(Separator.tab, FourBlanks).split(Blank, Qt::SkipEmptyParts);
}

QStringList MyFile::getLinePure(const QStringList &lines, int i) const
{
    if (!inRange(lines, i))
        return {};
    return setFormatLine(lines.at(i));
}

// --- search ----------------------------------------------------------------

bool MyFile::isKeyLine(const QString &line, const QString &key) const
{
    // Most lines of a big file are numbers: the key's text is looked for
    // before the line is split into tokens.
    if (!line.contains(key))
        return false;
    const QStringList tokens = setFormatLine(line);
    return !tokens.isEmpty() && tokens.first() == key;
}

int MyFile::indexOfValue(const QStringList &lines, const QString &key, int start, const QString &stop,
                         const QString &) const
{
    if (!inRange(lines, start))
        return -1;
    for (int i = start; i < lines.size(); ++i) {
        if (!stop.isEmpty() && DictionaryText::code(lines.at(i)).contains(stop))
            return -1;
        if (isKeyLine(lines.at(i), key))
            return i;
    }
    return -1;
}

bool MyFile::checkLineComment(const QString &line) const
{
    return DictionaryText::isCommentLine(line);
}

int MyFile::searchIndexEndFunc(const QStringList &lines, int i, const QString &close) const
{
    if (!inRange(lines, i))
        return -1;
    const QString open = m_support.getKeyStart(close);
    int depth = 0;
    for (int j = i; j < lines.size(); ++j) {
        const QString line = DictionaryText::code(lines.at(j));
        if (line.contains(open))
            ++depth;
        if (line.contains(close)) {
            if (depth == 1)
                return j;
            --depth;
        }
    }
    return -1;
}

int MyFile::searchIndexEndFunc(const QStringList &lines, const QString &key, const QString &close) const
{
    return searchIndexEndFunc(lines, indexOfValue(lines, key, 0, QString()), close);
}

int MyFile::searchIndexStartFunc(const QStringList &lines, int i, const QString &open) const
{
    if (i < 1 || i >= lines.size())
        return -1;
    const QString close = m_support.getKeyEnd(open);
    int depth = 0;
    for (int j = i; j >= 1; --j) {
        const QString line = DictionaryText::code(lines.at(j));
        if (line.contains(close)) {
            ++depth;
            if (line.contains(open))
                --depth;
        } else if (line.contains(open)) {
            if (depth == 0)
                return j;
            --depth;
        }
    }
    return -1;
}

int MyFile::searchIndexStartFunc(const QStringList &lines, const QString &key, const QString &open) const
{
    return searchIndexStartFunc(lines, indexOfValue(lines, key, 0, QString()), open);
}

void MyFile::positionIndexValue(const QStringList &lines, int &i, const QString &open, const QString &close) const
{
    if (!inRange(lines, i))
        return;
    if (!DictionaryText::code(lines.at(i)).contains(open)) {
        ++i;
        if (inRange(lines, i) && DictionaryText::code(lines.at(i)).contains(open))
            ++i;
        return;
    }
    if (searchIndexEndFunc(lines, i, close) != i)
        ++i;
}

// --- read ------------------------------------------------------------------

QString MyFile::clearLine(const QString &line) const
{
    QString clean = DictionaryText::code(line);
    // Lists side by side ("(0 0 0)(1 1 1)") are separate values, not one
    // number run into the next.
    clean.replace(QStringLiteral(")("), QStringLiteral(") ("));
    for (const QString &character : StringDelete_line)
        clean.remove(character);
    return clean;
}

QStringList MyFile::cleanedTokens(const QString &line) const
{
    // clearLine has taken the comments away already; its text is split as it is.
    return clearLine(line).replace(Separator.tab, FourBlanks).split(Blank, Qt::SkipEmptyParts);
}

void MyFile::skipCommentLines(const QStringList &lines, int &i) const
{
    while (inRange(lines, i) && checkLineComment(lines.at(i)))
        ++i;
}

QStringList MyFile::getLineclear(const QStringList &lines, int &i) const
{
    skipCommentLines(lines, i);
    if (!inRange(lines, i))
        return {};
    return cleanedTokens(lines.at(i));
}

QStringList MyFile::getLineclear(const QStringList &lines, const QString &key) const
{
    int i = indexOfValue(lines, key, 0, QString());
    if (i < 0)
        return {};
    return getLineclear(lines, i);
}

QStringList MyFile::getValueLine(const QStringList &lines, int &i, const QString &marker) const
{
    const QStringList tokens = getLineclear(lines, i);
    if (!marker.isEmpty() && tokens.contains(marker))
        return {};
    return tokens;
}

QString MyFile::joinValueTokens(const QStringList &tokens) const
{
    if (tokens.isEmpty())
        return QString();
    if (tokens.size() == 1)
        return tokens.first();
    if (tokens.size() == 2)
        return tokens.at(1);
    return tokens.mid(1).join(Blank);
}

QString MyFile::getValue(const QStringList &lines, int i, const QString &marker) const
{
    if (i < 0)
        return QString();
    return joinValueTokens(getValueLine(lines, i, marker));
}

QString MyFile::getValue(const QStringList &lines, const QString &key, int start, const QString &stop) const
{
    int i = indexOfValue(lines, key, start, stop);
    if (i < 0)
        return QString();
    const QStringList tokens = getValueLine(lines, i, stop);
    // A key line without a value ("object ;") has an empty value, not the key:
    // read as the key, every save would write the key again as its own value.
    if (tokens.size() == 1 && tokens.first() == clearLine(key))
        return QString();
    return joinValueTokens(tokens);
}

QString MyFile::getValuePure(const QStringList &lines, int &i, const QString &marker) const
{
    if (!inRange(lines, i))
        return QString();
    // A comment line holds no value: the value is on the next line with words.
    if (checkLineComment(lines.at(i))) {
        ++i;
        while (inRange(lines, i)) {
            const QStringList tokens = getLinePure(lines, i);
            const bool usable = !tokens.isEmpty() && (marker.isEmpty() || !tokens.contains(marker));
            if (usable)
                break;
            ++i;
        }
    }
    return joinValueTokens(getLinePure(lines, i));
}

// --- write in place ----------------------------------------------------------

void MyFile::setValue(QStringList &lines, const QString &key, const QString &value, int start,
                      const QString &open, const QString &stop) const
{
    int i = indexOfValue(lines, key, start, stop);
    if (i < 0)
        return;
    if (!open.isEmpty())
        positionIndexValue(lines, i, open, stop);
    skipCommentLines(lines, i);
    if (!inRange(lines, i))
        return;

    const QString line = lines.at(i);
    QStringList tokens = setFormatLine(line);
    const bool startsWithKey = !tokens.isEmpty() && tokens.first() == key;
    QString old;
    if (tokens.size() <= 1) {
        old = tokens.value(0);
    } else {
        tokens.removeAll(key);
        old = tokens.join(Blank);
    }
    old.remove(QStringLiteral(";"));
    // Only the text after the key is the value: a key such as "x0" must keep
    // its name when its value is "0". A comment after the value stays as it is.
    const int from = startsWithKey ? line.indexOf(key) + key.size() : 0;
    const int end = qMax(from, DictionaryText::codeEnd(line));
    if (old.isEmpty() || (startsWithKey && tokens.size() == 1 && tokens.first() == key)) {
        // An empty value ("object ;") takes the new one before its ";".
        const int semicolon = line.left(end).indexOf(QLatin1Char(';'), from);
        if (startsWithKey && semicolon >= 0)
            lines[i] = line.left(semicolon) + value + line.mid(semicolon);
        return;
    }
    lines[i] = line.left(from) + line.mid(from, end - from).replace(old, value) + line.mid(end);
}

void MyFile::setValue(QStringList &lines, const QString &key, double value, int start, const QString &open,
                      const QString &stop) const
{
    setValue(lines, key, numberText(value), start, open, stop);
}

void MyFile::setValue(QStringList &lines, const QString &key, int value, int start, const QString &open,
                      const QString &stop) const
{
    setValue(lines, key, QString::number(value), start, open, stop);
}

void MyFile::setValue(QStringList &lines, const QString &key, bool value, const QString &trueText,
                      const QString &falseText, int start, const QString &open, const QString &stop) const
{
    setValue(lines, key, value ? trueText : falseText, start, open, stop);
}

void MyFile::setValue(QStringList &lines, const QString &key, int position, double value, int start,
                      const QString &stop) const
{
    const int i = indexOfValue(lines, key, start, stop);
    if (i < 0)
        return;
    QString line = lines.at(i);
    const int bracket = line.indexOf(QLatin1Char('('));
    int blanks = 0;
    for (int pos = bracket < 0 ? 0 : bracket + 1; pos < line.size(); ++pos) {
        if (line.at(pos) == QLatin1Char(' ')) {
            ++blanks;
            continue;
        }
        if (blanks != position)
            continue;
        int end = pos;
        while (end < line.size() && line.at(end) != QLatin1Char(' ') && line.at(end) != QLatin1Char(')'))
            ++end;
        line.replace(pos, end - pos, numberText(value));
        lines[i] = line;
        return;
    }
}

bool MyFile::rebuildGroup(QString &line, const QString &value, int column, int group, bool completeDecimal) const
{
    int open = 0;
    int close = 0;
    if (!groupBounds(line, group, open, close))
        return false;
    const QString oldText = line.mid(open + 1, close - open - 1);
    if (oldText.isEmpty())
        return false;
    QStringList elements = oldText.split(Blank, Qt::SkipEmptyParts);
    if (column < 0 || column >= elements.size())
        return false;

    QString newValue = value;
    // Only a whole number takes the ".0" of the number it replaces: "1e-07.0" is no number.
    const bool whole = !newValue.isEmpty() && std::all_of(newValue.cbegin(), newValue.cend(), [](QChar c) {
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+');
    });
    if (completeDecimal && whole && elements.at(column).contains(QStringLiteral(".0")))
        newValue += QStringLiteral(".0");
    elements[column] = newValue;

    QString rebuilt;
    for (const QString &element : qAsConst(elements))
        rebuilt += element + Blank;
    if (oldText.startsWith(Blank))
        rebuilt.prepend(Blank);
    else
        rebuilt.chop(1);
    line.replace(open + 1, close - open - 1, rebuilt);
    return true;
}

void MyFile::setValueLine(QString &line, const QString &value, int column, int group) const
{
    rebuildGroup(line, value, column, group, true);
}

void MyFile::setValueLine(QString &line, double value, int column, int group) const
{
    setValueLine(line, numberText(value), column, group);
}

void MyFile::setValueLine(QString &line, int value, int column, int group) const
{
    setValueLine(line, QString::number(value), column, group);
}

void MyFile::setValueVectorText(QStringList &lines, const QString &key, const QString &value, int column,
                                int start, const QString &open, int group, int offset) const
{
    int i = indexOfValue(lines, key, start, QString());
    if (i < 0)
        return;
    positionIndexValue(lines, i, open, QStringLiteral(")"));
    if (offset != -1)
        i += offset;
    while (inRange(lines, i) && checkLineComment(lines.at(i)))
        ++i;
    if (!inRange(lines, i))
        return;
    QString line = lines.at(i);
    setValueLine(line, value, column, group);
    if (!line.isEmpty())
        lines[i] = line;
}

void MyFile::setValueVector(QStringList &lines, const QString &key, double value, int column, int start,
                            const QString &open, int group, int offset) const
{
    setValueVectorText(lines, key, numberText(value), column, start, open, group, offset);
}

void MyFile::setValueVector(QStringList &lines, const QString &key, int value, int column, int start,
                            const QString &open, int group, int offset) const
{
    setValueVectorText(lines, key, QString::number(value), column, start, open, group, offset);
}

void MyFile::setValueVector_MultiRows(QStringList &lines, const QString &key, double value,
                                      const QList<int> &rows, int column) const
{
    setValueVector_MultiRows(lines, key, numberText(value), rows, column);
}

void MyFile::setValueVector_MultiRows(QStringList &lines, const QString &key, const QString &value,
                                      const QList<int> &rows, int column) const
{
    const int keyLine = indexOfValue(lines, key, 0, QString());
    if (keyLine < 0)
        return;
    QList<int> rowLines;
    for (int i = keyLine + 1; i < lines.size(); ++i)
        if (!checkLineComment(lines.at(i)))
            rowLines.append(i);
    for (int row : rows) {
        if (row < 0 || row >= rowLines.size())
            continue;
        QString line = lines.at(rowLines.at(row));
        setValueLine(line, value, column, 0);
        lines[rowLines.at(row)] = line;
    }
}

// --- structure edits -----------------------------------------------------------
// Each edit exists twice: in memory only, for a caller that writes the file
// once when its whole operation is done, and followed by saveFile.

void MyFile::insertFields(QStringList &lines, const QString &text, int index) const
{
    if (index < 0 || index > lines.size())
        lines.append(text);
    else
        lines.insert(index, text);
    // As a save would leave them: the text's empty lines go.
    lines = setFormatCleanFields(lines);
}

void MyFile::insertFields(const QString &path, QStringList &lines, const QString &text, int index) const
{
    if (index < 0 || index > lines.size())
        lines.append(text);
    else
        lines.insert(index, text);
    lines = setFormatField(lines);
    saveFile(path, lines);
}

void MyFile::insertFields(QStringList &lines, const QString &text, const QString &key, const QString &close) const
{
    insertFields(lines, text, searchIndexEndFunc(lines, key, close));
}

void MyFile::insertFields(const QString &path, QStringList &lines, const QString &text, const QString &key,
                          const QString &close) const
{
    insertFields(path, lines, text, searchIndexEndFunc(lines, key, close));
}

bool MyFile::deleteFunction(QStringList &lines, const QString &key, int start, const QString &open,
                            const QString &close) const
{
    const int i = indexOfValue(lines, key, start, QString());
    if (i < 0)
        return false;
    int depth = 0;
    bool opened = false;
    while (i < lines.size()) {
        const QString line = DictionaryText::code(lines.takeAt(i));
        if (line.contains(open)) {
            ++depth;
            opened = true;
        }
        if (line.contains(close))
            --depth;
        if (opened && depth == 0)
            break;
    }
    return true;
}

void MyFile::deleteFunction(const QString &path, QStringList &lines, const QString &key, int start,
                            const QString &open, const QString &close) const
{
    if (deleteFunction(lines, key, start, open, close))
        saveFile(path, lines);
}

bool MyFile::deleteValue(QStringList &lines, const QString &key, int start, const QString &openText,
                         const QString &closeText) const
{
    int i = indexOfValue(lines, key, start, QString());
    if (i < 0)
        return false;
    skipCommentLines(lines, i);
    if (inRange(lines, i)) {
        const QStringList tokens = cleanedTokens(lines.at(i));
        const bool opensOrCloses = tokens.contains(openText) || tokens.contains(closeText);
        if (!tokens.isEmpty() && !opensOrCloses)
            lines.removeAt(i);
    }
    return true;
}

void MyFile::deleteValue(const QString &path, QStringList &lines, const QString &key, int start,
                         const QString &openText, const QString &closeText) const
{
    if (deleteValue(lines, key, start, openText, closeText))
        saveFile(path, lines);
}

bool MyFile::deleteValueVector(QStringList &lines, const QString &key, int start, const QString &close) const
{
    const int i = indexOfValue(lines, key, start, close);
    if (i < 0)
        return false;
    const int end = searchIndexEndFunc(lines, i, close);
    if (end >= 0)
        lines.erase(lines.begin() + i, lines.begin() + end + 1);
    return true;
}

void MyFile::deleteValueVector(const QString &path, QStringList &lines, const QString &key, int start,
                               const QString &close) const
{
    if (deleteValueVector(lines, key, start, close))
        saveFile(path, lines);
}

bool MyFile::deleteValueVector(QStringList &lines, const QString &key, int row, int start, const QString &open,
                               const QString &close) const
{
    int i = indexOfValue(lines, key, start, close);
    if (i < 0)
        return false;
    positionIndexValue(lines, i, open, close);
    const int target = i + row + 1;
    if (row >= 0 && inRange(lines, target))
        lines.removeAt(target);
    return true;
}

void MyFile::deleteValueVector(const QString &path, QStringList &lines, const QString &key, int row, int start,
                               const QString &open, const QString &close) const
{
    if (deleteValueVector(lines, key, row, start, open, close))
        saveFile(path, lines);
}

bool MyFile::deleteValueVectorColumn(QStringList &lines, const QString &key, int column, int count, int start,
                                     const QString &stop) const
{
    const int i = indexOfValue(lines, key, start, stop);
    if (i < 0)
        return false;
    QString line = lines.at(i);
    rebuildGroup(line, QString(), column, 0, false);
    line.replace(QString::number(count) + QStringLiteral("("), QString::number(count - 1) + QStringLiteral("("));
    lines[i] = line;
    return true;
}

void MyFile::deleteValueVectorColumn(const QString &path, QStringList &lines, const QString &key, int column,
                                     int count, int start, const QString &stop) const
{
    if (deleteValueVectorColumn(lines, key, column, count, start, stop))
        saveFile(path, lines);
}

// --- key=value files -------------------------------------------------------------

QStringList MyFile::readVarLines(const QString &path) const
{
    bool opened = false;
    const QList<QByteArray> lines = readVarByteLines(path, &opened);
    QStringList decoded;
    decoded.reserve(lines.size());
    for (const QByteArray &line : lines)
        decoded.append(varLineText(line));
    return decoded;
}

QString MyFile::readVarFileString(const QString &path, const QString &key) const
{
    // A line without "=" holds no key, whatever its text (as for the reader and saveVarFile).
    QString value;
    for (const QString &line : readVarLines(path)) {
        if (line.contains(Separator.equal) && varKey(line) == key)
            value = line.mid(key.size() + 1);
    }
    return value;
}

Qt::CheckState MyFile::readVarFileCheckState(const QString &path, const QString &key) const
{
    bool ok = false;
    const int value = readVarFileString(path, key).toInt(&ok);
    return ok && value == 1 ? Qt::Checked : Qt::Unchecked;
}

// Edited as bytes: the other lines keep theirs (a description in Latin-1, a
// line ended by CR LF), and a file that holds the value already is not written.
bool MyFile::saveVarFile(const QString &path, const QString &value, const QString &key,
                         QString *errorString) const
{
    // A missing file is created; one that is there but cannot be read is left alone.
    bool opened = false;
    QList<QByteArray> lines = readVarByteLines(path, &opened);
    if (!opened && QFileInfo::exists(path)) {
        if (errorString)
            *errorString = whyNotEdited(path);
        return false;
    }

    if (!setVarLine(lines, key, value))
        return true;
    return writeBytes(path, joinByteLines(lines), errorString);
}

bool MyFile::setVarLine(QList<QByteArray> &lines, const QString &key, const QString &value)
{
    const QByteArray keyLine = key.toUtf8() + '=' + value.toUtf8();
    bool matched = false;
    bool changed = false;
    for (QByteArray &line : lines) {
        const bool crlf = line.endsWith('\r');
        if (varKey(varLineText(line)) != key || !line.contains('='))
            continue;
        matched = true;
        const QByteArray updated = crlf ? keyLine + '\r' : keyLine;
        if (line != updated) {
            line = updated;
            changed = true;
        }
    }
    if (!matched)
        lines.append(keyLine);
    return changed || !matched;
}

QList<QByteArray> MyFile::varByteLines(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    // The final line break ends the last line, it starts no new one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList MyFile::varLines(const QByteArray &text)
{
    QStringList decoded;
    for (const QByteArray &line : varByteLines(text))
        decoded.append(varLineText(line));
    return decoded;
}

QByteArray MyFile::withVarLines(const QByteArray &text, const QStringList &removed,
                                const QList<QPair<QString, QString>> &keyValues)
{
    QList<QByteArray> kept;
    for (const QByteArray &line : varByteLines(text)) {
        const QString key = varKey(varLineText(line));
        // Without words to remove, every line stays, empty ones too.
        const bool drop = !removed.isEmpty()
                          && (varLineText(line).isEmpty()
                              || std::any_of(removed.cbegin(), removed.cend(),
                                             [&key](const QString &part) { return key.contains(part); }));
        if (!drop)
            kept.append(line);
    }
    for (const auto &keyValue : keyValues)
        setVarLine(kept, keyValue.first, keyValue.second);
    return joinByteLines(kept);
}

bool MyFile::replaceVarLines(const QString &path, const QStringList &removed,
                             const QList<QPair<QString, QString>> &keyValues, QString *errorString) const
{
    // A missing file is created; one that is there but cannot be read is left alone.
    bool opened = false;
    const QList<QByteArray> lines = readVarByteLines(path, &opened);
    if (!opened && QFileInfo::exists(path)) {
        if (errorString)
            *errorString = whyNotEdited(path);
        return false;
    }
    const QByteArray before = joinByteLines(lines);
    const QByteArray after = withVarLines(before, removed, keyValues);
    // One write for the whole change: a failed one leaves the file as it was.
    if (opened && after == before)
        return true;
    return writeBytes(path, after, errorString);
}

bool MyFile::deleteVarFile(const QString &path, const QString &text, QString *errorString) const
{
    if (!QFileInfo::exists(path)) {
        if (errorString)
            *errorString = whyUnreadable(path);
        return false;
    }
    return replaceVarLines(path, {text}, {}, errorString);
}
