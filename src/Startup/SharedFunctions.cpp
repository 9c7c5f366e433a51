/*
 * Provides the path, size, sorting and logging helpers shared by the tabs. sort_names_like_windows
 * lower-cases each name once, then stable-sorts the names with compare_natural. compare_natural
 * walks both names together and compares runs of digits by numeric value without allocating the
 * runs. The path helpers pass through QDir::cleanPath and native separators, and write_to_log_file
 * appends to the file named by AppPaths.
 */
#include "Startup/SharedFunctions.h"
#include "Startup/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

bool is_digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Compares two lower-cased names piece by piece without building the pieces:
// a text piece that ends (at a digit or at the end) sorts before one that goes on.
int compare_natural(const QString &a, const QString &b)
{
    const QChar *x = a.constData();
    const QChar *y = b.constData();
    const int n = a.size();
    const int m = b.size();
    int i = 0;
    int j = 0;
    for (;;) {
        if (i == n || j == m)
            return (i == n ? 0 : 1) - (j == m ? 0 : 1);
        const bool dx = is_digit(x[i]);
        const bool dy = is_digit(y[j]);
        if (dx && dy) {
            // Leading zeros are skipped but the last digit is kept, so "007" compares as "7" and
            // "000" as "0"; hence "file07" and "file7" compare equal.
            while (i < n - 1 && x[i] == QLatin1Char('0') && is_digit(x[i + 1]))
                ++i;
            while (j < m - 1 && y[j] == QLatin1Char('0') && is_digit(y[j + 1]))
                ++j;
            int end_x = i;
            int end_y = j;
            while (end_x < n && is_digit(x[end_x]))
                ++end_x;
            while (end_y < m && is_digit(y[end_y]))
                ++end_y;
            // A longer run is the larger number: "file10" sorts after "file9" because two digits
            // beat one.
            if (end_x - i != end_y - j)
                return end_x - i < end_y - j ? -1 : 1;
            for (; i < end_x; ++i, ++j) {
                if (x[i] != y[j])
                    return x[i] < y[j] ? -1 : 1;
            }
            continue;
        }
        if (dx != dy)
            return dx ? -1 : 1;
        if (x[i] != y[j])
            return x[i] < y[j] ? -1 : 1;
        ++i;
        ++j;
    }
}

} // namespace

QStringList sort_names_like_windows(const QStringList &names_list)
{
    std::vector<std::pair<QString, int>> keyed;
    keyed.reserve(names_list.size());
    for (int i = 0; i < names_list.size(); ++i)
        keyed.emplace_back(names_list.at(i).toLower(), i);
    // Equal keys, such as those of "A.mkv" and "a.mkv", keep their input order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &p, const auto &q) {
        return compare_natural(p.first, q.first) < 0;
    });
    QStringList sorted;
    sorted.reserve(names_list.size());
    for (const auto &k : keyed)
        sorted.append(names_list.at(k.second));
    return sorted;
}

QString get_readable_filesize(double size_bytes, const QString &suffix)
{
    static const char *units[] = {"", "K", "M", "G", "T", "P", "E", "Z"};
    for (const char *unit : units) {
        if (std::fabs(size_bytes) < 1024.0)
            return QString::asprintf("%3.1f %s", size_bytes, unit) + suffix;
        size_bytes /= 1024.0;
    }
    // Only values of 1024 Z or more reach the Y unit.
    return QString::asprintf("%.1f %s", size_bytes, "Y") + suffix;
}

QString get_file_name_absolute_path(const QString &file_name, const QString &folder_path)
{
    QString folder = QDir::toNativeSeparators(QDir::cleanPath(folder_path));
    // cleanPath leaves a trailing separator only on a root such as "/" or "C:/", which then joins
    // without a doubled separator.
    if (folder.endsWith(QDir::separator()))
        return folder + file_name;
    return folder + QDir::separator() + file_name;
}

QStringList get_files_names_absolute_list(const QStringList &files_names, const QString &folder_path)
{
    QStringList result;
    result.reserve(files_names.size());
    for (const QString &name : files_names)
        result.append(get_file_name_absolute_path(name, folder_path));
    return result;
}

void write_to_log_file(const QString &text)
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The micros are the remainder after whole seconds since the epoch, padded to six digits
    // below.
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%06lld", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<long long>(micros));
    const QByteArray entry = QByteArray(stamp) + ' ' + text.toUtf8() + '\n';
    QFile file(AppPaths::AppLogFilePath);
    // If the log cannot be opened, the entry is dropped without any error.
    if (!file.open(QIODevice::Append))
        return;
    file.write(entry); // one write per entry so threads never interleave lines
}

bool extension_matches(const QString &file_name, const QStringList &extensions)
{
    const int dot = file_name.lastIndexOf(QLatin1Char('.'));
    // No dot means no extension; "name." has an empty extension and ".mkv" has "mkv".
    if (dot < 0)
        return false;
    const QString extension = file_name.mid(dot + 1);
    for (const QString &wanted : extensions) {
        if (extension.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString normalise_path(const QString &path)
{
    // No trimming: a folder's name may end in a blank.
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(path)));
}

QString typed_folder_path(const QString &typed)
{
    return normalise_path(QFileInfo(typed).isDir() ? typed : typed.trimmed());
}

bool same_path(const QString &a, const QString &b)
{
    // Relative paths resolve against the current directory; symbolic links are not followed, so
    // two routes to one folder compare unequal.
    const QString x = QDir::cleanPath(QFileInfo(a).absoluteFilePath());
    const QString y = QDir::cleanPath(QFileInfo(b).absoluteFilePath());
#ifdef Q_OS_WIN
    return x.compare(y, Qt::CaseInsensitive) == 0;
#else
    return x == y;
#endif
}
