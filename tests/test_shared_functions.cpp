/*
 * Table-driven tests for the string and path helpers in SharedFunctions: Windows-like natural name
 * sorting, human-readable file sizes, joining names to folders, and the file extension rule.
 */
#include "TestSupport.h"
#include "Startup/SharedFunctions.h"

#include <QtTest>

class TestSharedFunctions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepare_application_state(); }

    void natural_sort_data()
    {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("expected");
        // Digit runs compare by numeric value, and letter case is ignored.
        QTest::newRow("numbers by value, case ignored") << QStringList{"b", "a10", "a2", "A1"}
                                                        << QStringList{"A1", "a2", "a10", "b"};
        QTest::newRow("digit first") << QStringList{"x", "1x"} << QStringList{"1x", "x"};
        QTest::newRow("Ep2 before ep10") << QStringList{"ep10", "Ep2"} << QStringList{"Ep2", "ep10"};
        // 1, 01 and 001 have equal value, so the sort must keep their input order.
        QTest::newRow("equal keys keep input order") << QStringList{"1.srt", "01.srt", "001.srt"}
                                                     << QStringList{"1.srt", "01.srt", "001.srt"};
        QTest::newRow("prefix first") << QStringList{"a1b", "a1"} << QStringList{"a1", "a1b"};
        // The digit runs are wider than 64 bits, so comparing them by parsing into an integer
        // would overflow. They must still sort by value.
        QTest::newRow("digit runs longer than 64 bits")
            << QStringList{"s99999999999999999999999", "s100000000000000000000000", "s3"}
            << QStringList{"s3", "s99999999999999999999999", "s100000000000000000000000"};
        QTest::newRow("non-ASCII letters") << QStringList{"Épisode 2", "épisode 10", "Épisode 1"}
                                           << QStringList{"Épisode 1", "Épisode 2", "épisode 10"};
    }
    void natural_sort()
    {
        QFETCH(QStringList, input);
        QFETCH(QStringList, expected);
        QCOMPARE(sort_names_like_windows(input), expected);
    }

    void readable_size_data()
    {
        QTest::addColumn<double>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << 0.0 << "0.0 B";
        QTest::newRow("1023") << 1023.0 << "1023.0 B";
        QTest::newRow("1024") << 1024.0 << "1.0 KB";
        QTest::newRow("1536") << 1536.0 << "1.5 KB";
        // 1048575 is one byte short of 1 MiB, so the unit stays KB even though the value rounds to
        // 1024.0.
        QTest::newRow("1048575 rounds up but keeps K") << 1048575.0 << "1024.0 KB";
        QTest::newRow("5 GiB") << 5.0 * 1024 * 1024 * 1024 << "5.0 GB";
        // 3 × 1024^8 goes past the unit ladder's top, and the result stays at "3.0 YB" instead of
        // moving to a higher unit.
        QTest::newRow("past Z") << std::pow(1024.0, 8) * 3 << "3.0 YB";
    }
    void readable_size()
    {
        QFETCH(double, bytes);
        QFETCH(QString, expected);
        QCOMPARE(get_readable_filesize(bytes), expected);
    }

    void path_joining()
    {
        QCOMPARE(get_file_name_absolute_path("a.mkv", "/x/y/"), QString("/x/y/a.mkv"));
        // Doubled and trailing slashes collapse, and the input order of names is kept.
        QCOMPARE(get_files_names_absolute_list({"b", "a"}, "/x//y"), (QStringList{"/x/y/b", "/x/y/a"}));
    }

    void extension_rule()
    {
        // The last suffix is compared without regard to case. A bare "mkv" has no suffix, and
        // "a.mkv.bak" ends in "bak", so neither matches.
        QVERIFY(extension_matches("Ep1.MKV", {"MKV"}));
        QVERIFY(extension_matches("a.b.mkv", {"AVI", "MKV"}));
        QVERIFY(!extension_matches("mkv", {"MKV"}));
        QVERIFY(!extension_matches("a.mkv.bak", {"MKV"}));
    }
};

QTEST_MAIN(TestSharedFunctions)
#include "test_shared_functions.moc"
