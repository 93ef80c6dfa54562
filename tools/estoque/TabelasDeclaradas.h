// The tables that the recovery window declares result sets for but that no run reads: the
// outgoing invoices (headers and items), the parameters table and the product compositions.
// Their columns are the stock system's; the window only opens "Select * From" them.
#pragma once

#include "DefinicaoTabela.h"

#include <QList>

QList<DefinicaoTabela> tabelasDeclaradas();
