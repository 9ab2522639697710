#pragma once

#include "CaseFileConstants.h"
#include "MyFile.h"
#include "SupportFunctions.h"

#include <QObject>
#include <QString>
#include <QStringList>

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

/// The text side of every case file: the frame every written dictionary
/// shares (banner, FoamFile block, closing rule), the whole-file writer, the
/// reader into the engine's line list and the readers of the header and of a
/// dimensions line. It holds no widget, so a case file derived from it alone
/// may be built, read and written on a worker thread.
class ClassFileText : public QObject
{
    Q_OBJECT

public:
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

protected:
    /// Inserts a block of text built with a line break after every line at
    /// \a index (-1: at the end) and saves, without leaving an empty line.
    void insertBlock(const QString &path, QStringList &lines, const QString &text, int index) const;
    /// Fills an empty \a lines from the file at \a path when it exists: a file
    /// that appeared after the object last read (or that it never read) must
    /// not be rewritten from an empty list, which would empty it.
    void readLinesIfUnread(const QString &path, QStringList &lines) const;
    /// Writes an existing file back from \a lines, read first when never read. 0 written, 1 not.
    int rewriteFile(const QString &path, QStringList &lines) const;

    MyFile file;
    SupportFunctions support;

    const QString keyFoamFile = QStringLiteral("FoamFile");
    const QString surfaceFormat = QStringLiteral("vtk");
    const QString setFormat = QStringLiteral("raw");
    const QString stlFormat = QStringLiteral("stl");
    const QString interpolationScheme = QStringLiteral("cellPoint");
};
