/*
 * Describes the stock system's tables and creates them in a database. Small functions each build
 * one DefinicaoTabela from the column types that tiposCodigo gives for the flavour; those that
 * also take the flavour itself let it decide the key. ddlEsquema joins them with the tables of
 * tabelasDeclaradas and turns each into a statement, and criarEsquema runs the statements in one
 * transaction. The definitions here declare columns and keys but no references between tables, so
 * keeping items, headers and products consistent is left to whoever writes the rows.
 */
#include "Esquema.h"

#include "DefinicaoTabela.h"
#include "TabelasDeclaradas.h"
#include "sql/Erros.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

using namespace TipoColuna;

// The key of a movement source: a unique key of nullable columns in the legacy flavour.
DefinicaoTabela::Chave chaveDeFonte(Feitio feitio)
{
    // In the legacy flavour a missing customer or document is NULL, and those columns belong to
    // the keys. Standard SQL refuses NULL in a primary key but takes it in a unique one.
    return feitio == Feitio::Legado ? DefinicaoTabela::Chave::Unica
                                    : DefinicaoTabela::Chave::Primaria;
}

// The ledger, keyed by eight columns. It takes no flavour, so only its column types can differ
// between the two. Movements alike in all eight columns cannot have a row each, which is why
// MvGeralDemo skips a key it has already written.
DefinicaoTabela mvGeral(const TiposCodigo &c)
{
    return DefinicaoTabela(QStringLiteral("MVGERAL"))
        .coluna("CODEMPRESA", c.empresa).coluna("TIPOAGENTE", c.tipo)
        .coluna("CODIGOAGENTE", c.agente).coluna("DOCUMENTO", c.documento)
        .coluna("CODPROD", c.produto).coluna("CODGRADE", c.grade)
        .coluna("DT_MOVIMENTO", c.diaMvGeral).coluna("TIPOMOV", c.tipo)
        .coluna("ESTOQANT", numero, "0").coluna("PRECMEDANT", numero, "0")
        .colunas({"QUANTIDADE", "PRECOCUSTO", "PRECOMEDIO", "PRECOVENDA", "PRECOENTRADA"}, numero)
        .coluna("NUMORD", inteiro, "0").coluna("TURNO", texto(2))
        .chave({"CODEMPRESA", "TIPOAGENTE", "CODIGOAGENTE", "DOCUMENTO", "CODPROD", "CODGRADE",
                "DT_MOVIMENTO", "TIPOMOV"});
}

DefinicaoTabela pedidoC(const TiposCodigo &c, Feitio feitio)
{
    // The customer is part of the key, so the same order number may occur under two customers.
    return DefinicaoTabela(QStringLiteral("PEDIDOC"))
        .coluna("CODEMPRESA", c.empresa).coluna("TIPOPEDIDO", c.tipo)
        .coluna("CODPEDIDO", c.documento).coluna("CODCLIENTE", c.agente)
        .coluna("DATAPEDIDO", data).coluna("CODOPER", c.operacao)
        .coluna("CODVENDEDOR", texto(10)).coluna("CODPRAZO", texto(10))
        .colunas({"TOTALPRODUTOS", "DESCONTOVLR", "TOTALPEDIDO"}, numero)
        .coluna("SITUACAO", c.indicador).coluna("OBSERVACAO", observacao)
        .chave({"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODCLIENTE"}, chaveDeFonte(feitio));
}

DefinicaoTabela pedidoI(const TiposCodigo &c, Feitio feitio)
{
    // The key repeats the four columns of the order's key and adds product and grade, which allows
    // one row per product and grade in an order.
    return DefinicaoTabela(QStringLiteral("PEDIDOI"))
        .coluna("CODEMPRESA", c.empresa).coluna("TIPOPEDIDO", c.tipo)
        .coluna("CODPEDIDO", c.documento).coluna("CODCLIENTE", c.agente)
        .coluna("CODPROD", c.produto).coluna("CODGRADE", c.grade)
        .colunas({"ALIQIPI", "ALIQICM", "ALIQISS", "BASEICM", "QUANTIDADE", "PRECOUNIT",
                  "DESCONTOVLR"}, numero)
        .coluna("CODTRIBUT", texto(5)).coluna("UNIDADESAIDA", texto(5))
        .colunas({"QTDEUNIDPADRAO", "NUMPECAS", "COMPRIMENTO", "EXPESSURA", "LARGURA"}, numero)
        .chave({"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODCLIENTE", "CODPROD", "CODGRADE"},
               chaveDeFonte(feitio));
}

DefinicaoTabela produtos(const TiposCodigo &c, Feitio feitio)
{
    DefinicaoTabela tabela(QStringLiteral("PRODUTO"));
    tabela.coluna("CODPROD", c.produto).coluna("DESCRICAO", descricao).coluna("UNIDADE", texto(5))
        .coluna("CODPRODBAIXA", c.produto).coluna("MULTDIVBAIXA", c.indicador)
        .coluna("FATORCONVBAIXA", numero);
    // The legacy table gets no key at all, so there the schema does not stop two rows with the
    // same code, and a join on it cannot count on a single match.
    if (feitio == Feitio::Atual)
        tabela.chave({"CODPROD"});
    return tabela;
}

DefinicaoTabela cdOperC(const TiposCodigo &c)
{
    return DefinicaoTabela(QStringLiteral("CDOPERC"))
        .coluna("CODOPER", c.operacao).coluna("DESCRICAO", descricao)
        .coluna("ATUALEST", c.indicador)
        .chave({"CODOPER"});
}

DefinicaoTabela inciEst(const TiposCodigo &c, Feitio feitio)
{
    // The start date is outside the key, so a company has one initial stock per product and grade.
    // It is a dataHora column, where the dates of the other sources are data.
    return DefinicaoTabela(QStringLiteral("INCIEST"))
        .coluna("CODEMPRESA", c.empresa).coluna("CODPROD", c.produto).coluna("CODGRADE", c.grade)
        .coluna("DATAINICIO", dataHora).colunas({"QUANTIDADE", "PRECOMEDIO"}, numero)
        .coluna("USUARIO", texto(10)).coluna("DATAHORA", texto(12))
        .chave({"CODEMPRESA", "CODPROD", "CODGRADE"}, chaveDeFonte(feitio));
}

DefinicaoTabela nfEntrC(const TiposCodigo &c, Feitio feitio)
{
    // Instalments are numbered pairs of due date and value, six at the most; a seventh would need
    // new columns.
    return DefinicaoTabela(QStringLiteral("NFENTRC"))
        .coluna("CODEMPRESA", c.empresa).coluna("CODFORNEC", c.agente)
        .coluna("NUMERONF", c.documento)
        .coluna("DT_ENTRADA", data).coluna("CODOPER", c.operacao)
        .coluna("DT_EMISSAO", data).coluna("NUMEROOC", c.documento)
        .colunas({"TOTALNF", "DESCPERC", "TOTALIPI", "ENCARGOS", "IPIENCARGOS", "FRETENF",
                  "ALIQICMFRETENF", "FRETECONHEC", "ICMCONHEC", "TOTALICM", "ICMSUBSTIT"}, numero)
        .coluna("CODPRAZO", texto(10)).coluna("CODTRANSPT", c.agente).coluna("CIFFOB", c.indicador)
        .coluna("VENCFRETE", data).coluna("DESCFINANC", numero)
        .coluna("VENCPARC01", data).coluna("VLRPARC01", numero)
        .coluna("VENCPARC02", data).coluna("VLRPARC02", numero)
        .coluna("VENCPARC03", data).coluna("VLRPARC03", numero)
        .coluna("VENCPARC04", data).coluna("VLRPARC04", numero)
        .coluna("VENCPARC05", data).coluna("VLRPARC05", numero)
        .coluna("VENCPARC06", data).coluna("VLRPARC06", numero)
        .coluna("TURNO", texto(2)).colunas({"DESCVLRNF", "ENCNAOTRIBUT"}, numero)
        .coluna("ENVIADO", c.indicador)
        .chave({"CODEMPRESA", "CODFORNEC", "NUMERONF"}, chaveDeFonte(feitio));
}

DefinicaoTabela nfEntrI(const TiposCodigo &c, Feitio feitio)
{
    // The grade is a column but not part of the key, so an invoice can hold a product only once,
    // whatever its grade.
    return DefinicaoTabela(QStringLiteral("NFENTRI"))
        .coluna("CODEMPRESA", c.empresa).coluna("NUMERONF", c.documento)
        .coluna("CODFORNEC", c.agente)
        .coluna("CODPROD", c.produto)
        .colunas({"QUANTIDADE", "QTDUNIDSAIDA", "PRECONF", "PRECOUNIDSAIDA", "ALIQIPI", "ALIQICM",
                  "BASEICM"}, numero)
        .coluna("TIPOFISC", texto(5))
        .colunas({"DESCVLR", "DESCVLRUNIDSAIDA", "DESCPERC"}, numero).coluna("CODGRADE", c.grade)
        .chave({"CODEMPRESA", "NUMERONF", "CODFORNEC", "CODPROD"}, chaveDeFonte(feitio));
}

DefinicaoTabela mvEntSai(const TiposCodigo &c, Feitio feitio)
{
    // The type is in the key, so an entry and an exit may share company, day, document, product
    // and grade.
    return DefinicaoTabela(QStringLiteral("MVENTSAI"))
        .coluna("CODEMPRESA", c.empresa).coluna("DT_MOVIMENTO", data).coluna("TIPOMOV", c.tipo)
        .coluna("DOCUMENTO", c.documento).coluna("CODPROD", c.produto).coluna("CODGRADE", c.grade)
        .coluna("QUANTIDADE", numero).coluna("TURNO", texto(2))
        .chave({"CODEMPRESA", "DT_MOVIMENTO", "TIPOMOV", "DOCUMENTO", "CODPROD", "CODGRADE"},
               chaveDeFonte(feitio));
}

DefinicaoTabela inventa(const TiposCodigo &c, Feitio feitio)
{
    // There is no grade column: a count is identified by company, day, product and document.
    return DefinicaoTabela(QStringLiteral("INVENTA"))
        .coluna("CODEMPRESA", c.empresa).coluna("DATAINV", data).coluna("CODPROD", c.produto)
        .coluna("DOCUMENTO", c.documento).coluna("PROCESSADO", c.indicador)
        .coluna("DATAHORA", texto(12)).coluna("USUARIO", texto(10))
        .colunas({"QUANTIDADE", "QUANTKARDEX"}, numero).coluna("CODCAUSA", texto(5))
        .chave({"CODEMPRESA", "DATAINV", "CODPROD", "DOCUMENTO"}, chaveDeFonte(feitio));
}

} // namespace

QStringList ddlEsquema(Feitio feitio)
{
    const TiposCodigo &c = tiposCodigo(feitio);
    QList<DefinicaoTabela> tabelas{mvGeral(c),           pedidoC(c, feitio), pedidoI(c, feitio),
                                   produtos(c, feitio),  cdOperC(c),         inciEst(c, feitio),
                                   nfEntrC(c, feitio),   nfEntrI(c, feitio), mvEntSai(c, feitio),
                                   inventa(c, feitio)};
    // These take no flavour, so the same definitions serve both.
    tabelas += tabelasDeclaradas();
    QStringList ddl;
    for (const DefinicaoTabela &tabela : tabelas)
        ddl << tabela.ddl();
    return ddl;
}

void criarEsquema(Conexao &conexao, Feitio feitio)
{
    // The statements are built before the transaction opens, so a failure while building them
    // leaves the connection untouched.
    criarEsquema(conexao, ddlEsquema(feitio));
}

void criarEsquema(Conexao &conexao, const QStringList &ddl)
{
    // Outside the try: if the transaction cannot be opened, there is nothing to roll back.
    conexao.iniciar();
    try {
        // Run directly, not prepared: PostgreSQL cannot prepare DDL.
        QSqlQuery criacao(conexao.banco());
        // exec reports failure by its result, not by an exception, so each call is checked. The
        // first failure ends the loop, and its text is taken before the rollback.
        for (const QString &comando : ddl)
            if (!criacao.exec(comando))
                throw ErroBanco(criacao.lastError().text());
    } catch (...) {
        conexao.rollback();
        throw;
    }
    conexao.commit();
}
