// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's floor with niromar's first window's text: a bare dialog of the
// instructions window's size that shows its paragraph, in the face and size
// niromar looks for, above a Start button. Against the bare floor, it shows
// what the text itself costs.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QDialog dialog;
    dialog.setWindowTitle(u"التعليمات"_s);
    dialog.setFixedSize(481, 352);
    QFont font;
    font.setFamilies({u"Traditional Arabic"_s, u"Noto Naskh Arabic"_s, u"Amiri"_s, u"KacstBook"_s,
                      u"DejaVu Sans"_s, u"Noto Sans Arabic"_s});
    font.setPointSizeF(21.75);
    font.setBold(true);
    auto *label = new QLabel(
        u"قم بهذا الاختبار وكن صادقا به سوف تعلم عن شخصيتك بالنهاية وكيف يراك الآخرون من وجهة نظرهم جاوب على هذه الأسئلة البسيطة وبصدق لقد طبق هذا الاختبار في أمريكا وبريطانيا وفرنسا وألمانيا لمعرفة وجهة نظر الناس ببعضهم البعض وقد طبق في الشركات والأماكن العامة .. إضغط إبدأ ثم جاوب على الأسئلة بصراحة ثم إضغط (النتيجة) وسترى نفسك فى عيون الآخرين"_s,
        &dialog);
    label->setFont(font);
    label->setGeometry(0, 0, 481, 320);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    auto *start = new QPushButton(u"إبدأ"_s, &dialog);
    start->setGeometry(192, 320, 89, 25);
    QObject::connect(start, &QPushButton::clicked, &dialog, &QDialog::accept);

    dialog.show();
    return app.exec();
}
