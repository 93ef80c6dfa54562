/*
 * Times plain SQL that fills the ledger, as a yardstick: one INSERT ... SELECT per source, run in
 * the order of fontes(). Each source is described as columns, tables and row order; selecao turns
 * that into a query, and medirRegua wraps it in the insert and the test for rows already there.
 * Regua::Nua takes the rows as they come and commits once at the end. Regua::MesmoTrabalho also
 * keeps one row per ledger key and commits after each source.
 */
#include "Referencia.h"

#include "sql/Datas.h"
#include "sql/Dialeto.h"
#include "sql/Erros.h"
#include "sql/ValoresDriver.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The column order must match the SELECT list in medirRegua, which supplies the grade '0000' and
// gives the one price to both PRECOCUSTO and PRECOMEDIO.
const char *const insercao =
    "INSERT INTO MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
    "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO, PRECOMEDIO) ";

// Compares the whole ledger key with the rows already there, including those that earlier sources
// of this run inserted. A null in a key column equals nothing, so such a row counts as absent. It
// begins with AND and therefore needs a condition before it.
const char *const ausente =
    " AND NOT EXISTS (SELECT 1 FROM MVGERAL M WHERE M.CODEMPRESA = X.CODEMPRESA"
    " AND M.TIPOAGENTE = X.TIPOAGENTE AND M.CODIGOAGENTE = X.CODIGOAGENTE"
    " AND M.DOCUMENTO = X.DOCUMENTO AND M.CODPROD = X.CODPROD AND M.CODGRADE = '0000'"
    " AND M.DT_MOVIMENTO = X.DT_MOVIMENTO AND M.TIPOMOV = X.TIPOMOV)";

// A source as rows shaped like the ledger (alias X): its columns, its tables and the period's
// condition, and the stated order of its rows, each term a column of those tables.
struct FonteReferencia {
    QString colunas;
    QString tabelas;
    QStringList ordem;
};

QList<FonteReferencia> fontes(const Dialeto &d)
{
    // The sources without a price still need the column, so that every selection has the same
    // shape; the cast gives the null a type. Only INCIEST brings a price of its own.
    const QString semPreco = QStringLiteral("CAST(NULL AS DOUBLE PRECISION) AS PRECO");
    // Puts the alias before each name: com("C", "CODEMPRESA CODPEDIDO") gives C.CODEMPRESA and
    // C.CODPEDIDO.
    const auto com = [](const char *alias, const char *nomes) {
        QStringList termos;
        for (const QString &coluna : QString::fromLatin1(nomes).split(QLatin1Char(' ')))
            termos << QLatin1String(alias) + QLatin1Char('.') + coluna;
        return termos;
    };
    // An order item goes to the product in CODPRODBAIXA when there is one, with its quantity
    // converted: 10 units with a factor of 4 give 40 under 'M', otherwise 2.5. QTDEUNIDPADRAO
    // counts before QUANTIDADE unless it is null or zero, and an item whose product is not found
    // keeps its own code and quantity. Inventory enters as a difference: 120 against 100 in
    // QUANTKARDEX is type '02' with 20, 90 against 100 is '52' with 10, and equal figures give
    // '52' with 0.
    return {
        {"I.CODEMPRESA, 'C' AS TIPOAGENTE, I.CODCLIENTE AS CODIGOAGENTE, I.CODPEDIDO AS DOCUMENTO, "
             + d.seisPrimeiros("CASE WHEN COALESCE(P.CODPRODBAIXA, '') <> '' THEN P.CODPRODBAIXA"
                               " ELSE I.CODPROD END")
             + " AS CODPROD, " + d.dia("C.DATAPEDIDO") + " AS DT_MOVIMENTO, I.TIPOPEDIDO AS TIPOMOV,"
               " (CASE WHEN COALESCE(I.QTDEUNIDPADRAO, 0) <> 0 THEN I.QTDEUNIDPADRAO"
               " ELSE I.QUANTIDADE END) * (CASE WHEN COALESCE(P.CODPRODBAIXA, '') = '' THEN 1"
               " WHEN P.MULTDIVBAIXA = 'M' THEN P.FATORCONVBAIXA ELSE 1.0 / P.FATORCONVBAIXA END)"
               " AS QUANTIDADE, " + semPreco,
         "PEDIDOC C JOIN CDOPERC O ON O.CODOPER = C.CODOPER AND O.ATUALEST = 'S'"
         " JOIN PEDIDOI I ON I.CODEMPRESA = C.CODEMPRESA AND I.TIPOPEDIDO = C.TIPOPEDIDO"
         " AND I.CODPEDIDO = C.CODPEDIDO AND I.CODCLIENTE = C.CODCLIENTE"
         " LEFT JOIN PRODUTO P ON P.CODPROD = I.CODPROD WHERE C.DATAPEDIDO BETWEEN :INI AND :FIM",
         com("C", "CODEMPRESA TIPOPEDIDO CODPEDIDO CODCLIENTE")
             + com("I", "CODEMPRESA TIPOPEDIDO CODPEDIDO CODCLIENTE CODPROD CODGRADE QTDEUNIDPADRAO QUANTIDADE")},

        {"CODEMPRESA, 'A' AS TIPOAGENTE, '0000000000' AS CODIGOAGENTE, " + d.diaMesAno("DATAINICIO")
             + " AS DOCUMENTO, CODPROD, " + d.dia("DATAINICIO")
             + " AS DT_MOVIMENTO, '04' AS TIPOMOV, QUANTIDADE, PRECOMEDIO AS PRECO",
         "INCIEST S WHERE DATAINICIO BETWEEN :INI AND :FIM",
         com("S", "CODEMPRESA CODPROD CODGRADE DATAINICIO QUANTIDADE PRECOMEDIO")},

        {"I.CODEMPRESA, 'F' AS TIPOAGENTE, I.CODFORNEC AS CODIGOAGENTE, I.NUMERONF AS DOCUMENTO, I.CODPROD, "
             + d.dia("C.DT_ENTRADA") + " AS DT_MOVIMENTO, '01' AS TIPOMOV, I.QUANTIDADE, " + semPreco,
         "NFENTRC C JOIN CDOPERC O ON O.CODOPER = C.CODOPER AND O.ATUALEST = 'S'"
         " JOIN NFENTRI I ON I.CODEMPRESA = C.CODEMPRESA AND I.CODFORNEC = C.CODFORNEC"
         " AND I.NUMERONF = C.NUMERONF WHERE C.DT_ENTRADA BETWEEN :INI AND :FIM",
         com("C", "CODEMPRESA CODFORNEC NUMERONF") + com("I", "CODEMPRESA CODFORNEC NUMERONF CODPROD CODGRADE QUANTIDADE")},

        {"CODEMPRESA, 'A' AS TIPOAGENTE, '0000000000' AS CODIGOAGENTE, DOCUMENTO, CODPROD, "
             + d.dia("DT_MOVIMENTO")
             + " AS DT_MOVIMENTO, CASE WHEN TIPOMOV = 'E' THEN '05' ELSE '54' END AS TIPOMOV, QUANTIDADE, "
             + semPreco,
         "MVENTSAI S WHERE DT_MOVIMENTO BETWEEN :INI AND :FIM",
         com("S", "CODEMPRESA DT_MOVIMENTO TIPOMOV DOCUMENTO CODPROD CODGRADE QUANTIDADE")},

        {"CODEMPRESA, 'A' AS TIPOAGENTE, '0000000000' AS CODIGOAGENTE, DOCUMENTO, CODPROD, "
             + d.dia("DATAINV")
             + " AS DT_MOVIMENTO, CASE WHEN QUANTIDADE > QUANTKARDEX THEN '02' ELSE '52' END"
               " AS TIPOMOV, ABS(QUANTIDADE - QUANTKARDEX) AS QUANTIDADE, " + semPreco,
         "INVENTA S WHERE DATAINV BETWEEN :INI AND :FIM",
         com("S", "CODEMPRESA DATAINV CODPROD DOCUMENTO QUANTIDADE QUANTKARDEX")},
    };
}

// The rows the yardstick selects for a source, before the ledger's NOT EXISTS.
QString selecao(const Dialeto &d, Regua regua, const FonteReferencia &fonte)
{
    if (regua == Regua::Nua)
        return QStringLiteral("SELECT %1 FROM %2").arg(fonte.colunas, fonte.tabelas);
    QStringList colunas, ordem;
    // The outer query sees only Y, so each ordering term is selected under a name of its own: the
    // first becomes O1 inside and is ordered by as Y.O1.
    for (qsizetype i = 0; i < fonte.ordem.size(); ++i) {
        colunas << fonte.ordem.at(i) + QStringLiteral(" AS O%1").arg(i + 1);
        ordem << QStringLiteral("Y.O%1").arg(i + 1) + d.nulosPrimeiro;
    }
    // Numbers the rows that share a ledger key, and RN = 1 is then the one kept. The grade is not
    // in the partition because the ledger gets '0000' for all: two grades of one product in the
    // same document compete for a single row.
    return QStringLiteral("SELECT Y.*, ROW_NUMBER() OVER (PARTITION BY Y.CODEMPRESA, Y.TIPOAGENTE, "
                          "Y.CODIGOAGENTE, Y.DOCUMENTO, Y.CODPROD, Y.DT_MOVIMENTO, Y.TIPOMOV ORDER BY %1) AS RN "
                          "FROM (SELECT %2, %3 FROM %4) Y")
        .arg(ordem.join(QStringLiteral(", ")), fonte.colunas, colunas.join(QStringLiteral(", ")), fonte.tabelas);
}

} // namespace

Referencia medirRegua(Conexao &conexao, Regua regua, const QDate &inicio, const QDate &fim)
{
    const Motor motor = conexao.motor();
    const Dialeto &dialeto = dialetoDe(motor);
    Referencia referencia;
    QElapsedTimer relogio;
    // Splits the time in two: what passed since the last restart goes to segundos, the commit
    // alone to segundosCommit. The second restart keeps the commit out of the next source's time.
    const auto commit = [&] {
        referencia.segundos += relogio.elapsed() / 1000.0;
        relogio.restart();
        conexao.commit();
        referencia.segundosCommit += relogio.elapsed() / 1000.0;
        relogio.restart();
    };
    relogio.start();
    conexao.iniciar();
    for (const FonteReferencia &fonte : fontes(dialeto)) {
        // The first pass finds the transaction begun above; after a commit per source, a new one
        // must be opened.
        if (!conexao.emTransacao())
            conexao.iniciar();
        QSqlQuery query(conexao.banco());
        // The Nua selection has no RN column, so 1 = 1 stands in as the condition that the AND of
        // ausente follows.
        const QString sql = QString::fromLatin1(insercao)
                            + QStringLiteral("SELECT CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                             "'0000', DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECO, PRECO FROM (")
                            + selecao(dialeto, regua, fonte) + QStringLiteral(") X WHERE ")
                            + (regua == Regua::Nua ? QStringLiteral("1 = 1") : QStringLiteral("X.RN = 1"))
                            + QString::fromLatin1(ausente);
        if (!query.prepare(sql)) {
            // Undoes the open transaction only: sources already committed under MesmoTrabalho stay
            // in the ledger.
            conexao.rollback();
            throw ErroBanco(query.lastError().text());
        }
        // The period's ends as the data layer binds them on this engine.
        query.bindValue(QStringLiteral(":INI"), valorParaDriver(Datas::dataHora(inicio), motor));
        // The end is the last millisecond of its day, so that movements stamped with a time on
        // that day are still within BETWEEN.
        query.bindValue(QStringLiteral(":FIM"),
                        valorParaDriver(Datas::dataHora(fim, QTime(23, 59, 59, 999)), motor));
        if (!query.exec()) {
            conexao.rollback();
            throw ErroBanco(query.lastError().text());
        }
        referencia.inseridas += query.numRowsAffected();
        if (regua == Regua::MesmoTrabalho)
            commit();
    }
    // Under Nua all the sources share one transaction, so segundosCommit holds this single commit.
    if (regua == Regua::Nua)
        commit();
    return referencia;
}
