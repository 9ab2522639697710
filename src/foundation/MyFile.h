#pragma once

#include "BoundedFile.h"
#include "SupportFunctions.h"

#include <QList>
#include <QObject>
#include <QSaveFile>
#include <QPair>
#include <QString>
#include <QStringList>

/// Reads, searches and edits OpenFOAM dictionary text line by line.
///
/// A file in memory is a QStringList, one element per line. Keys are found by
/// the first word of a line, blocks by counting the lines that hold their
/// brackets, and values are rewritten inside their own line so the rest of
/// the file keeps its layout. Indices are 0-based and -1 means "not found".
/// The engine keeps no state but the project its writes stay in; every file
/// is opened and closed within a call.
class MyFile : public QObject
{
    Q_OBJECT

public:
    MyFile() = default;
    /// A writer of the project in \a projectFolder: no write goes through a
    /// link out of it (BoundedFile::writable).
    explicit MyFile(const QString &projectFolder);
    void setProjectFolder(const QString &projectFolder) { m_projectFolder = projectFolder; }
    QString projectFolder() const { return m_projectFolder; }

    /// A number as every dictionary writes it (NumberText::toText).
    static QString numberText(double value);
    /// An OpenFOAM switch as OpenFOAM reads it: yes, on, true, y, t are on;
    /// no, off, false, n, f, none are off. \a ok (when given) is false for any other word.
    static bool switchValue(const QString &word, bool *ok = nullptr);
    /// The word that writes \a on in the pair of \a read (yes/no, on/off,
    /// true/false, y/n, t/f): \a read itself when it already says \a on. When
    /// \a read is no switch word, \a onWord or \a offWord.
    static QString switchWord(bool on, const QString &read, const QString &onWord, const QString &offWord);

    // --- file input and output ---
    /// The file's lines without empty ones; empty for a missing or unreadable file.
    /// \a digest, when given, receives fileDigest() of the very bytes read.
    QStringList readFile(const QString &path, QByteArray *digest = nullptr) const;
    /// Replaces the file with \a lines (0) or returns 1 when it cannot be written,
    /// leaving both the file and the list untouched. On success \a lines is normalised.
    /// \a errorString, when given, receives why the write failed (emptied on success);
    /// \a digest, on success, the digest of the bytes written.
    int saveFile(const QString &path, QStringList &lines, QString *errorString = nullptr,
                 QByteArray *digest = nullptr) const;
    /// A digest of the file's bytes, to tell whether they changed; null when
    /// the file is missing, cannot be read or holds more than \a limit bytes
    /// (the bound its reading has; by default the largest a case file has),
    /// which is known before any byte is read. An empty file has one.
    static QByteArray fileDigest(const QString &path, qint64 limit = BoundedFile::FieldBytes);
    /// fileDigest() of a file holding \a bytes.
    static QByteArray bytesDigest(const QByteArray &bytes);
    /// True when the file at \a path can be read and holds exactly \a bytes.
    static bool holdsBytes(const QString &path, const QByteArray &bytes);
    /// Copies \a source over \a target the way every file is written: a
    /// failed copy leaves \a target as it was. False when either side fails;
    /// \a errorString, when given, receives why.
    bool copyFile(const QString &source, const QString &target, QString *errorString = nullptr) const;
    /// Ends a write through \a file: its buffer is flushed and checked first
    /// (QSaveFile's commit() misses a failure of that last flush, a full disk,
    /// and would put a short file in place), then committed. False, the file
    /// cancelled and \a errorString saying why, when either fails.
    static bool commitSaveFile(QSaveFile &file, QString *errorString = nullptr);
    /// True when both files can be read and hold the same bytes; read in
    /// pieces, so neither file is held whole.
    bool sameContents(const QString &first, const QString &second) const;
    QStringList setFormatCleanFields(const QStringList &lines) const;
    QStringList setFormatField(const QStringList &lines) const;
    QStringList setFormatLine(const QString &line) const;
    QStringList getLinePure(const QStringList &lines, int i) const;

    // --- search ---
    /// The first line at or after \a start whose first word is \a key; -1 when
    /// none, or when a line containing \a stop comes first. \a unused is accepted
    /// for the callers that pass a fifth text and has no effect.
    int indexOfValue(const QStringList &lines, const QString &key, int start, const QString &stop,
                     const QString &unused = QString()) const;
    bool checkLineComment(const QString &line) const;
    int searchIndexEndFunc(const QStringList &lines, int i, const QString &close) const;
    int searchIndexEndFunc(const QStringList &lines, const QString &key, const QString &close) const;
    int searchIndexStartFunc(const QStringList &lines, int i, const QString &open) const;
    int searchIndexStartFunc(const QStringList &lines, const QString &key, const QString &open) const;
    /// Moves \a i from a key line to the line where its value starts.
    void positionIndexValue(const QStringList &lines, int &i, const QString &open, const QString &close) const;

    // --- read ---
    QStringList getLineclear(const QStringList &lines, int &i) const;
    QStringList getLineclear(const QStringList &lines, const QString &key) const;
    QStringList getValueLine(const QStringList &lines, int &i, const QString &marker) const;
    QString getValue(const QStringList &lines, int i, const QString &marker) const;
    QString getValue(const QStringList &lines, const QString &key, int start, const QString &stop) const;
    QString getValuePure(const QStringList &lines, int &i, const QString &marker) const;

    // --- write in place (memory only) ---
    void setValue(QStringList &lines, const QString &key, const QString &value, int start,
                  const QString &open, const QString &stop) const;
    void setValue(QStringList &lines, const QString &key, double value, int start, const QString &open,
                  const QString &stop) const;
    void setValue(QStringList &lines, const QString &key, int value, int start, const QString &open,
                  const QString &stop) const;
    void setValue(QStringList &lines, const QString &key, bool value, const QString &trueText,
                  const QString &falseText, int start, const QString &open, const QString &stop) const;
    /// Replaces number \a position of the parenthesised vector on the key line.
    void setValue(QStringList &lines, const QString &key, int position, double value, int start,
                  const QString &stop) const;
    void setValueLine(QString &line, const QString &value, int column, int group) const;
    void setValueLine(QString &line, double value, int column, int group) const;
    void setValueLine(QString &line, int value, int column, int group) const;
    void setValueVector(QStringList &lines, const QString &key, double value, int column, int start,
                        const QString &open, int group, int offset) const;
    void setValueVector(QStringList &lines, const QString &key, int value, int column, int start,
                        const QString &open, int group, int offset) const;
    void setValueVector_MultiRows(QStringList &lines, const QString &key, double value, const QList<int> &rows,
                                  int column) const;
    /// The same with the number as written: a value typed on a page keeps its digits.
    void setValueVector_MultiRows(QStringList &lines, const QString &key, const QString &value,
                                  const QList<int> &rows, int column) const;
    /// setValueVector with the number as written.
    void setValueVectorText(QStringList &lines, const QString &key, const QString &value, int column, int start,
                            const QString &open, int group, int offset) const;

    // --- structure edits ---
    // The overloads without a path edit the lines only and answer whether the
    // key was found; those with a path then save the file (when found).
    void insertFields(QStringList &lines, const QString &text, int index) const;
    void insertFields(const QString &path, QStringList &lines, const QString &text, int index) const;
    void insertFields(QStringList &lines, const QString &text, const QString &key, const QString &close) const;
    void insertFields(const QString &path, QStringList &lines, const QString &text, const QString &key,
                      const QString &close) const;
    bool deleteFunction(QStringList &lines, const QString &key, int start, const QString &open,
                        const QString &close) const;
    void deleteFunction(const QString &path, QStringList &lines, const QString &key, int start,
                        const QString &open, const QString &close) const;
    bool deleteValue(QStringList &lines, const QString &key, int start, const QString &openText,
                     const QString &closeText) const;
    void deleteValue(const QString &path, QStringList &lines, const QString &key, int start,
                     const QString &openText, const QString &closeText) const;
    bool deleteValueVector(QStringList &lines, const QString &key, int start, const QString &close) const;
    void deleteValueVector(const QString &path, QStringList &lines, const QString &key, int start,
                           const QString &close) const;
    bool deleteValueVector(QStringList &lines, const QString &key, int row, int start, const QString &open,
                           const QString &close) const;
    void deleteValueVector(const QString &path, QStringList &lines, const QString &key, int row, int start,
                           const QString &open, const QString &close) const;
    bool deleteValueVectorColumn(QStringList &lines, const QString &key, int column, int count, int start,
                                 const QString &stop) const;
    void deleteValueVectorColumn(const QString &path, QStringList &lines, const QString &key, int column,
                                 int count, int start, const QString &stop) const;

    // --- key=value files (the project file) ---
    // Lines may end with LF or CR LF; a line that is no UTF-8 reads as Latin-1.
    /// The file's lines (empty ones kept); empty for a missing or unreadable file.
    QStringList readVarLines(const QString &path) const;
    /// The text after the first "=" of the last line whose key is \a key.
    QString readVarFileString(const QString &path, const QString &key) const;
    Qt::CheckState readVarFileCheckState(const QString &path, const QString &key) const;
    /// Sets every line of \a key to key=value, or appends that line when none
    /// has the key (a missing file is created); the other lines keep their
    /// bytes. Nothing is written when the file holds that value already.
    /// False, with why in \a errorString, when the file could not be read or
    /// written: it is then as it was.
    bool saveVarFile(const QString &path, const QString &value, const QString &key,
                     QString *errorString = nullptr) const;
    /// Removes the empty lines and those whose key contains \a text. False,
    /// with why in \a errorString, when the file could not be read or written.
    bool deleteVarFile(const QString &path, const QString &text, QString *errorString = nullptr) const;
    /// Removes the empty lines and those whose key contains one of \a removed,
    /// then sets each key=value of \a keyValues as saveVarFile() does, in one
    /// write (none when nothing changed). False, with why in \a errorString,
    /// when the file could not be read or written: it is then as it was.
    bool replaceVarLines(const QString &path, const QStringList &removed,
                         const QList<QPair<QString, QString>> &keyValues, QString *errorString = nullptr) const;
    /// The key=value text \a text after replaceVarLines()' edit: with
    /// \a removed given, its empty lines and those whose key contains one
    /// of \a removed dropped; then each of \a keyValues set or appended.
    static QByteArray withVarLines(const QByteArray &text, const QStringList &removed,
                                   const QList<QPair<QString, QString>> &keyValues);
    /// The lines of key=value text, as readVarLines() gives those of a file.
    static QStringList varLines(const QByteArray &text);
    /// Writes \a bytes to \a path atomically (temporary file, then renamed):
    /// a failed write leaves the file as it was. The one writer of whole
    /// files: a pipe, a device or a folder at \a path, or a link to one or
    /// out of the project, is refused (BoundedFile::openToReplace). False,
    /// with why in \a errorString, when it could not be written.
    bool writeBytes(const QString &path, const QByteArray &bytes, QString *errorString = nullptr) const;

private:
    bool isKeyLine(const QString &line, const QString &key) const;
    QString clearLine(const QString &line) const;
    QStringList cleanedTokens(const QString &line) const;
    /// Moves \a i past comment lines (tested after clearing); stops at the list's end.
    void skipCommentLines(const QStringList &lines, int &i) const;
    QString joinValueTokens(const QStringList &tokens) const;
    /// Rebuilds group \a group of \a line with element \a column set to \a value.
    bool rebuildGroup(QString &line, const QString &value, int column, int group, bool completeDecimal) const;
    QStringList readTextLines(const QString &path, bool *opened, QByteArray *digest = nullptr) const;
    /// Why \a path cannot be opened for reading (empty when it can).
    static QString whyUnreadable(const QString &path);
    /// Why the file at \a path, there but unreadable, is not edited: the
    /// write's refusal when it has one (a link out of the project is named
    /// as such), else whyUnreadable.
    QString whyNotEdited(const QString &path) const;
    QList<QByteArray> readVarByteLines(const QString &path, bool *opened) const;
    /// Sets the lines of \a key to key=value or appends one; true when \a lines changed.
    static bool setVarLine(QList<QByteArray> &lines, const QString &key, const QString &value);
    static QList<QByteArray> varByteLines(const QByteArray &text);

    SupportFunctions m_support;
    QString m_projectFolder;
};
