/*
 * Builds the position dialog: message and spin box in one row, an extra message below, Cancel and
 * OK at the bottom. OK stores "Yes" and the spin box value in result and position, Cancel stores
 * "No" and -1; both close it, and callers read the fields after execute returns.
 */
#include "Widgets/MoveToDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

MoveToDialog::MoveToDialog(QWidget *parent, int minimum, int maximum) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    message = new QLabel;
    spinBox = new QSpinBox;
    spinBox->setRange(minimum, maximum);
    // No arrows, so the number is typed.
    spinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    extra_message = new QLabel;
    noButton = new QPushButton(QStringLiteral("Cancel"));
    yesButton = new QPushButton(QStringLiteral("OK"));
    // Only OK answers Enter, even while Cancel has the focus.
    noButton->setAutoDefault(false);
    yesButton->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(noButton);
    buttons->addWidget(yesButton);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->addWidget(message, 0, 0);
    grid->addWidget(spinBox, 0, 1);
    grid->addWidget(extra_message, 1, 0, 1, 2);
    grid->addLayout(buttons, 2, 0, -1, -1);
    connect(yesButton, &QPushButton::clicked, this, [this] {
        result = QStringLiteral("Yes");
        position = spinBox->value();
        close();
    });
    connect(noButton, &QPushButton::clicked, this, [this] {
        result = QStringLiteral("No");
        position = -1;
        close();
    });
}

void MoveToDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each show selects the value so typing replaces it.
    spinBox->selectAll();
    spinBox->setFocus();
    setFixedSize(size());
}
