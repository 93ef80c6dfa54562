#include "Referencia.h"

#include "sql/Datas.h"
#include "sql/Dialeto.h"
#include "sql/Erros.h"
#include "sql/ValoresDriver.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const char *const colunas =
    "INSERT INTO MVGERAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
    "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO, PRECOMEDIO) ";

const char *const ausente =
    " AND NOT EXISTS (SELECT 1 FROM MVGERAL M WHERE M.CODEMPRESA = X.CODEMPRESA"
    " AND M.TIPOAGENTE = X.TIPOAGENTE AND M.CODIGOAGENTE = X.CODIGOAGENTE"
    " AND M.DOCUMENTO = X.DOCUMENTO AND M.CODPROD = X.CODPROD AND M.CODGRADE = '0000'"
    " AND M.DT_MOVIMENTO = X.DT_MOVIMENTO AND M.TIPOMOV = X.TIPOMOV)";

// Each source as rows shaped like the ledger (alias X).
QStringList fontes(const Dialeto &d)
{
    const QString semPreco = QStringLiteral("CAST(NULL AS DOUBLE PRECISION) AS PRECO");
    return {
        "SELECT I.CODEMPRESA, 'C' AS TIPOAGENTE, I.CODCLIENTE AS CODIGOAGENTE,"
        " I.CODPEDIDO AS DOCUMENTO, "
            + d.seisPrimeiros("CASE WHEN COALESCE(P.CODPRODBAIXA, '') <> '' THEN P.CODPRODBAIXA"
                              " ELSE I.CODPROD END")
            + " AS CODPROD, " + d.dia("C.DATAPEDIDO") + " AS DT_MOVIMENTO, I.TIPOPEDIDO AS TIPOMOV,"
              " (CASE WHEN COALESCE(I.QTDEUNIDPADRAO, 0) <> 0 THEN I.QTDEUNIDPADRAO"
              " ELSE I.QUANTIDADE END) * (CASE WHEN COALESCE(P.CODPRODBAIXA, '') = '' THEN 1"
              " WHEN P.MULTDIVBAIXA = 'M' THEN P.FATORCONVBAIXA ELSE 1.0 / P.FATORCONVBAIXA END)"
              " AS QUANTIDADE, " + semPreco
            + " FROM PEDIDOC C JOIN CDOPERC O ON O.CODOPER = C.CODOPER AND O.ATUALEST = 'S'"
              " JOIN PEDIDOI I ON I.CODEMPRESA = C.CODEMPRESA AND I.TIPOPEDIDO = C.TIPOPEDIDO"
              " AND I.CODPEDIDO = C.CODPEDIDO AND I.CODCLIENTE = C.CODCLIENTE"
              " LEFT JOIN PRODUTO P ON P.CODPROD = I.CODPROD"
              " WHERE C.DATAPEDIDO BETWEEN :INI AND :FIM",

        "SELECT CODEMPRESA, 'A' AS TIPOAGENTE, '0000000000' AS CODIGOAGENTE, "
            + d.diaMesAno("DATAINICIO") + " AS DOCUMENTO, CODPROD, " + d.dia("DATAINICIO")
            + " AS DT_MOVIMENTO, '04' AS TIPOMOV, QUANTIDADE, PRECOMEDIO AS PRECO FROM INCIEST"
              " WHERE DATAINICIO BETWEEN :INI AND :FIM",

        "SELECT I.CODEMPRESA, 'F' AS TIPOAGENTE, I.CODFORNEC AS CODIGOAGENTE,"
        " I.NUMERONF AS DOCUMENTO, I.CODPROD, "
            + d.dia("C.DT_ENTRADA") + " AS DT_MOVIMENTO, '01' AS TIPOMOV, I.QUANTIDADE, " + semPreco
            + " FROM NFENTRC C JOIN CDOPERC O ON O.CODOPER = C.CODOPER AND O.ATUALEST = 'S'"
              " JOIN NFENTRI I ON I.CODEMPRESA = C.CODEMPRESA AND I.CODFORNEC = C.CODFORNEC"
              " AND I.NUMERONF = C.NUMERONF WHERE C.DT_ENTRADA BETWEEN :INI AND :FIM",

        "SELECT CODEMPRESA, 'A' AS TIPOAGENTE, '0000000000' AS CODIGOAGENTE, DOCUMENTO, CODPROD, "
            + d.dia("DT_MOVIMENTO")
            + " AS DT_MOVIMENTO, CASE WHEN TIPOMOV = 'E' THEN '05' ELSE '54' END AS TIPOMOV,"
              " QUANTIDADE, " + semPreco
            + " FROM MVENTSAI WHERE DT_MOVIMENTO BETWEEN :INI AND :FIM",

        "SELECT CODEMPRESA, 'A' AS TIPOAGENTE, '0000000000' AS CODIGOAGENTE, DOCUMENTO, CODPROD, "
            + d.dia("DATAINV")
            + " AS DT_MOVIMENTO, CASE WHEN QUANTIDADE > QUANTKARDEX THEN '02' ELSE '52' END"
              " AS TIPOMOV, ABS(QUANTIDADE - QUANTKARDEX) AS QUANTIDADE, " + semPreco
            + " FROM INVENTA WHERE DATAINV BETWEEN :INI AND :FIM",
    };
}

} // namespace

Referencia referenciaConjunto(Conexao &conexao, const QDate &inicio, const QDate &fim)
{
    const Motor motor = conexao.motor();
    Referencia referencia;
    QElapsedTimer relogio;
    relogio.start();
    conexao.iniciar();
    for (const QString &fonte : fontes(dialetoDe(motor))) {
        QSqlQuery query(conexao.banco());
        const QString sql = QString::fromLatin1(colunas)
                            + QStringLiteral("SELECT CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, "
                                             "'0000', DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECO, PRECO FROM (")
                            + fonte + QStringLiteral(") X WHERE 1 = 1") + QString::fromLatin1(ausente);
        if (!query.prepare(sql)) {
            conexao.rollback();
            throw ErroBanco(query.lastError().text());
        }
        // The period's ends as the data layer binds them on this engine.
        query.bindValue(QStringLiteral(":INI"), valorParaDriver(Datas::dataHora(inicio), motor));
        query.bindValue(QStringLiteral(":FIM"),
                        valorParaDriver(Datas::dataHora(fim, QTime(23, 59, 59, 999)), motor));
        if (!query.exec()) {
            conexao.rollback();
            throw ErroBanco(query.lastError().text());
        }
        referencia.inseridas += query.numRowsAffected();
    }
    referencia.segundos = relogio.elapsed() / 1000.0;
    relogio.restart();
    conexao.commit();
    referencia.segundosCommit = relogio.elapsed() / 1000.0;
    return referencia;
}
