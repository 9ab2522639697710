#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <QUrl>

/// The About window: the product's logo, version and a dated line, who made
/// it and how to reach the maker's support, and the maker's logo. A
/// parentless, modeless tool window that frees itself when closed and does
/// not keep the application running.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    AboutDialog();

    /// The maker's city, the English name of \a date's month and its year.
    static QString dateLine(const QDate &date);
    /// The maker's web page for the product (Help > Brenmoor).
    static QUrl makerWebPage();
};
