#include "MessageSink.h"

#include <QtGlobal>

#include <atomic>

namespace {

// Used while nothing is installed: a message that nobody can see must not
// vanish, so it goes to the log channel, and a question is answered No.
class RefusingMessageSink : public MessageSink
{
public:
    bool show(const QString &title, const QString &text, Icon icon) override
    {
        qWarning("%s: no message sink is installed; message refused (icon %d): %s", qUtf8Printable(title),
                 int(icon), qUtf8Printable(text));
        return false;
    }
};

std::atomic<MessageSink *> installedSink{nullptr};

} // namespace

MessageSink::SaveChoice MessageSink::askSave(const QString &title, const QString &text)
{
    return show(title, text, Question) ? Save : Cancel;
}

int MessageSink::choose(const QString &title, const QString &text, const QStringList &choices, int)
{
    if (choices.isEmpty())
        return -1;
    return show(title, text + QStringLiteral("\n\n") + choices.first() + QLatin1Char('?'), Question) ? 0 : -1;
}

MessageSink &MessageSink::current()
{
    static RefusingMessageSink refusing;
    MessageSink *sink = installedSink.load();
    return sink ? *sink : refusing;
}

void MessageSink::install(MessageSink *sink)
{
    installedSink.store(sink);
}
