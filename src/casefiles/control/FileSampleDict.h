/*
 * Declares the in-memory form of sampleDict: one record per sampling line, a record holding the
 * seven lines, and the file class. The class fills these records, reads them from ClassFile's
 * lines and writes them back as a whole dictionary.
 */
#pragma once

#include "ClassFile.h"

#include <QString>
#include <QStringList>

/// One straight sampling line of sampleDict.
struct TypeSampleDict
{
    QString type;
    QString axis;
    // Points are held as x, y, z, even though create_Sets_SampleDict takes its arguments as x, z,
    // y.
    double start[3] = {0, 0, 0};
    double end[3] = {0, 0, 0};
    // Points along the line. It is 0 when the file's text is not a whole number.
    int nPoints = 0;
};

/// The seven sampling lines s0 to s6.
struct SetsSampleDict
{
    TypeSampleDict s0;
    TypeSampleDict s1;
    TypeSampleDict s2;
    TypeSampleDict s3;
    TypeSampleDict s4;
    TypeSampleDict s5;
    TypeSampleDict s6;
};

/// system/sampleDict: formats, sampled fields and seven vertical sampling
/// lines. The application reads it when a case brings one and never needs to
/// write it, but can.
class FileSampleDict : public ClassFile
{
    Q_OBJECT

public:
    explicit FileSampleDict(const QString &projectFolder, QObject *parent = nullptr);

    int setInit();
    SetsSampleDict sets() const;
    QString fieldText(const QString &field) const;

    TypeSampleDict create_Sets_SampleDict(const QString &type, const QString &axis, double startX, double startZ,
                                          double startY, double endX, double endZ, double endY, int nPoints) const;
    QString createString_Sets_Item(const TypeSampleDict &set) const;
    QString createString_FileDefault() const override;
    int save() override;
    int load() override;
    TypeSampleDict load_Sets_Item(int line) const;

private:
    // The dictionary's key texts. The order of setNames is the order of s0..s6 in SetsSampleDict
    // and of setList().
    struct Keys {
        QString setFormat = QStringLiteral("setFormat");
        QString surfaceFormat = QStringLiteral("surfaceFormat");
        QString interpolationScheme = QStringLiteral("interpolationScheme");
        QString fields = QStringLiteral("fields");
        QString alpha1 = QStringLiteral("alpha1");
        QString sets = QStringLiteral("sets");
        QStringList setNames = {QStringLiteral("s0"), QStringLiteral("s1"), QStringLiteral("s2"),
                                QStringLiteral("s3"), QStringLiteral("s4"), QStringLiteral("s5"),
                                QStringLiteral("s6")};
        QString type = QStringLiteral("type");
        QString axis = QStringLiteral("axis");
        QString nPoints = QStringLiteral("nPoints");
        QString start = QStringLiteral("start");
        QString end = QStringLiteral("end");
    };

    // Both overloads give the seven sets in s0..s6 order. The non-const one lets a caller write
    // through the pointers.
    QList<TypeSampleDict *> setList();
    QList<const TypeSampleDict *> setList() const;
    QString fieldLine(const QString &name, const QString &text) const;
    void readPoint(int line, const QString &key, double point[3]) const;

    const Keys keys;
    // setInit() gives every line this type and axis.
    const QString typeUniform = QStringLiteral("uniform");
    const QString typeDistance = QStringLiteral("distance");
    const QString axisXyz = QStringLiteral("xyz");

    // The three format entries. setInit() copies them from setFormat, surfaceFormat and
    // interpolationScheme, and load() replaces them with the file's values.
    QString setFormatValue;
    QString surfaceFormatValue;
    QString interpolationSchemeValue;
    // The text after each field name in the fields list. fieldLine() leaves it out when it equals
    // the name.
    QString fieldU;
    QString fieldP_rgh;
    QString fieldAlpha1;
    // The held sets. They change only through setList()'s pointers.
    SetsSampleDict setsValue;
};
