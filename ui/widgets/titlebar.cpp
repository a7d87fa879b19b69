// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "titlebar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

namespace {

// The close button and the icon each take a square a finger's tap wide; the
// title keeps a little room from them and from the bar's edges.
constexpr int kTap = 44;
constexpr int kIcon = 32;
constexpr int kPadding = 4;
constexpr int kCross = 12;
constexpr int kTitleFlags = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextWordWrap
                            | Qt::TextForceRightToLeft;

} // namespace

TitleBar::TitleBar(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("titleBar"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TitleBar::heightForWidth(int width) const
{
    const QRect title = titleRect(width, QWIDGETSIZE_MAX);
    const QRect text = fontMetrics().boundingRect(title, kTitleFlags, window()->windowTitle());
    return std::max(kTap, text.height() + 2 * kPadding);
}

QRect TitleBar::closeRect() const
{
    return {0, 0, kTap, height()};
}

QRect TitleBar::iconRect() const
{
    return {width() - kTap + (kTap - kIcon) / 2, (height() - kIcon) / 2, kIcon, kIcon};
}

QRect TitleBar::titleRect(int width, int height) const
{
    return {kTap + kPadding, kPadding, width - 2 * (kTap + kPadding), height - 2 * kPadding};
}

void TitleBar::changeEvent(QEvent *event)
{
    // Drawn in the active or the inactive window's colours.
    if (event->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(event);
}

void TitleBar::mousePressEvent(QMouseEvent *event)
{
    m_pressedOnClose = closeRect().contains(event->position().toPoint());
}

void TitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    // Pressed and released on the close button: the window is closed as from
    // the platform's title bar, a close the program did not ask for.
    const bool close = m_pressedOnClose && closeRect().contains(event->position().toPoint());
    m_pressedOnClose = false;
    if (close)
        window()->windowHandle()->close();
}

void TitleBar::paintEvent(QPaintEvent *)
{
    // The colours Qt's web platform draws its title bars in.
    const bool active = window()->isActiveWindow();
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(group, active ? QPalette::Highlight : QPalette::Dark));
    const QColor text =
        palette().color(group, active ? QPalette::HighlightedText : QPalette::Window);
    window()->windowIcon().paint(&painter, iconRect());
    painter.setPen(text);
    painter.drawText(titleRect(width(), height()), kTitleFlags, window()->windowTitle());
    painter.setPen(QPen(text, 2));
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF cross(QRectF(closeRect()).center() - QPointF(kCross, kCross) / 2,
                       QSizeF(kCross, kCross));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}
