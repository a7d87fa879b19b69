// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A top-level window of fixed size and place: a title bar with the close button
// and the system menu only, the client area at a given spot on the screen, and,
// where asked, no task-bar button. It can be shown modally, returning when it
// is hidden; while it is, it cannot be lost behind the windows it blocks, and
// where the desktop minimizes it they go with it. Shown again, it opens where
// it was hidden. On a screen too small for it, it stays within reach (ScreenFit).
#pragma once

#include <QWidget>

#include <optional>

class QEventLoop;

class FixedWindow : public QWidget {
    Q_OBJECT

public:
    enum class TaskBar { Shown, Hidden };
    // What the window is to the user: the program's main window, or a dialog
    // shown over it.
    enum class Kind { Main, Dialog };

    Kind kind() const { return m_kind; }

protected:
    FixedWindow(const QString &objectName, const QString &title, const QRect &clientArea,
                TaskBar taskBar, Kind kind);

    // Shows the window application-modal and returns once it is hidden; true
    // when it was closed from its title bar, so that the caller discards it.
    bool execModal();

    void setVisible(bool visible) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handOver();
    QList<FixedWindow *> blockedWindows() const;
    void blockedWindowActivated(QWindow *window);
    void bringBack();

    TaskBar m_taskBar;
    Kind m_kind;
    std::optional<QPoint> m_hiddenAt; // the client area's top-left corner
    QEventLoop *m_modalLoop = nullptr;
    bool m_closedFromTitleBar = false;
    bool m_remapping = false; // mapped anew to come in front, not yet focused
};
