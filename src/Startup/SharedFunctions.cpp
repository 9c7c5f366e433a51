#include "Startup/SharedFunctions.h"
#include "Startup/GlobalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

struct NaturalKey {
    // Alternating text, number, text ...; numbers kept as digit strings
    // without leading zeros so runs of any length compare by value.
    std::vector<QString> texts;
    std::vector<QString> numbers;
};

NaturalKey make_key(const QString &name)
{
    NaturalKey key;
    QString piece;
    int i = 0;
    const int n = name.size();
    while (i < n) {
        const QChar c = name.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            key.texts.push_back(piece.toLower());
            piece.clear();
            int j = i;
            while (j < n && name.at(j) >= QLatin1Char('0') && name.at(j) <= QLatin1Char('9'))
                ++j;
            int start = i;
            while (start < j - 1 && name.at(start) == QLatin1Char('0'))
                ++start;
            key.numbers.push_back(name.mid(start, j - start));
            i = j;
        } else {
            piece.append(c);
            ++i;
        }
    }
    key.texts.push_back(piece.toLower());
    return key;
}

int compare_numbers(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int compare_keys(const NaturalKey &a, const NaturalKey &b)
{
    // Pieces in order: text0, num0, text1, num1, ..., textN.
    const size_t a_pieces = a.texts.size() + a.numbers.size();
    const size_t b_pieces = b.texts.size() + b.numbers.size();
    const size_t common = std::min(a_pieces, b_pieces);
    for (size_t p = 0; p < common; ++p) {
        int c = (p % 2 == 0) ? a.texts[p / 2].compare(b.texts[p / 2])
                             : compare_numbers(a.numbers[p / 2], b.numbers[p / 2]);
        if (c != 0)
            return c;
    }
    if (a_pieces == b_pieces)
        return 0;
    return a_pieces < b_pieces ? -1 : 1;
}

} // namespace

QStringList sort_names_like_windows(const QStringList &names_list)
{
    std::vector<std::pair<NaturalKey, int>> keyed;
    keyed.reserve(names_list.size());
    for (int i = 0; i < names_list.size(); ++i)
        keyed.emplace_back(make_key(names_list.at(i)), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &x, const auto &y) {
        return compare_keys(x.first, y.first) < 0;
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
    return QString::asprintf("%.1f %s", size_bytes, "Y") + suffix;
}

QString get_file_name_absolute_path(const QString &file_name, const QString &folder_path)
{
    QString folder = QDir::toNativeSeparators(QDir::cleanPath(folder_path));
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
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%06lld", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<long long>(micros));
    const QByteArray entry = QByteArray(stamp) + ' ' + text.toUtf8() + '\n';
    QFile file(GlobalFiles::AppLogFilePath);
    if (!file.open(QIODevice::Append))
        return;
    file.write(entry); // one write per entry so threads never interleave lines
}

bool extension_matches(const QString &file_name, const QStringList &extensions)
{
    const int dot = file_name.lastIndexOf(QLatin1Char('.'));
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
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path.trimmed()));
    return QDir::toNativeSeparators(clean);
}

bool same_path(const QString &a, const QString &b)
{
    const QString x = QDir::cleanPath(QFileInfo(a).absoluteFilePath());
    const QString y = QDir::cleanPath(QFileInfo(b).absoluteFilePath());
#ifdef Q_OS_WIN
    return x.compare(y, Qt::CaseInsensitive) == 0;
#else
    return x == y;
#endif
}
