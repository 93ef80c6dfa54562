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

// Placeholders until the rebuilds land: each returns an empty summary.
#define RECUPERA_VAZIO(nome, fonteDaRotina) \
    ResumoFonte nome(ObjetosBanco &, const EntradasExecucao &, Progresso &) { return {fonteDaRotina}; }
RECUPERA_VAZIO(RecuperaMvGeral_Pedido, Fonte::Pedido)
RECUPERA_VAZIO(RecuperaMvGeral_IniciEst, Fonte::IniciEst)
RECUPERA_VAZIO(RecuperaMvGeral_NFEntr, Fonte::NFEntr)
RECUPERA_VAZIO(RecuperaMvGeral_MvEntSai, Fonte::MvEntSai)
RECUPERA_VAZIO(RecuperaMvGeral_Inventario, Fonte::Inventario)
