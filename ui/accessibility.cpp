// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "fixedwindow.h"
#include "optionbutton.h"
#include "questionnairewindow.h"
#include "slotlabel.h"

#include <QAccessibleWidget>

namespace accessibility {
namespace {

// The questionnaire is the main window; the instructions and the result, shown
// modally before and over it, are dialogs, which screen readers read out whole
// as they open. The score slots are left out of a window's children.
class WindowInterface : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget *window)
        : QAccessibleWidget(window)
    {
    }

    QAccessible::Role role() const override
    {
        return qobject_cast<const QuestionnaireWindow *>(object()) ? QAccessible::Window
                                                                   : QAccessible::Dialog;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = widget()->isModal();
        return state;
    }

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> list = children();
        return index >= 0 && index < list.size()
                   ? QAccessible::queryAccessibleInterface(list[index])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(children().indexOf(child->object())) : -1;
    }

private:
    QList<QWidget *> children() const
    {
        QList<QWidget *> list;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isWindow() && !qobject_cast<SlotLabel *>(child))
                list << child;
        }
        return list;
    }
};

// A score slot holds a score, not something to read: it shows nothing and says nothing.
class SlotInterface : public QAccessibleWidget {
public:
    explicit SlotInterface(QWidget *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.offscreen = true;
        return state;
    }

    QString text(QAccessible::Text) const override { return {}; }
};

// An option is named by its caption without the spaces and line break some
// captions end in, stands where a click selects it (the whole button), and its
// action selects it exactly as a click does.
class OptionInterface : public QAccessibleWidget {
public:
    explicit OptionInterface(OptionButton *button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        QString name = button()->text();
        while (!name.isEmpty() && name.back().isSpace())
            name.chop(1);
        return name;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == toggleAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    OptionButton *button() const { return static_cast<OptionButton *>(widget()); }
};

QAccessibleInterface *create(const QString &className, QObject *object)
{
    // Qt asks again for every class up the hierarchy, and may ask while a
    // window is still being built, as a FixedWindow only.
    if (className == QLatin1String(FixedWindow::staticMetaObject.className()))
        return new WindowInterface(static_cast<QWidget *>(object));
    if (className == QLatin1String(SlotLabel::staticMetaObject.className()))
        return new SlotInterface(static_cast<QWidget *>(object));
    if (className == QLatin1String(OptionButton::staticMetaObject.className()))
        return new OptionInterface(static_cast<OptionButton *>(object));
    return nullptr;
}

} // namespace

void install()
{
    static const bool installed = (QAccessible::installFactory(create), true);
    static_cast<void>(installed);
}

} // namespace accessibility
