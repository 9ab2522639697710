#pragma once

#include <QString>
#include <QStringList>

/// The one place every modal message box of the application passes through.
///
/// Logic code never builds a message box itself: it asks the installed sink,
/// so tests can replace the dialogs with a recorder that answers for the user
/// and code without widgets can still report. The application installs a
/// DialogMessageSink at start; until a sink is installed, every message is
/// refused loudly (a warning on the log channel, answer No).
class MessageSink
{
public:
    /// The box's icon. The numbers are those of QMessageBox::Icon, so the
    /// dialog sink hands them on unchanged.
    enum Icon { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };

    virtual ~MessageSink() = default;

    /// Shows \a text with \a icon under \a title. For a Question the result is
    /// true only when the answer was Yes; for every other icon it is false.
    /// May be called from any thread: a sink that cannot show a box on the
    /// calling thread says so and answers false.
    virtual bool show(const QString &title, const QString &text, Icon icon) = 0;

    /// The answers of askSave.
    enum SaveChoice { Save, Discard, Cancel };
    /// Asks \a text with the choices Save, Discard and Cancel (Save by
    /// default; a box closed without a choice answers Cancel). The base asks
    /// it with show() as a Question: Yes saves, No cancels, so a sink that
    /// cannot ask never discards anything.
    virtual SaveChoice askSave(const QString &title, const QString &text);

    /// Asks \a text with one button per entry of \a choices and a Cancel
    /// button; Enter takes the choice of index \a defaultChoice, Cancel
    /// when it is -1 (a question whose choices remove something keeps it by
    /// default). The index of the choice taken; -1 for Cancel or a box closed
    /// without a choice. The base asks it with show() as a Question: Yes
    /// takes the first choice, No (the default) cancels, so a sink that
    /// cannot ask never does more than the first, safest, choice offers.
    virtual int choose(const QString &title, const QString &text, const QStringList &choices,
                       int defaultChoice = 0);

    /// The sink in use: the installed one, or the refusing one.
    static MessageSink &current();

    /// Installs \a sink (not owned; it must outlive its installation);
    /// nullptr restores the refusing sink. Safe from any thread.
    static void install(MessageSink *sink);
};
