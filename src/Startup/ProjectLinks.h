#pragma once
#include <QString>

// The project's own pages, in one place.
namespace ProjectLinks {
inline const QString HomePage = QStringLiteral("https://quendle.example.org/");
inline const QString IssuesPage = QStringLiteral("https://quendle.example.org/issues");
inline const QString TelegramPage = QStringLiteral("https://t.me/quendle");
inline const QString TwitterPage = QStringLiteral("https://twitter.com/quendle");
} // namespace ProjectLinks
