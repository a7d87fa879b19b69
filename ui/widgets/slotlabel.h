// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A label that mirrors one slot of the score sheet. It stands outside the
// window's visible area, so no one sees it, and assistive technology is not
// told of it either.
#pragma once

#include <QLabel>

class SlotLabel : public QLabel {
    Q_OBJECT

public:
    SlotLabel(const QString &objectName, const QRect &geometry, Qt::Alignment alignment,
              QWidget *parent);
};
