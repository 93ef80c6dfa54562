// The alias file read as people write it by hand on Windows too: a path keeps its backslashes
// (database=C:\Dados\ESTOQUE.FDB), where Qt's INI reader would take them for escapes and drop
// them ("C:adosSTOQUE.FDB").
//
// The file: "[name]" lines open a section; "key=value" lines give a setting (the key, without
// its blanks, in lower case); lines that start with ';' or '#' are comments. A value:
// - in double quotes, as the setup program writes one that holds a comma, a semicolon, a quote,
//   an equals sign, two backslashes in a row or blanks at its ends: the text up to the closing
//   quote, with \\ and \" read as \ and ";
// - otherwise: the text as written up to a ';' (a comment), "\\" read as one backslash, and its
//   comma-separated parts without their blanks ("h1, h2" is "h1,h2").
// The file is UTF-8 (a byte-order mark is skipped).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

struct ArquivoIni {
    QStringList secoes; // in the file's order, as written
    QHash<QString, QHash<QString, QString>> valores; // by section as written, then by key
};

// The file's sections and settings; nothing when it cannot be read.
std::optional<ArquivoIni> lerArquivoIni(const QString &arquivo);
