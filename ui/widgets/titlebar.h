// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's title bar drawn by the window itself, where it fills a narrow
// page: Qt's web platform draws a title from its left end on one line, so a
// long Arabic title shows its end there and loses its beginning. This one
// reads right to left: the window's icon at the right end, the title beside
// it, wrapped onto as many lines as it takes, and the close button at the
// left end, a finger's tap wide, which closes the window as the platform's
// own close button does.
#pragma once

#include <QWidget>

class TitleBar : public QWidget {
    Q_OBJECT

public:
    explicit TitleBar(QWidget *window);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect closeRect() const;
    QRect iconRect() const;
    QRect titleRect(int width, int height) const;

    bool m_pressedOnClose = false;
};
