// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slotlabel.h"

SlotLabel::SlotLabel(const QString &objectName, const QRect &geometry, Qt::Alignment alignment,
                     QWidget *parent)
    : QLabel(parent)
{
    setObjectName(objectName);
    setGeometry(geometry);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAlignment(alignment);
    // Set only now that the label is a SlotLabel: setting a text may make Qt
    // build the label's accessible interface, and it must be the slot's own.
    setText(QStringLiteral("0"));
}
