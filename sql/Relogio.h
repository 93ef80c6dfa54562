// Where the program learns today's date. Tests replace it to fix the two-digit-year window.
#pragma once

#include <QDate>
#include <functional>

namespace Relogio {

QDate hoje();

// Replaces the clock until restaurar() is called. Not thread-safe: tests only.
void substituir(std::function<QDate()> relogio);
void restaurar();

} // namespace Relogio
