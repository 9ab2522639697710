// The preferences page: the open project's author, e-mail, description, mesh
// and execution settings and the two programs it uses. The page holds no state
// of its own: it is built from the project model and written back by Save.
#include "MainTIDLOX.h"

#include "FileChooser.h"
#include "ProcessProject.h"
#include "RunProgress.h"
#include "RunSpan.h"
#include "RunStart.h"
#include "SolverEnd.h"
#include "SharedConstants.h"
#include "WorkAside.h"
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
    // After the save that asked: the fields it read are gone by then.
    connect(project, &ProcessProject::projectFileReadAgain, this, &MainTIDLOX::showPreferencesAgain,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
}

MainTIDLOX::PreferencesValues MainTIDLOX::shownPreferences() const
{
    // Edits not saved yet come back when the page is opened again.
    const QHash<QString, QString> edits =
        preferencesDraft.project && preferencesDraft.project == project ? preferencesDraft.edits : QHash<QString, QString>();
    PreferencesValues shown;
    shown.author = edits.value(project->keyAuthor, project->author());
    shown.email = edits.value(project->keyEmail, project->email());
    shown.description = edits.value(project->keyDescription, project->description());
    shown.openFoam = edits.value(project->keyPathOpenFoam, project->pathOpenFoam());
    shown.paraview = edits.value(project->keyBinParaview, project->binParaview());
    return shown;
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
    const QList<QPair<QString, QPair<QString, QString>>> values = {
        {project->keyAuthor, {fields.author->text(), project->author()}},
        {project->keyEmail, {fields.email->text(), project->email()}},
        {project->keyDescription, {fields.description->toPlainText(), project->description()}},
        {project->keyPathOpenFoam, {pathOf(fields.openFoam), project->pathOpenFoam()}},
        {project->keyBinParaview, {pathOf(fields.paraview), project->binParaview()}}};
    preferencesDraft = PreferencesDraft();
    preferencesDraft.project = project;
    for (const auto &value : values) {
        if (value.second.first != value.second.second)
            preferencesDraft.edits.insert(value.first, value.second.first);
    }
}

QGroupBox *MainTIDLOX::preferencesGeneral()
{
    const PreferencesValues shown = shownPreferences();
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
    rows->addRow(QStringLiteral("DateCreated"), new QLabel(project->dateCreated()));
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
    const PreferencesValues shown = shownPreferences();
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

// Where the last run stands, read from the run log's tail: reached the end
// time (as the solver ends a run), still under way, or neither (no log, no
// run, a run ended early or past another end time, a run whose fields
// diverged). The end time is the one the solver reads.
QString MainTIDLOX::runStatusIcon()
{
    const QString log = project->loadLog(ui->txtBrowserLog);
    const double time = support.getLastTimeRun(log);
    RunSpan span;
    const QString folder = project->pathGlobalProject();
    const QString environment = project->bashrcPath();
    WorkAside::run(this, QStringLiteral("Reading where the run ends"),
                   [&] { span = RunSpan::read(folder, environment); });
    const double endTime = span.endTime.value_or(0.0);
    const SolverEnd end = SolverEnd::read(log);
    const bool diverged = log.lastIndexOf(RunStart::divergedOpening()) > log.lastIndexOf(QStringLiteral("Time = "));
    if (diverged)
        return support.setImgLbl(IconClose, 20, false);
    if (time > 0 && RunProgress::isEnd(time, endTime, end.lastTimeDeltaT))
        return support.setImgLbl(IconCheck, 10, false);
    if (time > 0 && time < endTime && !end.endAfterLastTime)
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
        // Emptied, the e-mail is written empty.
        if (!project->email().isEmpty())
            changed_InfoSettings();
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
    if (project)
        saveShownPreferences();
}

QStringList MainTIDLOX::saveShownPreferences()
{
    PreferencesFields fields;
    if (!preferencesFields(fields))
        return {};
    const PreferencesValues typed = {fields.author->text(), fields.email->text(), fields.description->toPlainText(),
                                     pathOf(fields.openFoam), pathOf(fields.paraview)};
    return storePreferences(typed, &fields);
}

QStringList MainTIDLOX::savePreferences()
{
    if (!project || !ui->btnNameProject->text().contains(KeySave))
        return {};
    // The page shown holds what was typed last; closed, its draft does.
    PreferencesFields fields;
    if (preferencesFields(fields))
        return saveShownPreferences();
    return storePreferences(shownPreferences(), nullptr);
}

QStringList MainTIDLOX::storePreferences(const PreferencesValues &values, PreferencesFields *fields)
{
    // The values go in one write of the project file; a field emptied by the
    // user is written empty. Those refused here keep the page marked.
    QList<QPair<QString, QString>> stored = {{project->keyAuthor, values.author},
                                             {project->keyDescription, values.description}};
    QStringList refused;
    if (emailState(values.email) == EmailState::Invalid) {
        // The text is checked here too: Save may come before the field lost focus.
        if (fields)
            fields->email->setStyleSheet(StyleSheet.fieldInvalid);
        refused.append(QStringLiteral("the e-mail \"") + values.email + QStringLiteral("\" is no address"));
    } else {
        stored.append({project->keyEmail, values.email});
    }
    const QString openFoam = acceptOpenFoamFolder(values.openFoam, fields ? fields->openFoam : nullptr, stored);
    const QString paraview = acceptParaview(values.paraview, fields ? fields->paraview : nullptr, stored);
    for (const QString &why : {openFoam, paraview}) {
        if (!why.isEmpty())
            refused.append(why);
    }
    const bool written = project->saveSettings(stored);
    const QString failed = project->takeProjectFileReport();
    if (!failed.isEmpty()) {
        project->writeLog(ui->txtBrowserLog, failed, 50);
        support.msgError(failed.trimmed());
    }
    const bool accepted = refused.isEmpty() && written;
    // A refused or unwritten value is not stored, so the page still holds
    // unsaved input, kept for the next opening of the page.
    support.setTextPanelModify(ui->btnNameProject, !accepted, ui->dockWidgetBtns);
    if (accepted)
        preferencesDraft = PreferencesDraft();
    else if (fields)
        keepPreferencesDraft();
    if (!accepted && refused.isEmpty() && failed.isEmpty())
        refused.append(QStringLiteral("the project file was not written"));
    return accepted ? QStringList() : refused;
}

QString MainTIDLOX::acceptOpenFoamFolder(const QString &folder, QLabel *label,
                                         QList<QPair<QString, QString>> &values)
{
    // None chosen yet is no edit to keep: the field asks for one, and the
    // utilities say they lack it (openFoamMissingReason) until it is chosen.
    if (folder.isEmpty()) {
        if (label)
            refuseField(label);
        return QString();
    }
    if (folder == project->pathOpenFoam())
        return QString();
    // The model says why it refuses (no etc/bashrc under the folder).
    if (!project->acceptsOpenFoamFolder(folder)) {
        if (label)
            label->setStyleSheet(StyleSheet.fieldInvalid);
        return QStringLiteral("the OpenFoam folder ") + folder + QStringLiteral(" was refused");
    }
    values.append({project->keyPathOpenFoam, folder});
    return QString();
}

// ParaView is optional: no program is no refusal. One that is named is started
// from this path later, so only an executable file is kept.
QString MainTIDLOX::acceptParaview(const QString &program, QLabel *label, QList<QPair<QString, QString>> &values)
{
    if (program.isEmpty() || program == project->binParaview())
        return QString();
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) {
        support.msgError(UserMsg.notExecutable + Separator.newLine + QStringLiteral("(") + program
                         + QStringLiteral(")"));
        if (label)
            label->setStyleSheet(StyleSheet.fieldInvalid);
        return QStringLiteral("the ParaView program ") + program + QStringLiteral(" cannot be run");
    }
    values.append({project->keyBinParaview, program});
    return QString();
}
