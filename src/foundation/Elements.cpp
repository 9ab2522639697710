/*
 * Makes the Qt widgets and layouts the forms are built from, each given an object name, and finds
 * them again under a parent by that name through ObjectSearch. Each maker returns a new widget or
 * layout with no parent, for the caller to place. createGridMain puts a titled frame, with
 * optional add, copy and remove buttons wired by slot name to a receiver, into a new grid.
 * checkValuesTxt rejects a line edit's number and restores the stored one, and deleteWidget clears
 * a widget's layout and children.
 */
#include "Elements.h"

#include "MyFile.h"
#include "ObjectSearch.h"
#include "SharedConstants.h"
#include "WheelFocusGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// A flat 20x20 icon button. The string-based SIGNAL/SLOT connection is resolved only at run time,
// so a receiver without the named slot leaves the button unconnected; a null receiver leaves it
// unconnected on purpose.
QPushButton *createRowButton(const QString &iconPath, const QString &toolTip, QObject *receiver, const char *slot)
{
    auto *button = new QPushButton;
    button->setFlat(true);
    button->setIcon(QIcon(iconPath));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(toolTip);
    if (receiver)
        QObject::connect(button, SIGNAL(clicked()), receiver, slot, Qt::AutoConnection);
    return button;
}

} // namespace

Elements::Elements(QObject *parent)
    : QObject(parent)
{
}

// --- widget makers ---

QLabel *Elements::createLbl(const QString &text, const QString &name, bool enabled)
{
    auto *label = new QLabel(text);
    // The grey style applies only while the label is disabled, so setEnabled() alone switches its
    // look.
    label->setStyleSheet(QStringLiteral("QLabel:disabled { ") + StyleSheet.greyText + QStringLiteral(" }"));
    // The name is prefixed with ObjectNames.lbl, so in createRowChk the label and the check box
    // can share one name and still be found apart.
    label->setObjectName(ObjectNames.lbl + name);
    label->setEnabled(enabled);
    return label;
}

QLineEdit *Elements::createTxt(const QString &text, const QString &objectName, const QString &placeholder,
                               bool enabled, const QString &styleSheet)
{
    auto *edit = new QLineEdit(text);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(placeholder);
    edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    edit->setStyleSheet(styleSheet);
    edit->setEnabled(enabled);
    return edit;
}

QComboBox *Elements::createCbo(const QStringList &items, const QString &current, const QString &objectName,
                               bool enabled)
{
    auto *combo = new QComboBox;
    WheelFocusGuard::install(combo);
    combo->setObjectName(objectName);
    combo->addItems(items);
    // A current value that is not among the items keeps the first item shown, as adding items to
    // an empty QComboBox selects index 0; with no items the index stays -1.
    const int index = items.indexOf(current);
    if (index >= 0)
        combo->setCurrentIndex(index);
    combo->setEnabled(enabled);
    return combo;
}

QCheckBox *Elements::createChk(const QString &text, bool checked, const QString &objectName, bool enabled)
{
    auto *check = new QCheckBox(text);
    check->setStyleSheet(StyleSheet.checkBox);
    check->setObjectName(objectName);
    check->setChecked(checked);
    check->setEnabled(enabled);
    check->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return check;
}

QHBoxLayout *Elements::createRowChk(const QString &layoutName, const QString &labelText, bool checked,
                                    const QString &name, bool enabled)
{
    auto *layout = new QHBoxLayout;
    layout->setObjectName(layoutName);
    // The check box has no text; the label beside it carries the text and follows the same enabled
    // state.
    layout->addWidget(createChk(QString(), checked, name, enabled));
    layout->addWidget(createLbl(labelText, name, enabled));
    return layout;
}

QRadioButton *Elements::createRdo(const QString &text, bool checked, const QString &objectName, bool enabled)
{
    auto *radio = new QRadioButton(text);
    radio->setObjectName(objectName);
    radio->setChecked(checked);
    radio->setEnabled(enabled);
    return radio;
}

QGridLayout *Elements::createGridMain(const QString &name, QObject *receiver, const QString &title, bool rowButtons,
                                      bool copyButton, const QStringList &addChoices)
{
    auto *grid = new QGridLayout;
    grid->setObjectName(ObjectNames.gridMain + name);

    auto *frame = new QFrame;
    // A fixed vertical policy keeps the frame at the height of its title and buttons.
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setObjectName(ObjectNames.vBoxBtn);

    auto *titleLabel = new QLabel(title);
    titleLabel->setStyleSheet(QStringLiteral("font-weight: bold;"));
    frameLayout->addWidget(titleLabel);

    // The expanding spacer pushes the optional combo and the buttons to the right edge.
    if (rowButtons) {
        auto *buttons = new QWidget;
        buttons->setObjectName(ObjectNames.widgetComboBoxAdd);
        auto *buttonLayout = new QHBoxLayout(buttons);
        buttonLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
        if (!addChoices.isEmpty()) {
            // CboStringDefault is put first and made current, so the combo starts on it rather
            // than on one of \a addChoices.
            buttonLayout->addWidget(
                createCbo(QStringList(CboStringDefault) + addChoices, CboStringDefault, ObjectNames.cboAdd, true));
        }
        buttonLayout->addWidget(createRowButton(QStringLiteral(":/Resources/addRow.png"), QStringLiteral("Add Row"),
                                                receiver, SLOT(on_btnAddRow_clicked())));
        if (copyButton)
            buttonLayout->addWidget(createRowButton(QStringLiteral(":/Resources/copyRow.png"),
                                                    QStringLiteral("Copy Row"), receiver,
                                                    SLOT(on_btnCopyRow_clicked())));
        buttonLayout->addWidget(createRowButton(QStringLiteral(":/Resources/removeRow.png"),
                                                QStringLiteral("Remove Row"), receiver,
                                                SLOT(on_btnDeleteRow_clicked())));
        frameLayout->addWidget(buttons);
    }

    // The grid holds only the frame, at row 0, column 0.
    grid->addWidget(frame, 0, 0);
    return grid;
}

// --- finders ---

QWidget *Elements::getWidget(QObject *parent, const QString &text, bool contains) const
{
    // With \a contains a name that merely contains \a text matches, else only an equal one; the
    // first match ObjectSearch::findFirst meets is returned.
    return ObjectSearch::findFirst<QWidget>(parent, [&](const QWidget *widget) {
        return contains ? widget->objectName().contains(text) : widget->objectName() == text;
    });
}

QFormLayout *Elements::getForm(QObject *parent, const QString &objectName) const
{
    return ObjectSearch::findNamed<QFormLayout>(parent, objectName);
}

QHBoxLayout *Elements::getHBox(QObject *parent, const QString &objectName) const
{
    return ObjectSearch::findNamed<QHBoxLayout>(parent, objectName);
}

QPushButton *Elements::getBtn(QObject *parent, const QString &objectName) const
{
    return ObjectSearch::findNamed<QPushButton>(parent, objectName);
}

QComboBox *Elements::getCbo(QObject *parent, const QString &objectName) const
{
    return ObjectSearch::findNamed<QComboBox>(parent, objectName);
}

QCheckBox *Elements::getChk(QObject *parent, const QString &objectName) const
{
    return ObjectSearch::findNamed<QCheckBox>(parent, objectName);
}

QGroupBox *Elements::getGrp(QObject *parent, const QString &objectName) const
{
    return ObjectSearch::findNamed<QGroupBox>(parent, objectName);
}

QLineEdit *Elements::getTxt(QObject *parent, const QString &objectName) const
{
    return ObjectSearch::findNamed<QLineEdit>(parent, objectName);
}

QTextEdit *Elements::getTxtEdit(QObject *parent, const QString &objectName) const
{
    return ObjectSearch::findNamed<QTextEdit>(parent, objectName);
}

QLabel *Elements::getLbl(QObject *parent, const QString &objectName) const
{
    return ObjectSearch::findNamed<QLabel>(parent, objectName);
}

QProgressBar *Elements::getProgressBar(QObject *parent, const QString &objectName) const
{
    return ObjectSearch::findNamed<QProgressBar>(parent, objectName);
}

// --- other ---

bool Elements::checkValuesTxt(QLineEdit *edit, double &stored, double minimum, double maximum)
{
    // A null edit returns false, the same as an accepted value, and leaves \a stored unchanged.
    if (!edit)
        return false;
    // Text that is no number gives 0 here, which is then checked like any other value.
    const double value = edit->text().toDouble();
    // A true from checkValue counts as a rejection: the edit shows \a stored again, takes the
    // rejected style, and the method returns true; otherwise \a stored takes the new value and it
    // returns false.
    if (supportFunctions.checkValue(value, minimum, maximum)) {
        edit->setText(MyFile::numberText(stored));
        edit->setStyleSheet(StyleSheet.lineEditRejected);
        return true;
    }
    edit->setStyleSheet(StyleSheet.lineEditValid);
    stored = value;
    return false;
}

void Elements::deleteWidget(QWidget *widget)
{
    if (!widget)
        return;
    // The layout does not own the widgets it arranges; they go with the children below.
    delete widget->layout();
    // children() is copied first because deleting a child changes the list; QPointer turns null
    // for a child already destroyed along with an earlier one, and deleting null does nothing.
    QList<QPointer<QObject>> children;
    for (QObject *child : widget->children())
        children.append(child);
    for (const QPointer<QObject> &child : children)
        delete child.data();
}
