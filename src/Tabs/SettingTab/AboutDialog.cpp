/*
 * Builds the About dialog: the application icon scaled to 175 pixels high, the name in a larger
 * demi-bold font, the version, two rich-text link rows, and two profile icons. These sit above an
 * OK button that accepts. largest_image and link_label serve only the constructor.
 */
#include "Tabs/SettingTab/AboutDialog.h"
#include "Startup/GlobalFiles.h"
#include "Startup/PreDefined.h"
#include "Startup/Version.h"
#include "Tabs/SettingTab/ProfileLabel.h"

#include <QFontInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The icon file holds several sizes; the largest scales down sharply.
QImage largest_image(const QString &path)
{
    // Keeps the image with the most pixels. The first image is read even when imageCount reports
    // 0, and the loop stops once jumpToImage fails. A failed read gives a null image of area 0,
    // which never replaces the current choice.
    QImageReader reader(path);
    QImage largest;
    const int count = qMax(1, reader.imageCount());
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !reader.jumpToImage(index))
            break;
        const QImage image = reader.read();
        if (image.width() * image.height() > largest.width() * largest.height())
            largest = image;
    }
    return largest;
}

QLabel *link_label(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::RichText);
    // TextBrowserInteraction together with setOpenExternalLinks lets a click on the tag's link
    // open it in the browser.
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(true);
    return label;
}
} // namespace

AboutDialog::AboutDialog(QWidget *parent) : FixedSizeDialog(parent)
{
    setWindowTitle(QStringLiteral("About Quendle"));
    setWindowIcon(GlobalFiles::AboutIcon);

    auto *app_icon = new QLabel;
    app_icon->setPixmap(
        QPixmap::fromImage(largest_image(GlobalFiles::AppIconPath).scaledToHeight(175, Qt::SmoothTransformation)));
    auto *name = new QLabel(QStringLiteral("Quendle"));
    QFont name_font = name->font();
    // QFontInfo supplies the actual pixel size even when the font was set in points; the name is 2
    // pixels larger.
    name_font.setPixelSize(QFontInfo(name->font()).pixelSize() + 2);
    name_font.setWeight(QFont::DemiBold);
    name->setFont(name_font);
    version_label = new QLabel(QStringLiteral("Version: ") + Version);
    home_page_label = link_label(QStringLiteral("Check for updates on: ") + PreDefined::HomePageUrlTag);
    issues_page_label = link_label(QStringLiteral("you can report issues on the ") + PreDefined::IssuesPageUrlTag);
    auto *contact = new QLabel(QStringLiteral("Contact me on:"));

    twitter_label = new TwitterLabel;
    telegram_label = new TelegramLabel;
    auto *profiles = new QHBoxLayout;
    // Empty labels with stretch 3 on both sides and 1 between the icons keep the two icons centred
    // and apart.
    profiles->addWidget(new QLabel, 3);
    profiles->addWidget(twitter_label);
    profiles->addWidget(new QLabel);
    profiles->addWidget(telegram_label);
    profiles->addWidget(new QLabel, 3);

    ok_button = new QPushButton(QStringLiteral("OK"));
    connect(ok_button, &QPushButton::clicked, this, &QDialog::accept);

    auto *main_layout = new QVBoxLayout(this);
    // Each row is centred horizontally.
    for (QWidget *row : QList<QWidget *>{app_icon, name, version_label, home_page_label, issues_page_label, contact})
        main_layout->addWidget(row, 0, Qt::AlignHCenter);
    main_layout->addLayout(profiles);
    main_layout->addWidget(ok_button, 0, Qt::AlignHCenter);
}
