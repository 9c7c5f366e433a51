/*
 * Builds a fixed-size info dialog that shows a chapter name beside a chapter picture, with a
 * centred OK button that accepts it.
 */
#include "Widgets/ChapterInfoDialog.h"
#include "Startup/GlobalFiles.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

ChapterInfoDialog::ChapterInfoDialog(const QString &chapter_name, QWidget *parent) : FixedSizeDialog(parent)
{
    setWindowTitle(window_title);
    setWindowIcon(GlobalFiles::InfoIcon);

    chapter_name_label = new QLabel(chapter_name);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Chapter Name:"), chapter_name_label);
    auto *picture = new QLabel;
    // The picture is scaled to 60 pixels high, keeping its aspect ratio.
    picture->setPixmap(QPixmap(GlobalFiles::ChapterIconPath).scaledToHeight(60, Qt::SmoothTransformation));
    auto *inner = new QGridLayout;
    inner->addLayout(form, 1, 0, 4, 2);
    // A span of -1 runs the picture from column 3 to the grid's right edge, beside the form in
    // columns 0 and 1.
    inner->addWidget(picture, 0, 3, 5, -1);

    ok_button = new QPushButton(QStringLiteral("OK"));
    ok_button->setDefault(true);
    ok_button->setFocus();
    connect(ok_button, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    // Blank labels with stretch 4, 3, 4 hold the OK button at 3/11 of the row, centred.
    buttons->addWidget(new QLabel, 4);
    buttons->addWidget(ok_button, 3);
    buttons->addWidget(new QLabel, 4);

    auto *main_layout = new QGridLayout(this);
    main_layout->addLayout(inner, 0, 0, 2, 3);
    main_layout->addLayout(buttons, 2, 0, 1, -1);
    main_layout->setContentsMargins(20, 20, 20, 20);
}
