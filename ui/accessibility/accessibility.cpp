// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "widgets/fixedwindow.h"
#include "widgets/optionbutton.h"
#include "widgets/pushbutton.h"
#include "widgets/slotlabel.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRegion>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#ifdef NIROMAR_ATSPI
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#endif

using namespace Qt::StringLiterals;

namespace accessibility {
namespace {

// Whether any of the control stands in its window's view: within every frame
// around it and the window, and not only under the window's scroll bars, where
// the window is too large for the screen and scrolls (ScreenFit).
bool inView(const QWidget *control)
{
    const QWidget *window = control->window();
    QRect box = control->rect();
    for (const QWidget *inner = control; inner != window; inner = inner->parentWidget())
        box = box.translated(inner->pos()).intersected(inner->parentWidget()->rect());
    QRegion view(window->rect());
    for (const QScrollBar *bar : window->findChildren<QScrollBar *>(Qt::FindDirectChildrenOnly)) {
        if (bar->isVisible())
            view -= bar->geometry();
    }
    return view.intersects(box);
}

// A control out of view is not showing, as in a scrolled view of any toolkit.
QAccessible::State placed(QAccessible::State state, const QWidget *control)
{
    state.offscreen = !inView(control);
    return state;
}

// Tells assistive technology as controls come into the view of a window, or go
// out of it: the window scrolls by moving them, and shrinks to the screen.
// Qt itself tells of neither.
class ViewWatcher : public QObject {
    Q_OBJECT

public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize)
            && QAccessible::isActive() && watched->isWidgetType()) {
            QWidget *window = static_cast<QWidget *>(watched)->window();
            // Once for all the controls that a scroll moves together.
            if (window->isVisible() && !window->property(kPending).toBool()) {
                window->setProperty(kPending, true);
                QTimer::singleShot(0, window, [window] { tell(window); });
            }
        }
        return false;
    }

private:
    static constexpr char kPending[] = "accessibility-view-pending";
    static constexpr char kOutOfView[] = "accessibility-out-of-view";

    static void tell(QWidget *window)
    {
        window->setProperty(kPending, false);
        for (QWidget *control : window->findChildren<QWidget *>()) {
            QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control);
            if (!control->isVisible() || !interface || !interface->isValid())
                continue;
            const bool outOfView = interface->state().offscreen;
            if (control->property(kOutOfView).toBool() == outOfView)
                continue;
            control->setProperty(kOutOfView, outOfView);
            QAccessibleEvent event(control,
                                   outOfView ? QAccessible::ObjectHide : QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&event);
        }
    }
};

// A window or a question's frame: it lists only the children assistive
// technology may use, and finds at a point the control a click there reaches,
// the one drawn on top where controls overlap (a button over a label, an option
// over the one above it), not the first child whose box holds the point.
class ContainerInterface : public QAccessibleWidget {
public:
    ContainerInterface(QWidget *container, QAccessible::Role role)
        : QAccessibleWidget(container, role)
    {
    }

    QAccessible::State state() const override
    {
        return placed(QAccessibleWidget::state(), widget());
    }

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface *child(int index) const override { return children().value(index); }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(children().indexOf(child));
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        QWidget *hit = widget()->childAt(widget()->mapFromGlobal(QPoint(x, y)));
        while (hit && hit->parentWidget() != widget())
            hit = hit->parentWidget();
        return hit ? usable(hit) : nullptr;
    }

private:
    static QAccessibleInterface *usable(QWidget *child)
    {
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(child);
        return interface && interface->isValid() ? interface : nullptr;
    }

    QList<QAccessibleInterface *> children() const
    {
        QList<QAccessibleInterface *> list;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (QAccessibleInterface *interface =
                    child && !child->isWindow() ? usable(child) : nullptr)
                list << interface;
        }
        return list;
    }
};

// The questionnaire is the main window; the instructions and the result, shown
// modally before and over it, are dialogs, which screen readers read out whole
// as they open.
class WindowInterface : public ContainerInterface {
public:
    explicit WindowInterface(FixedWindow *window)
        : ContainerInterface(window, window->kind() == FixedWindow::Kind::Main
                                         ? QAccessible::Window
                                         : QAccessible::Dialog)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = ContainerInterface::state();
        state.modal = widget()->isModal();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString text = ContainerInterface::text(kind);
        return kind == QAccessible::Name ? spokenText(text) : text;
    }
};

// A score slot is there for the program alone: to assistive technology it is no
// object at all, so no window lists it and no event tells of it.
class SlotInterface : public QAccessibleWidget {
public:
    explicit SlotInterface(QWidget *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    bool isValid() const override { return false; }
};

// A label reads as its text.
class LabelInterface : public QAccessibleWidget {
public:
    explicit LabelInterface(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QAccessible::State state() const override
    {
        return placed(QAccessibleWidget::state(), widget());
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? spokenText(static_cast<QLabel *>(widget())->text())
                                         : QAccessibleWidget::text(kind);
    }
};

// A button, named by its caption. Its actions do what a click does, and only
// where a click would: a window that a modal window blocks takes no click and
// no key, and so no action either.
class ButtonInterface : public QAccessibleWidget {
public:
    ButtonInterface(QAbstractButton *button, QAccessible::Role role)
        : QAccessibleWidget(button, role)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? spokenText(button()->text())
                                         : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = placed(QAccessibleWidget::state(), widget());
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{clickAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        const QWindow *modal = QGuiApplication::modalWindow();
        if (modal && modal != widget()->window()->windowHandle())
            return;
        if (action == clickAction())
            click();
        else
            QAccessibleWidget::doAction(action);
    }

protected:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

private:
    virtual QString clickAction() const = 0;
    virtual void click() = 0;
};

class PushButtonInterface : public ButtonInterface {
public:
    explicit PushButtonInterface(PushButton *button)
        : ButtonInterface(button, QAccessible::Button)
    {
    }

private:
    QString clickAction() const override { return pressAction(); }
    // Later, as Qt's own buttons do, so that the bus has its answer before a
    // modal window the press opens holds the program.
    void click() override { button()->animateClick(); }
};

// An option stands where a click selects it (the whole button), and its action
// selects it.
class OptionInterface : public ButtonInterface {
public:
    explicit OptionInterface(OptionButton *button)
        : ButtonInterface(button, QAccessible::RadioButton)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = ButtonInterface::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

private:
    QString clickAction() const override { return toggleAction(); }
    void click() override { button()->click(); }
};

#ifdef Q_OS_LINUX
// Qt's AT-SPI bridge joins the accessibility bus once the session bus has told
// it where that bus is, and until then drops what happens: on a loaded machine
// the first window is shown and takes the focus before the answer comes, and a
// screen reader would hear nothing of it. So, as the bridge comes up, it is
// told again where the focus is.
class FocusReplay : public QAccessible::ActivationObserver {
public:
    FocusReplay() = default;
    Q_DISABLE_COPY_MOVE(FocusReplay)

    void accessibilityActiveChanged(bool active) override
    {
        // The bridge turns active before it builds what sends its events.
        if (active && !m_active)
            QTimer::singleShot(0, qApp, &FocusReplay::replay);
        m_active = active;
    }

private:
    static void replay()
    {
        if (QWidget *focus = QApplication::focusWidget()) {
            QAccessibleEvent event(focus, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }

    bool m_active = false;
};
#endif

#ifdef NIROMAR_ATSPI
// Qt 6.4's bridge tells of a new name with the object itself where AT-SPI
// wants the name (AtSpiAdaptor::notify, NameChanged), so a screen reader has
// nothing to say: Orca logs "bad content sent to speak()" when Programmer
// changes its caption, and then takes the object for an old name. The program
// sends name changes itself, as AT-SPI has them, on the bridge's own
// connection, so that they come from the object they tell of, and keeps the
// bridge's from going out.
namespace atspi {

// The bridge's connection to the accessibility bus, which it names so.
const QString kConnection = u"a11y"_s;
const QString kObjectPath = u"/org/a11y/atspi/accessible/"_s;

// An object on the bus: the connection that offers it, and its path there.
struct Reference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const Reference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Reference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

bool sentNameChange(QAccessibleEvent *event)
{
    QDBusConnection bus(kConnection);
    QAccessibleInterface *interface = event->accessibleInterface();
    if (!bus.isConnected() || !interface || !interface->isValid())
        return false;
    static const QMetaType registered = qDBusRegisterMetaType<Reference>();
    static_cast<void>(registered);
    QDBusMessage signal =
        QDBusMessage::createSignal(kObjectPath + QString::number(QAccessible::uniqueId(interface)),
                                   u"org.a11y.atspi.Event.Object"_s, u"PropertyChange"_s);
    signal << u"accessible-name"_s << 0 << 0
           << QVariant::fromValue(QDBusVariant(interface->text(QAccessible::Name)))
           << QVariant::fromValue(
                  Reference{bus.baseService(), QDBusObjectPath(kObjectPath + u"root"_s)});
    return bus.send(signal);
}

void update(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::NameChanged && sentNameChange(event))
        return;
    // Everything else goes to the bridge as it would without this handler.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(update);
}

} // namespace atspi
#endif

QAccessibleInterface *create(const QString &className, QObject *object)
{
    // Qt asks again for every class up the hierarchy, and may ask while a
    // window is still being built, as a FixedWindow only.
    if (className == QLatin1String(FixedWindow::staticMetaObject.className()))
        return new WindowInterface(static_cast<FixedWindow *>(object));
    if (className == QLatin1String(SlotLabel::staticMetaObject.className()))
        return new SlotInterface(static_cast<QWidget *>(object));
    if (className == QLatin1String(QGroupBox::staticMetaObject.className()))
        return new ContainerInterface(static_cast<QWidget *>(object), QAccessible::Grouping);
    if (className == QLatin1String(QLabel::staticMetaObject.className()))
        return new LabelInterface(static_cast<QLabel *>(object));
    if (className == QLatin1String(PushButton::staticMetaObject.className()))
        return new PushButtonInterface(static_cast<PushButton *>(object));
    if (className == QLatin1String(OptionButton::staticMetaObject.className()))
        return new OptionInterface(static_cast<OptionButton *>(object));
    return nullptr;
}

} // namespace

void install()
{
    static const bool installed = [] {
        // Qt's bridge otherwise joins the accessibility bus only when a screen
        // reader already runs as the program starts, and never later. Like GTK
        // programs, this one joins whenever the bus is there.
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        QAccessible::installFactory(create);
        static ViewWatcher viewWatcher;
        qApp->installEventFilter(&viewWatcher);
#ifdef Q_OS_LINUX
        static FocusReplay focusReplay;
        QAccessible::installActivationObserver(&focusReplay);
#endif
#ifdef NIROMAR_ATSPI
        QAccessible::installUpdateHandler(atspi::update);
#endif
        return true;
    }();
    static_cast<void>(installed);
}

QString spokenText(const QString &shown)
{
    static const QRegularExpression dots(u"\\.{2,}"_s);
    QString text = shown;
    text.remove(QChar(0x0640));
    text.replace(dots, u"\u2026"_s);
    return text.simplified();
}

} // namespace accessibility

#include "accessibility.moc"
