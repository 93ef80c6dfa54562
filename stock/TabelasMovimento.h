// The stock system's tables as this program names them, and the statements whose text is
// fixed: the ledger insert, the range delete, the quantity accumulate and the product lookup.
#pragma once

#include "sql/Motor.h"

#include <QStringList>

namespace Tabelas {

inline const QString MvGeral = QStringLiteral("MVGERAL");
inline const QString PedidoC = QStringLiteral("PEDIDOC");
inline const QString PedidoI = QStringLiteral("PEDIDOI");
inline const QString IniciEst = QStringLiteral("INCIEST");
inline const QString NFEntrC = QStringLiteral("NFENTRC");
inline const QString NFEntrI = QStringLiteral("NFENTRI");
inline const QString MvEntSai = QStringLiteral("MVENTSAI");
inline const QString Inventa = QStringLiteral("INVENTA");
inline const QString CdOperc = QStringLiteral("CDOPERC");
inline const QString Produto = QStringLiteral("PRODUTO");

// Every table a run reads or writes: the ledger, the seven source tables, the operations and
// the products.
const QStringList &lidasPorUmaExecucao();

// The order types whose ledger rows of the period the option "one product written off into
// another" deletes before it writes them afresh: 51, 55 and 56.
const QStringList &tiposRefeitosPelaOpcao();

// The eight columns that identify a ledger row.
const QStringList &chaveMvGeral();
// The columns that identify a row of a source table that gives ledger rows (an item table, for
// orders and invoices), in the order a report shows them: its key's columns among those a
// rebuild reads.
const QStringList &chaveDeOrigem(const QString &tabela);
// Whether a column of the source tables, named in capitals, holds dates (DATAPEDIDO,
// DATAINICIO, DT_ENTRADA, DT_MOVIMENTO, DATAINV).
bool colunaDeData(const QString &coluna);
// The only fields visible through the initial-stock result set.
const QStringList &camposIniciEst();

} // namespace Tabelas

namespace Textos {

QStringList QMvGeral();           // ledger insert, 22 lines, eleven parameters
// The range deletes take the days from :PDataIni (the first day's midnight) to before :PDataFim
// (the midnight after the last day: Datas::fimDoDia), whatever time of day a row holds. Where
// the engine deletes as the rows are fetched (Dialeto::apagarDevolvendo; apagaMvDevolveApagadas)
// the delete is a result whose rows are those it removes, read to its end: with the listing's
// columns when listando (a check), else with colunaPresa alone; elsewhere it is executed, whole
// or of one stretch of the ledger (LugaresDoLivro.h): the rows from the place :PInicio on when
// trecho.desde, those before the place :PFim when trecho.antes.
struct Trecho {
    bool desde = false, antes = false;
};
QStringList QryApagaMv(Motor motor, bool listando = false, Trecho trecho = {}); // ledger range delete of types 51, 55 and 56
QStringList QryApagaMvDoTipo(Motor motor, bool listando = false, Trecho trecho = {}); // the same of the one type :PTipoPedido
bool apagaMvDevolveApagadas(Motor motor);
// The rows each of the two range deletes would delete: the eight key columns and QUANTIDADE.
QStringList QryListaApagaMv();
QStringList QryListaApagaMvDoTipo();
QStringList QryAdicionaMvGeral(); // ledger quantity accumulate
QStringList Produto();            // product lookup, one parameter

// Result sets the window declares and no run opens.
QStringList NFSaidC();
QStringList NFSaidI();
QStringList ParaCad();
QStringList CompProd();

} // namespace Textos
