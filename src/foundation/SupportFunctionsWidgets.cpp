// Unsaved-edit marks, widget effects and window placement of SupportFunctions.

#include "SupportFunctions.h"

#include "SharedConstants.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace {

// markedText appends this suffix when text is modified and strips it when the text is saved.
const QString MarkModified = Separator.blank + KeySave;
// A disabled icon keeps this share (percent) of its opacity.
constexpr int DisabledIconOpacity = 30;

} // namespace

// Searches every descendant push button of widget by object name. Only "btnSave" and "btnSaveAll"
// change; with a null widget nothing happens.
void SupportFunctions::changeIconSave(bool saveChanged, bool saveAllChanged, QWidget *widget) const
{
    if (!widget)
        return;
    const QList<QPushButton *> buttons = widget->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->objectName() == QLatin1String("btnSave")) {
            // The icon and the accessible name are switched together, so a screen reader reports
            // the same unsaved state the icon shows.
            setIconDimmedWhenDisabled(button, QIcon(saveChanged ? QStringLiteral(":/Resources/SaveChange.png")
                                                                : QStringLiteral(":/Resources/Save.png")));
            button->setAccessibleName(saveChanged ? AccessibleName.change : AccessibleName.save);
        } else if (button->objectName() == QLatin1String("btnSaveAll")) {
            setIconDimmedWhenDisabled(button, QIcon(saveAllChanged ? QStringLiteral(":/Resources/SaveAllChange.png")
                                                                   : QStringLiteral(":/Resources/SaveAll.png")));
            button->setAccessibleName(saveAllChanged ? AccessibleName.changeAll : AccessibleName.saveAll);
        }
    }
}

// Adds greyed, faded Disabled-mode pixmaps to a copy of icon; the normal mode keeps the original
// images.
void SupportFunctions::setIconDimmedWhenDisabled(QAbstractButton *button, const QIcon &icon) const
{
    if (!button)
        return;
    QIcon shown = icon;
    // Both sizes, so a screen scaled by two draws a sharp disabled icon too.
    for (const QSize &size : {button->iconSize(), button->iconSize() * 2}) {
        // Converting to ARGB32 guarantees 32-bit pixels, which is what lets each scan line be read
        // as QRgb values.
        QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        // An icon with nothing to draw at this size yields a null image, and that size is skipped.
        if (image.isNull())
            continue;
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(line[x]);
                // The alpha keeps 30 percent in integer arithmetic: 255 * 30 / 100 = 76, and a
                // fully transparent pixel stays 0.
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * DisabledIconOpacity / 100);
            }
        }
        shown.addPixmap(QPixmap::fromImage(image), QIcon::Disabled);
    }
    button->setIcon(shown);
}

namespace {

// When not modified, every occurrence of the mark is removed. When modified, the mark is added
// once, and it is skipped if KeySave already appears anywhere, so repeated calls never stack
// marks.
QString markedText(QString text, bool modified)
{
    if (!modified)
        return text.remove(MarkModified);
    if (!text.contains(KeySave))
        text += MarkModified;
    return text;
}

} // namespace

// The save button follows modified, while save-all is always shown as changed.
void SupportFunctions::setTextPanelModify(QPushButton *button, bool modified, QWidget *widget) const
{
    if (!button)
        return;
    button->setText(markedText(button->text(), modified));
    changeIconSave(modified, true, widget);
}

void SupportFunctions::setTextPanelModify(QCheckBox *check, bool modified, QWidget *widget) const
{
    if (!check)
        return;
    check->setText(markedText(check->text(), modified));
    changeIconSave(modified, true, widget);
}

// Only showing is animated; show false returns without touching the widget.
void SupportFunctions::effectAccordionWidget(bool show, QWidget *widget, const QString &direction,
                                             int duration) const
{
    if (!show || !widget)
        return;
    const QSize end = widget->sizeHint();
    // The animation grows from zero height for the vertical direction or zero width for the
    // horizontal one. For any other direction, start equals end and nothing visibly moves.
    QSize start = end;
    if (direction == EffectAccordionValues.vert)
        start.setHeight(0);
    else if (direction == EffectAccordionValues.horz)
        start.setWidth(0);
    // The animation is parented to the widget and deletes itself when stopped, so nothing has to
    // free it.
    auto *animation = new QPropertyAnimation(widget, "size", widget);
    animation->setDuration(duration);
    animation->setStartValue(start);
    animation->setEndValue(end);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Returns rich text holding one paragraph with one image of the given width, centred on request,
// for a label to display.
QString SupportFunctions::setImgLbl(const QString &path, int width, bool centred) const
{
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                          "\"http://www.w3.org/TR/REC-html40/strict.dtd\">"
                          "<html><head><meta name=\"qrichtext\" content=\"1\" />"
                          "<style type=\"text/css\">p, li { white-space: pre-wrap; }</style></head>"
                          "<body style=\" font-family:'Ubuntu'; font-size:11pt; font-weight:400; "
                          "font-style:normal;\">")
        + QStringLiteral("<p") + (centred ? QStringLiteral(" align=\"center\"") : QString())
        + QStringLiteral(" style=\" margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; "
                         "-qt-block-indent:0; text-indent:0px;\">")
        + QStringLiteral("<img src=\"") + path + QStringLiteral("\" width=\"") + QString::number(width)
        + QStringLiteral("\" /></p></body></html>");
}

void SupportFunctions::resizeExpandQtree(QTreeWidget *tree, bool expand) const
{
    if (!tree)
        return;
    // Expanding first lets the column resize measure the children as well.
    if (expand)
        tree->expandAll();
    for (int column = 0; column < tree->columnCount(); ++column)
        tree->resizeColumnToContents(column);
}

// Shows window centred over a visible owner, kept inside the owner's screen. With no owner, or a
// hidden one, the window appears wherever it already is.
void SupportFunctions::showCentredOver(QWidget *window, const QWidget *owner) const
{
    if (!window)
        return;
    if (owner && owner->isVisible()) {
        // adjustSize runs first so the frame size used for centring is the one that will be shown.
        window->adjustSize();
        QRect frame(QPoint(), window->frameGeometry().size());
        frame.moveCenter(owner->frameGeometry().center());
        if (const QScreen *screen = owner->screen()) {
            const QRect room = screen->availableGeometry();
            // The position is clamped to the available area. With room 0..1919 and width 800, a
            // centred left of 1400 becomes 1919 - 800 = 1119. qMax pins a window wider than the
            // room to its left edge.
            frame.moveLeft(qBound(room.left(), frame.left(), qMax(room.left(), room.right() - frame.width())));
            frame.moveTop(qBound(room.top(), frame.top(), qMax(room.top(), room.bottom() - frame.height())));
        }
        window->move(frame.topLeft());
    }
    window->show();
}
