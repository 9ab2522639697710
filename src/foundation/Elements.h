#pragma once

#include "SupportFunctions.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QWidget;

/// Makes the named widgets of the page forms, builds the frame that heads
/// every page and finds widgets and layouts under a page by object name.
///
/// The widgets made here have no parent: the layout or widget the caller
/// puts them into owns them. The finders search all descendants depth first
/// in child order and return the first match, or null.
class Elements : public QObject
{
    Q_OBJECT

public:
    explicit Elements(QObject *parent = nullptr);

    // --- widget makers ---
    /// A label named "lbl" + \a name.
    QLabel *createLbl(const QString &text, const QString &name, bool enabled);
    QLineEdit *createTxt(const QString &text, const QString &objectName, const QString &placeholder, bool enabled,
                         const QString &styleSheet);
    QComboBox *createCbo(const QStringList &items, const QString &current, const QString &objectName, bool enabled);
    QCheckBox *createChk(const QString &text, bool checked, const QString &objectName, bool enabled);
    /// A check box named \a name beside a label named "lbl" + \a name.
    QHBoxLayout *createRowChk(const QString &layoutName, const QString &labelText, bool checked,
                              const QString &name, bool enabled);
    QRadioButton *createRdo(const QString &text, bool checked, const QString &objectName, bool enabled);

    /// The page frame "gridMain_" + \a name: bold title and, with \a rowButtons,
    /// the Add (and with \a copyButton Copy) and Remove buttons connected to the
    /// receiver's on_btnAddRow_clicked(), on_btnCopyRow_clicked(), on_btnDeleteRow_clicked().
    QGridLayout *createGridMain(const QString &name, QObject *receiver, const QString &title, bool rowButtons,
                                bool copyButton, const QStringList &addChoices);

    // --- finders ---
    /// Object name equal to \a text, or containing it when \a contains is true.
    QWidget *getWidget(QObject *parent, const QString &text, bool contains = false) const;
    QFormLayout *getForm(QObject *parent, const QString &objectName) const;
    QHBoxLayout *getHBox(QObject *parent, const QString &objectName) const;
    QPushButton *getBtn(QObject *parent, const QString &objectName) const;
    QComboBox *getCbo(QObject *parent, const QString &objectName) const;
    QCheckBox *getChk(QObject *parent, const QString &objectName) const;
    QGroupBox *getGrp(QObject *parent, const QString &objectName) const;
    QLineEdit *getTxt(QObject *parent, const QString &objectName) const;
    QTextEdit *getTxtEdit(QObject *parent, const QString &objectName) const;
    QLabel *getLbl(QObject *parent, const QString &objectName) const;
    QProgressBar *getProgressBar(QObject *parent, const QString &objectName) const;

    // --- other ---
    /// True when rejected: the stored value is put back and the text turns red.
    bool checkValuesTxt(QLineEdit *edit, double &stored, double minimum, double maximum);
    /// Deletes the widget's layout and every child object; the widget itself stays.
    void deleteWidget(QWidget *widget);

private:
    SupportFunctions supportFunctions;
};
