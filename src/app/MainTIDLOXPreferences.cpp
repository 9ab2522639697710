// The preferences page: the open project's author, e-mail, description, mesh
// and execution settings and the two programs it uses. The page holds no state
// of its own: it is built from the project model and written back by Save.
#include "MainTIDLOX.h"

#include "FileChooser.h"
#include "FileControlDict.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "ui_MainTIDLOX.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

const QString IconChooser = QStringLiteral(":/Resources/view.png");
const QString IconCheck = QStringLiteral(":/Resources/check.png");
const QString IconWait = QStringLiteral(":/Resources/wait.png");
const QString IconClose = QStringLiteral(":/Resources/close.png");
const QString ButtonOpenFoam = QStringLiteral("btnOpenFoamPreferences");
const QString ButtonParaview = QStringLiteral("btnParaviewPreferences");

// The project file's date when it holds one; otherwise the day the project's
// folder was made, as the file system tells it (a new project's file has no
// date, and nothing writes one later).
QString creationDate(const ProcessProject &project)
{
    if (!project.dateCreated().isEmpty())
        return project.dateCreated();
    const QDateTime born = QFileInfo(project.pathGlobalProject()).birthTime();
    return born.isValid() ? born.toString(MainTIDLOX::DateFormat) : QString();
}

enum class EmailState { Empty, Valid, Invalid };

EmailState emailState(const QString &text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("\\b[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,4}\\b")),
        QRegularExpression::CaseInsensitiveOption);
    if (text.isEmpty())
        return EmailState::Empty;
    return pattern.match(text).hasMatch() ? EmailState::Valid : EmailState::Invalid;
}

// The path a chooser label shows; its request to fill the field in is no path.
QString pathOf(const QLabel *label)
{
    return label->text() == UserMsg.fillInField ? QString() : label->text();
}

/// Where the chooser of a path opens: at the path shown, else in the user's home.
QString chooserStart(const QLabel *label)
{
    const QString shown = pathOf(label);
    return shown.isEmpty() ? FileChooser::homeFolder() : shown;
}

QPushButton *chooserButton(const QString &name, const QString &toolTip)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setFlat(true);
    button->setIcon(QIcon(IconChooser));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(28, 28);
    button->setToolTip(toolTip);
    return button;
}

QHBoxLayout *row(QWidget *first, QWidget *second)
{
    auto *box = new QHBoxLayout;
    box->addWidget(first);
    box->addWidget(second);
    return box;
}

QGroupBox *group(const QString &objectName, const QString &title, QFormLayout *rows)
{
    auto *box = new QGroupBox(title);
    box->setObjectName(objectName);
    box->setLayout(rows);
    return box;
}

void refuseField(QLabel *label)
{
    label->setText(UserMsg.fillInField);
    label->setStyleSheet(StyleSheet.fieldInvalid);
}

} // namespace

void MainTIDLOX::on_btnNameProject_clicked()
{
    createFormPreferences();
}

void MainTIDLOX::on_actionPreferences_triggered()
{
    createFormPreferences();
}

void MainTIDLOX::createFormPreferences()
{
    if (!project)
        return;
    ui->widgetPanel->setStyleSheet(StyleSheet.selectedRow);
    ui->widgetMainData->setStyleSheet(StyleSheet.selectedRow);
    setStyleDefaultPanelOptions();
    elements.deleteWidget(ui->widgetInputData);
    // A page that found its data missing may have hidden the central area.
    ui->widgetMainData->show();
    ui->widgetInputData->show();

    auto *form = new QFormLayout;
    form->setObjectName(ObjectNames.formInfoSettings);
    form->addRow(preferencesGeneral());
    form->addRow(preferencesProject());
    form->addRow(preferencesSettings());
    ui->widgetInputData->setLayout(form);
}

MainTIDLOX::PreferencesDraft MainTIDLOX::shownPreferences() const
{
    // Edits not saved yet come back when the page is opened again.
    if (preferencesDraft.project && preferencesDraft.project == project)
        return preferencesDraft;
    PreferencesDraft stored;
    stored.author = project->author();
    stored.email = project->email();
    stored.description = project->description();
    stored.openFoam = project->pathOpenFoam();
    stored.paraview = project->binParaview();
    return stored;
}

bool MainTIDLOX::preferencesFields(PreferencesFields &fields) const
{
    QWidget *page = ui->widgetInputData;
    fields.author = elements.getTxt(page, ObjectNames.txtAuthorPreferences);
    fields.email = elements.getTxt(page, ObjectNames.txtEmailPreferences);
    fields.description = elements.getTxtEdit(page, ObjectNames.txtDescriptionPreferences);
    fields.openFoam = elements.getLbl(page, ObjectNames.lblOpenFoamPreferences);
    fields.paraview = elements.getLbl(page, ObjectNames.lblParaviewPreferences);
    return fields.author && fields.email && fields.description && fields.openFoam && fields.paraview;
}

void MainTIDLOX::keepPreferencesDraft()
{
    PreferencesFields fields;
    if (!preferencesFields(fields))
        return;
    preferencesDraft.project = project;
    preferencesDraft.author = fields.author->text();
    preferencesDraft.email = fields.email->text();
    preferencesDraft.description = fields.description->toPlainText();
    preferencesDraft.openFoam = pathOf(fields.openFoam);
    preferencesDraft.paraview = pathOf(fields.paraview);
}

QGroupBox *MainTIDLOX::preferencesGeneral()
{
    const PreferencesDraft shown = shownPreferences();
    QLineEdit *author =
        elements.createTxt(shown.author, ObjectNames.txtAuthorPreferences, QString(), true, StyleSheet.fieldValid);
    QLineEdit *email =
        elements.createTxt(shown.email, ObjectNames.txtEmailPreferences, QString(), true, StyleSheet.fieldValid);
    auto *description = new QTextEdit;
    description->setObjectName(ObjectNames.txtDescriptionPreferences);
    description->setAcceptRichText(false);
    description->setPlainText(shown.description);
    description->setStyleSheet(StyleSheet.fieldValid);
    const QString lastModified = QFileInfo(project->pathFileProject()).lastModified().toString(DateFormat);

    auto *rows = new QFormLayout;
    rows->addRow(QStringLiteral("Author"), author);
    rows->addRow(QStringLiteral("Email"), email);
    rows->addRow(QStringLiteral("PathProject"), new QLabel(project->pathGlobalProject()));
    rows->addRow(QStringLiteral("DateCreated"), new QLabel(creationDate(*project)));
    rows->addRow(QStringLiteral("DateLastMod"), new QLabel(lastModified));
    rows->addRow(QStringLiteral("Description"), description);

    connect(author, &QLineEdit::editingFinished, this, &MainTIDLOX::changed_InfoSettings);
    connect(email, &QLineEdit::editingFinished, this, &MainTIDLOX::changedEmail_InfoSettings);
    connect(description, &QTextEdit::textChanged, this, &MainTIDLOX::changedDescription_InfoSettings);
    return group(QStringLiteral("grpGeneralInformation"), QStringLiteral("General Information"), rows);
}

QGroupBox *MainTIDLOX::preferencesProject()
{
    auto *status = new QLabel(runStatusIcon());
    status->setObjectName(QStringLiteral("lblRunStatusPreferences"));
    // Its own height only: growing, it took the page's spare height as an
    // empty row.
    status->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *rows = new QFormLayout;
    rows->addRow(QStringLiteral("typeMesh"), new QLabel(project->typeMesh()));
    rows->addRow(QStringLiteral("spaceMesh"), new QLabel(project->spaceMesh()));
    rows->addRow(QStringLiteral("executionType"), row(new QLabel(project->executionType()), status));
    return group(QStringLiteral("grpProjectInformation"), QStringLiteral("Project Information"), rows);
}

QGroupBox *MainTIDLOX::preferencesSettings()
{
    const PreferencesDraft shown = shownPreferences();
    QPushButton *openFoamButton = chooserButton(ButtonOpenFoam, QObject::tr("Open folder"));
    auto *openFoam = new QLabel(shown.openFoam);
    openFoam->setObjectName(ObjectNames.lblOpenFoamPreferences);
    QPushButton *paraviewButton = chooserButton(ButtonParaview, QObject::tr("Choose the program"));
    auto *paraview = new QLabel(shown.paraview);
    paraview->setObjectName(ObjectNames.lblParaviewPreferences);
    // A path picked and not saved yet looks as it did when it was picked.
    if (shown.openFoam != project->pathOpenFoam())
        openFoam->setStyleSheet(StyleSheet.lineEditValid);
    if (shown.paraview != project->binParaview())
        paraview->setStyleSheet(StyleSheet.lineEditValid);

    auto *rows = new QFormLayout;
    rows->addRow(QStringLiteral("OpenFoam folder"), row(openFoamButton, openFoam));
    rows->addRow(QStringLiteral("ParaView program"), row(paraviewButton, paraview));

    connect(openFoamButton, &QPushButton::clicked, this, &MainTIDLOX::on_btnOpenFoamPreferences_clicked);
    connect(paraviewButton, &QPushButton::clicked, this, &MainTIDLOX::on_btnParaviewPreferences_clicked);
    return group(QStringLiteral("grpSettings"), QStringLiteral("Settings"), rows);
}

// Where the last run stands, read from the last time line in the run log's
// tail: reached the end time, still under way, or neither (no log, no run).
QString MainTIDLOX::runStatusIcon()
{
    const QString log = project->loadLog(ui->txtBrowserLog);
    const double time = support.getLastTimeRun(log);
    const double endTime = project->controlDict ? project->controlDict->endTime() : 0.0;
    if (time > 0 && time == endTime)
        return support.setImgLbl(IconCheck, 10, false);
    if (time > 0 && time < endTime)
        return support.setImgLbl(IconWait, 20, false);
    return support.setImgLbl(IconClose, 20, false);
}

void MainTIDLOX::changed_InfoSettings()
{
    support.setTextPanelModify(ui->btnNameProject, true, ui->dockWidgetBtns);
    keepPreferencesDraft();
}

void MainTIDLOX::changedEmail_InfoSettings()
{
    QLineEdit *edit = elements.getTxt(ui->widgetInputData, ObjectNames.txtEmailPreferences);
    if (!edit)
        return;
    switch (emailState(edit->text())) {
    case EmailState::Empty:
        edit->setStyleSheet(StyleSheet.fieldValid);
        break;
    case EmailState::Valid:
        edit->setStyleSheet(StyleSheet.fieldValid);
        changed_InfoSettings();
        break;
    case EmailState::Invalid:
        edit->setStyleSheet(StyleSheet.fieldInvalid);
        break;
    }
}

// The description is one line of the project file: a typed or pasted line
// break goes at once, and the cursor stays where the user was typing.
void MainTIDLOX::changedDescription_InfoSettings()
{
    QTextEdit *edit = elements.getTxtEdit(ui->widgetInputData, ObjectNames.txtDescriptionPreferences);
    if (!edit)
        return;
    QString text = edit->toPlainText();
    if (text.contains(QLatin1Char('\n'))) {
        const int position = edit->textCursor().position();
        const int breaksBefore = text.left(position).count(QLatin1Char('\n'));
        text.remove(QLatin1Char('\n'));
        {
            const QSignalBlocker quiet(edit);
            edit->setPlainText(text);
        }
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(position - breaksBefore);
        edit->setTextCursor(cursor);
    }
    changed_InfoSettings();
}

void MainTIDLOX::on_btnOpenFoamPreferences_clicked()
{
    QLabel *label = elements.getLbl(ui->widgetInputData, ObjectNames.lblOpenFoamPreferences);
    if (label)
        setChosenPath(label, FileChooser::current().existingFolder(tr("Select OpenFoam directory"), chooserStart(label)));
}

void MainTIDLOX::on_btnParaviewPreferences_clicked()
{
    QLabel *label = elements.getLbl(ui->widgetInputData, ObjectNames.lblParaviewPreferences);
    if (!label)
        return;
    const QString program = FileChooser::current().existingFile(tr("Select Paraview binary"), chooserStart(label),
                                                                QStringLiteral("Bin Paraview (*)"));
    // Chosen here, by the user: ParaView may start it without asking.
    if (!program.isEmpty())
        consent.confirm(ProgramConsent::ParaviewProgram, program);
    setChosenPath(label, program);
}

// A cancelled chooser changes nothing: the label keeps the path it showed.
void MainTIDLOX::setChosenPath(QLabel *label, const QString &path)
{
    if (path.isEmpty())
        return;
    label->setText(path);
    label->setStyleSheet(StyleSheet.lineEditValid);
    changed_InfoSettings();
}

void MainTIDLOX::saveInfoSettings()
{
    if (!project)
        return;
    PreferencesFields fields;
    if (!preferencesFields(fields))
        return;

    // Each value is written on its own; the lines of those that could not be
    // written are told together at the end.
    QString failed;
    const auto written = [this, &failed](bool stored) {
        failed += project->takeProjectFileReport();
        return stored;
    };
    bool accepted = written(project->loadAuthor(fields.author->text(), true) == 0);
    accepted &= written(saveEmail(fields.email));
    accepted &= written(project->loadDescription(fields.description->toPlainText(), true) == 0);
    accepted &= written(saveOpenFoamFolder(fields.openFoam));
    accepted &= written(saveParaview(fields.paraview));
    if (!failed.isEmpty()) {
        project->writeLog(ui->txtBrowserLog, failed, 50);
        support.msgError(failed.trimmed());
    }
    // A refused or unwritten value is not stored, so the page still holds
    // unsaved input, kept for the next opening of the page.
    support.setTextPanelModify(ui->btnNameProject, !accepted, ui->dockWidgetBtns);
    if (accepted)
        preferencesDraft = PreferencesDraft();
    else
        keepPreferencesDraft();
}

// The text is checked here too: Save may come before the field lost focus.
bool MainTIDLOX::saveEmail(QLineEdit *edit)
{
    const QString text = edit->text();
    if (emailState(text) == EmailState::Invalid) {
        edit->setStyleSheet(StyleSheet.fieldInvalid);
        return false;
    }
    return project->loadEmail(text, true) == 0;
}

bool MainTIDLOX::saveOpenFoamFolder(QLabel *label)
{
    const QString folder = pathOf(label);
    if (folder.isEmpty()) {
        refuseField(label);
        return false;
    }
    // The model says why it refused (no etc/bashrc under the folder). A value
    // that only could not be written is no wrong value: its field stays.
    if (project->loadPathOpenFoam(folder, true) != 0) {
        if (!project->projectFileWriteFailed())
            label->setStyleSheet(StyleSheet.fieldInvalid);
        return false;
    }
    return true;
}

// ParaView is optional: no program is no refusal. One that is named is started
// from this path later, so only an executable file is kept.
bool MainTIDLOX::saveParaview(QLabel *label)
{
    const QString program = pathOf(label);
    if (program.isEmpty())
        return true;
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) {
        support.msgError(UserMsg.notExecutable + Separator.newLine + QStringLiteral("(") + program
                         + QStringLiteral(")"));
        label->setStyleSheet(StyleSheet.fieldInvalid);
        return false;
    }
    if (project->loadBinParaview(program, true) != 0 && project->projectFileWriteFailed())
        return false;
    if (project->binParaview() != program) {
        label->setStyleSheet(StyleSheet.fieldInvalid);
        return false;
    }
    return true;
}
