// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's floor: the least a Qt Widgets program does to show a dialog
// with an Arabic label. Its button, of the size and caption of niromar's
// Result button, shows a second bare dialog modally, the way Result shows the
// result window; a click then costs both programs the same button repaints.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QDialog dialog;
    dialog.setFixedSize(481, 352);
    auto *label = new QLabel(u"قم بهذا الاختبار وكن صادقا به"_s, &dialog);
    label->setGeometry(0, 0, 481, 120);
    auto *button = new QPushButton(u"النتيجــــــــــــــــــــــة"_s, &dialog);
    button->setGeometry(152, 131, 177, 89);
    QObject::connect(button, &QPushButton::clicked, [] {
        QDialog second;
        second.setFixedSize(522, 392);
        QLabel verdict(u"أصدقائك يرونك"_s, &second);
        second.exec();
    });

    dialog.show();
    return app.exec();
}
