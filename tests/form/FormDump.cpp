/*
 * Produces an indented text description of a main window's form: its named actions, then its
 * central widget, menu bar, status bar and docks, each walked recursively through its contents,
 * its named layout and its loose named children. For each object, only the properties whose text
 * differs from that of a freshly built default object of the same class are listed. Font, cursor,
 * palette, geometry and visibility are reported only where the widget marks them as set. Dumper
 * collects the lines in m_text and caches one default object per class name in m_defaults. Icons
 * are named by matching their rendered image against the PNG files under the :/Resources tree.
 */
#include "FormDump.h"

#include <QAction>
#include <QCheckBox>
#include <QDirIterator>
#include <QDockWidget>
#include <QFormLayout>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextStream>

#include <functional>
#include <map>
#include <memory>

namespace {

// Properties compared with a default object of the same class, in this order.
const char *const ComparedProperties[] = {
    "windowTitle", "title", "text", "toolTip", "icon", "iconSize", "checkable", "checked", "flat", "enabled",
    "sizePolicy", "minimumSize", "maximumSize", "contextMenuPolicy", "layoutDirection", "styleSheet", "alignment",
    "frameShape", "frameShadow", "lineWidth", "midLineWidth", "orientation", "minimum", "maximum", "value",
    "features", "allowedAreas", "floating", "editTriggers", "showGrid", "gridStyle", "sortingEnabled", "wordWrap",
    "verticalScrollBarPolicy", "horizontalScrollBarPolicy", "widgetResizable", "resizeMode", "itemAlignment",
    "lineWrapMode", "currentIndex", "accessibleName"};

// Maps a runtime class name to a function that builds a default-constructed object of that class,
// which serves as the baseline for property comparison. A class missing here gets no baseline, so
// every compared property it has is printed. The table is a function-local static, built once on
// the first call.
const std::map<QString, std::function<QObject *()>> &factories()
{
    static const std::map<QString, std::function<QObject *()>> table{
        {"QWidget", [] { return new QWidget; }},
        {"QPushButton", [] { return new QPushButton; }},
        {"QCheckBox", [] { return new QCheckBox; }},
        {"QLabel", [] { return new QLabel; }},
        {"QFrame", [] { return new QFrame; }},
        {"QGroupBox", [] { return new QGroupBox; }},
        {"QGraphicsView", [] { return new QGraphicsView; }},
        {"QScrollArea", [] { return new QScrollArea; }},
        {"QTableWidget", [] { return new QTableWidget; }},
        {"QTabWidget", [] { return new QTabWidget; }},
        {"QListWidget", [] { return new QListWidget; }},
        {"QTextBrowser", [] { return new QTextBrowser; }},
        {"QSlider", [] { return new QSlider; }},
        {"QDockWidget", [] { return new QDockWidget; }},
        {"QMenuBar", [] { return new QMenuBar; }},
        {"QMenu", [] { return new QMenu; }},
        {"QStatusBar", [] { return new QStatusBar; }},
        {"QMainWindow", [] { return new QMainWindow; }},
    };
    return table;
}

// Escapes backslashes first, so the backslashes added next for quotes, newlines and tabs are not
// doubled again. For example, a"b becomes "a\"b" and a line break becomes \n inside the quotes.
QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Named policies give their enumerator name; any value outside these seven falls through to "?".
QString policyName(QSizePolicy::Policy policy)
{
    switch (policy) {
    case QSizePolicy::Fixed: return QStringLiteral("Fixed");
    case QSizePolicy::Minimum: return QStringLiteral("Minimum");
    case QSizePolicy::Maximum: return QStringLiteral("Maximum");
    case QSizePolicy::Preferred: return QStringLiteral("Preferred");
    case QSizePolicy::Expanding: return QStringLiteral("Expanding");
    case QSizePolicy::MinimumExpanding: return QStringLiteral("MinimumExpanding");
    case QSizePolicy::Ignored: return QStringLiteral("Ignored");
    }
    return QStringLiteral("?");
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Alpha is shown only when the colour is not fully opaque, so QColor(255, 0, 0) gives "255,0,0"
// while QColor(255, 0, 0, 128) gives "255,0,0 alpha 128".
QString colourText(const QColor &colour)
{
    QString text = QStringLiteral("%1,%2,%3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    if (colour.alpha() != 255)
        text += QStringLiteral(" alpha %1").arg(colour.alpha());
    return text;
}

// Solid brushes show only their colour. NoBrush adds " no brush", and every other style adds "
// pattern" without naming which pattern it is.
QString brushText(const QBrush &brush)
{
    QString text = colourText(brush.color());
    if (brush.style() != Qt::SolidPattern)
        text += brush.style() == Qt::NoBrush ? QStringLiteral(" no brush") : QStringLiteral(" pattern");
    return text;
}

// Turns a property value into the text that is both compared with the default object's and
// printed. The caller must pass a property the object has. Enum properties become key names
// through the property's meta enum, and flag enums use valueToKeys so that combined bits are all
// named. Other values are rendered by their variant type.
QString valueText(const QObject *object, const char *name, const QVariant &value)
{
    const QMetaObject *meta = object->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(name));
    if (property.isEnumType()) {
        const QMetaEnum e = property.enumerator();
        return e.isFlag() ? QString::fromLatin1(e.valueToKeys(value.toInt())) : QString::fromLatin1(e.valueToKey(value.toInt()));
    }
    switch (value.userType()) {
    case QMetaType::QString: return quoted(value.toString());
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QSize: return sizeText(value.toSize());
    case QMetaType::QSizePolicy: {
        const auto policy = value.value<QSizePolicy>();
        return policyName(policy.horizontalPolicy()) + QLatin1Char('/') + policyName(policy.verticalPolicy());
    }
    case QMetaType::QIcon: return FormDump::iconName(value.value<QIcon>());
    // Types not handled above use QVariant::toString, so two values that both convert to the same
    // text, including empty text, count as equal and are not printed.
    default: return value.toString();
    }
}

QString fontText(const QFont &font)
{
    // Only what the form set, as the font's resolve mask tells.
    const uint set = font.resolve();
    // Parts keep this fixed order. For example, a font set only to 12pt and bold gives "12, bold".
    // Weight is reported only as bold or not bold, not as a numeric weight.
    QStringList parts;
    if (set & QFont::FamilyResolved)
        parts << quoted(font.family());
    if (set & QFont::SizeResolved)
        parts << QString::number(font.pointSize());
    if (set & QFont::WeightResolved)
        parts << (font.bold() ? QStringLiteral("bold") : QStringLiteral("not bold"));
    if (set & QFont::StyleResolved)
        parts << (font.italic() ? QStringLiteral("italic") : QStringLiteral("not italic"));
    if (set & QFont::UnderlineResolved)
        parts << (font.underline() ? QStringLiteral("underlined") : QStringLiteral("not underlined"));
    if (set & QFont::StrikeOutResolved)
        parts << (font.strikeOut() ? QStringLiteral("struck out") : QStringLiteral("no strike-out"));
    if (set & QFont::KerningResolved)
        parts << (font.kerning() ? QStringLiteral("kerning") : QStringLiteral("no kerning"));
    return parts.join(QStringLiteral(", "));
}

// Writes one line per colour role whose bit (bit index equals the role value) is set in the
// palette's resolve mask. Each line shows the Active brush, and adds the inactive and disabled
// brushes only when either differs, e.g. "palette Window: 255,255,255 (inactive 255,255,255,
// disabled 240,240,240)". Every line carries the indent, and the lines are joined by newlines into
// one string.
QString paletteText(const QPalette &palette, const QString &indent)
{
    QStringList lines;
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (!(palette.resolve() & (1u << role)))
            continue;
        const auto r = QPalette::ColorRole(role);
        const QString active = brushText(palette.brush(QPalette::Active, r));
        const QString inactive = brushText(palette.brush(QPalette::Inactive, r));
        const QString disabled = brushText(palette.brush(QPalette::Disabled, r));
        QString text = indent + QStringLiteral("palette ") + QString::fromLatin1(roles.valueToKey(role)) +
                       QStringLiteral(": ") + active;
        if (inactive != active || disabled != active)
            text += QStringLiteral(" (inactive ") + inactive + QStringLiteral(", disabled ") + disabled + QLatin1Char(')');
        lines << text;
    }
    return lines.join(QLatin1Char('\n'));
}

// Built for a single dump. It holds the window being described, the output lines, and the default
// objects it has created so far.
class Dumper
{
public:
    explicit Dumper(QMainWindow *window) : m_window(window) {}

    // Writes the sections in a fixed order: the window's own header and settings, its named
    // direct-child actions, central widget, menu bar, status bar, and then each direct-child dock
    // with the area it sits in. The result ends with a newline.
    QString run()
    {
        writeObject(m_window, QStringLiteral("window"), 0);
        const int depth = 1;
        // Only actions that are direct children and have an object name are written. Unnamed
        // actions are left out of the list.
        for (QAction *action : m_window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!action->objectName().isEmpty())
                writeAction(action, depth);
        }
        line(depth, QStringLiteral("central widget:"));
        // writeWidget returns at once on null, so a window without a central widget prints only
        // the heading. QMainWindow's menuBar() and statusBar() create an empty bar when the window
        // has none, so those two sections always have content.
        writeWidget(m_window->centralWidget(), QString(), depth + 1);
        line(depth, QStringLiteral("menu bar:"));
        writeWidget(m_window->menuBar(), QString(), depth + 1);
        line(depth, QStringLiteral("status bar:"));
        writeWidget(m_window->statusBar(), QString(), depth + 1);
        for (QDockWidget *dock : m_window->findChildren<QDockWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // The area is printed as its Qt::DockWidgetArea key name, for example
            // LeftDockWidgetArea.
            const QString area =
                QString::fromLatin1(QMetaEnum::fromType<Qt::DockWidgetArea>().valueToKey(m_window->dockWidgetArea(dock)));
            line(depth, QStringLiteral("dock in ") + area + QLatin1Char(':'));
            writeWidget(dock, QString(), depth + 1);
        }
        return m_text.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }

private:
    // Each depth level indents by two spaces, so depth 3 gives six spaces.
    void line(int depth, const QString &text) { m_text << QString(depth * 2, QLatin1Char(' ')) + text; }

    // Looks up the baseline by the exact runtime class name and creates it lazily from
    // factories(). m_defaults owns it until the Dumper is destroyed, so each class is built at
    // most once per dump. A class that is not in the table returns nullptr, and writeObject then
    // prints every compared property it has.
    QObject *defaultOf(const QObject *object)
    {
        const QString cls = QString::fromLatin1(object->metaObject()->className());
        auto found = m_defaults.find(cls);
        if (found == m_defaults.end()) {
            const auto factory = factories().find(cls);
            if (factory == factories().end())
                return nullptr;
            found = m_defaults.emplace(cls, std::unique_ptr<QObject>(factory->second())).first;
        }
        return found->second.get();
    }

    // The header reads "objectName ClassName", prefixed by place when one is given, e.g. "(0, 1)
    // okButton QPushButton". Properties follow in ComparedProperties order one level deeper. A
    // property is skipped when the class lacks it or when its text equals the default object's
    // text. Widgets then add their explicitly set attributes.
    void writeObject(QObject *object, const QString &place, int depth)
    {
        QString head = object->objectName() + QLatin1Char(' ') + QString::fromLatin1(object->metaObject()->className());
        if (!place.isEmpty())
            head = place + QLatin1Char(' ') + head;
        line(depth, head);
        QObject *base = defaultOf(object);
        for (const char *name : ComparedProperties) {
            if (object->metaObject()->indexOfProperty(name) < 0)
                continue;
            const QString value = valueText(object, name, object->property(name));
            if (base && valueText(base, name, base->property(name)) == value)
                continue;
            line(depth + 1, QString::fromLatin1(name) + QStringLiteral(": ") + value);
        }
        if (auto *widget = qobject_cast<QWidget *>(object))
            writeWidgetSettings(widget, depth + 1);
    }

    // Font and cursor appear only when the widget's WA_SetFont or WA_SetCursor attribute is set,
    // so values inherited from a parent are not repeated. The window reports its size, while other
    // widgets report position and size only when placed by hand. A widget that would stay hidden
    // when the window is shown is marked "hidden". The window's icon is always reported, as "none"
    // when it has none.
    void writeWidgetSettings(QWidget *widget, int depth)
    {
        if (widget->testAttribute(Qt::WA_SetFont))
            line(depth, QStringLiteral("font: ") + fontText(widget->font()));
        if (widget->testAttribute(Qt::WA_SetCursor))
            line(depth, QStringLiteral("cursor: ") +
                            QString::fromLatin1(QMetaEnum::fromType<Qt::CursorShape>().valueToKey(widget->cursor().shape())));
        if (hasOwnPalette(widget))
            m_text << paletteText(widget->palette(), QString(depth * 2, QLatin1Char(' ')));
        if (widget == m_window)
            line(depth, QStringLiteral("size: ") + sizeText(widget->size()));
        else if (isPlacedByHand(widget))
            line(depth, QStringLiteral("geometry: %1, %2, %3").arg(widget->x()).arg(widget->y()).arg(sizeText(widget->size())));
        if (widget != m_window && !widget->isVisibleTo(m_window))
            line(depth, QStringLiteral("hidden"));
        if (widget == m_window)
            line(depth, QStringLiteral("windowIcon: ") + FormDump::iconName(widget->windowIcon()));
    }

    /// Style sheets give the widgets they polish a palette of their own, made
    /// of the text and background roles only; a palette that also sets the
    /// bevel or tooltip roles is one the form set.
    static bool hasOwnPalette(const QWidget *widget)
    {
        if (!widget->testAttribute(Qt::WA_SetPalette))
            return false;
        // A role counts as set when its bit (bit index equals the role value) is set in the
        // resolve mask. Finding any one of the listed roles is enough to return true.
        const uint mask = widget->palette().resolve();
        for (const auto role : {QPalette::Light, QPalette::Midlight, QPalette::Dark, QPalette::Mid, QPalette::Shadow,
                                QPalette::ToolTipBase, QPalette::ToolTipText}) {
            if (mask & (1u << role))
                return true;
        }
        return false;
    }

    /// Whether \a layout or one of the layouts it holds places \a widget.
    static bool holds(const QLayout *layout, const QWidget *widget)
    {
        // Recurses into nested layouts. A null layout ends that branch, and spacer items match
        // neither test.
        if (!layout)
            return false;
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            if (item->widget() == widget || holds(item->layout(), widget))
                return true;
        }
        return false;
    }

    /// Widgets given a fixed geometry: on a plain parent, outside its layout.
    static bool isPlacedByHand(const QWidget *widget)
    {
        // A widget without a parent widget is never treated as placed by hand.
        const QWidget *parent = widget->parentWidget();
        return parent && !isManagedByParent(widget) && !holds(parent->layout(), widget);
    }

    /// Widgets that a container places itself (scroll area, tab widget, dock, main window).
    static bool isManagedByParent(const QWidget *widget)
    {
        // Checks the QObject parent rather than the parent widget. Children of main windows,
        // docks, menu bars and scroll areas, and children of objects whose name starts with qt_,
        // are positioned by their container and so get no geometry line.
        const QObject *parent = widget->parent();
        return qobject_cast<const QMainWindow *>(parent) || qobject_cast<const QDockWidget *>(parent)
               || qobject_cast<const QMenuBar *>(parent) || (parent && parent->objectName().startsWith(QLatin1String("qt_")))
               || qobject_cast<const QScrollArea *>(parent);
    }

    // Text is always written. The tooltip is written only when it differs from the text with its &
    // marks removed, so "&Open" with tooltip "Open" prints no tooltip line. Shortcut, checkable
    // state, icon and disabled state are written only when they are present or differ from the
    // usual default.
    void writeAction(QAction *action, int depth)
    {
        line(depth, action->objectName() + QStringLiteral(" QAction"));
        ++depth;
        line(depth, QStringLiteral("text: ") + quoted(action->text()));
        if (action->toolTip() != QString(action->text()).remove(QLatin1Char('&')))
            line(depth, QStringLiteral("toolTip: ") + quoted(action->toolTip()));
        if (!action->shortcut().isEmpty())
            line(depth, QStringLiteral("shortcut: ") + action->shortcut().toString());
        if (!action->isShortcutVisibleInContextMenu())
            line(depth, QStringLiteral("shortcut not shown in context menus"));
        if (action->isCheckable())
            line(depth, action->isChecked() ? QStringLiteral("checkable, checked") : QStringLiteral("checkable, unchecked"));
        if (!action->icon().isNull())
            line(depth, QStringLiteral("icon: ") + FormDump::iconName(action->icon()));
        if (!action->isEnabled())
            line(depth, QStringLiteral("disabled"));
        if (action->parent() != m_window)
            line(depth, QStringLiteral("parent: ") + action->parent()->objectName());
    }

    // Writes the widget's own header and settings, then its type-specific contents, then its named
    // layout, then any loose named children, each one level deeper. These calls recurse back here
    // for every widget they contain.
    void writeWidget(QWidget *widget, const QString &place, int depth)
    {
        if (!widget)
            return;
        writeObject(widget, place, depth);
        writeContents(widget, depth + 1);
        // Layouts without a name are the widget's own (a status bar's, say).
        if (QLayout *layout = widget->layout(); layout && !layout->objectName().isEmpty())
            writeLayout(layout, QString(), depth + 1);
        // Children the widget holds outside any layout, as the central area does.
        for (QWidget *child : widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // The following children are skipped: unnamed or qt_-prefixed children, separate
            // windows, children already written through the layout, and children placed by their
            // container. All children of a tab widget are also skipped, because writeContents
            // writes its pages as tabs.
            if (child->objectName().isEmpty() || child->objectName().startsWith(QLatin1String("qt_"))
                || child->isWindow() || holds(widget->layout(), child) || isManagedByParent(child)
                || qobject_cast<QTabWidget *>(widget))
                continue;
            writeWidget(child, QString(), depth + 1);
        }
    }

    void writeContents(QWidget *widget, int depth)
    {
        // Lists the bar's entries by menu name, or by action name when an entry has no menu. Each
        // direct-child QMenu is then written at this same depth.
        if (auto *menuBar = qobject_cast<QMenuBar *>(widget)) {
            QStringList menus;
            for (QAction *action : menuBar->actions())
                menus << (action->menu() ? action->menu()->objectName() : action->objectName());
            line(depth, QStringLiteral("menus on the bar: ") + menus.join(QStringLiteral(", ")));
            for (QMenu *menu : menuBar->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
                writeWidget(menu, QString(), depth);
        } else if (auto *menu = qobject_cast<QMenu *>(widget)) {
            QStringList entries;
            for (QAction *action : menu->actions())
                entries << (action->isSeparator() ? QStringLiteral("---") : action->objectName());
            line(depth, QStringLiteral("entries: ") + entries.join(QStringLiteral(", ")));
        } else if (auto *dock = qobject_cast<QDockWidget *>(widget)) {
            // The contents of docks and scroll areas are written with the label "content" and are
            // walked in full like any other widget.
            writeWidget(dock->widget(), QStringLiteral("content"), depth);
        } else if (auto *scroll = qobject_cast<QScrollArea *>(widget)) {
            writeWidget(scroll->widget(), QStringLiteral("content"), depth);
        } else if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            // Each page is labelled by its index and quoted tab text, e.g. tab 0 "General".
            for (int i = 0; i < tabs->count(); ++i)
                writeWidget(tabs->widget(i), QStringLiteral("tab %1 %2").arg(i).arg(quoted(tabs->tabText(i))), depth);
        } else if (auto *table = qobject_cast<QTableWidget *>(widget)) {
            line(depth, QStringLiteral("columns %1, rows %2").arg(table->columnCount()).arg(table->rowCount()));
            line(depth, QStringLiteral("horizontal header minimum section size %1")
                            .arg(table->horizontalHeader()->minimumSectionSize()));
            if (table->verticalHeader()->isHidden())
                line(depth, QStringLiteral("vertical header hidden"));
            // Writes one line per column header. A column without a header item reads "no item".
            // Alignment is added only when it is non-zero, and background only when a brush has
            // been set.
            for (int c = 0; c < table->columnCount(); ++c) {
                const QTableWidgetItem *item = table->horizontalHeaderItem(c);
                if (!item) {
                    line(depth, QStringLiteral("header %1: no item").arg(c));
                    continue;
                }
                QString text = QStringLiteral("header %1: %2").arg(c).arg(quoted(item->text()));
                if (item->font().bold())
                    text += QStringLiteral(", bold");
                if (item->textAlignment() != 0)
                    text += QStringLiteral(", alignment ") +
                            QString::fromLatin1(QMetaEnum::fromType<Qt::Alignment>().valueToKeys(item->textAlignment()));
                if (item->background().style() != Qt::NoBrush)
                    text += QStringLiteral(", background ") + brushText(item->background());
                line(depth, text);
            }
        } else if (auto *browser = qobject_cast<QTextBrowser *>(widget)) {
            const QTextDocument *doc = browser->document();
            // Writes a single line with the block count, the quoted plain text, and the first
            // block's font family and point size. The document's default font stands in when the
            // first block's family is empty or its point size is not positive.
            line(depth, QStringLiteral("document: %1 paragraph(s), text %2, font %3 %4pt")
                            .arg(doc->blockCount())
                            .arg(quoted(doc->toPlainText()))
                            .arg(quoted(doc->firstBlock().charFormat().fontFamily().isEmpty()
                                            ? doc->defaultFont().family()
                                            : doc->firstBlock().charFormat().fontFamily()))
                            .arg(doc->firstBlock().charFormat().fontPointSize() > 0
                                     ? doc->firstBlock().charFormat().fontPointSize()
                                     : doc->defaultFont().pointSizeF()));
        } else if (auto *list = qobject_cast<QListWidget *>(widget)) {
            line(depth, QStringLiteral("items %1").arg(list->count()));
        }
    }

    // Describes where item index sits in a layout. In a grid it reads "(row, column)", with a span
    // added unless it is 1x1, e.g. "(1, 2) span 1x3". In a form layout it reads "row 2 field",
    // with the role array indexed by QFormLayout::ItemRole. In any other layout it is the item
    // index, e.g. "#0".
    QString placeIn(QLayout *layout, int index)
    {
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            QString text = QStringLiteral("(%1, %2)").arg(row).arg(column);
            if (rowSpan != 1 || columnSpan != 1)
                text += QStringLiteral(" span %1x%2").arg(rowSpan).arg(columnSpan);
            return text;
        }
        if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            int row;
            QFormLayout::ItemRole role;
            form->getItemPosition(index, &row, &role);
            const char *roles[] = {"label", "field", "spanning"};
            return QStringLiteral("row %1 %2").arg(row).arg(QLatin1String(roles[role]));
        }
        return QStringLiteral("#%1").arg(index);
    }

    // The header shows spacing, reported separately for the horizontal and vertical directions in
    // grid and form layouts, and margins in left, top, right, bottom order. Each item is then
    // written under its place. Widgets and nested layouts recurse, and spacers show their size
    // hint and policies, e.g. "#2 spacer 40x20 Expanding/Minimum".
    void writeLayout(QLayout *layout, const QString &place, int depth)
    {
        QString head = layout->objectName() + QLatin1Char(' ') + QString::fromLatin1(layout->metaObject()->className());
        if (!place.isEmpty())
            head = place + QLatin1Char(' ') + head;
        const QMargins m = layout->contentsMargins();
        QString spacing;
        if (auto *grid = qobject_cast<QGridLayout *>(layout))
            spacing = QStringLiteral("spacing %1/%2").arg(grid->horizontalSpacing()).arg(grid->verticalSpacing());
        else if (auto *form = qobject_cast<QFormLayout *>(layout))
            spacing = QStringLiteral("spacing %1/%2").arg(form->horizontalSpacing()).arg(form->verticalSpacing());
        else
            spacing = QStringLiteral("spacing %1").arg(layout->spacing());
        line(depth, head + QStringLiteral(": ") + spacing +
                        QStringLiteral(", margins %1 %2 %3 %4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom()));
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            const QString where = placeIn(layout, i);
            if (QWidget *child = item->widget()) {
                // Reports, before writing the widget, when a widget held by this layout has a
                // different parent widget from the layout's own.
                if (child->parentWidget() != layout->parentWidget())
                    line(depth + 1, where + QStringLiteral(" parent differs: ") + child->parentWidget()->objectName());
                writeWidget(child, where, depth + 1);
            } else if (QLayout *sub = item->layout()) {
                writeLayout(sub, where, depth + 1);
            } else if (QSpacerItem *spacer = item->spacerItem()) {
                const QSizePolicy policy = spacer->sizePolicy();
                line(depth + 1, where + QStringLiteral(" spacer ") + sizeText(spacer->sizeHint()) + QLatin1Char(' ') +
                                    policyName(policy.horizontalPolicy()) + QLatin1Char('/') +
                                    policyName(policy.verticalPolicy()));
            }
        }
    }

    QMainWindow *m_window;
    // Holds one entry per output line, except that palette output is added as a single entry
    // containing several lines.
    QStringList m_text;
    // Holds the baseline objects, keyed by class name and owned here so they are deleted together
    // with the Dumper.
    std::map<QString, std::unique_ptr<QObject>> m_defaults;
};

} // namespace

namespace FormDump {

// Each call uses a fresh Dumper, so the default objects are rebuilt for every dump and freed when
// it returns.
QString dump(QMainWindow *window)
{
    return Dumper(window).run();
}

// A null icon gives "none". On the first call, every PNG under :/Resources, searched recursively,
// is loaded into a QIcon, rendered at 32x32 and stored under its path relative to :/Resources/,
// e.g. "icons/open.png". The given icon is rendered the same way, so both images go through
// identical scaling before the exact QImage comparison. The first match wins, and no match gives
// "?".
QString iconName(const QIcon &icon)
{
    if (icon.isNull())
        return QStringLiteral("none");
    static const QList<QPair<QString, QImage>> pictures = [] {
        QList<QPair<QString, QImage>> list;
        QDirIterator it(QStringLiteral(":/Resources"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QIcon picture;
            picture.addFile(path, QSize(), QIcon::Normal, QIcon::Off);
            list.append({path.mid(QStringLiteral(":/Resources/").size()), picture.pixmap(QSize(32, 32)).toImage()});
        }
        return list;
    }();
    const QImage image = icon.pixmap(QSize(32, 32)).toImage();
    for (const auto &[name, picture] : pictures) {
        if (picture == image)
            return name;
    }
    return QStringLiteral("?");
}

} // namespace FormDump
