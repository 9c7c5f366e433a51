// Listing a folder of 10,000 files by the Videos tab's rule (filter, natural sort,
// readable sizes) against a plain directory listing of the same folder.
#include "BenchCommon.h"
#include "Startup/SharedFunctions.h"
#include "Tabs/FileListing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int files = 10000;
    const int rounds = 9;
    QTemporaryDir tmp;
    for (int i = 0; i < files; ++i) {
        // Odd i gives .mkv and even i gives .srt, so 5,000 of the 10,000 files match the MKV
        // filter. Numbers are not zero-padded (E9, E11, E101), so ordering by number differs from
        // ordering by characters.
        const QString name = i % 2 ? QStringLiteral("Show S01E%1.mkv").arg(i) : QStringLiteral("Show S01E%1.srt").arg(i);
        QFile file(QDir(tmp.path()).filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }
    QList<double> rule, plain;
    int listed = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer clock;
        clock.start();
        // The timed span covers listing with sizes, building the absolute paths and formatting the
        // sizes.
        const ListedFiles files_found = list_folder_files_with_sizes(tmp.path(), QStringList{QStringLiteral("MKV")});
        const QStringList paths = get_files_names_absolute_list(files_found.names, tmp.path());
        const QStringList sizes = readable_sizes(files_found.sizes);
        rule.append(clock.nsecsElapsed() / 1e6);
        // Keeps the last round's count, which the report prints.
        listed = qMin(paths.size(), sizes.size());

        clock.restart();
        // The baseline returns only names, with no sorting, sizes or filter.
        const QStringList entries = QDir(tmp.path()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
        plain.append(clock.nsecsElapsed() / 1e6);
        Q_UNUSED(entries);
    }
    QTextStream out(stdout);
    out << "folder of " << files << " files, " << listed << " listed by the rule\n";
    out << "listing rule with sizes and natural sort, median ms: " << median(rule) << "\n";
    out << "plain directory listing, median ms: " << median(plain) << "\n";
    // This is a ratio of medians, not a median of per-round ratios.
    out << "ratio rule / plain: " << median(rule) / median(plain) << "\n";
    out << "peak memory kB: " << peak_rss_kb() << "\n";
    return 0;
}
