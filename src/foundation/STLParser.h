#pragma once

#include "Model.h"

#include <QString>
#include <QStringList>

class QFile;
class QVector3D;

/// Reads ASCII and binary STL surfaces into a Model and writes the Wavefront
/// OBJ twin the 3D view loads. Holds no state; nothing here shows a message
/// box, faults are reported on the debug channel only. Large files are read
/// and written with short-lived helper threads that touch nothing but the
/// text and the model at hand; every call returns after they have ended.
class STLParser
{
public:
    /// Verdict of the ASCII reader.
    enum parser_status {
        PARSER_OK = 0,
        PARSER_MALFORMED = 1
    };

    /// Reads \a folder/\a name.stl. A file exactly as long as its triangle count
    /// says a binary file is, is binary whatever its header holds (CAD exporters
    /// often start it with "solid"); any other file is ASCII when the first word
    /// of its first line contains "solid", else binary. A null folder or name,
    /// or a file that cannot be opened, gives an empty uninitialised model; a
    /// malformed file gives an uninitialised one and the debug line "Something
    /// wrong with the model". A surface that gives no usable model has the
    /// reason in \a whyRefused (words for the user, without the file's name).
    ///
    /// Refused as OpenFOAM's surface readers refuse them: a binary file whose
    /// records do not end where its size says, a corner that is not a finite
    /// number or has a coordinate beyond StlAsciiLines::MaxCoordinate, and a
    /// text line longer than StlAsciiLines::MaxLineBytes (refused before it is
    /// read whole).
    Model loadSTL(const QString &folder, const QString &name, QString *whyRefused = nullptr) const;
    /// loadSTL for the file at \a path, whatever its name.
    Model loadSTLFile(const QString &path, QString *whyRefused = nullptr) const;

    /// Why OpenFOAM's surface readers fail on the STL file at \a path although
    /// loadSTL reads it, or an empty text: a binary file whose header begins
    /// with "solid", which OpenFOAM reads as text.
    QString openFoamRefusal(const QString &path) const;

    /// Reads facets from the current position of \a file; sets \a status to
    /// PARSER_MALFORMED and stops at the first malformed line.
    Model readStlFile_ASCII(QFile &file, parser_status &status, QString *whyRefused = nullptr) const;
    /// Reads the 80-byte header, the triangle count and the 50-byte records.
    /// A count that does not fit the file size, a short read or a corner
    /// refused as above gives an uninitialised model and the debug line.
    Model readStlFile_BINARY(QFile &file, QString *whyRefused = nullptr) const;
    /// Reads three little-endian floats into \a vector; false when the file ends first.
    bool readVectorBinary(QFile &file, QVector3D &vector) const;

    /// Writes the OBJ text of \a model to \a pathObj unless a file is already
    /// there. False, with why in \a errorString, when it could not be written:
    /// no file is left at \a pathObj then (never a short or empty one).
    bool createOBJ_fromSTL(const Model &model, const QString &pathObj, QString *errorString = nullptr) const;
    /// The "v" lines, one per distinct vertex text, numbered by first
    /// appearance; \a keys receives the vertex texts in that order.
    QString writeVertexArray(Model model, QStringList &keys) const;
    /// One "vn" line per triangle.
    QString writeNormalArray(Model model) const;
    /// One "f" line per triangle, corners referring to their place in \a keys.
    QString writeFacets(Model model, const QStringList &keys) const;
};
