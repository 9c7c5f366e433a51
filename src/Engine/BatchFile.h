#pragma once
#include "Engine/BatchDescription.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

// A batch file: UTF-8 JSON, two-space indentation, keys in a fixed order,
// versioned by "quendle_batch": 1.

// Why a batch file was refused; the text names the key (and the element of an array).
class BatchFileError : public std::runtime_error
{
public:
    explicit BatchFileError(const QString &text) : std::runtime_error(text.toStdString()), message(text) {}
    QString message;
};

QByteArray batch_file_text(const BatchDescription &batch);

// Checks every key, type, language, frame rate and folder (relative folders are taken
// from `base_folder`); throws BatchFileError at the first fault, naming it.
BatchDescription parse_batch_file_text(const QByteArray &text, const QString &base_folder);

BatchDescription read_batch_file(const QString &path);
// Throws BatchFileError when the file cannot be written.
void write_batch_file(const QString &path, const BatchDescription &batch);
