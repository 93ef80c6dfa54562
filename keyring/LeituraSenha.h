// Reading a password typed by the user without showing it.
#pragma once

#include <QString>
#include <optional>

// Writes the prompt to standard error and reads one line from the terminal with echo off; the
// echo comes back also when the read is interrupted (Ctrl+C). Nothing when the input ended.
std::optional<QString> lerDoTerminalSemEco(const QString &pergunta);

// The first line of standard input, without its line break. Nothing when the input is empty.
std::optional<QString> lerLinhaDaEntrada();
