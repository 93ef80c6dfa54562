#include "LinhaMvGeral.h"

#include "sql/Datas.h"
#include "stock/TabelasMovimento.h"

ChaveMvGeral LinhaMvGeral::chaveMvGeral() const
{
    return {codEmpresa, codProd, codGrade, tipoAgente, codigoAgente, documento, dtMovimento, tipoMov};
}

QString LinhaMvGeral::chave() const { return textoDaChave(chaveMvGeral()); }

QString origemDaLinha(const Consulta &fonte, const QString &tabela, const QString &prefixo)
{
    QStringList valores;
    // A date read as one, also where a derived table's column no longer says it holds dates.
    for (const QString &coluna : Tabelas::chaveDeOrigem(tabela)) {
        const QString campo = prefixo.isEmpty() ? coluna : prefixo + coluna;
        valores << (Tabelas::colunaDeData(coluna) && !fonte.campoNulo(campo)
                        ? Datas::paraTexto(fonte.campoDataHora(campo))
                        : fonte.campoTexto(campo));
    }
    return tabela + QLatin1Char(' ') + valores.join(QLatin1Char('/'));
}

LinhaMvGeral linhaLida(const Consulta &q)
{
    LinhaMvGeral linha;
    linha.codEmpresa = q.campoTexto(QStringLiteral("CODEMPRESA"));
    linha.tipoAgente = q.campoTexto(QStringLiteral("TIPOAGENTE"));
    linha.codigoAgente = q.campoTexto(QStringLiteral("CODIGOAGENTE"));
    linha.documento = q.campoTexto(QStringLiteral("DOCUMENTO"));
    linha.codProd = q.campoTexto(QStringLiteral("CODPROD"));
    linha.codGrade = q.campoTexto(QStringLiteral("CODGRADE"));
    linha.dtMovimento = q.campoDataHora(QStringLiteral("DT_MOVIMENTO")).date();
    linha.tipoMov = q.campoTexto(QStringLiteral("TIPOMOV"));
    linha.quantidade = q.campoDecimal(QStringLiteral("QUANTIDADE"));
    return linha;
}

LinhaMvGeral linhaListada(const Consulta &q, const QString &tabelaOrigem)
{
    LinhaMvGeral linha = linhaLida(q);
    if (!q.campoNulo(QStringLiteral("PRECO")))
        linha.precoCusto = linha.precoMedio = q.campoDecimal(QStringLiteral("PRECO"));
    linha.origem = origemDaLinha(q, tabelaOrigem, QStringLiteral("ORIGEM_"));
    return linha;
}

bool existeNoMvGeral(ObjetosBanco &db, const LinhaMvGeral &linha)
{
    return db.sondaMvGeral.existe(linha.chaveMvGeral());
}

bool inserirNoMvGeral(Consulta &q, const LinhaMvGeral &linha)
{
    q.bind(QStringLiteral("CodEmpresa"), linha.codEmpresa);
    q.bind(QStringLiteral("TipoAgente"), linha.tipoAgente);
    q.bind(QStringLiteral("CodigoAgente"), linha.codigoAgente);
    q.bind(QStringLiteral("Documento"), linha.documento);
    q.bind(QStringLiteral("CodProd"), linha.codProd);
    q.bind(QStringLiteral("CodGrade"), linha.codGrade);
    q.bind(QStringLiteral("Dt_Movimento"), Datas::dataHora(linha.dtMovimento));
    q.bind(QStringLiteral("TipoMov"), linha.tipoMov);
    q.bind(QStringLiteral("Quantidade"), linha.quantidade);
    if (linha.precoMedio)
        q.bind(QStringLiteral("PrecoMedio"), *linha.precoMedio);
    if (linha.precoCusto)
        q.bind(QStringLiteral("PrecoCusto"), *linha.precoCusto);
    return q.inserirSeNovo();
}
