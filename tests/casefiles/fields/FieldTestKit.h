#pragma once

// A field file made for the tests and the patch editor tree the pages build.

#include "ClassPatches.h"
#include "MyTree.h"
#include "SharedConstants.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTreeWidget>

#include <memory>

// A field file as small as the real ones: the base does the work, this only
// names the file and offers every condition type.
class TestField : public ClassPatches
{
public:
    explicit TestField(const QString &projectDir, bool vector = false,
                       const QString &name = QStringLiteral("alpha.water"))
    {
        setField(projectDir, name, vector ? ClassName.volVectorField : ClassName.volScalarField,
                 HeaderLocation::None, LstTypePatches.all(), vector);
        setInit_Field(create_Dim(0, 0, 0), 0);
    }
    QStringList fileLines() const { return m_lines; }
    QList<DataPatches> &records() { return fieldContent.patches; }
};

// The patch editor as the panels build it: one row per patch, under it the
// field row with its condition combo box, under that the parameter rows.
struct PatchEditor {
    MyTree helper;
    std::unique_ptr<QTreeWidget> tree{new QTreeWidget};

    QString fieldName;

    explicit PatchEditor(const QString &field = QStringLiteral("alpha.water"))
        : fieldName(field)
    {
        tree->setColumnCount(3);
    }

    QTreeWidgetItem *patch(const QString &name)
    {
        auto *row = new QTreeWidgetItem(tree.get());
        row->setText(DataTree.name, name);
        return row;
    }

    // Rows: value (number or vector), inletValue or motionType, Ks, Cs.
    QTreeWidgetItem *field(QTreeWidgetItem *patchRow, const QString &condition, bool vector = false)
    {
        auto *combo = new QComboBox;
        combo->addItems(QStringList{CboStringDefault} + LstTypePatches.all());
        combo->setCurrentText(condition); // a type not offered leaves the placeholder, as on the pages
        QTreeWidgetItem *row = helper.createItemCbo(patchRow, fieldName, combo, false, QString(), false);
        if (vector) {
            auto *layout = new QHBoxLayout;
            for (const QString &name : {ObjectNames.txtTreeValue1, ObjectNames.txtTreeValue2,
                                        ObjectNames.txtTreeValue3}) {
                auto *edit = new QLineEdit(QStringLiteral("0"));
                edit->setObjectName(name);
                layout->addWidget(edit);
            }
            helper.createItemVector(row, QStringLiteral("value"), layout, false, QString(), false);
            auto *motion = new QComboBox;
            motion->addItems({QStringLiteral("flap"), QStringLiteral("piston"), QStringLiteral("solitary")});
            helper.createItemCbo(row, QStringLiteral("motionType"), motion, false, QString(), false);
        } else {
            helper.createItem(row, QStringLiteral("value"), QStringLiteral("0"), QString(), false);
            helper.createItem(row, QStringLiteral("inletValue"), QStringLiteral("0"), QString(), false);
        }
        helper.createItem(row, QStringLiteral("Ks"), QStringLiteral("0"), QString(), false);
        helper.createItem(row, QStringLiteral("Cs"), QStringLiteral("0"), QString(), false);
        return row;
    }

    void setCondition(QTreeWidgetItem *fieldRow, const QString &condition)
    {
        helper.getItemCbo(fieldRow, DataTree.value)->setCurrentText(condition);
    }

    void setVector(QTreeWidgetItem *row, const QStringList &components)
    {
        const QStringList names = {ObjectNames.txtTreeValue1, ObjectNames.txtTreeValue2, ObjectNames.txtTreeValue3};
        for (int i = 0; i < 3; ++i)
            helper.getItemTxtVector(row, names.at(i), DataTree.value)->setText(components.at(i));
    }

    QString vectorText(QTreeWidgetItem *row) const
    {
        QStringList words;
        for (const QString &name : {ObjectNames.txtTreeValue1, ObjectNames.txtTreeValue2, ObjectNames.txtTreeValue3})
            words.append(helper.getItemTxtVector(row, name, DataTree.value)->text());
        return words.join(QLatin1Char(' '));
    }
};

