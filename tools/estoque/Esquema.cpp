#include "Esquema.h"

#include "DefinicaoTabela.h"
#include "TabelasDeclaradas.h"
#include "db/Erros.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

using namespace TipoColuna;

DefinicaoTabela mvGeral()
{
    return DefinicaoTabela(QStringLiteral("MVGERAL"))
        .coluna("CODEMPRESA", empresa).coluna("TIPOAGENTE", tipo).coluna("CODIGOAGENTE", agente)
        .coluna("DOCUMENTO", documento).coluna("CODPROD", produto).coluna("CODGRADE", grade)
        .coluna("DT_MOVIMENTO", data).coluna("TIPOMOV", tipo)
        .coluna("ESTOQANT", numero, "0").coluna("PRECMEDANT", numero, "0")
        .colunas({"QUANTIDADE", "PRECOCUSTO", "PRECOMEDIO", "PRECOVENDA", "PRECOENTRADA"}, numero)
        .coluna("NUMORD", inteiro, "0").coluna("TURNO", texto(2))
        .chave({"CODEMPRESA", "TIPOAGENTE", "CODIGOAGENTE", "DOCUMENTO", "CODPROD", "CODGRADE",
                "DT_MOVIMENTO", "TIPOMOV"});
}

DefinicaoTabela pedidoC()
{
    return DefinicaoTabela(QStringLiteral("PEDIDOC"))
        .coluna("CODEMPRESA", empresa).coluna("TIPOPEDIDO", tipo).coluna("CODPEDIDO", documento)
        .coluna("CODCLIENTE", agente).coluna("DATAPEDIDO", data).coluna("CODOPER", operacao)
        .coluna("CODVENDEDOR", texto(10)).coluna("CODPRAZO", texto(10))
        .colunas({"TOTALPRODUTOS", "DESCONTOVLR", "TOTALPEDIDO"}, numero)
        .coluna("SITUACAO", indicador).coluna("OBSERVACAO", observacao)
        .chave({"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODCLIENTE"});
}

DefinicaoTabela pedidoI()
{
    return DefinicaoTabela(QStringLiteral("PEDIDOI"))
        .coluna("CODEMPRESA", empresa).coluna("TIPOPEDIDO", tipo).coluna("CODPEDIDO", documento)
        .coluna("CODCLIENTE", agente).coluna("CODPROD", produto).coluna("CODGRADE", grade)
        .colunas({"ALIQIPI", "ALIQICM", "ALIQISS", "BASEICM", "QUANTIDADE", "PRECOUNIT",
                  "DESCONTOVLR"}, numero)
        .coluna("CODTRIBUT", texto(5)).coluna("UNIDADESAIDA", texto(5))
        .colunas({"QTDEUNIDPADRAO", "NUMPECAS", "COMPRIMENTO", "EXPESSURA", "LARGURA"}, numero)
        .chave({"CODEMPRESA", "TIPOPEDIDO", "CODPEDIDO", "CODCLIENTE", "CODPROD", "CODGRADE"});
}

DefinicaoTabela produtos()
{
    return DefinicaoTabela(QStringLiteral("PRODUTO"))
        .coluna("CODPROD", produto).coluna("DESCRICAO", descricao).coluna("UNIDADE", texto(5))
        .coluna("CODPRODBAIXA", produto).coluna("MULTDIVBAIXA", indicador)
        .coluna("FATORCONVBAIXA", numero)
        .chave({"CODPROD"});
}

DefinicaoTabela cdOperC()
{
    return DefinicaoTabela(QStringLiteral("CDOPERC"))
        .coluna("CODOPER", operacao).coluna("DESCRICAO", descricao).coluna("ATUALEST", indicador)
        .chave({"CODOPER"});
}

DefinicaoTabela inciEst()
{
    return DefinicaoTabela(QStringLiteral("INCIEST"))
        .coluna("CODEMPRESA", empresa).coluna("CODPROD", produto).coluna("CODGRADE", grade)
        .coluna("DATAINICIO", dataHora).colunas({"QUANTIDADE", "PRECOMEDIO"}, numero)
        .coluna("USUARIO", texto(10)).coluna("DATAHORA", texto(12))
        .chave({"CODEMPRESA", "CODPROD", "CODGRADE"});
}

DefinicaoTabela nfEntrC()
{
    return DefinicaoTabela(QStringLiteral("NFENTRC"))
        .coluna("CODEMPRESA", empresa).coluna("CODFORNEC", agente).coluna("NUMERONF", documento)
        .coluna("DT_ENTRADA", data).coluna("CODOPER", operacao)
        .coluna("DT_EMISSAO", data).coluna("NUMEROOC", documento)
        .colunas({"TOTALNF", "DESCPERC", "TOTALIPI", "ENCARGOS", "IPIENCARGOS", "FRETENF",
                  "ALIQICMFRETENF", "FRETECONHEC", "ICMCONHEC", "TOTALICM", "ICMSUBSTIT"}, numero)
        .coluna("CODPRAZO", texto(10)).coluna("CODTRANSPT", agente).coluna("CIFFOB", indicador)
        .coluna("VENCFRETE", data).coluna("DESCFINANC", numero)
        .coluna("VENCPARC01", data).coluna("VLRPARC01", numero)
        .coluna("VENCPARC02", data).coluna("VLRPARC02", numero)
        .coluna("VENCPARC03", data).coluna("VLRPARC03", numero)
        .coluna("VENCPARC04", data).coluna("VLRPARC04", numero)
        .coluna("VENCPARC05", data).coluna("VLRPARC05", numero)
        .coluna("VENCPARC06", data).coluna("VLRPARC06", numero)
        .coluna("TURNO", texto(2)).colunas({"DESCVLRNF", "ENCNAOTRIBUT"}, numero)
        .coluna("ENVIADO", indicador)
        .chave({"CODEMPRESA", "CODFORNEC", "NUMERONF"});
}

DefinicaoTabela nfEntrI()
{
    return DefinicaoTabela(QStringLiteral("NFENTRI"))
        .coluna("CODEMPRESA", empresa).coluna("NUMERONF", documento).coluna("CODFORNEC", agente)
        .coluna("CODPROD", produto)
        .colunas({"QUANTIDADE", "QTDUNIDSAIDA", "PRECONF", "PRECOUNIDSAIDA", "ALIQIPI", "ALIQICM",
                  "BASEICM"}, numero)
        .coluna("TIPOFISC", texto(5))
        .colunas({"DESCVLR", "DESCVLRUNIDSAIDA", "DESCPERC"}, numero).coluna("CODGRADE", grade)
        .chave({"CODEMPRESA", "NUMERONF", "CODFORNEC", "CODPROD"});
}

DefinicaoTabela mvEntSai()
{
    return DefinicaoTabela(QStringLiteral("MVENTSAI"))
        .coluna("CODEMPRESA", empresa).coluna("DT_MOVIMENTO", data).coluna("TIPOMOV", tipo)
        .coluna("DOCUMENTO", documento).coluna("CODPROD", produto).coluna("CODGRADE", grade)
        .coluna("QUANTIDADE", numero).coluna("TURNO", texto(2))
        .chave({"CODEMPRESA", "DT_MOVIMENTO", "TIPOMOV", "DOCUMENTO", "CODPROD", "CODGRADE"});
}

DefinicaoTabela inventa()
{
    return DefinicaoTabela(QStringLiteral("INVENTA"))
        .coluna("CODEMPRESA", empresa).coluna("DATAINV", data).coluna("CODPROD", produto)
        .coluna("DOCUMENTO", documento).coluna("PROCESSADO", indicador)
        .coluna("DATAHORA", texto(12)).coluna("USUARIO", texto(10))
        .colunas({"QUANTIDADE", "QUANTKARDEX"}, numero).coluna("CODCAUSA", texto(5))
        .chave({"CODEMPRESA", "DATAINV", "CODPROD", "DOCUMENTO"});
}

} // namespace

QStringList ddlEsquema()
{
    QList<DefinicaoTabela> tabelas{mvGeral(),  pedidoC(), pedidoI(),  produtos(), cdOperC(),
                                   inciEst(),  nfEntrC(), nfEntrI(),  mvEntSai(), inventa()};
    tabelas += tabelasDeclaradas();
    QStringList ddl;
    for (const DefinicaoTabela &tabela : tabelas)
        ddl << tabela.ddl();
    return ddl;
}

void criarEsquema(Conexao &conexao)
{
    conexao.iniciar();
    try {
        // Run directly, not prepared: PostgreSQL cannot prepare DDL.
        QSqlQuery criacao(conexao.banco());
        for (const QString &comando : ddlEsquema())
            if (!criacao.exec(comando))
                throw ErroBanco(criacao.lastError().text());
    } catch (...) {
        conexao.rollback();
        throw;
    }
    conexao.commit();
}
