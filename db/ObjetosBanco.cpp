/*
 * Sets up the program's queries over one shared connection, dbTercelo. The first eight start
 * without text and need it added before they can be opened; the others get their text or table
 * name here.
 */
#include "ObjetosBanco.h"

#include "TabelasMovimento.h"

ObjetosBanco::ObjetosBanco(const ConfigAlias &config)
    : dbTercelo(config),
      MvGeral(dbTercelo), PedidoC(dbTercelo), PedidoI(dbTercelo), IniciEst(dbTercelo),
      NFEntrC(dbTercelo), NFEntrI(dbTercelo), MvEntSai(dbTercelo), Inventa(dbTercelo),
      Produto(dbTercelo, Textos::Produto()), NFSaidC(dbTercelo, Textos::NFSaidC()),
      NFSaidI(dbTercelo, Textos::NFSaidI()), ParaCad(dbTercelo, Textos::ParaCad()),
      CompProd(dbTercelo, Textos::CompProd()), QMvGeral(dbTercelo, Textos::QMvGeral()),
      QryApagaMv(dbTercelo, Textos::QryApagaMv()),
      QryAdicionaMvGeral(dbTercelo, Textos::QryAdicionaMvGeral()),
      CdOperc(dbTercelo, Tabelas::CdOperc)
{
    // Replaces the star of a SELECT * with exactly these fields.
    IniciEst.definirCamposFixos(Tabelas::camposIniciEst());
    // The probe is only ever asked whether it found a row.
    MvGeral.definirCamposFixos({});
}

// Closing ends the results but keeps texts, bound values and prepared statements, so the queries
// can be opened again cheaply.
void ObjetosBanco::fecharResultados()
{
    for (Consulta *consulta : {&Produto, &CompProd, &MvGeral, &PedidoC, &PedidoI, &NFSaidC,
                               &NFSaidI, &NFEntrC, &NFEntrI, &MvEntSai, &ParaCad, &IniciEst})
        consulta->fechar();
    CdOperc.fechar();
    Inventa.fechar();
}
