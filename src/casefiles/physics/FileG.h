#pragma once

#include "ClassFile.h"

#include <QString>
#include <QStringList>

#include <array>

class QTreeWidget;

/// constant/g: the gravity vector and its dimension set.
class FileG : public ClassFile
{
    Q_OBJECT

public:
    FileG(const QString &projectFolder, QObject *parent = nullptr);

    void setInit();
    /// x, y and z in m/s2.
    std::array<double, 3> valueG() const;

    QString createString_FileDefault() const override;
    /// 0 read, 1 the file is missing (values unchanged), -1 no lines, no header,
    /// no "dimensions" or no "value" line.
    int load() override;
    /// Small enough for its page to show and write it whole.
    bool pageWritesWholeFile() const override { return true; }
    /// Writes the page's green component rows into the value line, then save().
    int save_Gravity(QTreeWidget *treeWidget);
    /// Range-checks the page's current row and stores it; true when rejected.
    bool checkValues(QTreeWidget *treeWidget);

    const QString keyValue = QStringLiteral("value");
    const QString keyDimensions = QStringLiteral("dimensions");

private:
    DimensionsPatches dimensions;
    std::array<double, 3> value{};
};
