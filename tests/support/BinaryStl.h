#pragma once

#include <QByteArray>
#include <QVector3D>
#include <QtEndian>

#include <cstring>

// Pieces of a binary STL file: little-endian floats and counts, as the format
// stores them on every machine.
namespace BinaryStl {

inline void appendFloat(QByteArray &bytes, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    uchar le[4];
    qToLittleEndian(bits, le);
    bytes.append(reinterpret_cast<const char *>(le), 4);
}

inline void appendVector(QByteArray &bytes, const QVector3D &v)
{
    appendFloat(bytes, v.x());
    appendFloat(bytes, v.y());
    appendFloat(bytes, v.z());
}

// One 50-byte record: the normal, the three corners and a zero attribute count.
inline void appendFacet(QByteArray &bytes, const QVector3D &normal, const QVector3D &a, const QVector3D &b,
                        const QVector3D &c)
{
    appendVector(bytes, normal);
    appendVector(bytes, a);
    appendVector(bytes, b);
    appendVector(bytes, c);
    bytes.append(2, '\0');
}

// The 80-byte header (text padded with zero bytes, cut when longer) and the
// triangle count that open the file.
inline QByteArray header(const QByteArray &text, quint32 count)
{
    QByteArray bytes = text.leftJustified(80, '\0', true);
    uchar le[4];
    qToLittleEndian(count, le);
    bytes.append(reinterpret_cast<const char *>(le), 4);
    return bytes;
}

} // namespace BinaryStl
