/*
 * Describes four tables as DefinicaoTabela values, each built by a chain of calls that adds
 * columns in order, with their kinds from TipoColuna, and closes with the key where there is one.
 * Columns of one kind that stand together are added in a single call.
 */
#include "TabelasDeclaradas.h"

namespace {

using namespace TipoColuna;

// The company and the series belong to the key, so the same invoice number may recur in another
// company or series.
DefinicaoTabela nfSaidC()
{
    return DefinicaoTabela(QStringLiteral("NFSAIDC"))
        .coluna("CODEMPRESA", empresa).coluna("NUMNF", documento).coluna("SERIE", tipo)
        .colunas({"DT_EMISSAO", "DT_SAIDA"}, data).coluna("CODCLIENTE", agente)
        .coluna("CODOPER", operacao).coluna("TIPOPEDIDO", tipo)
        .coluna("CODPEDIDO", documento).coluna("CODVENDEDOR", texto(10))
        .coluna("CODTRANSPT", agente).coluna("CIFFOB", indicador).coluna("CODPRAZO", texto(10))
        .colunas({"BASEICM", "TOTALICM", "BASEICMSUBST", "ICMSUBSTIT", "TOTALIPI",
                  "TOTALPRODUTOS", "FRETE", "SEGURO", "OUTRASDESP", "DESCONTOVLR", "TOTALNF",
                  "PESOBRUTO", "PESOLIQUIDO", "QTDEVOLUMES"}, numero)
        .coluna("CANCELADA", indicador).coluna("OBSERVACAO", observacao)
        .chave({"CODEMPRESA", "NUMNF", "SERIE"});
}

// The first three columns repeat the header's key and tie an item to its invoice; CODPROD
// completes the key. CODGRADE stays outside it, so the key does not tell two grades of one product
// apart.
DefinicaoTabela nfSaidI()
{
    return DefinicaoTabela(QStringLiteral("NFSAIDI"))
        .coluna("CODEMPRESA", empresa).coluna("NUMNF", documento).coluna("SERIE", tipo)
        .coluna("CODPROD", produto).coluna("CODGRADE", grade).coluna("QUANTIDADE", numero)
        .coluna("UNIDADESAIDA", texto(5))
        .colunas({"QTDEUNIDPADRAO", "PRECOUNIT", "DESCONTOVLR", "ALIQIPI", "VALORIPI", "ALIQICM",
                  "BASEICM", "VALORICM"}, numero)
        .coluna("CODTRIBUT", texto(5)).coluna("CLASSFISCAL", texto(10))
        .coluna("CODOPER", operacao).coluna("TOTALITEM", numero)
        .chave({"CODEMPRESA", "NUMNF", "SERIE", "CODPROD"});
}

// One row of system-wide counters; the window's update sets NUMORD on every row.
DefinicaoTabela paraCad()
{
    // No key is declared, as there is a single row to find.
    return DefinicaoTabela(QStringLiteral("PARACAD"))
        .coluna("NUMORD", inteiro).coluna("CODEMPRESAPADRAO", empresa)
        .coluna("ULTIMOPEDIDO", documento).coluna("ULTIMANF", documento);
}

// Each row pairs a product with one component and its quantity; with both in the key, a product
// can have several components and a component can serve several products.
DefinicaoTabela compProd()
{
    return DefinicaoTabela(QStringLiteral("COMPPROD"))
        .coluna("CODEMPRESA", empresa).coluna("CODPROD", produto)
        .coluna("CODPRODCOMP", produto).coluna("QUANTIDADE", numero)
        .chave({"CODEMPRESA", "CODPROD", "CODPRODCOMP"});
}

} // namespace

QList<DefinicaoTabela> tabelasDeclaradas() { return {nfSaidC(), nfSaidI(), paraCad(), compProd()}; }
