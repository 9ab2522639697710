#pragma once

#include <QLocale>

/// Makes \a language the user's convention for typed numbers (QLocale()) while
/// it lives, whatever the desktop running the test says; the one before
/// comes back at the end, also when a check failed and returned.
class TypingLanguage
{
public:
    explicit TypingLanguage(QLocale::Language language)
    {
        QLocale::setDefault(QLocale(language));
    }
    ~TypingLanguage() { QLocale::setDefault(m_before); }
    TypingLanguage(const TypingLanguage &) = delete;
    TypingLanguage &operator=(const TypingLanguage &) = delete;

private:
    QLocale m_before;
};
