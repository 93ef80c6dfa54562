// The inputs a run refuses, and the words it refuses them with, for every front end: the
// window says them in a box, the command line on standard error.
#pragma once

#include "stock/MontaSql.h"

#include <QString>
#include <optional>

inline const QString textoSemFonte =
    QStringLiteral("Você tem que selecionar alguma tabela para recuperar os dados!");
inline const QString textoDataInvalida = QStringLiteral("Data Inválida.");
inline const QString textoPeriodoInvertido =
    QStringLiteral("A data final não pode ser anterior à data inicial.");

// The dates an empty end of the period stands for.
inline const QString inicioSemData = QStringLiteral("01/01/1901");
inline const QString fimSemData = QStringLiteral("31/12/2999");

// Why a run cannot take the period: a date that breaks the program's date rule, or a start
// after the end. Nothing when both are dates in order.
std::optional<QString> recusaDoPeriodo(const Periodo &periodo);
