/*
 * Pairs each source with its rebuild routine in one table, built on the first call, whose element
 * order is the run order.
 */
#include "Recuperacao.h"

const std::array<Turno, 5> &turnosDeRecuperacao()
{
    static const std::array<Turno, 5> turnos{{
        {Fonte::Pedido, &RecuperaMvGeral_Pedido},
        {Fonte::IniciEst, &RecuperaMvGeral_IniciEst},
        {Fonte::NFEntr, &RecuperaMvGeral_NFEntr},
        {Fonte::MvEntSai, &RecuperaMvGeral_MvEntSai},
        {Fonte::Inventario, &RecuperaMvGeral_Inventario},
    }};
    return turnos;
}
