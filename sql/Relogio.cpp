/*
 * Gives today's date from a replaceable function kept in one static; while that function is empty,
 * the system's date is used.
 */
#include "Relogio.h"

namespace {
std::function<QDate()> &relogioAtual()
{
    static std::function<QDate()> relogio;
    return relogio;
}
} // namespace

QDate Relogio::hoje()
{
    const auto &relogio = relogioAtual();
    return relogio ? relogio() : QDate::currentDate();
}

void Relogio::substituir(std::function<QDate()> relogio) { relogioAtual() = std::move(relogio); }

void Relogio::restaurar() { relogioAtual() = nullptr; }
