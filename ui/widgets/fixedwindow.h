// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A top-level window of fixed size and place: a title bar with the close button
// and the system menu only, the client area at a given spot on the screen, and,
// where asked, no task-bar button. It can be shown modally, returning when it
// is hidden; while it is, it cannot be lost behind the windows it blocks, and
// where the desktop minimizes it they go with it. Shown again, it opens where
// it was hidden. On a screen too small for it, it stays within reach (ScreenFit);
// in a web page narrower than its design, it is laid out anew for the page.
#pragma once

#include <QWidget>

#include <optional>

class QEventLoop;
class TitleBar;

class FixedWindow : public QWidget {
    Q_OBJECT

public:
    enum class TaskBar { Shown, Hidden };
    // What the window is to the user: the program's main window, or a dialog
    // shown over it.
    enum class Kind { Main, Dialog };

    Kind kind() const { return m_kind; }

    // Lays the window out for a client area of room: as designed where the
    // design is no wider and the screen is not a touch screen, else in the
    // window's narrow geometry, a column as wide as room and at least as high;
    // gives the content's size. The web build lays its windows out so
    // whenever they are fitted to the page.
    QSize layOut(const QSize &room, bool touchScreen = false);
    bool isNarrow() const { return m_narrow; }

protected:
    FixedWindow(const QString &objectName, const QString &title, const QRect &clientArea,
                TaskBar taskBar, Kind kind);

    // Shows the window application-modal and returns once it is hidden; true
    // when it was closed from its title bar, so that the caller discards it.
    bool execModal();

    // The window's second geometry: its controls in a column width wide; gives
    // the column's height, at least height.
    virtual int layOutNarrow(int width, int height) = 0;
    // Its controls back where the design has them.
    virtual void layOutAsDesigned() = 0;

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
    void setNarrow(bool narrow);

    TaskBar m_taskBar;
    Kind m_kind;
    std::optional<QPoint> m_hiddenAt; // the client area's top-left corner
    QEventLoop *m_modalLoop = nullptr;
    bool m_closedFromTitleBar = false;
    QSize m_design;
    bool m_narrow = false;
#ifdef Q_OS_WASM
    TitleBar *m_titleBar;
#endif
};
