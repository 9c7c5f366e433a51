#include "TestSupport.h"
#include "MainWindow.h"
#include "Startup/GlobalFiles.h"
#include "Tabs/AttachmentTab/AttachmentSelectionSetting.h"
#include "Tabs/AttachmentTab/Widgets/AttachmentSourceWidgets.h"
#include "Tabs/GlobalSetting.h"
#include "Tabs/MuxSetting/MuxSettingTab.h"
#include "Tabs/MuxSetting/Widgets/ControlQueueButton.h"
#include "Tabs/TabsManager.h"
#include "Tabs/VideoTab/VideoSelectionSetting.h"
#include "Tabs/VideoTab/Widgets/VideoSourceWidgets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QtTest>

namespace {
QJsonObject identify_json(const QString &path)
{
    return QJsonDocument::fromJson(identify(path)).object();
}

void type_path(QLineEdit *edit, const QString &path)
{
    edit->setFocus();
    edit->setText(path);
    QTest::keyClick(edit, Qt::Key_Return);
}
} // namespace

class TestMuxRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepare_application_state();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { reset_global_setting(); }

    void attachments_run_writes_new_files_and_leaves_sources_alone()
    {
        const QString videos = make_folder("run1/videos");
        const QString attachments = make_folder("run1/attachments");
        const QString destination = make_folder("run1/out");
        copy_media("mkvchapters", videos + "/Ep1.mkv");
        copy_media("mkv", videos + "/Ep2.mkv");
        write_file(attachments + "/notes.txt", 100);
        QFile before1(videos + "/Ep1.mkv");
        before1.open(QIODevice::ReadOnly);
        const QByteArray ep1_bytes = before1.readAll();

        QPointer<MainWindow> window = new MainWindow;
        TabsManager *tabs = window->tabs;
        type_path(tabs->video_tab->video_source_lineEdit, videos);
        QTRY_COMPARE_WITH_TIMEOUT(GlobalSetting::VIDEO_FILES_LIST.size(), 2, 30000);
        tabs->setCurrentIndex(4);
        tabs->attachment_tab->attachment_options->setChecked(true);
        type_path(tabs->attachment_tab->attachment_source_lineEdit, attachments);
        QTRY_COMPARE(GlobalSetting::ATTACHMENT_FILES_LIST.size(), 1);
        tabs->setCurrentIndex(5);
        MuxSettingTab *mux = tabs->mux_setting_tab;
        mux->destination_path_lineEdit->setText(destination);
        mux->control_queue_button->click();
        QCOMPARE(mux->control_queue_button->state, QString("START"));
        auto answer = answer_next_dialog("Usual Muxing", 30000);
        mux->control_queue_button->click();
        QTRY_VERIFY_WITH_TIMEOUT(answer->answered, 30000);
        QCOMPARE(answer->title, QString("We can make it faster"));
        QTRY_VERIFY_WITH_TIMEOUT(!mux->control_queue_button->isEnabled() &&
                                     mux->control_queue_button->state == QLatin1String("START"), 60000);
        QVERIFY(GlobalSetting::JOB_QUEUE_EMPTY);
        for (const QString name : {"Ep1.mkv", "Ep2.mkv"}) {
            const QJsonObject out = identify_json(destination + "/" + name);
            const QJsonArray files = out.value("attachments").toArray();
            QStringList names;
            for (const QJsonValue a : files)
                names << a.toObject().value("file_name").toString();
            QVERIFY2(names.contains("notes.txt"), qPrintable(names.join(",")));
        }
        QFile after1(videos + "/Ep1.mkv");
        after1.open(QIODevice::ReadOnly);
        QCOMPARE(after1.readAll(), ep1_bytes);
        QFile log(GlobalFiles::MuxingLogFilePath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY2(text.count("Start Muxing: ********* ") == 2, qPrintable(text));
        delete window;
    }
};

QTEST_MAIN(TestMuxRun)
#include "test_mux_run.moc"
