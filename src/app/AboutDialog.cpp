/*
 * Builds the About window as one form layout of centred labels, top to bottom: product logo,
 * version, a dated line, a text naming the maker and its support contact, and the maker's logo,
 * with a spacer before and after the text. The maker's names, city, contact, page and logo
 * resource paths are file-level constants shared by the constructor and both static helpers.
 * dateLine and makerWebPage read no dialog state, so they can be called without building a window.
 */
#include "AboutDialog.h"

#include "SharedConstants.h"
#include "SupportFunctions.h"

#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QSpacerItem>

namespace {

const QString MakerFullName = QStringLiteral("Brenmoor Coastal Software");
const QString MakerShortName = QStringLiteral("Brenmoor");
const QString MakerCity = QStringLiteral("Plymouth");
const QString MakerSupport = QStringLiteral("support@brenmoor.example");
const QString MakerPage = QStringLiteral("https://www.brenmoor.example/tidlox");
const QString LogoProduct = QStringLiteral(":/Resources/logo_TIDlox_Full.png");
const QString LogoMaker = QStringLiteral(":/Resources/Logo-Brenmoor_Azul.png");

// The text may be the string that setImgLbl returns for a logo; each label gets its own object
// name.
QLabel *centred(const QString &text, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

QSpacerItem *spacer()
{
    // Both spacers expand both ways, so spare height goes into the gaps around the text rather
    // than stretching the labels.
    return new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Expanding);
}

} // namespace

AboutDialog::AboutDialog()
{
    setWindowTitle(QStringLiteral("About ") + NameProgram);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);

    const SupportFunctions support;
    const QString text = NameProgram + QStringLiteral(" was developed at ") + MakerFullName + QStringLiteral(" (")
                         + MakerShortName + QStringLiteral(").\n") + MakerShortName
                         + QStringLiteral(" offers dedicated user support for ") + NameProgram
                         + QStringLiteral(".\nFor more information, please contact: ") + MakerSupport;

    // Parented to the dialog, so it is the dialog's layout; rows appear in the order they are
    // added.
    auto *form = new QFormLayout(this);
    form->addRow(centred(support.setImgLbl(LogoProduct, 200, true), QStringLiteral("lblLogoAbout")));
    form->addRow(centred(StringVersion, QStringLiteral("lblVersionAbout")));
    // The date shown is today's date when the dialog is built.
    form->addRow(centred(dateLine(QDate::currentDate()), QStringLiteral("lblDateAbout")));
    form->addItem(spacer());
    form->addRow(centred(text, QStringLiteral("lblTextAbout")));
    form->addItem(spacer());
    form->addRow(centred(support.setImgLbl(LogoMaker, 200, true), QStringLiteral("lblMakerLogoAbout")));
}

QString AboutDialog::dateLine(const QDate &date)
{
    // The month name comes from the English locale whatever the system locale is, followed by
    // Separator.blank and the year as digits.
    return MakerCity + QStringLiteral(", ") + QLocale(QLocale::English).monthName(date.month())
           + Separator.blank + QString::number(date.year());
}

QUrl AboutDialog::makerWebPage()
{
    return QUrl(MakerPage);
}
