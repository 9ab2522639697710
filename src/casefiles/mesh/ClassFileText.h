#pragma once

#include "BoundedFile.h"
#include "CaseFileConstants.h"
#include "DictionaryReading.h"
#include "DictionaryText.h"
#include "MyFile.h"
#include "SupportFunctions.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

/// The FoamFile header of one case file.
struct FoamFile
{
    double version = 0.0;
    QString format;
    QString className;
    QString location;
    QString object;
    bool hasLocation = false;
};

/// The exponents of a field's physical dimensions, in OpenFOAM's order.
struct DimensionsPatches
{
    int mass = 0;
    int length = 0;
    int time = 0;
    int temperature = 0;
    int quantity = 0;
    int current = 0;
    int luminousIntensity = 0;
};

/// The text side of every case file and the protocol every case file
/// follows: the frame every written dictionary shares (banner, FoamFile
/// block, closing rule), the whole-file writer, the reader into the engine's
/// line list, the readers of the header and of a dimensions line, and the
/// file's identity (name, path, default header), line list and save.
///
/// Save protocol: an existing file is rewritten from the object's lines
/// (read first when the object never read them, so an unread file is never
/// emptied); one gone since the object read it is written again from the
/// lines read, with the edits made since; one never read is written whole
/// from the class's default text and read back only when that write
/// succeeded. One user operation writes the file once: structure edits
/// change the lines in memory and the operation ends with one save. A
/// failed write keeps the file as it was and its reason in writeError().
///
/// Other writers: the object keeps a digest of the bytes it last read from
/// or wrote to its file. A write over bytes that changed since (another
/// window, an editor) first asks DiskChangeQuestion; Cancel and Reload keep
/// the file as it is on disk (Reload then reads it again, once the operation
/// is over, and says so with readAgainFromDisk). A project open read only
/// carries readOnlyProperty: every case file below it refuses to write.
///
/// Every text read is checked as OpenFOAM reads it: a file OpenFOAM refuses
/// is read as far as it goes and kept read only (readOnlyReason() says where
/// and why), and its save writes nothing. Every text about to be written is
/// checked the same way and not written when OpenFOAM would refuse it. A save
/// writes the lines it did not change as they were read: blank lines, tabs
/// and verbatim #{ #} code stay.
///
/// It holds no widget, so a case file derived from it alone may be built,
/// read and written on a worker thread.
class ClassFileText : public QObject
{
    Q_OBJECT

public:
    /// The property (true) of an ancestor that makes every write refused.
    static constexpr const char *readOnlyProperty = "tidloxReadOnly";

    /// Where a default header takes its location line from.
    enum class HeaderLocation { Folder, None };

    /// The bound of every range check: "no limit" is -rangeLimit to rangeLimit.
    static constexpr double rangeLimit = 99999999;

    /// Runs \a work, the reading of the big file \a relativePath that touches
    /// no object, and returns once it has ended.
    using ReadAside = std::function<void(const QString &relativePath, const std::function<void()> &work)>;
    /// From this size on a file takes longer to read than the window may
    /// stand still: it is read aside when a runner is set (BigReadsAside),
    /// OpenFOAM's reading of it made there too, and another object of its
    /// class reading it again, unchanged, takes what was read.
    static constexpr qint64 bigFileBytes = 256 * 1024;
    /// While it lives, a big file read on this thread is read through its
    /// runner (on a helper thread, say, while the windows paint); only keeping
    /// what was read happens here. A read that starts while the runner runs
    /// reads in place.
    class BigReadsAside
    {
    public:
        explicit BigReadsAside(ReadAside aside);
        ~BigReadsAside();
        BigReadsAside(const BigReadsAside &) = delete;
        BigReadsAside &operator=(const BigReadsAside &) = delete;

    private:
        const ReadAside m_aside;
        const ReadAside *const m_before;
    };

    explicit ClassFileText(QObject *parent = nullptr);

    QString createString_CabFile() const;
    QString createString_FoamFile(const FoamFile &header) const;
    FoamFile create_CabFile(double version, const QString &format, const QString &className,
                            const QString &object, const QString &location) const;
    FoamFile setEmpty_CabFile() const;
    DimensionsPatches create_Dim(int mass, int length, int time) const;

    int save_File(const QString &path, const FoamFile &header, const QString &body) const;
    QStringList read_file(const QString &path) const;
    FoamFile load_CabFile(const QStringList &lines, int index, bool withLocation) const;
    int load_Dim(DimensionsPatches &dimensions, const QStringList &lines, int index) const;

    /// Index of the line that is exactly the header key, or -1.
    int indexOf_CabFile(const QStringList &lines) const;

    /// The opening steps every loader shares: replaces \a lines with the file at
    /// \a path and reads its header. 0 read, 1 the file is missing (nothing
    /// changes), -1 the file has no lines or no "FoamFile" line (the lines stay
    /// replaced, the header is kept).
    int load_FileHeader(const QString &path, QStringList &lines, FoamFile &header, bool withLocation) const;

    /// Reads the file into the object: 0 read, 1 the file is missing (nothing
    /// changes), -1 malformed. Each case file reads its own values; the base
    /// reads the header.
    virtual int load();
    /// The save of the protocol above. 0 written, 1 not written (writeError()
    /// says why).
    virtual int save();
    /// Whether the object holds the text of its file as it was read or
    /// written last (with the edits made since): a file gone since is
    /// written again from that text, never from the values alone. False for
    /// a file never read (a new project's) or taken as defaults.
    bool holdsReadText() const;
    /// No text of the file is at hand to edit: none stands at path() and
    /// none was read, so the next write makes the file whole from the values.
    bool isUnwritten() const;
    /// Writes the whole default text over the file and, when written, reads it
    /// back with load(). 0 written, 1 not written.
    int createFile();
    /// The body of the file written whole, from the object's current values.
    virtual QString createString_FileDefault() const;

    /// The file's name, as its header's object ("controlDict").
    QString name() const;
    /// The file's full path: project folder, folder and name.
    QString path() const;
    /// The file's folder and name within the case ("system/controlDict").
    QString relativePath() const { return m_relativePath; }
    /// Why the last write of this object failed (the system's words); empty
    /// when the last write succeeded.
    QString writeError() const;
    /// What a page's save report says of this file after a save that answered
    /// \a status: "Created: " + path when there was no file before it,
    /// "Modified: " + path when its bytes changed, "Unchanged: " +
    /// path when the file already held them (it was left alone); otherwise "The file
    /// has not been saved.", the path and, when known, why. One line, ended by
    /// a line break.
    QString saveReport(int status) const;
    /// True when \a report tells of a failed save: it is empty (nothing said
    /// why) or holds a line of saveReport for a file that was not written.
    static bool isFailedReport(const QString &report);

    /// Why this file is shown read only, as the end of the sentence "... is
    /// shown read only: ..."; empty when its page may edit it. A file
    /// OpenFOAM refuses says its path, line and fault here.
    QString readOnlyReason() const { return m_readOnlyReason; }
    /// OpenFOAM's verdict on the text read last.
    DictionaryText::Verdict syntax() const { return m_syntax; }
    /// Why no text of the file was read at all (a pipe, a device, a file
    /// past its bound), naming it; empty when it was read. The object then
    /// holds this application's values, none of them the file's.
    QString readRefusal() const { return m_readRefusal; }
    /// Why the last load() could not read the file although OpenFOAM may:
    /// the file, the line when there is one, and what this application
    /// cannot read there. Empty when it read the file.
    QString loadFault() const { return m_loadFault; }
    /// Keeps the file read only for \a reason (the end of the sentence
    /// "... is shown read only: ..."): the project opens, its page writes nothing.
    /// A big file of a class that lets go of such text no longer holds it.
    void keepReadOnly(const QString &reason);

    /// Why the rows of this file's page are not read from it: the file is
    /// empty (nothing in it to lose), and the object holds this application's
    /// own values, which a save writes whole over it. Empty when the rows
    /// come from the file.
    QString defaultsReason() const { return m_defaultsReason; }
    /// Whether the file read last holds nothing but blanks: nothing to lose,
    /// so it may be written anew from this application's values.
    bool readEmpty() const { return m_readEmpty; }
    /// Whether this file's page shows and writes all of it (a damaged one is
    /// never written over): true for the small files (g,
    /// transportProperties, turbulenceProperties).
    virtual bool pageWritesWholeFile() const { return false; }
    /// Takes the file, which could not be read for \a reason, as holding the
    /// text createFile() would write: the object keeps the values it was
    /// built with, and its next save writes them whole over the file.
    void takeDefaultsFor(const QString &reason);

    /// Takes back the operation just made on this object when it wrote the
    /// file at once (Add, Copy, Remove, rename): the lines and values as they
    /// were before it, and the file too (written again, or removed when that
    /// operation created it). For a user operation on two files whose second
    /// write failed. 0 done (or nothing to take back), 1 the file could not be
    /// put back (writeError() says why; the object is back all the same).
    int takeBack();

    /// The lines in memory as OpenFOAM reads them, the files they include
    /// read from the file's folder. A text let go of (textDropped()) is read
    /// again from the file for it, and let go of again.
    DictionaryReading reading() const;
    /// The file is shown read only and its text is no longer held: nothing
    /// of it can be written, and a page shows it through reading().
    bool textDropped() const { return m_textDropped; }
    /// The lines read lack the long lists of a file read only by its values
    /// (readOnlyByItsValues), each list's lines kept empty: nothing writes them.
    bool listsNotHeld() const { return m_listsNotHeld; }
    /// The file OpenFOAM reads is there: the file itself or, when it is
    /// absent, its compressed twin (path() + ".gz"), which the object reads
    /// and keeps read only; or the file OpenFOAM reads in its place
    /// (openFoamReads()).
    bool existsForOpenFoam() const;
    /// The file OpenFOAM reads for this one, by its plain name (its
    /// compressed twin read when only that is there): path(), unless the
    /// program that reads it looks in another place first. A file read in
    /// another place is shown and kept read only: a write to path() would
    /// change nothing OpenFOAM reads.
    virtual QString openFoamReads() const { return path(); }

    /// The file holds bytes other than those this object last read or wrote:
    /// another writer (a window, a program, a step) wrote it since. False
    /// while it has seen none of them, and when the file is gone.
    bool changedOnDisk() const;
    /// changedOnDisk() for a file whose digest now is \a digestNow (taken
    /// on another thread: the window's reads no big file to tell).
    bool changedOnDisk(const QByteArray &digestNow) const;

signals:
    /// The file was read again after the user chose Reload over a change on disk.
    void readAgainFromDisk(const QString &path);

protected:
    /// Writes \a body whole over the file (with its header) and, when written,
    /// reads it back with load(). 0 written, 1 not written.
    int createFileWith(const QString &body);
    /// Fixes the file this object stands for: \a projectFolder / \a folder /
    /// \a fileName, and its default header (version 2.0, ascii, \a className,
    /// the file name as object, and \a folder as location when \a location says
    /// so). The header is set to that default.
    void setFile(const QString &projectFolder, const QString &folder, const QString &fileName,
                 const QString &className, HeaderLocation location);
    /// The header setFile made.
    FoamFile defaultHeader() const;
    /// load_FileHeader on this object's path, lines and header, the file
    /// read with readLines() (its digest and OpenFOAM's verdict kept).
    int loadHeader(bool withLocation);

    /// The lines createFile would write and read back, without writing: an
    /// operation on a missing file edits them and writes the file once.
    QStringList defaultLines() const;
    /// Writes the lines over the file (read first when never read and the file
    /// exists). 0 written, 1 not.
    int writeLines();
    /// Writes the lines read, with the edits made since, where the file is
    /// gone; a page shown read only writes them only as they were read. 0 written, 1 not.
    int writeAgain();
    /// Fills empty lines from the file when it exists: a file that appeared
    /// after the object last read (or that it never read) must not be edited
    /// or rewritten from an empty list, which would empty it.
    void readLinesIfUnread();
    /// Replaces the file with banner, header, \a body and closing rule. 0 written, 1 not.
    int writeWhole(const QString &body);
    /// Reads the file at path() into the lines as read_file() does, keeping
    /// its text for the save and OpenFOAM's verdict on it.
    void readLines();
    /// True for a case file that reads every value it shows as OpenFOAM
    /// does (reading()): a value whose ";" comes on a later line is read
    /// whole, so it is no reason to keep the file read only.
    virtual bool readsAsOpenFoam() const { return false; }
    /// Why OpenFOAM, which reads \a bytes (a text of this file about to be
    /// written), could not use them as this file; empty when it could. A
    /// write is refused for it.
    virtual QString writeRefusal(const QByteArray &bytes) const
    {
        Q_UNUSED(bytes)
        return QString();
    }
    /// The most bytes its file is read to (a compressed one as inflated);
    /// a larger file is refused, naming the bound.
    virtual qint64 readBound() const { return BoundedFile::DictionaryBytes; }
    /// Keeps \a reason as readOnlyReason() when none is kept yet (the first fault found is the one shown).
    void setReadOnly(const QString &reason);
    /// Whether a big text of this file is let go of once it is judged read
    /// only: true for a class whose page shows only what reading() gives and
    /// the values it read (a field, whose file a run fills with a value per cell).
    virtual bool dropsReadOnlyText() const { return false; }
    /// Whether \a read, OpenFOAM's reading of a big text of this file, holds
    /// a value that keeps the file read only whatever else it holds (a field
    /// given cell by cell): its long lists are then not held line by line,
    /// their lines kept empty (one word stands for what was in them), and
    /// the text is never written. Asked on the thread that reads the file,
    /// of a class that dropsReadOnlyText() only.
    virtual bool readOnlyByItsValues(const DictionaryReading &read) const
    {
        Q_UNUSED(read)
        return false;
    }
    /// Lets go of the text read when the file is read only, of bigFileBytes
    /// or more and dropsReadOnlyText(): the lines no longer held, every write
    /// refused. A later load() reads it again.
    void dropReadOnlyText();
    void clearReadOnly() { m_readOnlyReason.clear(); }
    /// Keeps the file read only when the first line of one of \a keys
    /// between lines \a start and \a end (-1: the last line) has a $
    /// reference or a # directive as its value: a page shows numbers and
    /// words, and its save would write what it showed in place of that value.
    /// A line index range, not a stop word: "#eval{ }" holds a "}" that is no
    /// block's end.
    void setReadOnlyOnUnshownValues(const QStringList &keys, int start = 0, int end = -1);
    /// Ends a load that cannot read the file: keeps \a why, at the line of
    /// the lines' \a index (-1: no line), as loadFault(). Returns -1.
    int unreadable(int index, const QString &why);
    /// The line of the file on disk (from 1) of the lines' \a index.
    int fileLine(int index) const;
    /// The value of the entry \a key on the lines' \a index as written,
    /// without the key, the ";" and a comment.
    QString valueTextAt(int index, const QString &key) const;
    /// Sets the entry at \a path (keys as written) to \a value in the lines,
    /// where OpenFOAM reads it: its value written in place, or, when its
    /// block holds no value of its own for it (none, or one copied by
    /// "$block;"), a line of its own before the block's closing brace, so
    /// that it comes last. Memory only. Empty when done; otherwise why not
    /// (the value is worked out, or read from another file), nothing changed.
    QString writeEntry(const QStringList &path, const QString &value);
    /// Sets word \a word of the value of the entry at \a path (its tokens as
    /// OpenFOAM splits them: "(" of a vector is word 0) to \a text, in the
    /// lines, the value's other bytes as written (blanks, comments). Memory
    /// only. Empty when done; otherwise why not (the value is not written in
    /// this file as it is read, or has no such word), nothing changed.
    QString writeEntryWord(const QStringList &path, int word, const QString &text);
    /// Gives the entry at \a path, written in the lines as it is read, the
    /// key \a key. False when it is not (nothing changed).
    bool renameEntry(const QStringList &path, const QString &key);
    /// A save refused before any write: keeps \a reason as the write error and returns 1.
    int refuseSave(const QString &reason);

    /// Puts \a value into \a status when one is given; returns \a value.
    static int setStatus(int *status, int value)
    {
        if (status)
            *status = value;
        return value;
    }

    /// The lines and \a Values an operation that writes at once is about to
    /// change, so that a failed write can put them back. Taken first by every
    /// such operation: it reads the lines when still unread and ends what
    /// takeBack() could undo.
    template <typename Values>
    struct Checkpoint {
        QStringList lines;
        Values values;
        bool fileExisted = false;
    };
    template <typename Values>
    Checkpoint<Values> checkpoint(const Values &values)
    {
        m_takeBack = nullptr;
        readLinesIfUnread();
        return {m_lines, values, fileExists()};
    }
    /// Ends an operation that writes at once, whose write answered \a status.
    /// Not written: the lines and \a values go back to \a before, so the
    /// object still says what its unchanged file says. Written: takeBack()
    /// can undo it. Returns \a status.
    template <typename Values>
    int settle(int status, Values &values, const Checkpoint<Values> &before)
    {
        if (status != 0) {
            m_lines = before.lines;
            values = before.values;
            return status;
        }
        m_takeBack = [this, &values, before] {
            m_lines = before.lines;
            values = before.values;
            return before.fileExisted;
        };
        return status;
    }

    /// Inserts a block of text built with a line break after every line at
    /// \a index (-1: at the end) into the lines, without leaving an empty line.
    /// Memory only: the operation saves once when it is done.
    void insertBlock(const QString &text, int index);
    /// The same on \a target.
    void insertBlock(QStringList &target, const QString &text, int index) const;

    QStringList m_lines;
    FoamFile m_header;
    MyFile file;
    SupportFunctions support;

    const QString keyFoamFile = QStringLiteral("FoamFile");
    const QString surfaceFormat = QStringLiteral("vtk");
    const QString setFormat = QStringLiteral("raw");
    const QString stlFormat = QStringLiteral("stl");
    const QString interpolationScheme = QStringLiteral("cellPoint");

private:
    QString framedText(const FoamFile &header, const QString &body) const;
    bool fileExists() const;
    /// Why the file is read only when OpenFOAM reads \a read in its place;
    /// \a fault says why that file cannot be read, empty when it was.
    QString elsewhereReason(const QString &read, const QString &fault) const;
    /// Reads the header of \a lines into \a header: 0 read, -1 no "FoamFile" line.
    int readHeader(const QStringList &lines, FoamFile &header, bool withLocation) const;
    /// True when \a now, a digest of the file as on disk now (null: gone or
    /// unreadable), is of bytes this object neither read nor wrote last.
    bool isOthersDigest(const QByteArray &now) const;
    /// 0 when \a lines may be written now; 1 refused (writeError() says why).
    int guardWrite(const QStringList &lines);
    /// load() and readAgainFromDisk, from the event loop once no box is open.
    void readAgainLater();
    /// Keeps \a text as the file's text on disk and makes the lines from it.
    void takeText(const QByteArray &text);
    /// The bytes OpenFOAM reads for the file, from \a source (openFoamReads())
    /// or its compressed twin, and what is made of them: on the runner of
    /// BigReadsAside when the file is big.
    struct FileReading;
    FileReading readFileText(const QString &source) const;
    /// The reading of the file OpenFOAM reads for this one, from \a source:
    /// the one another object of this class made of it, when the file is
    /// still as it read it; else read anew (aside when big, see BigReadsAside).
    std::shared_ptr<const FileReading> readFile(const QString &source) const;
    /// What tells this file's readings from those of others: path, class and bound.
    QString readingKey() const;
    /// The reading of a file kept under \a key while an object holds it
    /// (\a keep given: that one, made shareable); null when none is held. Any thread.
    static std::shared_ptr<const FileReading> sharedReading(const QString &key, const FileReading *keep = nullptr);
    /// \a bytes, the text of a big file in \a folder, without the lists of
    /// the values readOnlyByItsValues() finds: each list's lines kept, empty.
    QByteArray withoutListsNotShown(const QByteArray &bytes, const QString &folder) const;
    /// OpenFOAM's reading of \a lines as the engine keeps them.
    DictionaryReading readingOfLines(const QStringList &lines) const;

    /// The bytes OpenFOAM reads for the file, from \a source or its
    /// compressed twin, within readBound(); \a read says whether they were read.
    QByteArray sourceBytes(const QString &source, FileReading &read) const;
    /// The file's lines to write: the lines in memory, each one that is
    /// unchanged since the read written as it was read, with the blank lines
    /// that stood before it.
    QStringList linesToWrite() const;
    /// The one write of the file, of \a fileLines: refused while the project
    /// is read only, asked first (guardWrite) when the bytes on disk changed
    /// since this object saw them, and not made when OpenFOAM would not read
    /// them. Written, they are kept as the file's text. 0 written, 1 not.
    int writeChecked(const QStringList &fileLines);

    QString m_name;
    QString m_path;
    QString m_relativePath;
    /// The file read last (openFoamReads()), which the reasons of a read name.
    QString m_readFrom;
    FoamFile m_defaultHeader;
    QString m_writeError;
    /// Whether the last successful write changed the file's bytes.
    bool m_lastWriteChanged = true;
    /// Whether the last write found no file at its path.
    bool m_lastWriteCreated = false;
    QString m_readOnlyReason;
    QString m_loadFault;
    QString m_defaultsReason;
    bool m_readEmpty = false;
    /// Why the last reading found the file unreadable (a pipe, too large); empty when it read.
    QString m_readRefusal;
    DictionaryText::Verdict m_syntax;
    /// The text read or written last, line by line as on disk (empty lines
    /// kept), and for each of m_readLines the index of its line there.
    QStringList m_rawLines;
    QStringList m_readLines;
    QVector<int> m_rawIndex;
    /// The bytes of the text read last.
    qint64 m_readBytes = 0;
    /// The text read was let go of (dropReadOnlyText).
    bool m_textDropped = false;
    /// The lines read hold no list readOnlyByItsValues() found: nothing of them is written.
    bool m_listsNotHeld = false;
    /// What was read last, while the lines are those it holds: another
    /// object of this class reading the unchanged file takes it.
    std::shared_ptr<const FileReading> m_fromDisk;
    /// OpenFOAM's reading of the lines as they were, which reading() gives
    /// while they are those, and the files it included are as they were.
    struct KeptReading;
    mutable std::shared_ptr<const KeptReading> m_kept;
    /// Undoes the last operation settled as written; answers whether the file
    /// existed before it. Empty once anything else was written.
    std::function<bool()> m_takeBack;
    /// The digest of the bytes this object last read or wrote (null: the file
    /// was missing); meaningful once m_diskKnown.
    QByteArray m_diskDigest;
    bool m_diskKnown = false;
};
